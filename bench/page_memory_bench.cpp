// Memory taken by the add of an item page near the 16 MiB bound of a reply: a French item
// page whose title is 16.7 million characters long. The figure is the peak resident memory
// above what the process held just before (the page already received), in MiB and as a
// multiple of the page's size in bytes. Run with --benchmark_filter to measure one benchmark
// per process: memory freed by an earlier one stays with the process and lowers the next
// one's figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "auction_pages/code_page.h"
#include "auction_pages/http_client.h"
#include "auction_pages/item_extraction.h"
#include "auction_pages/item_page_tables.h"
#include "bench_database.h"
#include "bench_main.h"
#include "foundations/globals.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/text_repair.h"
#include "main_window/adding.h"

namespace {

const QString kNumero = QStringLiteral("110000000101");
constexpr qsizetype kBorne = 16 * 1024 * 1024;

// The reply as received: headers, then the fixture page with its title grown until the
// whole reply is just under 16 MiB.
QByteArray Reponse_16_Mio() {
    const QDir dossier(QStringLiteral(PIVEX_FIXTURES_DIR "/items"));
    QFile f(dossier.filePath(dossier.entryList({QStringLiteral("*") + kNumero + QStringLiteral("*.html")}).value(0)));
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the fixture page");
    QByteArray page = f.readAll();
    const QByteArray tete = "HTTP/1.1 200 OK\r\nServer: Faux-Ebay/1.0\r\nContent-Type: text/html\r\n\r\n";
    const QByteArray marque = "<h1 class=\"vi-is1-titleH1\">";
    const qsizetype ou = page.indexOf(marque);
    if (ou < 0) qFatal("no title in the fixture page");
    const QByteArray mot = "Lampe ";
    QByteArray titre;
    titre.reserve(kBorne);
    while (tete.size() + page.size() + titre.size() + mot.size() < kBorne - 16) titre += mot;
    page.insert(ou + marque.size(), titre);
    return tete + page;
}

// Resident memory now and the peak since the last reset, in bytes (Linux).
qint64 Ligne_Statut(const char* nom) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(nom)) return ligne.mid(qstrlen(nom)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
void Remettre_Pic() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Runs one operation and reports its peak above the memory held before it.
template <typename F>
void Mesurer(benchmark::State& state, qint64 taille_page, F&& operation) {
    const qint64 avant = Ligne_Statut("VmRSS:");
    Remettre_Pic();
    operation();
    const qint64 pic = Ligne_Statut("VmHWM:") - avant;
    state.counters["pic_Mio"] = double(pic) / (1024 * 1024);
    state.counters["fois_la_page"] = double(pic) / double(taille_page);
}

struct Base_Banc {
    QTemporaryDir dossier;
    Base_Banc() {
        Preparer_Base_Banc(dossier.path());
        Option_Telechargement_Images = false;
        ui::Brancher_Enchere_Ajoutee();  // the new row listed and selected, as the window does
    }
    ~Base_Banc() {
        Gestion_BDD::Fermer_Base_De_Donnees();
        Definir_Dossier_Application(QString());
    }
};

// From the end of the reply to the new row selected: UTF-8 repair, status, extraction,
// insert and reload of the running list.
void BM_Ajout_Page_16_Mio(benchmark::State& state) {
    Base_Banc base;
    const QByteArray octets = Reponse_16_Mio();
    for (auto _ : state) {
        Reponse_HTTP = Page_De_Codes::Depuis_Octets(octets);
        Type_Requete_Courante = 1;
        Serveur_Requete = QStringLiteral("cgi.ebay.fr");
        Adresse_Requete = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=") + kNumero;
        Mode_Rafraichissement = false;
        Fin_Page_Recue = true;
        Mesurer(state, octets.size(), [] { Etat_Application::Timer_Gestion_Connexion_Timer(); });
        if (Etat_Requete_Courante != 1 || Etat_Application::Grille_1().TextMatrix(1, 0) != kNumero)
            state.SkipWithError("the auction was not added");
        Reponse_HTTP.clear();
    }
}
BENCHMARK(BM_Ajout_Page_16_Mio)->Iterations(1)->Unit(benchmark::kMillisecond);

// The insert alone, with the title of that page.
void BM_Ajouter_Enchere_BDD_Titre_16_Mio(benchmark::State& state) {
    Base_Banc base;
    QString titre;
    titre.reserve(kBorne);
    while (titre.size() < kBorne - 100000) titre += QStringLiteral("Lampe ");
    for (auto _ : state) {
        bool ok = false;
        Mesurer(state, titre.size(), [&] {
            Enchere_En_Memoire e;
            e.Numero_Objet = kNumero;
            e.Titre_Enchere = titre;
            e.Nombre_Encheres = 1;
            e.Enchere_En_Cours = 12.5;
            e.Fin_Enchere = Dates::De(2026, 12, 31, 18, 0, 0);
            e.Pseudo_Vendeur = QStringLiteral("vendeur");
            e.Profil_Evaluation = 10;
            e.Evaluations_Positives = 99.5;
            e.Avertir_Secondes_Avant_Fin_Enchere = -1;
            e.Avertir_Fin_Enchere = 1;
            e.Enchere_Minimum = 13;
            ok = Gestion_BDD::Ajouter_Enchere_BDD(e);
        });
        if (!ok) state.SkipWithError("the auction was not stored");
    }
}
BENCHMARK(BM_Ajouter_Enchere_BDD_Titre_16_Mio)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same add stage by stage, each peak above the memory held before that stage: the
// repair of the reply, the field trials, then storing with the reload of the list.
void BM_Ajout_Page_16_Mio_Par_Etapes(benchmark::State& state) {
    Base_Banc base;
    const QByteArray octets = Reponse_16_Mio();
    for (auto _ : state) {
        Reponse_HTTP = Page_De_Codes::Depuis_Octets(octets);
        const auto etape = [&](const char* nom, auto&& operation) {
            const qint64 avant = Ligne_Statut("VmRSS:");
            Remettre_Pic();
            operation();
            state.counters[nom] = double(Ligne_Statut("VmHWM:") - avant) / (1024 * 1024);
        };
        etape("reparation_Mio",
              [] { Reponse_HTTP = Gestion_Application::Corriger_Caracteres_UTF8(std::move(Reponse_HTTP)); });
        Gestion_Sites_Ebay::Infos_Enchere_Extraites infos;
        etape("lecture_Mio", [&] {
            Gestion_Sites_Ebay::Extractions_Annonce e;
            Gestion_Sites_Ebay::Construire_Extractions_Annonce(1, e);
            Gestion_Sites_Ebay::Arguments_Extraction a;
            for (int champ = 1; champ <= 17; ++champ) a.Listes[size_t(champ)] = e.Liste(champ);
            a.Texte_Power_Seller = e.VS_Texte_Power_Seller;
            infos = Gestion_Sites_Ebay::Lire_Infos_Enchere(
                Reponse_HTTP, QStringLiteral("cgi.ebay.fr"),
                QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=") + kNumero, false, a);
        });
        if (infos.Refusee) state.SkipWithError("the page was refused");
        etape("enregistrement_Mio", [&] { Gestion_Sites_Ebay::Enregistrer_Infos_Enchere(std::move(infos), false); });
        Reponse_HTTP.clear();
    }
}
BENCHMARK(BM_Ajout_Page_16_Mio_Par_Etapes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

// Adding an auction end to end over loopback, without the picture: from the connection to
// the item page on the fake site to the new row selected in the running list. Then the
// real path: Enter in the address box of the shown main window, with 1,000 or 10,000
// auctions running, the item page grown to 300 KB, its picture downloaded, until the new
// row is painted; beside it, the reference: a plain read of every column of the running
// rows through the engine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "bench_main.h"
#include "bench_window.h"
#include "item_page_300k.h"
#include "foundations/window_state.h"
#include "auction_pages/hosts.h"
#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/globals.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "main_window/adding.h"
#include "fake_ebay/fake_ebay.h"

namespace {

const QString kNumero = QStringLiteral("110000000101");

void Ajouter_Une_Fois() {
    Type_Requete_Courante = 1;
    Reponse_HTTP.clear();
    Serveur_Requete = QStringLiteral("cgi.ebay.fr");
    Adresse_Requete = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=") + kNumero;
    Port_Requete = 80;
    Mode_Rafraichissement = false;
    Etat_Application::Connection_Ebay();
    Gestion_Application::Attendre_Avec_DoEvents([] { return Etat_Requete_Courante != 0; });
}

void BM_Ajouter_Enchere(benchmark::State& state) {
    QTemporaryDir dossier;
    Preparer_Base_Banc(dossier.path());
    ui::Brancher_Enchere_Ajoutee();  // the new row listed and selected, as the window does

    Faux_Ebay::Serveur site;
    site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
    if (!site.Demarrer()) qFatal("cannot start the fake site");
    Hotes::Definir_Correspondances(site.Correspondances());
    Option_Telechargement_Images = false;

    for (auto _ : state) {
        state.PauseTiming();
        Gestion_BDD::Supprimer_Enchere_BDD(kNumero);
        state.ResumeTiming();
        Ajouter_Une_Fois();
        state.PauseTiming();
        if (Etat_Requete_Courante != 1 ||
            Etat_Application::Grille_1().TextMatrix(Etat_Application::Grille_1().Row(), 0) != kNumero)
            state.SkipWithError("the auction was not added and selected");
        state.ResumeTiming();
    }
    Hotes::Oublier_Correspondances();
    Gestion_BDD::Fermer_Base_De_Donnees();
    Definir_Dossier_Application(QString());
}
BENCHMARK(BM_Ajouter_Enchere)->Unit(benchmark::kMillisecond)->UseRealTime();

class Fenetre_Ajout {
public:
    Fenetre_Ajout() {
        Preparer_Base_Banc(dossier_.path());
        site_.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        if (!site_.Demarrer()) qFatal("cannot start the fake site");
        site_.Definir(QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + kNumero,
                      Faux_Ebay::Reponse::Page(Page_Annonce_300_Ko(kNumero)));
        Hotes::Definir_Correspondances(site_.Correspondances());
        Option_Telechargement_Images = true;
        Banc::Fenetre_Chargee(0);
    }

    void Encheres_En_Cours(int nombre) {
        if (nombre == nombre_) return;
        Gestion_BDD::Base().Execute(QStringLiteral("DELETE FROM Enchere"));
        Banc::Ajouter_Encheres_En_Cours(nombre, 86400, 250);
        nombre_ = nombre;
    }

private:
    QTemporaryDir dossier_;
    Faux_Ebay::Serveur site_;
    int nombre_ = -1;
};

Fenetre_Ajout& Ajout() {
    static Fenetre_Ajout* ajout = new Fenetre_Ajout();
    return *ajout;
}

void BM_Ajouter_Dans_La_Fenetre(benchmark::State& state) {
    Fenetre_Ajout& ajout = Ajout();
    ajout.Encheres_En_Cours(static_cast<int>(state.range(0)));
    ui::Application& f = ui::Application::Instance();
    const QString adresse = QStringLiteral("http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=") + kNumero;
    for (auto _ : state) {
        state.PauseTiming();
        Gestion_BDD::Supprimer_Enchere_BDD(kNumero);
        qint16 ligne = 0;
        Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
        Etat_Application::Definir_Enabled(true);
        f.T_Adresse->setText(adresse);
        Banc::Traiter_Evenements();
        state.ResumeTiming();
        QTest::keyClick(f.T_Adresse, Qt::Key_Return);
        Banc::Traiter_Evenements();
        state.PauseTiming();
        Etat_Application::Timer_Gestion_Heure().stop();
        if (Etat_Requete_Courante != 1 ||
            Etat_Application::Grille_1().TextMatrix(Etat_Application::Grille_1().Row(), 0) != kNumero) {
            state.SkipWithError("the auction was not added and selected");
            qWarning("state %d, row %d: %s; %s", Etat_Requete_Courante, Etat_Application::Grille_1().Row(),
                     qPrintable(Etat_Application::Grille_1().TextMatrix(Etat_Application::Grille_1().Row(), 0)),
                     qPrintable(Etat_Application::T_Statut.right(300)));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = Etat_Application::Grille_1().Rows() - 1;
}
BENCHMARK(BM_Ajouter_Dans_La_Fenetre)
    ->ArgName("running")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The reference: every column of the running rows, read through the engine.
void BM_Lecture_Brute(benchmark::State& state) {
    Ajout().Encheres_En_Cours(static_cast<int>(state.range(0)));
    for (auto _ : state) Lecture_Brute("SELECT * FROM Enchere ORDER BY Fin_Enchere, rowid");
}
BENCHMARK(BM_Lecture_Brute)->ArgName("running")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

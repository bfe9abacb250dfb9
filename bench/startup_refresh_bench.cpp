// The refresh of every auction at start-up, on the real path: the start-up window shown
// (offscreen) receiving the lines of the refresh, the main window loaded, the store on a
// copy of the fresh database, each item page (about 300 KB, as eBay sends them) fetched
// from the fake site over loopback. The page's description is varied text (the second
// argument: 0 as sellers write it, 1 with part of its accented words garbled once before).
//
// Beside each figure, references measured in the same run:
//  - the network alone ("reseau"): the same pages fetched over the same loopback from the
//    same site by a plain socket, their bytes kept and nothing else done with them;
//  - the program's client alone ("client"): the same pages asked for through the program's
//    HTTP client as plain requests (the text made of the bytes, its end looked for, its
//    UTF-8 repaired; no extraction, no store, no log);
//  - the log alone: the same lines written to the shown start-up window until they are
//    painted, beside the same lines each painted as soon as it is written.
// "local" is the refresh's time per auction less the network's: what the program itself
// spends on one auction, the reading of the page included; "local_cpu" the same in
// processor time, steadier on a loaded machine. An auction's time runs from its line in
// the log to the next one,
// so the per-auction figures cover every auction but the last; the last one's time, which
// also holds the end of the refresh (the running list reloaded, the one commit of all the
// writes), is "fin_ms". The first and last tenths of the auctions show whether the time
// per auction grows with the number of auctions already refreshed (and with the length of
// the log).
//
// BM_Rafraichissement_Tout: the refresh of all auctions as the program runs it after its
// start-up (the busy window receiving the lines, the clock ticking, the pages' writes in
// lots of about a second, the eBay clock fetched again at the end), beside the start-up
// refresh of the same pages in the same iteration (the clock stopped, one commit for all):
// the time and processor time per auction of each, their ratios, and the commits of each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <ctime>
#include <sqlcipher/sqlite3.h>
#include <vector>

#include "bench_main.h"
#include "aux_windows/startup_window.h"
#include "auction_pages/hosts.h"
#include "auction_pages/http_client.h"
#include "bench_database.h"
#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/dao.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "item_page_300k.h"
#include "main_window/application_window.h"
#include "main_window/clock_tick.h"
#include "main_window/refresh.h"
#include "main_window/startup.h"
#include "fake_ebay/fake_ebay.h"

namespace {

const QString kModele = QStringLiteral("110000000101");
const QString kChemin = QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=");

QString Numero(int i) { return QStringLiteral("1100%1").arg(i, 8, 10, QLatin1Char('0')); }
QString Adresse(int i) { return QStringLiteral("http://www.ebay.fr") + kChemin + Numero(i); }

// The fixture page grown to the size of a real item page (about 300 KB).
QByteArray Page_Modele(Genre_Page genre) {
    const QByteArray page = Page_Annonce_300_Ko(kModele, genre);
    if (page.isEmpty()) qFatal("cannot read the item page");
    return page;
}

// The processor time of this thread (the program's, and the fake site's, which runs on the
// same event loop), in ns: under a loaded machine it counts what the program does, not what
// it waits for.
qint64 Processeur_Ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Per-auction times in ms, on the clock and in processor time.
struct Durees {
    std::vector<double> murale, processeur;
    void Retirer_Derniere() {
        murale.pop_back();
        processeur.pop_back();
    }
};

// Mean of the values from index `de` (included) to `a` (excluded).
double Moyenne(const std::vector<double>& v, size_t de, size_t a) {
    if (a <= de) return 0;
    double s = 0;
    for (size_t i = de; i < a; ++i) s += v[i];
    return s / static_cast<double>(a - de);
}

// The program's folder with its database, N running auctions listed, the fake site serving
// each auction's page, and the windows of the start-up.
class Scene {
public:
    Scene(int n, Genre_Page genre) : n_(n) {
        Preparer_Base_Banc(dossier_.path());
        const QByteArray modele = Page_Modele(genre);
        Gestion_BDD::Base().Execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < n; ++i) {
            Gestion_BDD::Base().Execute(
                QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay, "
                               "Enchere_En_Cours) VALUES ('%1', 'Ancien titre', CDate('31/12/2099 12:00:00'), 1, 0.5)")
                    .arg(Numero(i)));
            QByteArray page = modele;
            page.replace(kModele.toLatin1(), Numero(i).toLatin1());
            site_.Definir(kChemin + Numero(i), Faux_Ebay::Reponse::Page(page));
        }
        Gestion_BDD::Base().Execute(QStringLiteral("COMMIT"));
        if (!site_.Demarrer()) qFatal("cannot start the fake site");
        Hotes::Definir_Correspondances(site_.Correspondances());
        Option_Telechargement_Images = false;
        Fenetre_Principale_Affichee = true;
        ui::Application::Instance();
        Gestion_Grilles::Initialisation_Grille_1();
        qint16 ligne = 0;
        if (!Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne) || Etat_Application::Grille_1().Rows() - 1 != n)
            qFatal("cannot list the auctions");
    }
    ~Scene() {
        Fermer_Demarrage();
        Hotes::Oublier_Correspondances();
        Gestion_BDD::Fermer_Base_De_Donnees();
        Definir_Dossier_Application(QString());
    }

    // A fresh start-up window whose log holds what the start-up writes before the refresh.
    static void Ouvrir_Demarrage() {
        Fermer_Demarrage();
        ui::Demarrage::Instance();
        for (const char* ligne : {"Connexion à la base de données", "Chargement des paramètres de la configuration",
                                  "Vérification de la connexion Internet"}) {
            ::Demarrage::Afficher_Message_Sans_CRLF(QString::fromUtf8(ligne));
            ::Demarrage::Afficher_Message(QStringLiteral("  OK"));
        }
        ::Demarrage::Afficher_Message(QStringLiteral("Vérification des mises à jour de l'application"));
        ::Demarrage::Afficher_Message(QStringLiteral("Aucune mise à jour n'est disponible"));
        ::Demarrage::Afficher_Message_Sans_CRLF(QStringLiteral("Récupération de l'heure à partir du site eBay"));
        ::Demarrage::Afficher_Message(QStringLiteral("  OK"));
        QCoreApplication::processEvents();
    }
    static void Fermer_Demarrage() {
        ui::Demarrage::Decharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every page once over a plain socket: the time of each exchange, in ms, on the clock and
    // in processor time. The site runs on this thread's event loop, which turns meanwhile.
    Durees Reseau_Seul() const {
        Durees durees;
        QElapsedTimer t;
        for (int i = 0; i < n_; ++i) {
            const qint64 processeur = Processeur_Ns();
            t.start();
            QTcpSocket socket;
            QEventLoop boucle;
            qsizetype recus = 0;
            QObject::connect(&socket, &QTcpSocket::connected, [&socket, i] {
                socket.write("GET " + (kChemin + Numero(i)).toLatin1() + " HTTP/1.1\r\nHost: www.ebay.fr\r\n\r\n");
            });
            QObject::connect(&socket, &QTcpSocket::readyRead, [&socket, &recus] { recus += socket.readAll().size(); });
            QObject::connect(&socket, &QTcpSocket::disconnected, &boucle, &QEventLoop::quit);
            QObject::connect(&socket, &QTcpSocket::errorOccurred, &boucle, &QEventLoop::quit);
            socket.connectToHost(QHostAddress::LocalHost, site_.Port());
            boucle.exec();
            recus += socket.readAll().size();
            if (recus < 300 * 1024) qFatal("a page did not come whole");
            durees.murale.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            durees.processeur.push_back(static_cast<double>(Processeur_Ns() - processeur) / 1e6);
        }
        return durees;
    }

    // Every page once through the program's client, as a plain request: the time of each
    // exchange, in ms, on the clock and in processor time.
    Durees Client_Seul() const {
        Durees durees;
        QElapsedTimer t;
        for (int i = 0; i < n_; ++i) {
            const qint64 processeur = Processeur_Ns();
            t.start();
            if (!Etat_Application::Verifier_Connexion_Internet(QStringLiteral("www.ebay.fr"), Adresse(i)))
                qFatal("a page did not come");
            durees.murale.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            durees.processeur.push_back(static_cast<double>(Processeur_Ns() - processeur) / 1e6);
        }
        return durees;
    }

    // The refresh of every auction in start-up mode: the time from each auction's line to the
    // next one (the last to the end of the refresh), in ms, on the clock and in processor
    // time; returns the whole.
    double Rafraichir(Durees& par_annonce) const {
        std::vector<qint64> instants, processeur;
        QElapsedTimer t;
        const auto suivant = ::Demarrage::Sur_Changement;
        ::Demarrage::Sur_Changement = [&] {
            // A new line "(i/n) ..." of the refresh.
            const QString& journal = ::Demarrage::T_Message;
            const qsizetype debut = journal.lastIndexOf(QStringLiteral("\r\n"), journal.size() - 3) + 2;
            if (Rafraichissement_Global_En_Cours && journal.endsWith(QStringLiteral("\r\n")) &&
                journal.mid(debut, 1) == QStringLiteral("(") && instants.size() < static_cast<size_t>(n_)) {
                instants.push_back(t.nsecsElapsed());
                processeur.push_back(Processeur_Ns());
            }
            if (suivant) suivant();
        };
        t.start();
        ui::Rafraichir_Encheres_Au_Demarrage();
        const qint64 fin = t.nsecsElapsed();
        instants.push_back(fin);
        processeur.push_back(Processeur_Ns());
        ::Demarrage::Sur_Changement = suivant;
        if (instants.size() != static_cast<size_t>(n_) + 1) qFatal("one line per auction expected");
        par_annonce = Durees();
        for (size_t i = 0; i + 1 < instants.size(); ++i) {
            par_annonce.murale.push_back(static_cast<double>(instants[i + 1] - instants[i]) / 1e6);
            par_annonce.processeur.push_back(static_cast<double>(processeur[i + 1] - processeur[i]) / 1e6);
        }
        return static_cast<double>(fin) / 1e6;
    }

private:
    int n_;
    QTemporaryDir dossier_;
    Faux_Ebay::Serveur site_;
};

// Per-item figures gathered over the iterations: the mean, and the means of the first and
// the last tenth of the items (counted within each iteration).
class Mesures {
public:
    void Ajouter(const std::vector<double>& v) {
        const size_t dixieme = std::max<size_t>(1, v.size() / 10);
        moyenne_ += Moyenne(v, 0, v.size());
        debut_ += Moyenne(v, 0, dixieme);
        fin_ += Moyenne(v, v.size() - dixieme, v.size());
        ++fois_;
    }
    double Moyenne_Generale() const { return fois_ > 0 ? moyenne_ / fois_ : 0; }
    void Ecrire(benchmark::State& state, const std::string& nom) const {
        if (fois_ == 0) return;
        state.counters[nom + "_moy_ms"] = moyenne_ / fois_;
        state.counters[nom + "_debut_ms"] = debut_ / fois_;
        state.counters[nom + "_fin_ms"] = fin_ / fois_;
    }

private:
    double moyenne_ = 0, debut_ = 0, fin_ = 0;
    int fois_ = 0;
};

// The start-up refresh of N auctions, with the network alone measured in the same iteration.
void BM_Rafraichissement_Demarrage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto genre = static_cast<Genre_Page>(state.range(1));
    Scene scene(n, genre);
    Mesures annonce, reseau, client, local, local_processeur;
    double fin = 0;
    int fois = 0;
    const auto difference = [](const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> d(a.size());
        for (size_t i = 0; i < a.size(); ++i) d[i] = a[i] - b[i];
        return d;
    };
    for (auto _ : state) {
        Durees r = scene.Reseau_Seul();
        Durees c = scene.Client_Seul();
        Scene::Ouvrir_Demarrage();
        Durees total;
        const double ms = scene.Rafraichir(total);
        state.SetIterationTime(ms / 1000.0);
        // The last auction's time holds the end of the refresh: apart.
        fin += total.murale.back() - r.murale.back();
        ++fois;
        total.Retirer_Derniere();
        r.Retirer_Derniere();
        c.Retirer_Derniere();
        annonce.Ajouter(total.murale);
        reseau.Ajouter(r.murale);
        client.Ajouter(c.murale);
        local.Ajouter(difference(total.murale, r.murale));
        local_processeur.Ajouter(difference(total.processeur, r.processeur));
    }
    annonce.Ecrire(state, "annonce");
    reseau.Ecrire(state, "reseau");
    client.Ecrire(state, "client");
    local.Ecrire(state, "local");
    local_processeur.Ecrire(state, "local_cpu");
    if (fois > 0) state.counters["fin_ms"] = fin / fois;
    state.SetLabel(Nom_Genre_Page(genre));
}
BENCHMARK(BM_Rafraichissement_Demarrage)
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({100, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The commits of the program's connection while it lives.
class Compte_Commits {
public:
    Compte_Commits() {
        sqlite3_commit_hook(
            Gestion_BDD::Base().Handle(),
            [](void* n) {
                ++*static_cast<int*>(n);
                return 0;
            },
            &n_);
    }
    ~Compte_Commits() { sqlite3_commit_hook(Gestion_BDD::Base().Handle(), nullptr, nullptr); }
    int Nombre() const { return n_; }

private:
    int n_ = 0;
};

// The refresh of all of N auctions after the start-up, and the start-up refresh of the same
// pages in the same iteration.
void BM_Rafraichissement_Tout(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(n, Genre_Page::Variee);
    QTimer& horloge = Etat_Application::Timer_Gestion_Heure();
    ui::Brancher_Horloge(ui::Application::Instance());
    ui::Brancher_Fenetres_Attente();
    double demarrage_ms = 0, demarrage_cpu = 0, tout_ms = 0, tout_cpu = 0;
    int demarrage_commits = 0, tout_commits = 0, fois = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        // The reference: the start-up's refresh, before the clock runs.
        Scene::Ouvrir_Demarrage();
        horloge.stop();
        {
            const Compte_Commits commits;
            const qint64 processeur = Processeur_Ns();
            t.start();
            ui::Rafraichir_Encheres_Au_Demarrage();
            demarrage_ms += static_cast<double>(t.nsecsElapsed()) / 1e6;
            demarrage_cpu += static_cast<double>(Processeur_Ns() - processeur) / 1e6;
            demarrage_commits += commits.Nombre();
        }
        Scene::Fermer_Demarrage();
        // The refresh of all, the clock ticking as after the start-up.
        horloge.start();
        {
            const Compte_Commits commits;
            const qint64 processeur = Processeur_Ns();
            t.start();
            ui::Raffraichir_Tous_Les_Encheres(false);
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            tout_ms += ms;
            tout_cpu += static_cast<double>(Processeur_Ns() - processeur) / 1e6;
            tout_commits += commits.Nombre();
            state.SetIterationTime(ms / 1000.0);
        }
        horloge.stop();
        ++fois;
    }
    if (fois == 0) return;
    const double par = static_cast<double>(fois) * n;
    state.counters["demarrage_ms_annonce"] = demarrage_ms / par;
    state.counters["demarrage_cpu_ms_annonce"] = demarrage_cpu / par;
    state.counters["tout_ms_annonce"] = tout_ms / par;
    state.counters["tout_cpu_ms_annonce"] = tout_cpu / par;
    state.counters["rapport_mural"] = tout_ms / demarrage_ms;
    state.counters["rapport_cpu"] = tout_cpu / demarrage_cpu;
    state.counters["demarrage_commits"] = static_cast<double>(demarrage_commits) / fois;
    state.counters["tout_commits"] = static_cast<double>(tout_commits) / fois;
}
BENCHMARK(BM_Rafraichissement_Tout)->Arg(100)->Arg(330)->UseManualTime()->Unit(benchmark::kMillisecond);

// Counts the paints of a widget.
class Compteur_Peintures : public QObject {
public:
    explicit Compteur_Peintures(QWidget* w) : w_(w) { w_->installEventFilter(this); }
    ~Compteur_Peintures() override {
        if (w_) w_->removeEventFilter(this);
    }
    int Peintures = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++Peintures;
        return false;
    }

private:
    QPointer<QWidget> w_;
};

// The same lines written to the shown start-up window, and nothing else, until they are
// painted: the lines come `par_image` to a frame of the picture's animation (one at a time
// over a slow network; several when the pages come over loopback), then the frame runs as
// the window's timer runs it (the lines written since the last one shown, the picture
// moved) and the window paints what changed. Beside it, in the same run on the same lines,
// the reference "par_ligne": each line shown and painted as soon as it is written (and the
// frames run as well). Times per line, in ms, from the first line to the last paint; "debut"
// and "fin" are the first and last tenths of the frames (the log's length grows).
void BM_Journal_Demarrage_Seul(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int par_image = static_cast<int>(state.range(1));
    Mesures mesures, reference;
    // Paints what the events posted so far changed, as the event loop would next.
    const auto Peindre = [] { QCoreApplication::sendPostedEvents(); };
    // Writes the lines in frames: returns the time of each frame per line, in ms.
    const auto Ecrire = [&](bool afficher_chaque_ligne) {
        Scene::Ouvrir_Demarrage();
        ui::Demarrage& fenetre = ui::Demarrage::Instance();
        Compteur_Peintures peintures(fenetre.T_Message->viewport());
        std::vector<double> images;
        QElapsedTimer t;
        for (int i = 1; i <= n;) {
            t.start();
            const int avant = peintures.Peintures;
            const int lignes = std::min(par_image, n - i + 1);
            for (int fin = i + lignes; i < fin; ++i) {
                Gestion_Application::Ecrire_Message_Etat(
                    QStringLiteral("(%1/%2) Rafraichissement de l'annonce ").arg(i).arg(n) + Numero(i), false);
                if (afficher_chaque_ligne) {
                    fenetre.Afficher_Journal();
                    Peindre();
                }
            }
            fenetre.Timer_Progression_Timer();
            Peindre();
            images.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6 / lignes);
            if (peintures.Peintures == avant) qFatal("the log was not painted");
        }
        return images;
    };
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        mesures.Ajouter(Ecrire(false));
        state.SetIterationTime(static_cast<double>(total.nsecsElapsed()) / 1e9);
        reference.Ajouter(Ecrire(true));
    }
    mesures.Ecrire(state, "ligne");
    reference.Ecrire(state, "par_ligne");
    if (mesures.Moyenne_Generale() > 0)
        state.counters["fois_reference"] = reference.Moyenne_Generale() / mesures.Moyenne_Generale();
    Scene::Fermer_Demarrage();
}
BENCHMARK(BM_Journal_Demarrage_Seul)
    ->Args({100, 1})
    ->Args({100, 4})
    ->Args({1000, 1})
    ->Args({1000, 4})
    ->Args({1000, 16})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

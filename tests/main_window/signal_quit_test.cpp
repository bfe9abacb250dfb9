// A session's end signal (SIGTERM, SIGHUP) ends Pivex within a second whatever it is doing: the
// process ends with code 0, its single-instance lock released, its store whole, no
// diagnostic file written. The real program (build/bin/pivex) is signalled in the states it
// reaches by itself against the fake site (start-up, refresh of all, a box at start); the
// states only a user's action reaches (an addition, its picture, the update download, the
// folder dialog, a question) are reached by the program's run as main() runs it, in a
// helper process that then sets the action off. Every process has a program folder and a
// runtime folder (the lock's) of its own.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

#include "auction_pages/update.h"
#include "fake_ebay/fake_ebay.h"
#include "foundations/globals.h"
#include "foundations/store/dao.h"
#include "foundations/store/database.h"
#include "foundations/window_state.h"
#include "main_window/adding.h"
#include "main_window/application_window.h"
#include "main_window/deleting.h"
#include "main_window/program.h"
#include "main_window/shutdown.h"
#include "support/real_program.h"
#include "support/helper_process.h"
#include "support/qstring_print.h"

namespace {

const QString kNumero = QStringLiteral("110000000101");
const QString kAdresseObjet = QStringLiteral("http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101");
const QByteArray kCheminObjet = "/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101";
const QByteArray kCheminPhoto = "/fr/110000000101_1.jpg";  // the picture the item page names
const QByteArray kCheminMaj = "/Pivex_1_12.zip";
const QByteArray kAdresseMaj = "http://maj.pivex.example/Pivex_1_12.zip";

// The end a session's signal brings, from the signal to the process's exit.
constexpr std::chrono::milliseconds kFinPromise{1000};

constexpr char kVariableDossier[] = "PIVEX_ESSAI_DOSSIER";
constexpr char kVariableAction[] = "PIVEX_ESSAI_ACTION";
constexpr char kVariableDossierMaj[] = "PIVEX_ESSAI_DOSSIER_MAJ";

// ---- the helper: the program as main() runs it, then one action of the user's ----

void Dire(const char* mot) {
    std::printf("%s\n", mot);
    std::fflush(stdout);
}

// Says "ETAT" once `condition` holds, looked at from the event loop (the waits of a handler
// and the loops of a modal box serve it too).
void Dire_Etat_Quand(std::function<bool()> condition) {
    auto* guet = new QTimer(QCoreApplication::instance());
    guet->setInterval(10);
    QObject::connect(guet, &QTimer::timeout, guet, [guet, condition = std::move(condition)] {
        if (!condition()) return;
        guet->stop();
        Dire("ETAT");
    });
    guet->start();
}

void Declencher(const QByteArray& action) {
    if (action == "ajout") {
        ui::Application::Instance().T_Adresse->setText(kAdresseObjet);
        ui::Photo_Ajouter_Click();
    } else if (action == "maj") {
        const QString dossier = qEnvironmentVariable(kVariableDossierMaj);
        Etat_Application::Selecteur_Dossier = [dossier](const QString&) { return dossier; };
        ui::Photo_MAJ_Click();
    } else if (action == "dossier") {
        Dire_Etat_Quand([] { return QApplication::activeModalWidget() != nullptr; });
        ui::Photo_MAJ_Click();
    } else if (action == "question") {
        Dire_Etat_Quand([] { return Etat_Application::Questions_Ouvertes > 0; });
        ui::Photo_Supprimer_Click();
    }
}

int Pivex_Puis_Action() {
    Definir_Dossier_Application(qEnvironmentVariable(kVariableDossier));
    const QByteArray action = qgetenv(kVariableAction);
    // Once the start-up has handed over: the main window shown, its clock running.
    auto* guet = new QTimer(QCoreApplication::instance());
    guet->setInterval(10);
    QObject::connect(guet, &QTimer::timeout, guet, [guet, action] {
        if (!ui::Application::Charge() || !ui::Application::Instance().isVisible() ||
            !Etat_Application::Timer_Gestion_Heure().isActive())
            return;
        guet->stop();
        Declencher(action);
    });
    guet->start();
    return ui::Executer_Programme(*qApp);
}

[[maybe_unused]] const bool pivex_puis_action_enregistre =
    Programme_Auxiliaire::Enregistrer("pivex-puis-action", Pivex_Puis_Action);

// ---- the tests ----

// A line of /proc/<pid>/status holding a signal mask ("SigIgn:", "SigCgt:") has `signal` set.
bool Masque_Contient(qint64 pid, const QByteArray& cle, int signal) {
    QFile statut(QStringLiteral("/proc/%1/status").arg(pid));
    if (!statut.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& ligne : statut.readAll().split('\n')) {
        if (!ligne.startsWith(cle)) continue;
        bool ok = false;
        const qulonglong masque = ligne.mid(cle.size()).trimmed().toULongLong(&ok, 16);
        return ok && (masque & (1ULL << (signal - 1))) != 0;
    }
    return false;
}

// In a started process, before its program runs: SIGTERM, SIGHUP and SIGINT as a session
// leaves them, whatever the test runner was started with (nohup, a background job).
void Signaux_Par_Defaut() {
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}

const char* Nom_Signal(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGINT:
        return "SIGINT";
    default:
        return "another signal";
    }
}

Faux_Ebay::Reponse Goutte(Faux_Ebay::Reponse r) {
    // One byte every 250 ms: the smallest of these replies (the picture, 220 bytes) would
    // take most of a minute, far beyond the bound on the end.
    r.Goutte_Ms = 250;
    return r;
}

QByteArray Page_Objet() {
    QFile f(QStringLiteral(PIVEX_FIXTURES_DIR "/items/fr_lampe_achat_immediat_110000000101.html"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class QuitOnSignal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programme_.Preparer());
        site_.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        ASSERT_TRUE(site_.Demarrer());
    }

    void TearDown() override {
        if (pivex_.state() != QProcess::NotRunning) {
            pivex_.kill();
            pivex_.waitForFinished(10000);
        }
    }

    QString Base() const { return programme_.Base(); }
    QString Verrou() const { return programme_.Verrou(); }

    void Sql(const QString& sql) const {
        auto base = Dao::Database::OpenDatabase(Base(), Gestion_BDD::Mot_De_Passe_Base);
        base->Execute(sql);
    }

    // One running auction of the French site, ending long after the fake site's clock; no
    // refresh at start.
    void Inserer_Enchere() const {
        Sql(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay) "
                           "VALUES ('%1', 'Lampe stockée', CDate('31/12/2030 12:00:00'), 1)")
                .arg(kNumero));
        Sql(QStringLiteral("UPDATE Config SET Rafraichir_Encheres_Au_Demarrage = 0"));
    }

    QProcessEnvironment Environnement() const {
        QProcessEnvironment env = programme_.Environnement(site_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // The real program, from a folder of its own (it finds its database beside itself), the
    // two signals at their default whatever this test inherited, unless `avant_exec` says.
    void Lancer_Pivex(const std::function<void()>& avant_exec = Signaux_Par_Defaut) {
        pivex_.setProcessEnvironment(Environnement());
        pivex_.setChildProcessModifier(avant_exec);
        pivex_.start(programme_.Executable(), {});
        ASSERT_TRUE(pivex_.waitForStarted()) << pivex_.errorString().toStdString();
    }

    // The program's run in a helper process, then `action` once the start-up is over.
    void Lancer_Auxiliaire(const char* action, const QString& dossier_maj = QString()) {
        QProcessEnvironment env = Environnement();
        env.insert(QString::fromLatin1(kVariableDossier), programme_.Dossier());
        env.insert(QString::fromLatin1(kVariableAction), QString::fromLatin1(action));
        env.insert(QString::fromLatin1(kVariableDossierMaj), dossier_maj);
        pivex_.setProcessEnvironment(env);
        pivex_.setChildProcessModifier(Signaux_Par_Defaut);
        pivex_.start(QCoreApplication::applicationFilePath(), Programme_Auxiliaire::Arguments("pivex-puis-action"));
        ASSERT_TRUE(pivex_.waitForStarted()) << pivex_.errorString().toStdString();
    }

    // Waits (the fake site served meanwhile) until `condition` holds, or the program ended.
    bool Attendre(const std::function<bool()>& condition, int delai = 60000) {
        return QTest::qWaitFor([&] { return condition() || pivex_.state() == QProcess::NotRunning; }, delai) &&
               condition();
    }
    bool Demande(const QByteArray& chemin) const { return site_.Chemins.contains(chemin); }
    bool A_Dit(const QByteArray& mot) {
        sortie_ += pivex_.readAllStandardOutput();
        return sortie_.contains(mot + '\n');
    }

    // Sends the signal and waits for the end, which the program promises within a second
    // (README): the time from the signal to the process's exit, on the monotonic clock,
    // fails past that bound. The wait's own deadline is only its safety net.
    void Signaler(int signal) {
        using Horloge = std::chrono::steady_clock;
        QEventLoop boucle;
        Horloge::time_point envoi;
        std::optional<Horloge::duration> duree;
        QObject::connect(&pivex_, &QProcess::finished, &boucle, [&] {
            duree = Horloge::now() - envoi;
            boucle.quit();
        });
        QTimer::singleShot(20000, &boucle, &QEventLoop::quit);
        envoi = Horloge::now();
        ASSERT_EQ(::kill(static_cast<pid_t>(pivex_.processId()), signal), 0);
        if (pivex_.state() != QProcess::NotRunning) boucle.exec();
        const auto ms = [](Horloge::duration d) {
            return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        ASSERT_TRUE(duree) << "still running " << ms(Horloge::now() - envoi) << " ms after the signal";
        std::printf("[ MEASURED ] %s: ended %lld ms after %s\n",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), ms(*duree), Nom_Signal(signal));
        EXPECT_LE(*duree, kFinPromise) << "ended " << ms(*duree) << " ms after the signal";
        RecordProperty("milliseconds_to_end", static_cast<int>(ms(*duree)));
    }

    // Code 0, the lock free for a new instance, the store readable and whole, no diagnostic.
    // Gives the titles of the running auctions stored.
    QStringList Verifier_Fin_Propre() {
        sortie_ += pivex_.readAllStandardOutput();
        EXPECT_EQ(pivex_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(pivex_.exitCode(), 0) << sortie_.toStdString() << pivex_.readAllStandardError().toStdString();
        return programme_.Verifier_Fin_Propre();
    }

    // kAnnonces running auctions of the French site, each page served 150 ms after it is
    // asked for; the countdown to the refresh of all runs out two seconds after the start-up.
    static constexpr int kAnnonces = 40;
    void Preparer_Rafraichissement_De_Tous() {
        const QByteArray page = Page_Objet();
        for (int i = 1; i <= kAnnonces; ++i) {
            const QString numero = QStringLiteral("1100000010%1").arg(i, 2, 10, QLatin1Char('0'));
            Sql(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay, "
                               "Pseudo_Vendeur) VALUES ('%1', 'Lampe stockée', CDate('31/12/2030 12:00:00'), 1, "
                               "'ancien')")
                    .arg(numero));
            Faux_Ebay::Reponse r =
                Faux_Ebay::Reponse::Page(QByteArray(page).replace(kNumero.toLatin1(), numero.toLatin1()));
            r.Delai_Ms = 150;
            site_.Definir(QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + numero, r);
        }
        Sql(QStringLiteral("UPDATE Config SET Secondes_Avant_Rafraichir = 2, Rafraichir_Encheres_Au_Demarrage = 0"));
    }
    qsizetype Pages_Rafraichies_Demandees() const {
        return std::count_if(site_.Chemins.cbegin(), site_.Chemins.cend(),
                             [](const QByteArray& c) { return c.contains("ViewItem&item=1100000010"); });
    }
    // How many of those auctions the store holds refreshed; each is either refreshed or as it
    // was, never half of each, and none is lost.
    int Compter_Rafraichies() const {
        auto base = Dao::Database::OpenDatabase(Base(), Gestion_BDD::Mot_De_Passe_Base);
        int lignes = 0, rafraichies = 0;
        for (auto rs =
                 base->OpenRecordset(QStringLiteral("SELECT Numero_Objet, Titre_Enchere, Pseudo_Vendeur FROM Enchere"));
             !rs->Eof(); rs->MoveNext()) {
            ++lignes;
            const QString titre = rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte();
            const QString vendeur = rs->Fields(QStringLiteral("Pseudo_Vendeur")).Vers_Texte();
            const bool avant = titre == QStringLiteral("Lampe stockée") && vendeur == QStringLiteral("ancien");
            const bool apres =
                titre.startsWith(QStringLiteral("Lampe de bureau")) && vendeur == QStringLiteral("lampiste_du_74");
            EXPECT_TRUE(avant || apres) << rs->Fields(QStringLiteral("Numero_Objet")).Vers_Texte().toStdString() << ": "
                                        << titre.toStdString() << " / " << vendeur.toStdString();
            if (apres) ++rafraichies;
        }
        EXPECT_EQ(lignes, kAnnonces);
        return rafraichies;
    }

    Faux_Ebay::Serveur site_;
    Programme_Pivex programme_;
    QProcess pivex_;
    QByteArray sortie_;
};

// The same, for each signal that quits.
class QuitOnEachSignal : public QuitOnSignal, public ::testing::WithParamInterface<int> {};
class QuitOnSignalIgnoredAtStart : public QuitOnSignal, public ::testing::WithParamInterface<int> {};

// ---- the real program ----

TEST_F(QuitOnSignal, TheRealProgramEndsDuringItsStartUp) {
    // The first probe of the Internet connection crawls.
    site_.Definir(QStringLiteral("/"), Goutte(Faux_Ebay::Reponse::Page("<html><body>Bienvenue</body></html>")));
    Lancer_Pivex();
    ASSERT_TRUE(Attendre([&] { return Demande("/"); }));
    Signaler(SIGTERM);
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList());
}

TEST_F(QuitOnSignal, TheRealProgramEndsDuringTheStartUpRefresh) {
    Inserer_Enchere();
    Sql(QStringLiteral("UPDATE Config SET Rafraichir_Encheres_Au_Demarrage = 1"));
    site_.Definir(QString::fromLatin1(kCheminObjet), Goutte(Faux_Ebay::Reponse::Page(Page_Objet())));
    Lancer_Pivex();
    ASSERT_TRUE(Attendre([&] { return Demande(kCheminObjet); }));
    Signaler(SIGTERM);
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList{"Lampe stockée"});
}

TEST_F(QuitOnSignal, TheRealProgramEndsDuringTheRefreshOfAll) {
    // The countdown to the refresh of all runs out two seconds after the start-up.
    Inserer_Enchere();
    Sql(QStringLiteral("UPDATE Config SET Secondes_Avant_Rafraichir = 2, Rafraichir_Encheres_Au_Demarrage = 0"));
    site_.Definir(QString::fromLatin1(kCheminObjet), Goutte(Faux_Ebay::Reponse::Page(Page_Objet())));
    Lancer_Pivex();
    ASSERT_TRUE(Attendre([&] { return Demande(kCheminObjet); }));
    Signaler(SIGHUP);
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList{"Lampe stockée"});
}

// Killed (SIGKILL, no handler runs) in the middle of a refresh of all, whose pages it writes
// in lots of about a second: the store is whole, every auction is still there, each either
// refreshed or as it was, never half of each; the lots committed before the kill are kept.
TEST_F(QuitOnSignal, TheStoreIsWholeAfterAKillDuringTheRefreshOfAll) {
    Preparer_Rafraichissement_De_Tous();
    Lancer_Pivex();
    // Past the first lots: more than two seconds of pages.
    ASSERT_TRUE(Attendre([&] { return Pages_Rafraichies_Demandees() >= 16; }));
    pivex_.kill();
    ASSERT_TRUE(pivex_.waitForFinished(10000));
    const qsizetype demandees = Pages_Rafraichies_Demandees();

    auto base = Dao::Database::OpenDatabase(Base(), Gestion_BDD::Mot_De_Passe_Base);
    auto controle = base->OpenRecordset(QStringLiteral("PRAGMA integrity_check"));
    EXPECT_EQ(controle->Fields(QStringLiteral("integrity_check")).Vers_Texte(), "ok");
    const int rafraichies = Compter_Rafraichies();
    EXPECT_GE(rafraichies, 1);
    EXPECT_LE(rafraichies, demandees);
    std::printf("[ MEASURED ] %d of %lld pages asked for were stored at the kill\n", rafraichies,
                static_cast<long long>(demandees));
}

TEST_F(QuitOnSignal, TheRealProgramEndsWhileItTellsAnotherInstanceRuns) {
    // Another instance holds the lock: the program says so in a box that waits for its user.
    const int verrou = ::open(QFile::encodeName(Verrou()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(verrou, 0);
    ASSERT_EQ(::flock(verrou, LOCK_EX | LOCK_NB), 0);
    Lancer_Pivex();
    // Sent once the program catches the signal, before its box or while it is up.
    ASSERT_TRUE(Attendre([&] { return Masque_Contient(pivex_.processId(), "SigCgt:", SIGTERM); }));
    Signaler(SIGTERM);
    EXPECT_EQ(pivex_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pivex_.exitCode(), 0);
    // The other instance's lock is untouched, and so is the store.
    const int autre = ::open(QFile::encodeName(Verrou()).constData(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(::flock(autre, LOCK_EX | LOCK_NB), 0);
    ::close(autre);
    ::close(verrou);
    EXPECT_TRUE(site_.Chemins.isEmpty());
}

// Started with the signal ignored, as `nohup pivex &` starts it (SIGHUP) or a shell without
// job control starts a background job (SIGINT). The probe is held back a moment, so that
// the program is seen to go on after the signal.
TEST_P(QuitOnSignalIgnoredAtStart, StaysIgnored) {
    const int signal = GetParam();
    site_.Retards.insert(QStringLiteral("/"), 500);
    Lancer_Pivex([signal] {
        Signaux_Par_Defaut();
        ::signal(signal, SIG_IGN);
    });
    ASSERT_TRUE(Attendre([&] { return Demande("/"); }));
    EXPECT_TRUE(Masque_Contient(pivex_.processId(), "SigIgn:", signal));
    EXPECT_FALSE(Masque_Contient(pivex_.processId(), "SigCgt:", signal));
    ASSERT_EQ(::kill(static_cast<pid_t>(pivex_.processId()), signal), 0);
    ASSERT_TRUE(Attendre([&] { return site_.Chemins.size() >= 2; })) << "ended by " << Nom_Signal(signal);
    // SIGTERM still ends it.
    Signaler(SIGTERM);
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitOnSignalIgnoredAtStart, ::testing::Values(SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Nom_Signal(info.param)); });

// Quit by the signal in the middle of a refresh of all, whose pages it writes in lots of
// about a second: the lot open at the signal is committed before the store closes, so that
// every page handled is kept (only the page on its way is given up), and no hot journal is
// left behind for the next start to undo.
TEST_P(QuitOnEachSignal, TheRefreshOfAllKeepsTheLotOpenAtTheSignal) {
    Preparer_Rafraichissement_De_Tous();
    Lancer_Pivex();
    const QString journal = Base() + QStringLiteral("-journal");
    // Past the first lot, with pages written in the open one (its journal holds them).
    ASSERT_TRUE(Attendre([&] { return Pages_Rafraichies_Demandees() >= 8 && QFileInfo(journal).size() > 0; }));
    Signaler(GetParam());
    const qsizetype demandees = Pages_Rafraichies_Demandees();
    EXPECT_EQ(QFileInfo(journal).size(), 0) << "a hot journal is left";
    Verifier_Fin_Propre();
    const int rafraichies = Compter_Rafraichies();
    EXPECT_GE(rafraichies, demandees - 1) << demandees << " pages asked for";
    EXPECT_LE(rafraichies, demandees);
    std::printf("[ MEASURED ] %d of %lld pages asked for were stored at %s\n", rafraichies,
                static_cast<long long>(demandees), Nom_Signal(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitOnEachSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Nom_Signal(info.param)); });

// ---- the program's run, then a user's action ----

TEST_F(QuitOnSignal, AnAdditionWaitingForItsPageEnds) {
    site_.Definir(QString::fromLatin1(kCheminObjet), Goutte(Faux_Ebay::Reponse::Page(Page_Objet())));
    Lancer_Auxiliaire("ajout");
    ASSERT_TRUE(Attendre([&] { return Demande(kCheminObjet); }));
    Signaler(SIGTERM);
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList());
}

TEST_F(QuitOnSignal, AnAdditionDownloadingItsPictureEndsAndStoresNothing) {
    Sql(QStringLiteral("UPDATE Config SET Telechargement_Images_Encheres = 1"));
    Faux_Ebay::Reponse photo = Faux_Ebay::Reponse::Page(Faux_Ebay::Image());
    photo.Type = "image/bmp";
    site_.Definir(QString::fromLatin1(kCheminPhoto), Goutte(photo));
    Lancer_Auxiliaire("ajout");
    ASSERT_TRUE(Attendre([&] { return Demande(kCheminPhoto); }));
    Signaler(SIGTERM);
    // The addition stops there: no auction, no picture.
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList());
    EXPECT_FALSE(QFile::exists(QDir(programme_.Dossier()).filePath(QStringLiteral("Pictures/110000000101.jpg"))));
}

TEST_F(QuitOnSignal, TheUpdateDownloadEndsAndKeepsTheUsersFile) {
    site_.Reponse_MAJ = Faux_Ebay::Reponse_MAJ_Disponible(kAdresseMaj);
    Faux_Ebay::Reponse fichier = Faux_Ebay::Reponse::Page(QByteArray(4000, 'P'));
    fichier.Type = "application/zip";
    site_.Definir(QString::fromLatin1(kCheminMaj), Goutte(fichier));
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QFile ancien(dossier.filePath(QStringLiteral("Pivex_1_12.zip")));
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly) && ancien.write("ancien") == 6);
    ancien.close();
    Lancer_Auxiliaire("maj", dossier.path());
    ASSERT_TRUE(Attendre([&] { return Demande(kCheminMaj); }));
    Signaler(SIGHUP);
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList());
    ASSERT_TRUE(ancien.open(QIODevice::ReadOnly));
    EXPECT_EQ(ancien.readAll(), "ancien");
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pivex_1_12.zip"});
}

TEST_F(QuitOnSignal, TheFolderDialogOfTheUpdateEnds) {
    site_.Reponse_MAJ = Faux_Ebay::Reponse_MAJ_Disponible(kAdresseMaj);
    Lancer_Auxiliaire("dossier");
    ASSERT_TRUE(Attendre([&] { return A_Dit("ETAT"); }));
    Signaler(SIGTERM);
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList());
    EXPECT_FALSE(Demande(kCheminMaj));
}

TEST_F(QuitOnSignal, AQuestionEndsWithoutItsAnswer) {
    Inserer_Enchere();
    Lancer_Auxiliaire("question");
    ASSERT_TRUE(Attendre([&] { return A_Dit("ETAT"); }));
    Signaler(SIGHUP);
    // Nothing is deleted.
    EXPECT_EQ(Verifier_Fin_Propre(), QStringList{"Lampe stockée"});
}

}  // namespace

// The close box, the tray menu's items, the update picture, and the signals that end a
// session.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "auction_pages/update.h"
#include "auction_pages/wait_loop.h"
#include "aux_windows/close_notice.h"
#include "aux_windows/settings_window.h"
#include "aux_windows/startup_window.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "support/helper_process.h"
#include "support/qstring_print.h"

namespace {

class Shutdown : public ::testing::Test {
protected:
    void SetUp() override {
        Application_En_Fermeture = false;
        Option_Confirmer_Reduire = true;
        MAJ_Disponible = false;
        Etat_Application::Selecteur_Dossier = [this](const QString&) {
            ++dossiers_demandes_;
            return QString();
        };
        ui::Application& f = ui::Application::Instance();
        ui::Brancher_Fermeture(f);
        f.show();
        Fenetre_Principale_Affichee = true;
        Etat_Application::Timer_Gestion_Heure().start();
    }
    int dossiers_demandes_ = 0;
};

// Without a notification area (the offscreen platform has none) there is no icon to quit
// from: the close box quits as the tray's "Quitter" does, with no notice pointing at an icon.
// (With a tray it hides the window: tests/window_manager/close_box_test.cpp.)
TEST_F(Shutdown, WithoutATrayTheCloseBoxQuitsWithoutTheNotice) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    QList<int> fins;
    ui::Definir_Terminer_Programme([&](int code) { fins.append(code); });
    ui::Application& f = ui::Application::Instance();
    EXPECT_FALSE(f.close());  // the window goes with the quit, from the event loop
    EXPECT_TRUE(Application_En_Fermeture);
    EXPECT_FALSE(Etat_Application::Timer_Gestion_Heure().isActive());
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui::Application::Charge() && !fins.isEmpty(); }, 5000));
    EXPECT_EQ(fins, QList<int>{0});
    EXPECT_TRUE(Fenetre_Principale_Dechargee);
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    ui::Definir_Terminer_Programme(nullptr);
    Application_En_Fermeture = false;
}

TEST_F(Shutdown, AShutdownOfTheProgramThatQuitsGoesThrough) {
    Application_En_Fermeture = true;
    EXPECT_TRUE(ui::Application::Instance().close());
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    Application_En_Fermeture = false;
}

TEST_F(Shutdown, QuittingDuringAWaitKeepsTheWindowsUntilTheHandlerEnds) {
    QList<int> fins;
    ui::Definir_Terminer_Programme([&](int code) { fins.append(code); });
    // "&Quitter" chosen from the tray menu while a question waits for its answer, the
    // question itself asked by a handler that waits (for a page, say) and pumps events
    // after the question has gone: the windows stay while either is on the stack.
    QTimer::singleShot(10, [] { ui::Application::Instance().mPopQuitter->trigger(); });
    bool charge_pendant = false;
    Gestion_Application::Attendre_Avec_DoEvents([&] {
        EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")), 0);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        charge_pendant = ui::Application::Charge();
        return true;
    });
    EXPECT_TRUE(charge_pendant);
    // The handler that asked finds its window still there.
    ASSERT_TRUE(ui::Application::Charge());
    EXPECT_TRUE(Application_En_Fermeture);
    EXPECT_FALSE(Etat_Application::Timer_Gestion_Heure().isActive());
    EXPECT_TRUE(fins.isEmpty());
    // A wait started once the program quits returns at once, without looking at what it
    // waits for.
    bool regardee = false;
    EXPECT_FALSE(Gestion_Application::Attendre_Avec_DoEvents([&] { return regardee = true; }));
    EXPECT_FALSE(regardee);

    // Back in the event loop, the windows go and the program ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui::Application::Charge() && !fins.isEmpty(); }, 5000));
    EXPECT_FALSE(ui::Application::Charge());
    EXPECT_EQ(fins, QList<int>{0});
    ui::Definir_Terminer_Programme(nullptr);
    Application_En_Fermeture = false;
}

TEST_F(Shutdown, AModalBoxDoesNotHoldTheEndBack) {
    QList<int> fins;
    ui::Definir_Terminer_Programme([&](int code) { fins.append(code); });
    // A box that was up when the quit came, then one that a handler still on the stack
    // opens once its wait has ended: each closes as by its cancel answer, and the program
    // ends. A box left to its user would hold the end back until the deadline closes it.
    for (const bool avant : {true, false}) {
        SCOPED_TRACE(avant);
        Application_En_Fermeture = false;
        fins.clear();
        bool echeance = false;
        int reponse = -1;
        // From the quit to the box's end, on the monotonic clock: within the second the
        // program promises; the box's own deadline is only the wait's safety net.
        std::chrono::steady_clock::time_point quitte;
        std::chrono::steady_clock::duration duree{};
        // A handler of the program's main loop.
        QEventLoop principale;
        QTimer::singleShot(0, [&] {
            QMessageBox boite(QMessageBox::Question, QStringLiteral("Pivex"), QStringLiteral("Continuer ?"),
                              QMessageBox::Yes | QMessageBox::No);
            QTimer::singleShot(20000, &boite, [&] {
                echeance = true;
                boite.done(QMessageBox::Yes);
            });
            if (avant) {
                QTimer::singleShot(0, [&] {
                    quitte = std::chrono::steady_clock::now();
                    ui::Application::Instance().mPopQuitter->trigger();
                });
            } else {
                QTimer::singleShot(0, [&] {
                    quitte = std::chrono::steady_clock::now();
                    ui::Quitter_Application();
                });
                EXPECT_FALSE(Gestion_Application::Attendre_Avec_DoEvents([] { return false; }));
            }
            reponse = boite.exec();
            duree = std::chrono::steady_clock::now() - quitte;
            principale.quit();
        });
        principale.exec();
        EXPECT_NE(reponse, QMessageBox::Yes);
        EXPECT_FALSE(echeance);
        EXPECT_LE(duree, std::chrono::seconds(1))
            << "the box ended " << std::chrono::duration_cast<std::chrono::milliseconds>(duree).count()
            << " ms after the quit";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fins.isEmpty(); }, 5000));
        EXPECT_EQ(fins, QList<int>{0});
        ui::Brancher_Fermeture(ui::Application::Instance());
    }
    ui::Definir_Terminer_Programme(nullptr);
    Application_En_Fermeture = false;
}

TEST_F(Shutdown, SettingsOpenedTwiceStayOneWindow) {
    ui::Application::Instance().Photo_Configuration->click();
    ASSERT_TRUE(ui::Configuration::Charge());
    ui::Configuration* premiere = &ui::Configuration::Instance();
    EXPECT_TRUE(premiere->isVisible());
    // The menu item is queued: it runs from the event loop.
    ui::Application::Instance().mPopConfiguration->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(&ui::Configuration::Instance(), premiere);
    EXPECT_TRUE(premiere->isVisible());
    ui::Configuration::Decharger();
}

TEST_F(Shutdown, TheUpdatePicture) {
    // No update offered: nothing, no folder asked.
    ui::Photo_MAJ_Click();
    EXPECT_EQ(dossiers_demandes_, 0);
    // Offered, folder dialog cancelled: no download.
    MAJ_Disponible = true;
    ui::Application::Instance().Photo_MAJ->click();
    EXPECT_EQ(dossiers_demandes_, 1);
    EXPECT_FALSE(Etat_Application::Timer_Telechargement_MAJ().isActive());
    // A folder chosen: the download timer runs.
    Etat_Application::Selecteur_Dossier = [](const QString&) { return QStringLiteral("/tmp"); };
    ui::Photo_MAJ_Click();
    EXPECT_TRUE(Etat_Application::Timer_Telechargement_MAJ().isActive());
}

// ---- the signals that end a session ----

constexpr const char* Variable_Demarrage = "PIVEX_ESSAI_DEMARRAGE";

// The program as it runs after its start-up (or during it, the start-up window up), with
// the signals caught: says "PRET" once its event loop runs, "TERMINER <code>" each time the
// program is ended; at the first it waits for a line on its input (the test sends more
// signals meanwhile), lets the loop serve them and ends. Last, "ETAT" and what the quit left:
// quitting flag, clock timer running, main window loaded, main window unloaded, start-up
// window loaded.
int Programme_Sur_Signaux() {
    if (!ui::Quitter_Sur_Signaux_De_Fin()) return 5;
    int fins = 0;
    ui::Definir_Terminer_Programme([&fins](int code) {
        std::printf("TERMINER %d\n", code);
        std::fflush(stdout);
        if (++fins == 1) {
            std::string ligne;
            std::getline(std::cin, ligne);
            // The signals sent meanwhile were noted before the line could be read.
            QCoreApplication::processEvents();
        }
        Application_En_Fermeture = true;
        QCoreApplication::exit(code);
    });
    ui::Quitter_Application_Principale = [] { ui::Quitter_Application(); };
    ui::Application& f = ui::Application::Instance();
    ui::Brancher_Fermeture(f);
    if (qEnvironmentVariableIsSet(Variable_Demarrage)) {
        ui::Demarrage::Instance().show();
    } else {
        f.show();
        Etat_Application::Timer_Gestion_Heure().start();
    }
    QTimer::singleShot(0, [] {
        std::printf("PRET\n");
        std::fflush(stdout);
    });
    const int code = QCoreApplication::exec();
    ui::Finir_Fermeture();
    std::printf("ETAT %d %d %d %d %d\n", int(Application_En_Fermeture),
                int(Etat_Application::Timer_Gestion_Heure().isActive()), int(ui::Application::Charge()),
                int(Fenetre_Principale_Dechargee), int(ui::Demarrage::Charge()));
    std::fflush(stdout);
    return code;
}

[[maybe_unused]] const bool sur_signaux_enregistre =
    Programme_Auxiliaire::Enregistrer("sur-signaux", Programme_Sur_Signaux);

struct Cas_Signal {
    const char* nom;
    int premier;
    int second;      // sent while the program quits
    bool demarrage;  // the start-up window is up
    int fins;        // times the program is ended
};

void PrintTo(const Cas_Signal& c, std::ostream* os) { *os << c.nom; }

class SessionSignals : public ::testing::TestWithParam<Cas_Signal> {};

// A signal quits the program through its quitting procedure: the windows unloaded, the
// clock stopped, a normal end with code 0; the second signal neither ends it another time
// nor kills it. During the start-up, the program ends as by the start-up window's close
// picture (which ends it, then so do the unloads of the quit).
TEST_P(SessionSignals, QuitThroughTheQuittingProcedureOnce) {
    const Cas_Signal& c = GetParam();
    QProcess aide;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (c.demarrage) env.insert(QString::fromLatin1(Variable_Demarrage), QStringLiteral("1"));
    aide.setProcessEnvironment(env);
    // The two signals at their default, whatever this test was started with (nohup).
    aide.setChildProcessModifier([] {
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGHUP, SIG_DFL);
    });
    aide.start(QCoreApplication::applicationFilePath(), Programme_Auxiliaire::Arguments("sur-signaux"));
    ASSERT_TRUE(aide.waitForStarted()) << aide.errorString().toStdString();
    QByteArray sortie;
    const auto attendre = [&](const QByteArray& mot) {
        while (!sortie.contains(mot) && aide.waitForReadyRead(30000)) sortie += aide.readAllStandardOutput();
        return sortie.contains(mot);
    };
    ASSERT_TRUE(attendre("PRET\n")) << sortie.toStdString();
    // The program ends within a second of the signal, on the monotonic clock; the wait's
    // own deadline is only its safety net.
    const auto envoi = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(aide.processId(), c.premier), 0);
    ASSERT_TRUE(attendre("TERMINER")) << sortie.toStdString();
    const auto duree = std::chrono::steady_clock::now() - envoi;
    EXPECT_LE(duree, std::chrono::seconds(1))
        << "ended " << std::chrono::duration_cast<std::chrono::milliseconds>(duree).count() << " ms after the signal";
    ASSERT_EQ(::kill(aide.processId(), c.second), 0);
    aide.write("\n");
    aide.closeWriteChannel();
    ASSERT_TRUE(aide.waitForFinished(30000));
    sortie += aide.readAllStandardOutput();
    EXPECT_EQ(aide.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(aide.exitCode(), 0);
    EXPECT_EQ(sortie.count("TERMINER 0\n"), c.fins) << sortie.toStdString();
    // Quitting, the clock stopped, the main window unloaded, the start-up window gone.
    EXPECT_TRUE(sortie.contains("ETAT 1 0 0 1 0\n")) << sortie.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionSignals,
                         ::testing::Values(Cas_Signal{"TermThenHangUp", SIGTERM, SIGHUP, false, 1},
                                           Cas_Signal{"HangUpThenTerm", SIGHUP, SIGTERM, false, 1},
                                           Cas_Signal{"TermTwiceDuringTheStartUp", SIGTERM, SIGTERM, true, 2}),
                         [](const ::testing::TestParamInfo<Cas_Signal>& info) { return std::string(info.param.nom); });

}  // namespace

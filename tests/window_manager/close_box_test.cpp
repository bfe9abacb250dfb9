// The main window's close box, clicked with the real pointer under a window manager. With a
// notification area it hides the window there, with the "Astuce" notice while that is
// wanted; on a desktop without one there is no icon to quit from, and the close box of the
// real program quits it, as the tray's "Quitter" does.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "aux_windows/close_notice.h"
#include "fake_ebay/fake_ebay.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "support/qstring_print.h"
#include "support/real_program.h"
#include "support/temp_database.h"
#include "window_manager/x_keys.h"
#include "window_manager/x_session.h"
#include "window_manager/x_tray.h"

namespace {

using Session_X::Fenetres;

// ---- with a tray: the window goes there ----

class CloseBoxWithTray : public Test_Base {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        zone_ = std::make_unique<Bureau_X::Zone_Notification>();
        ASSERT_TRUE(zone_->Prise());
        ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
        ui::Application& f = ui::Application::Instance();
        ui::Brancher_Fermeture(f);
        f.show();
        Fenetre_Principale_Affichee = true;
        Etat_Application::Timer_Gestion_Heure().start();
    }
    void TearDown() override {
        Etat_Application::Timer_Gestion_Heure().stop();
        ui::Confirmer_Fermer::Decharger();
        if (ui::Application::Charge()) ui::Application::Instance().hide();
        zone_.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
    }
    std::unique_ptr<Bureau_X::Zone_Notification> zone_;
};

// Each click on the close box hides the window, the program and its clock going on, with the
// notice while it is wanted and without it once not.
TEST_F(CloseBoxWithTray, HidesTheWindowWithTheNoticeWhileItIsWanted) {
    ui::Application& f = ui::Application::Instance();
    for (const bool notice : {true, true, false}) {
        SCOPED_TRACE(notice ? "notice wanted" : "notice not wanted");
        Option_Confirmer_Reduire = notice;
        ASSERT_TRUE(QTest::qWaitFor(
            [&f] { return Touches_X::Visible(f.winId()) && Session_X::Cadre(f.winId()).isValid(); }, 10000));
        const QPoint bouton = Session_X::Case_De_Fermeture(f.winId());
        ASSERT_FALSE(bouton.isNull());
        ASSERT_TRUE(Touches_X::Cliquer(bouton));
        ASSERT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible() && !Touches_X::Visible(f.winId()); }, 5000))
            << "the click did not hide the main window";
        EXPECT_FALSE(Application_En_Fermeture);
        EXPECT_TRUE(ui::Application::Charge());
        EXPECT_FALSE(Fenetre_Principale_Affichee);
        EXPECT_TRUE(Etat_Application::Timer_Gestion_Heure().isActive());
        EXPECT_EQ(ui::Confirmer_Fermer::Charge() && ui::Confirmer_Fermer::Instance().isVisible(), notice);
        if (ui::Confirmer_Fermer::Charge()) ui::Confirmer_Fermer::Instance().B_OK_Click();  // box not ticked
        EXPECT_TRUE(Option_Confirmer_Reduire == notice);
        f.show();
        Fenetre_Principale_Affichee = true;
    }
}

// ---- without a tray: the real program ends ----

class CloseBoxWithoutTray : public ::testing::Test {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 5000))
            << "the window manager has a tray of its own";
        ASSERT_TRUE(programme_.Preparer());
        site_.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        ASSERT_TRUE(site_.Demarrer());
    }
    void TearDown() override { Programme_Pivex::Arreter(pivex_); }

    std::string Ecrit() const { return programme_.Ecrit(); }

    // The real program, from a folder of its own (it finds its database beside itself), on the
    // session's screen, every host sent to the fake site.
    void Lancer_Pivex() {
        QProcessEnvironment env = programme_.Environnement(site_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), Session_X::Affichage());
        ASSERT_TRUE(programme_.Lancer(pivex_, env));
    }

    Faux_Ebay::Serveur site_;
    Programme_Pivex programme_;
    QProcess pivex_;
};

// A click on the close box quits: the process ends with code 0, its single-instance lock
// free, its store whole, no diagnostic written, no notice shown on the way.
TEST_F(CloseBoxWithoutTray, QuitsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(Lancer_Pivex());
    // The user clicks a window at rest.
    WId principale = 0;
    ASSERT_TRUE(Session_X::Fenetre_Principale_Au_Repos(pivex_, principale)) << Ecrit();
    const QPoint bouton = Session_X::Case_De_Fermeture(principale);
    ASSERT_FALSE(bouton.isNull());
    ASSERT_TRUE(Touches_X::Cliquer(bouton));
    bool astuce = false;
    const bool fini = QTest::qWaitFor(
        [&] {
            astuce = astuce || Touches_X::Fenetre_Du_Processus(pivex_.processId(), QStringLiteral("Astuce"));
            return pivex_.state() == QProcess::NotRunning;
        },
        20000);
    ASSERT_TRUE(fini) << "still running after the close box at " << bouton.x() << "," << bouton.y() << "; main window "
                      << (Touches_X::Visible(principale) ? "shown" : "not shown") << "; " << Fenetres().toStdString()
                      << "\n"
                      << Ecrit();
    EXPECT_FALSE(astuce) << "a notice points at a tray icon that is not there";
    EXPECT_EQ(pivex_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pivex_.exitCode(), 0) << Ecrit();

    programme_.Verifier_Fin_Propre();
}

}  // namespace

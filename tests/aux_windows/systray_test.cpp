/*
 * Tests of the tray icon: its tooltip and its menu, which is the main window's own, how a double
 * click shows or hides the main window together with the busy window, and how it treats the
 * single-instance guard. Unloading the icon releases the guard, and when no check has run yet,
 * loading the icon runs its own and refuses to start beside a copy that holds it. The fixture
 * sends the guard's locks to a temporary folder and swaps program ending and critical boxes for
 * recorders, so tests read fins_ and boites_ instead of exiting.
 */
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "aux_windows/systray.h"
#include "foundations/globals.h"
#include "foundations/mutex.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "main_window/startup.h"
#include "support/qstring_print.h"

namespace {

class TrayIcon : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(verrous_.isValid());
        // Every guard of a test is made under the temporary folder, so no run meets the locks of
        // another.
        Class_Mutex::Definir_Dossier_Verrous(verrous_.path());
        // Ending the program only records its code, and a critical box only records its text; the
        // test process goes on and reads both lists.
        ui::Definir_Terminer_Programme([this](int code) { fins_.append(code); });
        ui::Definir_Boite_Critique([this](const QString& t) { boites_.append(t); });
        // No guard held and none released, and no instance check done yet, so loading the icon
        // runs its check unless a test marks it done.
        Gestion_Mutex::Handle_Mutex = 0;
        Gestion_Mutex::Mutex_Libere = false;
        Instance_Verifiee = false;
    }
    // The tray icon and the guard go before the guard's folder does.
    void TearDown() override {
        ui::Systray::Decharger();
        Gestion_Mutex::Liberer_Mutex_Application();
    }
    QTemporaryDir verrous_;
    QList<int> fins_;
    QStringList boites_;
};

TEST_F(TrayIcon, IconTooltipAndMenuOfTheMainWindow) {
    ui::Application& f = ui::Application::Instance();
    ui::Systray& s = ui::Systray::Instance();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(ui::Systray::Texte_Infobulle(),
              QStringLiteral("Clique gauche -> Menu\nDouble clique -> afficher ou cacher"));
    EXPECT_EQ(s.Icone->toolTip(), ui::Systray::Texte_Infobulle());
    EXPECT_FALSE(s.Icone->icon().isNull());
    // The icon shows the menu object of the main window itself, not a copy with the same items.
    ASSERT_EQ(s.Icone->contextMenu(), f.mPopupSys);
    const QList<QAction*> items = f.mPopupSys->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Configuration"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Quitter"));
}

TEST_F(TrayIcon, AClickShowsOrHidesTheMainWindowAndTheWaitingWindow) {
    ui::Application& f = ui::Application::Instance();
    ui::Systray& s = ui::Systray::Instance();
    f.show();
    Fenetre_Principale_Affichee = true;
    ::Progression::Show();

    s.Form_MouseMove(ui::Messages_Systray::Bouton_Gauche_Relache);  // nothing visible changes
    s.Form_MouseMove(7710);                                         // not a message of the icon
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(::Progression::Visible);

    s.Form_MouseMove(ui::Messages_Systray::Double_Clic_Gauche);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(Fenetre_Principale_Affichee);
    EXPECT_FALSE(::Progression::Visible);
    // The busy window is only hidden by the double click; it stays loaded and comes back at the
    // next one.
    EXPECT_TRUE(::Progression::Charge);

    s.Form_MouseMove(ui::Messages_Systray::Double_Clic_Gauche);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Fenetre_Principale_Affichee);
    EXPECT_TRUE(::Progression::Visible);

    // Without the busy window only the main window follows.
    ::Progression::Unload();
    // With the busy window unloaded, the double click hides the main window and loads no busy
    // window again.
    s.Form_MouseMove(ui::Messages_Systray::Double_Clic_Gauche);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(::Progression::Charge);
}

TEST_F(TrayIcon, ItsUnloadReleasesTheGuardOnce) {
    // The test takes the guard itself and marks the check done, so loading the icon must not check
    // again.
    ASSERT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Seule);
    Instance_Verifiee = true;
    ui::Systray::Instance();
    EXPECT_TRUE(boites_.isEmpty());  // the main window's check has run: none here
    EXPECT_TRUE(Class_Mutex().MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    ui::Systray::Decharger();
    EXPECT_TRUE(Gestion_Mutex::Mutex_Libere);
    EXPECT_FALSE(Class_Mutex().MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    // The main window's unload finds it released and leaves it.
    ui::Form_Unload();
    EXPECT_TRUE(Fenetre_Principale_Dechargee);
    EXPECT_FALSE(Class_Mutex().MutexExists(Gestion_Mutex::Nom_Mutex_Application));
}

TEST_F(TrayIcon, ItsFallbackCheckRefusesASecondCopy) {
    Class_Mutex autre;
    bool deja = false;
    // Another holder takes the guard's name first, as a copy already running would have done.
    qint32 h = autre.CreateOwnedMutex(Gestion_Mutex::Nom_Mutex_Application, deja);
    ASSERT_NE(h, 0);
    ui::Systray::Instance();
    EXPECT_TRUE(Instance_Verifiee);
    // The check shows one critical box and ends the program with code 0.
    EXPECT_EQ(boites_, QStringList{QStringLiteral("1 : Pivex est en cours d'exécution !")});
    EXPECT_EQ(fins_, QList<int>{0});
    // The test's own holder is closed here; the fixture releases only the application's guard.
    autre.CloseMutex(h);
}

}  // namespace

// The close box, the tray menu's items and the update picture.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "auction_pages/update.h"
#include "auction_pages/wait_loop.h"
#include "aux_windows/close_notice.h"
#include "aux_windows/settings_window.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "support/qstring_print.h"

namespace {

class Fermeture : public ::testing::Test {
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

bool Cachee(const QWidget& w) { return !w.isVisible() || w.isMinimized(); }

TEST_F(Fermeture, LaCaseDeFermetureCacheLaFenetreAvecLaNoticeTantQuElleEstVoulue) {
    ui::Application& f = ui::Application::Instance();
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        EXPECT_FALSE(f.close());  // refused: the window stays loaded
        EXPECT_TRUE(ui::Application::Charge());
        EXPECT_TRUE(Cachee(f));
        EXPECT_FALSE(Fenetre_Principale_Affichee);
        EXPECT_TRUE(Etat_Application::Timer_Gestion_Heure().isActive());
        ASSERT_TRUE(ui::Confirmer_Fermer::Charge());
        EXPECT_TRUE(ui::Confirmer_Fermer::Instance().isVisible());
        ui::Confirmer_Fermer::Instance().B_OK_Click();  // box not ticked
        EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
        f.showNormal();
        Fenetre_Principale_Affichee = true;
    }

    Option_Confirmer_Reduire = false;
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(Cachee(f));
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
}

TEST_F(Fermeture, SansZoneDeNotificationLaFenetreRestaureeEstDeNouveauAffichee) {
    // Without a tray the close box minimises; the user brings the window back from the
    // taskbar, and the program knows it is shown again (busy window over it, pop-up).
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "a tray is available";
    ui::Application& f = ui::Application::Instance();
    Option_Confirmer_Reduire = false;
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isMinimized());
    EXPECT_FALSE(Fenetre_Principale_Affichee);
    f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
    EXPECT_TRUE(Fenetre_Principale_Affichee);

    // A refresh that began while it was minimised loaded the busy window unseen: it comes
    // back with the main window, as from the tray.
    EXPECT_FALSE(f.close());
    ::Progression::Load();
    f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
    EXPECT_TRUE(::Progression::Visible);
    ::Progression::Unload();
}

TEST_F(Fermeture, UneFermetureDuProgrammeQuiQuittePasse) {
    Application_En_Fermeture = true;
    EXPECT_TRUE(ui::Application::Instance().close());
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    Application_En_Fermeture = false;
}

TEST_F(Fermeture, QuitterPendantUneAttenteLaisseLesFenetresJusquALaFinDuGestionnaire) {
    QList<int> fins;
    ui::Definir_Terminer_Programme([&](int code) { fins.append(code); });
    // "&Quitter" chosen from the tray menu while a question waits for its answer.
    QTimer::singleShot(10, [] { ui::Application::Instance().mPopQuitter->trigger(); });
    EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")), 0);
    // The handler that asked finds its window still there.
    ASSERT_TRUE(ui::Application::Charge());
    EXPECT_TRUE(Application_En_Fermeture);
    EXPECT_FALSE(Etat_Application::Timer_Gestion_Heure().isActive());
    EXPECT_TRUE(fins.isEmpty());

    // A handler still on the stack that pumps events after the quit keeps its window too.
    bool charge_pendant = false;
    Gestion_Application::Attendre_Avec_DoEvents([&] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        charge_pendant = ui::Application::Charge();
        return true;
    });
    EXPECT_TRUE(charge_pendant);

    // Back in the event loop, the windows go and the program ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui::Application::Charge() && !fins.isEmpty(); }, 5000));
    EXPECT_FALSE(ui::Application::Charge());
    EXPECT_EQ(fins, QList<int>{0});
    ui::Definir_Terminer_Programme(nullptr);
    Application_En_Fermeture = false;
}

TEST_F(Fermeture, LesReglagesOuvertsDeuxFoisRestentUneFenetre) {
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

TEST_F(Fermeture, LImageDeMiseAJour) {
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

}  // namespace

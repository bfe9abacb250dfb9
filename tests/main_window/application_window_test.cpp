// The main window's frame: the form builds with its controls, the picture buttons switch
// their pictures as their procedures and the pointer say, the tab strips raise Click with
// the previous tab and keep their headers in step.
#include "main_window/application_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QAction>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "resources/image_lists.h"
#include "support/qstring_print.h"

namespace {

// Fixture for every test here. The window and the core state it reads are process-wide, so SetUp
// first unloads any window a previous test left. It then resets the status log, its cursor start,
// the enabled flag, both list captions and the address-change hook. Resetting the hook to nullptr
// matters because a test may have set it to a lambda capturing its own locals by reference, which
// would dangle once that test returns.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Unloading first makes the next F() build a new window instead of reusing one from an
        // earlier test; Charge() is false afterwards, as the first test checks.
        ui::Application::Decharger();
        Etat_Application::T_Statut.clear();
        Etat_Application::T_Statut_SelStart = 0;
        Etat_Application::Enabled = true;
        Etat_Application::Label_Encheres_En_Cours.clear();
        Etat_Application::Label_Encheres_Terminees.clear();
        Etat_Application::T_Adresse_Change = nullptr;
    }
    // Instance() builds the window on the first call after an unload and returns the same object
    // on later calls, which is why tests can call F() repeatedly.
    ui::Application& F() { return ui::Application::Instance(); }
};

// Walks the load lifecycle. Charge() is false before any Instance() call and true after it.
// Instance() keeps returning one object. Decharger() emits Form_Unload exactly once and makes
// Charge() false again.
TEST_F(MainWindow, LoadsOnceUnloadsAndReloads) {
    EXPECT_FALSE(ui::Application::Charge());
    ui::Application* premiere = &F();
    EXPECT_TRUE(ui::Application::Charge());
    EXPECT_EQ(&F(), premiere);
    // The spy is attached to the first window before unloading, so the emission during Decharger
    // is recorded on that object; a count of 1 shows unload runs its teardown once.
    QSignalSpy dechargement(premiere, &ui::Application::Form_Unload);
    ui::Application::Decharger();
    EXPECT_EQ(dechargement.count(), 1);
    EXPECT_FALSE(ui::Application::Charge());
    // The core's hooks no longer point at the unloaded window.
    EXPECT_FALSE(Etat_Application::Sur_Changement);
    // Both core hooks are empty after the unload, so the core holds nothing that calls into the
    // old window.
    EXPECT_FALSE(Etat_Application::Desactiver_Photo_Ajouter);
    // With no window loaded, raising a change notification must simply return; the test would
    // crash here if the core still reached the unloaded window.
    Etat_Application::Signaler_Changement();
    // Reloading rebuilds the controls; the core's timers survive the unload.
    EXPECT_EQ(F().Timer_Gestion_Heure, &Etat_Application::Timer_Gestion_Heure());
}

// Unloads from inside a slot of the window's own menu action. The QPointer shows that the window
// object still exists right after trigger(), hidden and with its gauge timer stopped. It becomes
// null only once DeferredDelete events are processed, so its destruction is deferred and not done
// during the signal.
TEST_F(MainWindow, UnloadFromItsOwnMenuOrTimerIsSafe) {
    QPointer<ui::Application> fenetre = &F();
    int ticks = 0;
    // The counter uses the window as context object. The window is still alive when the core clock
    // fires later, so ticks staying zero means unloading cut the window's connections to that
    // shared timer; its later destruction is not what stops them.
    QObject::connect(fenetre->Timer_Gestion_Heure, &QTimer::timeout, fenetre, [&] { ++ticks; });
    QObject::connect(fenetre->mPopQuitter, &QAction::triggered, fenetre, [] { ui::Application::Decharger(); });
    // Starting the window-owned gauge timer lets the test check that unloading stops it.
    fenetre->Timer_Progression_Barre->start();
    fenetre->mPopQuitter->trigger();
    EXPECT_FALSE(ui::Application::Charge());
    ASSERT_FALSE(fenetre.isNull());  // still there while the event is handled
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_FALSE(fenetre->Timer_Progression_Barre->isActive());
    // The core clock is driven at 1 ms with a separate receiver until five timeouts arrive, within
    // a 5000 ms limit. This proves the timer really fires while the unloaded window receives none
    // of it.
    QTimer& horloge = Etat_Application::Timer_Gestion_Heure();
    int tops = 0;
    QObject temoin;
    QObject::connect(&horloge, &QTimer::timeout, &temoin, [&] { ++tops; });
    horloge.setInterval(1);
    horloge.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tops >= 5; }, 5000));
    // The core timer outlives every window, so it is stopped and set back to a 1000 ms interval
    // for the tests that follow.
    horloge.stop();
    horloge.setInterval(1000);
    EXPECT_EQ(ticks, 0);  // the core's timer no longer reaches the unloaded window
    // Processing the posted DeferredDelete events now destroys the unloaded window, and the
    // QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenetre.isNull());
    // A new window meanwhile is not disturbed by the old one's destruction.
    ui::Application& nouvelle = F();
    // The hook being set again shows loading reinstalls what unloading removed. Destroying the old
    // window just before did not clear it for the new one.
    EXPECT_TRUE(Etat_Application::Sur_Changement);
    EXPECT_EQ(&nouvelle, &F());
}

// Pairs each control with the widget it must sit under. A control passes if that widget is an
// ancestor within the same window or its direct parent. Pages come from each strip's Page(i), and
// the two progress labels are expected inside their own bars.
TEST_F(MainWindow, EveryControlIsBuiltOnItsTab) {
    ui::Application& f = F();
    QWidget* p0 = f.Onglets_Appli->Page(0);
    QWidget* p1 = f.Onglets_Appli->Page(1);
    // Every control of the running tab, of the finished tab, of each action tab.
    const std::vector<std::pair<QWidget*, QWidget*>> places = {{f.T_Adresse, p0},
                                                               {f.Photo_Ajouter, p0},
                                                               {f.Photo_Raffraichir, p0},
                                                               {f.Photo_Supprimer, p0},
                                                               {f.Photo_Voir_Page_Ebay, p0},
                                                               {f.Photo_Raffraichir_Tout, p0},
                                                               {f.T_Temps_Avant_Rafraichir, p0},
                                                               {f.Grille_1, p0},
                                                               {f.Frame1, p0},
                                                               {f.Frame_Site_Ebay, p0},
                                                               {f.Photo_Drapeaux, p0},
                                                               {f.Label4, p0},
                                                               {f.T_Site_Ebay, p0},
                                                               {f.T_Date_Heure_Ebay, p0},
                                                               {f.Label_Numero_Objet, p0},
                                                               {f.T_Numero_Objet, p0},
                                                               {f.Label_Fin_De_L_enchere, p0},
                                                               {f.T_Fin_Enchere, p0},
                                                               {f.Cadre_Photo_Enchere, p0},
                                                               {f.Photo_Enchere, p0},
                                                               {f.Frame_Informations_Prix, p0},
                                                               {f.Label_Enchere, p0},
                                                               {f.T_Prix, p0},
                                                               {f.T_Prix_Total_Encheres, p0},
                                                               {f.Label_Achat_Immediat, p0},
                                                               {f.T_Montant_Achat_Immediat, p0},
                                                               {f.T_Prix_Total_Achat_Immediat, p0},
                                                               {f.Label_Frais_Port, p0},
                                                               {f.T_Frais_Livraison, p0},
                                                               {f.Onglets_Actions, p0},
                                                               {f.Photo_Onglet_Avertir, p0},
                                                               {f.Photo_Onglet_Encherir, p0},
                                                               {f.Label_Avertir, p0},
                                                               {f.Label_Encherir, p0},
                                                               {f.Frame_Informations_Vendeur, p0},
                                                               {f.T_Vendeur, p0},
                                                               {f.Label_Evaluations_Vendeur, p0},
                                                               {f.T_Nombre_Evaluations, p0},
                                                               {f.Photo_PowerSeller, p0},
                                                               {f.Barre_Progression_1, p0},
                                                               {f.Barre_Progression_2, p0},
                                                               {f.Label_Progression_1, f.Barre_Progression_1},
                                                               {f.Label_Progression_2, f.Barre_Progression_2},
                                                               {f.Photo_Smile, p0},
                                                               {f.Frame_Commentaire, p0},
                                                               {f.T_Commentaire, p0},
                                                               {f.Photo_Ajouter_Commentaire, p0},
                                                               {f.Photo_Supprimer_Commentaire, p0},
                                                               {f.Frame5, f.Onglets_Actions->Page(0)},
                                                               {f.Check_Temps_Avant_Fin_Enchere, f.Frame5},
                                                               {f.C_Heures_Avant_Fin, f.Frame5},
                                                               {f.C_Minutes_Avant_Fin, f.Frame5},
                                                               {f.Check_Si_Enchere_Depasse_Montant, f.Frame5},
                                                               {f.T_Montant_A_Depasser, f.Frame5},
                                                               {f.Check_Si_Prix_Max_Depasse, f.Frame5},
                                                               {f.Check_A_Chaque_Nouvelle_Enchere, f.Frame5},
                                                               {f.Check_Fin_Enchere, f.Frame5},
                                                               {f.Photo_Valider_Avertir, f.Frame5},
                                                               {f.Frame_Encherir, f.Onglets_Actions->Page(1)},
                                                               {f.Label_Prix_Max, f.Frame_Encherir},
                                                               {f.T_Prix_Max, f.Frame_Encherir},
                                                               {f.Label_Prix_Minimum, f.Frame_Encherir},
                                                               {f.Label_Nombre_Secondes, f.Frame_Encherir},
                                                               {f.C_Nombre_Secondes, f.Frame_Encherir},
                                                               {f.Photo_Valider, f.Frame_Encherir},
                                                               {f.Photo_Annuler, f.Frame_Encherir},
                                                               {f.Frame7, p1},
                                                               {f.C_Type_Affichage_Enchere, p1},
                                                               {f.C_Date_Affichage_Enchere, p1},
                                                               {f.Photo_Supprimer_2, p1},
                                                               {f.Photo_Voir_Page_Ebay_2, p1},
                                                               {f.Photo_Supprimer_Tout_2, p1},
                                                               {f.Grille_2, p1},
                                                               {f.Photo_Adresse_Site, &f},
                                                               {f.Label_Version_Application, &f},
                                                               {f.Photo_MAJ, &f},
                                                               {f.Photo_Configuration, &f},
                                                               {f.T_Statut, &f},
                                                               {f.Onglets_Appli, &f},
                                                               {f.Photo_Onglet_Encheres_En_Cours, &f},
                                                               {f.Photo_Onglet_Encheres_Terminees, &f},
                                                               {f.Label_Encheres_En_Cours, &f},
                                                               {f.Label_Encheres_Terminees, &f}};
    // SCOPED_TRACE tags a failure with the index into the list, since the pairs carry no names.
    // The ASSERT ends the test before dereferencing a control that was never built.
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(places[i].first, nullptr);
        EXPECT_TRUE(places[i].second->isAncestorOf(places[i].first) ||
                    places[i].second == places[i].first->parentWidget());
    }
    // The window's grids wrap the core's own grid objects, checked by address, so both sides see
    // the same rows.
    EXPECT_EQ(&f.Grille_1->Grille(), &Etat_Application::Grille_1());
    EXPECT_EQ(&f.Grille_2->Grille(), &Etat_Application::Grille_2());
    // Each strip has exactly two tabs; the header pictures and labels tested below are one per
    // tab.
    EXPECT_EQ(f.Onglets_Appli->Nombre_Onglets(), 2);
    EXPECT_EQ(f.Onglets_Actions->Nombre_Onglets(), 2);
    // The system popup must exist; its two actions carry an ampersand before their mnemonic
    // letter.
    ASSERT_NE(f.mPopupSys, nullptr);
    EXPECT_EQ(f.mPopConfiguration->text(), "&Configuration");
    EXPECT_EQ(f.mPopQuitter->text(), "&Quitter");
}

// Three timers belong to the core and are only borrowed by the window. The gauge timer alone is a
// child of the window, with a 16 ms interval, and is idle at startup until something starts it.
TEST_F(MainWindow, TimersAreTheCoresAndTheGaugeTimerIsOwnedAndOff) {
    ui::Application& f = F();
    EXPECT_EQ(f.Timer_Gestion_Connexion, &Etat_Application::Timer_Gestion_Connexion());
    EXPECT_EQ(f.Timer_Gestion_Heure, &Etat_Application::Timer_Gestion_Heure());
    EXPECT_EQ(f.Timer_Telechargement_MAJ, &Etat_Application::Timer_Telechargement_MAJ());
    EXPECT_EQ(f.Timer_Progression_Barre->parent(), &f);
    EXPECT_EQ(f.Timer_Progression_Barre->interval(), 16);
    EXPECT_FALSE(f.Timer_Progression_Barre->isActive());
}

// Panels, check boxes and picture buttons share one background colour, and editable fields and
// combo boxes share another. The failure message prints the widget's class name so a wrong colour
// can be traced to its kind of control.
TEST_F(MainWindow, StartUpColours) {
    ui::Application& f = F();
    for (QWidget* w : std::initializer_list<QWidget*>{f.Frame2, f.Frame_Encherir, f.Check_Fin_Enchere, f.Photo_Ajouter,
                                                      f.Photo_Annuler})
        EXPECT_EQ(ui::Couleur_Fond(w), QColor(216, 228, 248)) << w->metaObject()->className();
    for (QWidget* w : std::initializer_list<QWidget*>{f.T_Adresse, f.C_Nombre_Secondes, f.T_Prix_Max, f.T_Commentaire,
                                                      f.C_Type_Affichage_Enchere, f.C_Date_Affichage_Enchere})
        EXPECT_EQ(ui::Couleur_Fond(w), QColor(255, 255, 192)) << w->metaObject()->className();
    // The status log and the site frame are white rather than the panel colour.
    EXPECT_EQ(ui::Couleur_Fond(f.T_Statut), QColor(255, 255, 255));
    EXPECT_EQ(ui::Couleur_Fond(f.Frame_Site_Ebay), QColor(255, 255, 255));
    // The item picture's frame is the window colour around the picture, not the panel's.
    EXPECT_EQ(ui::Couleur_Fond(f.Cadre_Photo_Enchere), QColor(255, 255, 255));
    // autoFillBackground must be on, since Qt paints a child widget's palette background only when
    // it is set; without it the panel colour behind would show.
    EXPECT_TRUE(f.Cadre_Photo_Enchere->autoFillBackground());
}

TEST_F(MainWindow, CaptionsAndTooltipsOfTheLayout) {
    ui::Application& f = F();
    // The title is built only from spaces and two words: 26 + 7 + 45 + 5 + 13 = 96 characters. The
    // exact spacing is compared, so changing any count fails this check.
    EXPECT_EQ(f.Frame_Informations_Prix->title(),
              QString(26, ' ') + "Montant" + QString(45, ' ') + "Total" + QString(13, ' '));
    EXPECT_EQ(f.Frame_Informations_Vendeur->title(), "Informations sur le vendeur");
    EXPECT_EQ(f.Check_Temps_Avant_Fin_Enchere->text(), "Avant la fin de l'enchère (temps à préciser)");
    EXPECT_EQ(f.C_Heures_Avant_Fin->currentText(), "HH");
    EXPECT_EQ(f.C_Minutes_Avant_Fin->currentText(), "MM");
    EXPECT_EQ(f.Photo_Supprimer_Tout_2->toolTip(), "Supprimer tous les annonces de la liste");
    // The two comment buttons have no tooltip at all.
    EXPECT_TRUE(f.Photo_Ajouter_Commentaire->toolTip().isEmpty());
    EXPECT_TRUE(f.Photo_Supprimer_Commentaire->toolTip().isEmpty());
    // Only the start and end of the hint text are compared; the middle of the sentence is left
    // unchecked.
    EXPECT_TRUE(f.T_Adresse->text().startsWith("Copiez (clique droit + copier) l'adresse ("));
    EXPECT_TRUE(f.T_Adresse->text().endsWith(" ..) d'une annonce eBay et collez la ici"));
    // At startup the core's address field already holds the same hint text the box shows.
    EXPECT_EQ(Etat_Application::T_Adresse, f.T_Adresse->text());
}

// ---- The core's fields of the window ----

TEST_F(MainWindow, AddressBoxAndCoreFieldFollowEachOther) {
    ui::Application& f = F();
    int changements = 0;
    Etat_Application::T_Adresse_Change = [&] { ++changements; };
    f.T_Adresse->clear();
    QTest::keyClicks(f.T_Adresse, "http://x");
    EXPECT_EQ(Etat_Application::T_Adresse, "http://x");
    EXPECT_EQ(changements, 9);  // the clearing, then each key
    // A change made by the core updates the box. The box's resulting edit must not report back and
    // run the hook a second time, so the count goes from 9 to 10, not 11.
    Etat_Application::Definir_T_Adresse(QString());
    EXPECT_EQ(f.T_Adresse->text(), "");
    EXPECT_EQ(changements, 10);  // the core's own change runs the hook once, not twice
}

// Core fields are written directly, and only Definir_Enabled(false) is called before the checks.
// That call alone is expected to bring the log, cursor and captions up to date. The log "ligne
// 1\r\nligne 2\r\n" has 18 characters. It is shown with LF endings as 16, and SelStart 18 must
// land the cursor at 16, the end of the shown text.
TEST_F(MainWindow, StatusEnabledAndListCaptionsFollowTheCore) {
    ui::Application& f = F();
    Etat_Application::T_Statut = "ligne 1\r\nligne 2\r\n";
    Etat_Application::T_Statut_SelStart = Etat_Application::T_Statut.size();
    Etat_Application::Label_Encheres_En_Cours = "Annonces en cours (3)";
    Etat_Application::Label_Encheres_Terminees = "Annonces terminées (0)";
    Etat_Application::Definir_Enabled(false);
    EXPECT_EQ(f.T_Statut->toPlainText(), "ligne 1\nligne 2\n");
    EXPECT_EQ(f.T_Statut->textCursor().position(), f.T_Statut->toPlainText().size());
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(f.Label_Encheres_En_Cours->text(), "Annonces en cours (3)");
    EXPECT_EQ(f.Label_Encheres_Terminees->text(), "Annonces terminées (0)");
    // Enabling again must re-enable the whole window, since it was disabled as a unit.
    Etat_Application::Definir_Enabled(true);
    EXPECT_TRUE(f.isEnabled());
    // Lines added to the log, then a log started afresh.
    Etat_Application::T_Statut += "ligne 3\r\n";
    // An appended line shows up in full after the notification. Replacing the log with shorter
    // text then shows only the new text, not old text with the new added.
    Etat_Application::Signaler_Changement();
    EXPECT_EQ(f.T_Statut->toPlainText(), "ligne 1\nligne 2\nligne 3\n");
    Etat_Application::T_Statut = "autre\r\n";
    Etat_Application::Signaler_Changement();
    EXPECT_EQ(f.T_Statut->toPlainText(), "autre\n");
}

// Nothing has called F() yet in this test, and SetUp unloaded the window. The disable hook is
// asserted after Activer_Photo_Ajouter, so that call is expected to have loaded the window and
// installed the hook.
TEST_F(MainWindow, CoreDisablesTheAddButtonThroughItsHook) {
    ui::Activer_Photo_Ajouter();
    ASSERT_TRUE(Etat_Application::Desactiver_Photo_Ajouter);
    Etat_Application::Desactiver_Photo_Ajouter();
    EXPECT_FALSE(F().Photo_Ajouter->isEnabled());
    // 36 is the disabled picture number listed for Photo_Ajouter in the button table below.
    EXPECT_EQ(F().Photo_Ajouter->Numero_Image(), 36);
}

// ---- Picture buttons ----

struct Paire {
    // One row per picture button. It holds a name for traces, a member pointer to the button, its
    // enable and disable functions, and the picture numbers expected when it is enabled and when
    // it is disabled.
    const char* nom;
    // A member pointer, not a widget pointer, lets the table be a constant built before any window
    // exists; f.*bouton then reaches that button in whichever window is loaded.
    ui::Bouton_Image* ui::Application::*bouton;
    void (*activer)();
    void (*desactiver)();
    int normale;
    int desactivee;
};

// Buttons with the same role share a picture pair. Photo_Supprimer, Photo_Supprimer_2 and
// Photo_Supprimer_Commentaire all use 15 and 24, and both validate buttons use 28 and 30.
const Paire kPaires[] = {
    {"Photo_Ajouter", &ui::Application::Photo_Ajouter, ui::Activer_Photo_Ajouter, ui::Desactiver_Photo_Ajouter, 34, 36},
    {"Photo_Raffraichir", &ui::Application::Photo_Raffraichir, ui::Activer_Photo_Raffraichir,
     ui::Desactiver_Photo_Raffraichir, 13, 23},
    {"Photo_Supprimer", &ui::Application::Photo_Supprimer, ui::Activer_Photo_Supprimer, ui::Desactiver_Photo_Supprimer,
     15, 24},
    {"Photo_Voir_Page_Ebay", &ui::Application::Photo_Voir_Page_Ebay, ui::Activer_Photo_Voir_Page_Ebay,
     ui::Desactiver_Photo_Voir_Page_Ebay, 17, 25},
    {"Photo_Raffraichir_Tout", &ui::Application::Photo_Raffraichir_Tout, ui::Activer_Photo_Raffraichir_Tout,
     ui::Desactiver_Photo_Raffraichir_Tout, 19, 26},
    {"Photo_Supprimer_2", &ui::Application::Photo_Supprimer_2, ui::Activer_Photo_Supprimer_2,
     ui::Desactiver_Photo_Supprimer_2, 15, 24},
    {"Photo_Voir_Page_Ebay_2", &ui::Application::Photo_Voir_Page_Ebay_2, ui::Activer_Photo_Voir_Page_Ebay_2,
     ui::Desactiver_Photo_Voir_Page_Ebay_2, 17, 25},
    {"Photo_Supprimer_Tout_2", &ui::Application::Photo_Supprimer_Tout_2, ui::Activer_Photo_Supprimer_Tout_2,
     ui::Desactiver_Photo_Supprimer_Tout_2, 21, 27},
    {"Photo_Valider", &ui::Application::Photo_Valider, ui::Activer_Photo_Valider, ui::Desactiver_Photo_Valider, 28, 30},
    {"Photo_Annuler", &ui::Application::Photo_Annuler, ui::Activer_Photo_Annuler, ui::Desactiver_Photo_Annuler, 31, 33},
    {"Photo_Valider_Avertir", &ui::Application::Photo_Valider_Avertir, ui::Activer_Photo_Valider_Avertir,
     ui::Desactiver_Photo_Valider_Avertir, 28, 30},
    {"Photo_Ajouter_Commentaire", &ui::Application::Photo_Ajouter_Commentaire, ui::Activer_Photo_Ajouter_Commentaire,
     ui::Desactiver_Photo_Ajouter_Commentaire, 44, 46},
    {"Photo_Supprimer_Commentaire", &ui::Application::Photo_Supprimer_Commentaire,
     ui::Activer_Photo_Supprimer_Commentaire, ui::Desactiver_Photo_Supprimer_Commentaire, 15, 24},
};

// For each button it disables twice, which must leave the same state. It checks both the picture
// number and the pixmap, where an equal cacheKey means the button shows the very pixmap from
// Image_Liste2. It checks that every other button stays enabled, so each function reaches only its
// own button. Re-enabling then restores the normal picture so the next row starts from an
// all-enabled window.
TEST_F(MainWindow, EachPairEnablesAndDisablesItsOwnButtonWithItsPictures) {
    ui::Application& f = F();
    for (const Paire& p : kPaires) {
        SCOPED_TRACE(p.nom);
        p.desactiver();
        p.desactiver();  // twice: same state
        EXPECT_FALSE((f.*p.bouton)->isEnabled());
        EXPECT_EQ((f.*p.bouton)->Numero_Image(), p.desactivee);
        EXPECT_EQ((f.*p.bouton)->Picture().cacheKey(), ui::Image_Liste2(p.desactivee).cacheKey());
        // The other buttons are untouched.
        for (const Paire& autre : kPaires)
            if (autre.bouton != p.bouton) {
                EXPECT_TRUE((f.*autre.bouton)->isEnabled()) << autre.nom;
            }
        p.activer();
        EXPECT_TRUE((f.*p.bouton)->isEnabled());
        EXPECT_EQ((f.*p.bouton)->Numero_Image(), p.normale);
    }
}

// The hover flags are process-wide booleans, one per button, that outlive windows. SetUp clears
// all thirteen after the base reset so a flag left set by an earlier test cannot suppress a hover
// picture here.
class Hover : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        for (bool* drapeau :
             {&ui::Survol_Photo_Ajouter, &ui::Survol_Photo_Raffraichir, &ui::Survol_Photo_Supprimer,
              &ui::Survol_Photo_Voir_Page_Ebay, &ui::Survol_Photo_Raffraichir_Tout, &ui::Survol_Photo_Supprimer_2,
              &ui::Survol_Photo_Voir_Page_Ebay_2, &ui::Survol_Photo_Supprimer_Tout_2, &ui::Survol_Photo_Valider,
              &ui::Survol_Photo_Annuler, &ui::Survol_Photo_Valider_Avertir, &ui::Survol_Photo_Ajouter_Commentaire,
              &ui::Survol_Photo_Supprimer_Commentaire})
            *drapeau = false;
    }
    // Sends a synthetic move at local point (2,2) straight to the widget with sendEvent, with no
    // button held, so the widget gets the event wherever the real pointer is.
    static void Bouger(QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // The changing button is always the left one. The held-buttons state includes it only for the
    // press, matching Qt's convention that a release reports the button as no longer down.
    static void Bouton_Souris(QWidget* w, QEvent::Type type) {
        QMouseEvent e(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

// Real events through the widgets. Moving over Photo_Raffraichir shows 14 and sets its flag.
// Pressing shows 13 and releasing shows 14 again. A move over Grille_1's viewport, a surrounding
// control, resets it to 13 and clears the flag.
TEST_F(Hover, PointerOverPressReleaseAndAroundThroughTheWidgets) {
    ui::Application& f = F();
    f.show();
    ui::Bouton_Image* b = f.Photo_Raffraichir;
    Bouger(b);
    EXPECT_EQ(b->Numero_Image(), 14);
    EXPECT_TRUE(ui::Survol_Photo_Raffraichir);
    Bouton_Souris(b, QEvent::MouseButtonPress);
    EXPECT_EQ(b->Numero_Image(), 13);
    Bouton_Souris(b, QEvent::MouseButtonRelease);
    EXPECT_EQ(b->Numero_Image(), 14);
    Bouger(f.Grille_1->viewport());
    EXPECT_EQ(b->Numero_Image(), 13);
    EXPECT_FALSE(ui::Survol_Photo_Raffraichir);
    // A move over a control is not a move over its containers.
    Bouger(f.Photo_Ajouter);
    // Onglets_Appli's move resets Photo_Ajouter to 34. The picture staying 35 after moves over
    // Frame5 and the check box inside it shows those moves did not also reach the strips that
    // contain them.
    Bouger(f.Frame5);  // inside the action strip, inside the list strip's page
    Bouger(f.Check_Fin_Enchere);
    EXPECT_EQ(f.Photo_Ajouter->Numero_Image(), 35);
    Bouger(f.T_Adresse);
    EXPECT_EQ(f.Photo_Ajouter->Numero_Image(), 34);
}

// The handlers are called directly. After the first move sets the flag, the test assigns an empty
// pixmap, which leaves Numero_Image at 0. Still reading 0 after the second move proves that a move
// with the flag already set does not assign the hover picture again.
TEST_F(Hover, HoverPictureIsPutUpOnceAndStaysUntilASurroundingControl) {
    ui::Application& f = F();
    ui::Photo_Ajouter_MouseMove();
    f.Photo_Ajouter->Picture(QPixmap());  // a second move must not assign again
    ui::Photo_Ajouter_MouseMove();
    EXPECT_EQ(f.Photo_Ajouter->Numero_Image(), 0);
    // Onglets_Actions does not list Photo_Ajouter among the buttons it resets, so its flag stays
    // set. Onglets_Appli does list it, bringing back 34 and clearing the flag.
    ui::Onglets_Actions_MouseMove();  // not one of Photo_Ajouter's surrounding controls
    EXPECT_TRUE(ui::Survol_Photo_Ajouter);
    ui::Onglets_Appli_MouseMove();
    EXPECT_EQ(f.Photo_Ajouter->Numero_Image(), 34);
    EXPECT_FALSE(ui::Survol_Photo_Ajouter);
}

TEST_F(Hover, EachSurroundingControlResetsItsOwnButtons) {
    ui::Application& f = F();
    struct Cas {
        const char* controle;
        void (*mouvement)();
        std::vector<ui::Bouton_Image*> remis;
    };
    // Each entry lists the buttons that one surrounding control resets. The two strips split
    // Frame2's buttons: Onglets_Actions resets four of them, and Onglets_Appli and T_Adresse reset
    // only Photo_Ajouter.
    const std::vector<Cas> cas = {
        {"Frame2",
         ui::Frame2_MouseMove,
         {f.Photo_Ajouter, f.Photo_Raffraichir, f.Photo_Supprimer, f.Photo_Voir_Page_Ebay, f.Photo_Raffraichir_Tout}},
        {"Grille_1",
         ui::Grille_1_MouseMove,
         {f.Photo_Ajouter, f.Photo_Raffraichir, f.Photo_Supprimer, f.Photo_Voir_Page_Ebay, f.Photo_Raffraichir_Tout}},
        {"Onglets_Actions",
         ui::Onglets_Actions_MouseMove,
         {f.Photo_Raffraichir, f.Photo_Supprimer, f.Photo_Voir_Page_Ebay, f.Photo_Raffraichir_Tout}},
        {"Onglets_Appli", ui::Onglets_Appli_MouseMove, {f.Photo_Ajouter}},
        {"T_Adresse", ui::T_Adresse_MouseMove, {f.Photo_Ajouter}},
        {"T_Temps_Avant_Rafraichir", ui::T_Temps_Avant_Rafraichir_MouseMove, {f.Photo_Raffraichir_Tout}},
        {"Frame7", ui::Frame7_MouseMove, {f.Photo_Supprimer_2, f.Photo_Voir_Page_Ebay_2, f.Photo_Supprimer_Tout_2}},
        {"Grille_2", ui::Grille_2_MouseMove, {f.Photo_Supprimer_2, f.Photo_Voir_Page_Ebay_2, f.Photo_Supprimer_Tout_2}},
        {"Frame_Encherir", ui::Frame_Encherir_MouseMove, {f.Photo_Valider, f.Photo_Annuler}},
        {"Frame5", ui::Frame5_MouseMove, {f.Photo_Valider_Avertir}},
        {"Frame_Commentaire",
         ui::Frame_Commentaire_MouseMove,
         {f.Photo_Ajouter_Commentaire, f.Photo_Supprimer_Commentaire}},
    };
    const std::vector<void (*)()> survols = {ui::Photo_Ajouter_MouseMove,
                                             ui::Photo_Raffraichir_MouseMove,
                                             ui::Photo_Supprimer_MouseMove,
                                             ui::Photo_Voir_Page_Ebay_MouseMove,
                                             ui::Photo_Raffraichir_Tout_MouseMove,
                                             ui::Photo_Supprimer_2_MouseMove,
                                             ui::Photo_Voir_Page_Ebay_2_MouseMove,
                                             ui::Photo_Supprimer_Tout_2_MouseMove,
                                             ui::Photo_Valider_MouseMove,
                                             ui::Photo_Annuler_MouseMove,
                                             ui::Photo_Valider_Avertir_MouseMove,
                                             ui::Photo_Ajouter_Commentaire_MouseMove,
                                             ui::Photo_Supprimer_Commentaire_MouseMove};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.controle);
        // Every button is hovered first, so a control that resets a button outside its list shows
        // up as a normal picture where Image_Survol() was expected.
        for (auto survol : survols) survol();  // every button hovered
        c.mouvement();
        for (const Paire& p : kPaires) {
            ui::Bouton_Image* b = f.*p.bouton;
            const bool remis = std::find(c.remis.begin(), c.remis.end(), b) != c.remis.end();
            EXPECT_EQ(b->Numero_Image(), remis ? p.normale : b->Image_Survol()) << p.nom;
        }
        // Enabling every button puts each back to its normal picture before the flags are cleared.
        for (const Paire& p : kPaires) p.activer();
        // Each of the 13 buttons appears in exactly one of these five frames' lists (5 + 3 + 2 + 1
        // + 2), so the five moves clear every flag.
        for (auto mouvement : {ui::Frame2_MouseMove, ui::Frame7_MouseMove, ui::Frame_Encherir_MouseMove,
                               ui::Frame5_MouseMove, ui::Frame_Commentaire_MouseMove})
            mouvement();  // every flag cleared for the next case
    }
}

// Hovering shows 16 and sets the flag. Disabling shows 24, and Frame7's move then leaves both 24
// and the set flag. Enabling shows 15 with the flag still true, so the next move finds the flag
// set and does nothing. Only the press and release put 16 back. A move over Grille_2 then resets
// to 15 and clears the flag, after which hovering gives 16 normally.
TEST_F(Hover, ButtonDisabledWhileHoveredKeepsItsPictureAndAStaleFlag) {
    ui::Application& f = F();
    ui::Photo_Supprimer_2_MouseMove();
    ui::Desactiver_Photo_Supprimer_2();
    ui::Frame7_MouseMove();
    EXPECT_EQ(f.Photo_Supprimer_2->Numero_Image(), 24);
    EXPECT_TRUE(ui::Survol_Photo_Supprimer_2);
    ui::Activer_Photo_Supprimer_2();
    EXPECT_EQ(f.Photo_Supprimer_2->Numero_Image(), 15);
    ui::Photo_Supprimer_2_MouseMove();  // stale flag: no hover picture yet
    EXPECT_EQ(f.Photo_Supprimer_2->Numero_Image(), 15);
    ui::Photo_Supprimer_2_MouseDown();
    ui::Photo_Supprimer_2_MouseUp();  // a click brings the hover picture back
    EXPECT_EQ(f.Photo_Supprimer_2->Numero_Image(), 16);
    ui::Grille_2_MouseMove();
    EXPECT_EQ(f.Photo_Supprimer_2->Numero_Image(), 15);
    ui::Photo_Supprimer_2_MouseMove();
    EXPECT_EQ(f.Photo_Supprimer_2->Numero_Image(), 16);
}

// The warnings tab's validate button follows the same rule as every other: disabled, it
// keeps its disabled picture when the pointer moves over its frame.
TEST_F(Hover, DisabledValidateButtonOfTheWarningsTabKeepsItsDisabledPicture) {
    // 30 is this button's disabled number in the table, and Frame5 is the only surrounding control
    // that resets it.
    ui::Application& f = F();
    ui::Photo_Valider_Avertir_MouseMove();
    ui::Desactiver_Photo_Valider_Avertir();
    ui::Frame5_MouseMove();
    EXPECT_EQ(f.Photo_Valider_Avertir->Numero_Image(), 30);
    EXPECT_FALSE(f.Photo_Valider_Avertir->isEnabled());
}

// Qt does not deliver mouse events to a disabled widget, so the move sent here changes nothing:
// picture 33 stays and the flag stays false.
TEST_F(Hover, DisabledButtonGetsNoPointerEvents) {
    ui::Application& f = F();
    ui::Desactiver_Photo_Annuler();
    Bouger(f.Photo_Annuler);
    EXPECT_EQ(f.Photo_Annuler->Numero_Image(), 33);
    EXPECT_FALSE(ui::Survol_Photo_Annuler);
}

// ---- Tab strips ----

TEST_F(MainWindow, StripRaisesClickWithThePreviousTabByCodeAndByUser) {
    // Click carries the tab that was current before the change. Going from 0 to 1 emits 0, and
    // setting the tab that is already current emits nothing. Index 7 is out of range, so it is
    // ignored with no emission and tab 1 kept.
    ui::Onglets& o = *F().Onglets_Appli;
    QSignalSpy clics(&o, &ui::Onglets::Click);
    o.setTab(1);
    o.setTab(1);  // already current: no event
    ASSERT_EQ(clics.count(), 1);
    EXPECT_EQ(clics.takeFirst().at(0).toInt(), 0);
    EXPECT_EQ(o.Tab(), 1);
    o.setTab(7);  // no such tab
    EXPECT_EQ(o.Tab(), 1);
    EXPECT_EQ(clics.count(), 0);

    // The window is shown so the tab bar is laid out, which tabRect needs, and so isVisible can
    // report the pages.
    F().show();
    QTabBar* barre = o.Barre();
    // A real user click on tab 0's header must go through the same path: one Click carrying 1, the
    // previous tab, with only page 0 visible afterwards.
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(0).center());
    ASSERT_EQ(clics.count(), 1);
    EXPECT_EQ(clics.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(o.Tab(), 0);
    EXPECT_TRUE(o.Page(0)->isVisible());
    EXPECT_FALSE(o.Page(1)->isVisible());
}

// The header pictures and bold labels must match the strip's current tab whatever changed it: the
// header click functions, setTab on the strip, or the QTabBar's own setCurrentIndex. The selected
// tab's header shows one number and the other tab's header the other, 38/39 for the action strip
// and 40/41 for the list strip.
TEST_F(MainWindow, TabLookFollowsTheStripWhateverChangesIt) {
    ui::Application& f = F();
    auto look_actions = [&](int onglet) {
        EXPECT_EQ(f.Onglets_Actions->Tab(), onglet);
        EXPECT_EQ(f.Photo_Onglet_Avertir->Numero_Image(), onglet == 0 ? 38 : 39);
        EXPECT_EQ(f.Photo_Onglet_Encherir->Numero_Image(), onglet == 0 ? 39 : 38);
        EXPECT_EQ(ui::Gras(f.Label_Avertir), onglet == 0);
        EXPECT_EQ(ui::Gras(f.Label_Encherir), onglet == 1);
    };
    auto look_appli = [&](int onglet) {
        EXPECT_EQ(f.Onglets_Appli->Tab(), onglet);
        EXPECT_EQ(f.Photo_Onglet_Encheres_En_Cours->Numero_Image(), onglet == 0 ? 40 : 41);
        EXPECT_EQ(f.Photo_Onglet_Encheres_Terminees->Numero_Image(), onglet == 0 ? 41 : 40);
        EXPECT_EQ(ui::Gras(f.Label_Encheres_En_Cours), onglet == 0);
        EXPECT_EQ(ui::Gras(f.Label_Encheres_Terminees), onglet == 1);
    };
    look_actions(0);
    look_appli(0);
    ui::Label_Encherir_Click();
    look_actions(1);
    ui::Photo_Onglet_Avertir_Click();
    look_actions(0);
    f.Onglets_Actions->setTab(1);  // through the strip itself
    look_actions(1);
    ui::Photo_Onglet_Encheres_Terminees_Click();
    look_appli(1);
    // Clicking the header of the tab already shown leaves pictures and bold labels as they are.
    ui::Label_Encheres_Terminees_Click();  // already selected: unchanged
    look_appli(1);
    // Changing the bar directly, not through the strip's own functions, must still update both
    // headers.
    f.Onglets_Appli->Barre()->setCurrentIndex(0);
    look_appli(0);
}

// Real clicks at (3,3) inside each header widget. A label and a picture both select their own tab,
// on either strip.
TEST_F(MainWindow, ClickingAHeaderPictureOrLabelSelectsItsTab) {
    ui::Application& f = F();
    f.show();
    QTest::mouseClick(f.Label_Encherir, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.Onglets_Actions->Tab(), 1);
    QTest::mouseClick(f.Photo_Onglet_Avertir, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.Onglets_Actions->Tab(), 0);
    QTest::mouseClick(f.Label_Encheres_Terminees, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.Onglets_Appli->Tab(), 1);
    QTest::mouseClick(f.Photo_Onglet_Encheres_En_Cours, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.Onglets_Appli->Tab(), 0);
}

}  // namespace

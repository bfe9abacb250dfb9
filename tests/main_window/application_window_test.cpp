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
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "support/qstring_print.h"

namespace {

class Fenetre_Principale : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::Decharger();
        ::Application::T_Statut.clear();
        ::Application::T_Statut_SelStart = 0;
        ::Application::Enabled = true;
        ::Application::Label_Encheres_En_Cours.clear();
        ::Application::Label_Encheres_Terminees.clear();
        ::Application::T_Adresse_Change = nullptr;
    }
    void TearDown() override {
        ui::Application::Decharger();
        ::Application::T_Adresse_Change = nullptr;
    }
    ui::Application& F() { return ui::Application::Instance(); }
};

TEST_F(Fenetre_Principale, LoadsOnceUnloadsAndReloads) {
    EXPECT_FALSE(ui::Application::Charge());
    ui::Application* premiere = &F();
    EXPECT_TRUE(ui::Application::Charge());
    EXPECT_EQ(&F(), premiere);
    QSignalSpy dechargement(premiere, &ui::Application::Form_Unload);
    ui::Application::Decharger();
    EXPECT_EQ(dechargement.count(), 1);
    EXPECT_FALSE(ui::Application::Charge());
    // The core's hooks no longer point at the unloaded window.
    EXPECT_FALSE(::Application::Sur_Changement);
    EXPECT_FALSE(::Application::Desactiver_Photo_Ajouter);
    ::Application::Signaler_Changement();
    // Reloading rebuilds the controls; the core's timers survive the unload.
    EXPECT_EQ(F().Timer_Gestion_Heure, &::Application::Timer_Gestion_Heure());
}

TEST_F(Fenetre_Principale, EveryControlIsBuiltOnItsTab) {
    ui::Application& f = F();
    QWidget* p0 = f.Onglets_Appli->Page(0);
    QWidget* p1 = f.Onglets_Appli->Page(1);
    // Every control of the running tab, of the finished tab, of each action tab.
    const std::vector<std::pair<QWidget*, QWidget*>> places = {
        {f.T_Adresse, p0}, {f.Photo_Ajouter, p0}, {f.Photo_Raffraichir, p0}, {f.Photo_Supprimer, p0},
        {f.Photo_Voir_Page_Ebay, p0}, {f.Photo_Raffraichir_Tout, p0}, {f.T_Temps_Avant_Rafraichir, p0},
        {f.Grille_1, p0}, {f.Frame1, p0}, {f.Frame_Site_Ebay, p0}, {f.Photo_Drapeaux, p0}, {f.Label4, p0},
        {f.T_Site_Ebay, p0}, {f.T_Date_Heure_Ebay, p0}, {f.Label_Numero_Objet, p0}, {f.T_Numero_Objet, p0},
        {f.Label_Fin_De_L_enchere, p0}, {f.T_Fin_Enchere, p0}, {f.Cadre_Photo_Enchere, p0}, {f.Photo_Enchere, p0},
        {f.Frame_Informations_Prix, p0}, {f.Label_Enchere, p0}, {f.T_Prix, p0}, {f.T_Prix_Total_Encheres, p0},
        {f.Label_Achat_Immediat, p0}, {f.T_Montant_Achat_Immediat, p0}, {f.T_Prix_Total_Achat_Immediat, p0},
        {f.Label_Frais_Port, p0}, {f.T_Frais_Livraison, p0}, {f.Onglets_Actions, p0}, {f.Photo_Onglet_Avertir, p0},
        {f.Photo_Onglet_Encherir, p0}, {f.Label_Avertir, p0}, {f.Label_Encherir, p0},
        {f.Frame_Informations_Vendeur, p0}, {f.T_Vendeur, p0}, {f.Label_Evaluations_Vendeur, p0},
        {f.T_Nombre_Evaluations, p0}, {f.Photo_PowerSeller, p0}, {f.Barre_Progression_1, p0},
        {f.Barre_Progression_2, p0}, {f.Label_Progression_1, f.Barre_Progression_1},
        {f.Label_Progression_2, f.Barre_Progression_2}, {f.Photo_Smile, p0}, {f.Frame_Commentaire, p0},
        {f.T_Commentaire, p0}, {f.Photo_Ajouter_Commentaire, p0}, {f.Photo_Supprimer_Commentaire, p0},
        {f.Frame5, f.Onglets_Actions->Page(0)}, {f.Check_Temps_Avant_Fin_Enchere, f.Frame5},
        {f.C_Heures_Avant_Fin, f.Frame5}, {f.C_Minutes_Avant_Fin, f.Frame5},
        {f.Check_Si_Enchere_Depasse_Montant, f.Frame5}, {f.T_Montant_A_Depasser, f.Frame5},
        {f.Check_Si_Prix_Max_Depasse, f.Frame5}, {f.Check_A_Chaque_Nouvelle_Enchere, f.Frame5},
        {f.Check_Fin_Enchere, f.Frame5}, {f.Photo_Valider_Avertir, f.Frame5},
        {f.Frame_Encherir, f.Onglets_Actions->Page(1)}, {f.Label_Prix_Max, f.Frame_Encherir},
        {f.T_Prix_Max, f.Frame_Encherir}, {f.Label_Prix_Minimum, f.Frame_Encherir},
        {f.Label_Nombre_Secondes, f.Frame_Encherir}, {f.C_Nombre_Secondes, f.Frame_Encherir},
        {f.Photo_Valider, f.Frame_Encherir}, {f.Photo_Annuler, f.Frame_Encherir}, {f.Frame7, p1},
        {f.C_Type_Affichage_Enchere, p1}, {f.C_Date_Affichage_Enchere, p1}, {f.Photo_Supprimer_2, p1},
        {f.Photo_Voir_Page_Ebay_2, p1}, {f.Photo_Supprimer_Tout_2, p1}, {f.Grille_2, p1},
        {f.Photo_Adresse_Site, &f}, {f.Label_Version_Application, &f}, {f.Photo_MAJ, &f},
        {f.Photo_Configuration, &f}, {f.T_Statut, &f}, {f.Onglets_Appli, &f},
        {f.Photo_Onglet_Encheres_En_Cours, &f}, {f.Photo_Onglet_Encheres_Terminees, &f},
        {f.Label_Encheres_En_Cours, &f}, {f.Label_Encheres_Terminees, &f}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(places[i].first, nullptr);
        EXPECT_TRUE(places[i].second->isAncestorOf(places[i].first) || places[i].second == places[i].first->parentWidget());
    }
    EXPECT_EQ(&f.Grille_1->Grille(), &::Application::Grille_1());
    EXPECT_EQ(&f.Grille_2->Grille(), &::Application::Grille_2());
    EXPECT_EQ(f.Onglets_Appli->Nombre_Onglets(), 2);
    EXPECT_EQ(f.Onglets_Actions->Nombre_Onglets(), 2);
    ASSERT_NE(f.mPopupSys, nullptr);
    EXPECT_EQ(f.mPopConfiguration->text(), "&Configuration");
    EXPECT_EQ(f.mPopQuitter->text(), "&Quitter");
}

TEST_F(Fenetre_Principale, TimersAreTheCoresAndTheGaugeTimerIsOwnedAndOff) {
    ui::Application& f = F();
    EXPECT_EQ(f.Timer_Gestion_Connexion, &::Application::Timer_Gestion_Connexion());
    EXPECT_EQ(f.Timer_Compteur_Milisecondes, &::Application::Timer_Compteur_Milisecondes());
    EXPECT_EQ(f.Timer_Gestion_Heure, &::Application::Timer_Gestion_Heure());
    EXPECT_EQ(f.Timer_Telechargement_MAJ, &::Application::Timer_Telechargement_MAJ());
    EXPECT_EQ(f.Timer_Progression_Barre->parent(), &f);
    EXPECT_EQ(f.Timer_Progression_Barre->interval(), 16);
    EXPECT_FALSE(f.Timer_Progression_Barre->isActive());
}

TEST_F(Fenetre_Principale, StartUpColours) {
    ui::Application& f = F();
    for (QWidget* w : std::initializer_list<QWidget*>{f.Frame2, f.Frame_Encherir, f.Check_Fin_Enchere, f.Photo_Ajouter,
                                                       f.Photo_Annuler})
        EXPECT_EQ(ui::Couleur_Fond(w), QColor(216, 228, 248)) << w->metaObject()->className();
    for (QWidget* w : std::initializer_list<QWidget*>{f.T_Adresse, f.C_Nombre_Secondes, f.T_Prix_Max, f.T_Commentaire,
                                                       f.C_Type_Affichage_Enchere, f.C_Date_Affichage_Enchere})
        EXPECT_EQ(ui::Couleur_Fond(w), QColor(255, 255, 192)) << w->metaObject()->className();
    EXPECT_EQ(ui::Couleur_Fond(f.T_Statut), QColor(255, 255, 255));
    EXPECT_EQ(ui::Couleur_Fond(f.Frame_Site_Ebay), QColor(255, 255, 255));
}

TEST_F(Fenetre_Principale, CaptionsAndTooltipsOfTheLayout) {
    ui::Application& f = F();
    EXPECT_EQ(f.Frame_Informations_Prix->title(),
              QString(26, ' ') + "Montant" + QString(45, ' ') + "Total" + QString(13, ' '));
    EXPECT_EQ(f.Frame_Informations_Vendeur->title(), "Informations sur le vendeur");
    EXPECT_EQ(f.Check_Temps_Avant_Fin_Enchere->text(), "Avant la fin de l'enchère (temps à préciser)");
    EXPECT_EQ(f.C_Heures_Avant_Fin->currentText(), "HH");
    EXPECT_EQ(f.C_Minutes_Avant_Fin->currentText(), "MM");
    EXPECT_EQ(f.Photo_Supprimer_Tout_2->toolTip(), "Supprimer tous les annonces de la liste");
    EXPECT_TRUE(f.Photo_Ajouter_Commentaire->toolTip().isEmpty());
    EXPECT_TRUE(f.Photo_Supprimer_Commentaire->toolTip().isEmpty());
    EXPECT_TRUE(f.T_Adresse->text().startsWith("Copiez (clique droit + copier) l'adresse ("));
    EXPECT_TRUE(f.T_Adresse->text().endsWith(" ..) d'une annonce eBay et collez la ici"));
    EXPECT_EQ(::Application::T_Adresse, f.T_Adresse->text());
}

// ---- The core's fields of the window ----

TEST_F(Fenetre_Principale, AddressBoxAndCoreFieldFollowEachOther) {
    ui::Application& f = F();
    int changements = 0;
    ::Application::T_Adresse_Change = [&] { ++changements; };
    f.T_Adresse->clear();
    QTest::keyClicks(f.T_Adresse, "http://x");
    EXPECT_EQ(::Application::T_Adresse, "http://x");
    EXPECT_EQ(changements, 9);  // the clearing, then each key
    ::Application::Definir_T_Adresse(QString());
    EXPECT_EQ(f.T_Adresse->text(), "");
    EXPECT_EQ(changements, 10);  // the core's own change runs the hook once, not twice
}

TEST_F(Fenetre_Principale, StatusEnabledAndListCaptionsFollowTheCore) {
    ui::Application& f = F();
    ::Application::T_Statut = "ligne 1\r\nligne 2\r\n";
    ::Application::T_Statut_SelStart = ::Application::T_Statut.size();
    ::Application::Label_Encheres_En_Cours = "Annonces en cours (3)";
    ::Application::Label_Encheres_Terminees = "Annonces terminées (0)";
    ::Application::Definir_Enabled(false);
    EXPECT_EQ(f.T_Statut->toPlainText(), "ligne 1\nligne 2\n");
    EXPECT_EQ(f.T_Statut->textCursor().position(), f.T_Statut->toPlainText().size());
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(f.Label_Encheres_En_Cours->text(), "Annonces en cours (3)");
    EXPECT_EQ(f.Label_Encheres_Terminees->text(), "Annonces terminées (0)");
    ::Application::Definir_Enabled(true);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(Fenetre_Principale, CoreDisablesTheAddButtonThroughItsHook) {
    ui::Activer_Photo_Ajouter();
    ASSERT_TRUE(::Application::Desactiver_Photo_Ajouter);
    ::Application::Desactiver_Photo_Ajouter();
    EXPECT_FALSE(F().Photo_Ajouter->isEnabled());
    EXPECT_EQ(F().Photo_Ajouter->Numero_Image(), 36);
}

}  // namespace

// The auction the user has selected stays selected, with what he typed in its boxes, when
// the running list is reloaded by something else: here the clock moving an ended auction to
// the history (the refresh and the deletion go through the same reload).
#include <QApplication>
#include <QTest>

#include "aux_windows/notification.h"
#include "foundations/store/auction_records.h"
#include "main_window/bid_outcomes.h"
#include "main_window/clock_tick.h"
#include "main_window/details.h"
#include "main_window/selection.h"
#include "support/action_window.h"
#include "support/auction_rows.h"

using namespace Fenetre_Actions;

namespace {

class Selection : public Test_Encheres {
protected:
    void SetUp() override {
        Test_Encheres::SetUp();
        Heure_Ebay_Synchro = kMaintenant;
        Heure_Systeme_Synchro = kMaintenant;
        Collection_Resultats_Encheres.clear();
        Nombre_Messages_En_Attente = 0;
        Periode_Rafraichissement = -1;
        ui::Oublier_Encheres_Terminees_Bloquees();
        Fenetre();
        Etat_Application::Definir_Enabled(true);
        ui::Definir_Question_Achat_Immediat([](const QString&) { return true; });
    }
    // Shows row `ligne` in the panels, as the user's click does.
    static void Cliquer(int ligne) {
        Gestion_Grilles::Selectionner_Ligne_Grille_1(static_cast<qint16>(ligne));
        ui::Grille_1_Click();
    }
};

}  // namespace

TEST_F(Selection, TheUsersAuctionAndWhatHeTypedOutliveAnAuctionEnding) {
    Inserer("101", 1, QStringLiteral("Enchere_En_Cours = 5"));  // ends at the next tick
    Inserer("102", 3 * 3600, QStringLiteral("Enchere_En_Cours = 5"));
    Inserer("103", 4 * 3600, QStringLiteral("Enchere_En_Cours = 5, Prix_Max = 40, Choix_Nombre_Secondes = 9"));
    Charger_En_Cours(1);
    Cliquer(2);
    ui::Application& f = Fenetre();
    ASSERT_EQ(f.T_Numero_Objet->text(), "102");

    // The user is half-way through his bid order, warnings and comment.
    f.show();
    f.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&f);
    f.Onglets_Actions->Tab(1);  // the bid-order tab
    f.T_Prix_Max->setFocus();
    f.T_Prix_Max->setText(QStringLiteral("12,5"));
    f.T_Prix_Max->setCursorPosition(2);
    f.C_Nombre_Secondes->setCurrentIndex(4);
    f.Check_Temps_Avant_Fin_Enchere->setChecked(true);
    f.C_Heures_Avant_Fin->setCurrentIndex(1);
    f.C_Minutes_Avant_Fin->setCurrentIndex(30);
    f.Check_Si_Enchere_Depasse_Montant->setChecked(true);
    f.T_Montant_A_Depasser->setText(QStringLiteral("20"));
    f.Check_Fin_Enchere->setChecked(true);
    f.T_Commentaire->setPlainText(QStringLiteral("à surveiller"));

    ui::Timer_Gestion_Heure_Timer();
    ASSERT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList({"102", "103"}));

    EXPECT_EQ(Etat_Application::Grille_1().Row(), 1);
    EXPECT_EQ(Ligne_Selectionnee, 1);
    EXPECT_EQ(f.T_Numero_Objet->text(), "102");
    EXPECT_EQ(f.T_Prix_Max->text(), "12,5");
    EXPECT_EQ(f.T_Prix_Max->cursorPosition(), 2);
    EXPECT_EQ(f.C_Nombre_Secondes->currentIndex(), 4);
    EXPECT_TRUE(f.Check_Temps_Avant_Fin_Enchere->isChecked());
    EXPECT_EQ(f.C_Heures_Avant_Fin->currentText(), "01");
    EXPECT_EQ(f.C_Minutes_Avant_Fin->currentText(), "30");
    EXPECT_TRUE(f.C_Heures_Avant_Fin->isEnabled());
    EXPECT_TRUE(f.Check_Si_Enchere_Depasse_Montant->isChecked());
    EXPECT_EQ(f.T_Montant_A_Depasser->text(), "20");
    EXPECT_TRUE(f.T_Montant_A_Depasser->isEnabled());
    EXPECT_TRUE(f.Check_Fin_Enchere->isChecked());
    EXPECT_EQ(f.T_Commentaire->toPlainText(), QStringLiteral("à surveiller"));
    if (active) {
        EXPECT_EQ(QApplication::focusWidget(), f.T_Prix_Max);  // he goes on typing there

        // Validated a moment later, the order goes to the auction the user was typing it for.
        ui::Photo_Valider_Click();
    }
    EXPECT_EQ(Valeur("Enchere", "102", "Prix_Max"), "12.5");
    EXPECT_EQ(Valeur("Enchere", "102", "Choix_Nombre_Secondes"), "4");
    EXPECT_EQ(Valeur("Enchere", "103", "Prix_Max"), "40");
    f.Onglets_Actions->Tab(0);
    f.hide();
}

TEST_F(Selection, WhenTheSelectedAuctionEndsTheLoadersRowIsShown) {
    Inserer("101", 1, QStringLiteral("Enchere_En_Cours = 5"));  // ends at the next tick
    Inserer("102", 3600, QStringLiteral("Enchere_En_Cours = 5, Prix_Max = 40"));
    Inserer("103", 3 * 3600, QStringLiteral("Enchere_En_Cours = 5"));
    Charger_En_Cours(1);
    Cliquer(1);
    Fenetre().T_Prix_Max->setText(QStringLiteral("12,5"));

    ui::Timer_Gestion_Heure_Timer();
    ASSERT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList({"102", "103"}));
    // The same row number, now the next auction, with its own values.
    EXPECT_EQ(Etat_Application::Grille_1().Row(), 1);
    EXPECT_EQ(Ligne_Selectionnee, 1);
    EXPECT_EQ(Fenetre().T_Numero_Objet->text(), "102");
    EXPECT_EQ(Fenetre().T_Prix_Max->text(), "40");
    EXPECT_EQ(ui::Ligne_Numero_Objet(QStringLiteral("101")), 0);
    EXPECT_EQ(ui::Ligne_Numero_Objet(QStringLiteral("103")), 2);
}

// Saves of the main window's panels that the store refuses (a full disk, a store that will
// not write): each is told on the status line, and the auction, in memory and on screen,
// stays as the store still holds it.
#include <QTest>

#include "foundations/texts.h"
#include "main_window/button_hover.h"
#include "support/action_window.h"
#include "support/auction_rows.h"

using namespace Fenetre_Actions;

namespace {

// Checks that when the store refuses every UPDATE on the Enchere table, the comment, bid-order and
// warning panels each put their refusal on the status line. Each also leaves the auction's
// in-memory arrays, its grid row and its stored row as they were. The fixture stores and loads two
// running auctions before turning the refusal on, so its own setup is not refused. Each test also
// expects a diagnostic file named for the save that failed.
QString Refus(int ligne) { return Gestion_Langues::Get_Texte_Enregistrement(1, ligne); }

class RefusedSaves : public Test_Encheres {
protected:
    void SetUp() override {
        Test_Encheres::SetUp();
        Fenetre();
        ui::Definir_Question_Achat_Immediat([](const QString&) { return true; });
        // Row 1 has a stored comment and no bid order; row 2 a bid order.
        Inserer("100", 3600, QStringLiteral("Enchere_En_Cours = 10, Commentaire_Enchere = 'ancien'"));
        Inserer("200", 7200,
                QStringLiteral("Enchere_En_Cours = 10, Prix_Max = 15, Choix_Nombre_Secondes = 4, "
                               "Statut_Enchere = 1"));
        Charger_En_Cours();
        // Only after the inserts and the load, so that only the tests' own saves meet the refusal.
        base_.Refuser_Ecritures(QStringLiteral("Enchere"), QStringLiteral("UPDATE"));
        // Emptied so that Derniere_Ligne_Etat can only find a message set by the test itself.
        Etat_Application::T_Statut.clear();
    }
    static QString Boite() { return Fenetre().T_Commentaire->toPlainText(); }
    static QString Titre() { return Fenetre().Frame_Commentaire->title(); }
};

}  // namespace

TEST_F(RefusedSaves, ACommentIsNeitherMarkedSavedNorDropped) {
    Fenetre().T_Commentaire->setPlainText(QStringLiteral("nouveau"));
    ui::Photo_Ajouter_Commentaire_Click();
    EXPECT_EQ(Titre(), QStringLiteral("Commentaire sur l'objet (non enregistré)"));
    EXPECT_EQ(Derniere_Ligne_Etat(), Refus(Gestion_Langues::Ligne_Commentaire_Non_Enregistre));
    EXPECT_EQ(Boite(), "nouveau");  // kept for another try
    // The in-memory comment of row 1 keeps the stored "ancien", not the typed "nouveau".
    EXPECT_EQ(Tab_Commentaire_Enchere[1], "ancien");
    EXPECT_EQ(Valeur("Enchere", "100", "Commentaire_Enchere"), "ancien");
    EXPECT_TRUE(base_.Diagnostic_Existe(QStringLiteral("Debug45_1.err")));

    // Deleting the stored comment: refused alike, so it stays shown.
    Etat_Application::T_Statut.clear();
    Fenetre().T_Commentaire->setPlainText(QStringLiteral("ancien"));
    // The delete button is enabled first, as for a stored comment; after the refusal it must still
    // be enabled.
    ui::Activer_Photo_Supprimer_Commentaire();
    ui::Photo_Supprimer_Commentaire_Click();
    EXPECT_EQ(Derniere_Ligne_Etat(), Refus(Gestion_Langues::Ligne_Commentaire_Non_Enregistre));
    EXPECT_EQ(Boite(), "ancien");
    EXPECT_TRUE(Fenetre().Photo_Supprimer_Commentaire->isEnabled());
    EXPECT_EQ(Tab_Commentaire_Enchere[1], "ancien");
}

TEST_F(RefusedSaves, ABidOrderIsNeitherShownRecordedNorShownCancelled) {
    const QString statut_0 = Gestion_Langues::Get_Texte_Statut_Enchere(0);
    const QString statut_1 = Gestion_Langues::Get_Texte_Statut_Enchere(1);
    // Cancel starts disabled, so finding it still disabled shows that the refused order did not
    // enable it.
    ui::Desactiver_Photo_Annuler();
    Fenetre().T_Prix_Max->setText(QStringLiteral("20"));
    Fenetre().C_Nombre_Secondes->setCurrentIndex(4);
    ui::Photo_Valider_Click();
    EXPECT_EQ(Derniere_Ligne_Etat(), Refus(Gestion_Langues::Ligne_Ordre_Non_Enregistre));
    EXPECT_EQ(Tab_Prix_Max[1], 0);
    EXPECT_EQ(Tab_Statut_Enchere[1], 0);
    // Columns 5 and 6 of row 1 keep the stored maximum price 0 and the text of status 0.
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 5), "0");
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 6), statut_0);
    EXPECT_FALSE(Fenetre().Photo_Annuler->isEnabled());
    EXPECT_EQ(Valeur("Enchere", "100", "Statut_Enchere"), "0");
    EXPECT_TRUE(base_.Diagnostic_Existe(QStringLiteral("Debug9.err")));

    // Cancelling the stored order of row 2.
    Etat_Application::T_Statut.clear();
    // Row 2 was stored with Prix_Max 15 and Statut_Enchere 1, and the refused cancel must leave
    // both.
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    ui::Photo_Annuler_Click();
    EXPECT_EQ(Derniere_Ligne_Etat(), Refus(Gestion_Langues::Ligne_Ordre_Non_Enregistre));
    EXPECT_EQ(Tab_Prix_Max[2], 15);
    EXPECT_EQ(Tab_Statut_Enchere[2], 1);
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(2, 6), statut_1);
    EXPECT_EQ(Valeur("Enchere", "200", "Prix_Max"), "15");
}

TEST_F(RefusedSaves, WarningsAreNotTakenInMemory) {
    Fenetre().Check_Fin_Enchere->setChecked(false);
    Fenetre().Check_A_Chaque_Nouvelle_Enchere->setChecked(true);
    // Read before the click because the end-of-auction warning of row 1 is whatever the load gave
    // it; it must not change.
    const qint16 fin = Tab_Avertir_Fin_Enchere[1];
    ui::Photo_Valider_Avertir_Click();
    EXPECT_EQ(Derniere_Ligne_Etat(), Refus(Gestion_Langues::Ligne_Avertissements_Non_Enregistres));
    EXPECT_EQ(Tab_Avertir_Fin_Enchere[1], fin);
    // Still -1 in memory and in the store, although the box was checked.
    EXPECT_EQ(Tab_Avertir_A_Chaque_Nouvelle_Enchere[1], -1);
    EXPECT_EQ(Valeur("Enchere", "100", "Avertir_A_Chaque_Nouvelle_Enchere"), "-1");
    EXPECT_TRUE(base_.Diagnostic_Existe(QStringLiteral("Debug15.err")));
}

// Pending bid outcomes turned into statuses, triggers, notices and reloaded lists.
#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/texts.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/bid_outcomes.h"
#include "main_window/filters.h"
#include "aux_windows/notification.h"
#include "support/temp_database.h"

namespace {

// The eBay clock and the computer's clock are both pinned to this instant in SetUp, so running
// ends (one day later) and finished ends (days before) fall at fixed distances from "now".
const Date kEbay = Dates::De(2026, 3, 10, 12, 0, 0);
const QString kEchec = QStringLiteral("Impossible de placer l'enchère sur cet objet");

// Each test starts from an empty outcome map, an empty notice queue, an empty auction table and
// reset grids, because these are globals that outlive a test.
class BidOutcomes : public Test_Base {
protected:
    void SetUp() override {
        Heure_Ebay_Courante = kEbay;
        Dates::Definir_Maintenant([] { return kEbay; });
        Collection_Resultats_Encheres.clear();
        Nombre_Messages_En_Attente = 0;
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        Etat_Application::Grille_2().Reinitialiser();
    }

    // Running auction ending one day after kEbay, so it is never ended by the clock; its title
    // "Objet <numero>" is the title the notice must carry.
    void Inserer(const QString& numero) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay) "
                                      "VALUES ('%1', 'Objet %1', CDate('%2'), 1)")
                           .arg(numero, Dates::Vers_Texte_SQL(Dates::Ajouter_Jours(kEbay, 1))));
    }
    // Finished auction ending `jours_avant` days before kEbay with the given status; for example
    // 40 days puts it outside a six-day period.
    void Inserer_Terminee(const QString& numero, int statut, int jours_avant = 0) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                                      "Statut_Enchere, Pays_Site_Ebay) VALUES ('%1', CDate('%2'), 'Fini %1', %3, 1)")
                           .arg(numero, Dates::Vers_Texte_SQL(Dates::Ajouter_Jours(kEbay, -jours_avant)))
                           .arg(statut));
    }
    // The ASSERTs return only from this helper, so a failed load does not stop the calling test by
    // itself. The defaults of -1 load every finished auction.
    static void Charger(qint16 type = -1, qint16 periode = -1) {
        qint16 ligne = 0;
        ASSERT_TRUE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
        ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(type, periode));
    }
    // Reads the first row of a query whose single value must be aliased `v`.
    static qint64 Entier(const QString& sql) {
        auto rs = Gestion_BDD::Base_Encheres->OpenRecordset(sql);
        return rs->Fields(QStringLiteral("v")).Vers_Entier();
    }
};

// One outcome code with the Declenchement_Enchere value and the notice text expected after
// processing it.
struct Cas {
    qint16 code;
    qint16 declenchement;
    const char* message;  // nullptr: no notice
};

}  // namespace

TEST_F(BidOutcomes, EachCodeGivesItsStatusTriggerAndNotice) {
    // Only codes 6 and 11 set the trigger to 1; codes 0, 2, 8 and 17 queue no notice, and the
    // others queue the failure text with or without a cause.
    const Cas cas[] = {
        {0, 0, nullptr},
        {2, 0, nullptr},
        {3, 0, "Impossible de placer l'enchère sur cet objet Cause : connexion impossible au site eBay."},
        {5, 0, "Impossible de placer l'enchère sur cet objet Cause : L'objet est introuvable sur le site eBay."},
        {6, 1, "Impossible de placer l'enchère sur cet objet Cause : Votre prix maximum a été dépassé."},
        {7, 0, "Impossible de placer l'enchère sur cet objet Cause : Erreur inconnue."},
        {8, 0, nullptr},
        {9, 0, "Impossible de placer l'enchère sur cet objet"},
        {11, 1, "Impossible de placer l'enchère sur cet objet"},
        {12, 0, "Impossible de placer l'enchère sur cet objet"},
        {16, 0, "Impossible de placer l'enchère sur cet objet Cause : Code de sécurité eBay exigé !"},
        {17, 0, nullptr},
    };
    int i = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        // Each case adds a new item (500, 501, …) and earlier items stay listed, so the row is
        // looked up by number rather than assumed.
        const QString numero = QString::number(500 + i++);
        Inserer(numero);
        Charger();
        // Reset so that the count checked below reflects only the notice of this case.
        Nombre_Messages_En_Attente = 0;
        Collection_Resultats_Encheres.insert(numero, c.code);
        Gestion_Grilles::Traiter_Resultats_Encheres();

        EXPECT_TRUE(Collection_Resultats_Encheres.isEmpty());
        EXPECT_EQ(Entier("SELECT Statut_Enchere AS v FROM Enchere WHERE Numero_Objet = '" + numero + "'"), c.code);
        EXPECT_EQ(Entier("SELECT Declenchement_Enchere AS v FROM Enchere WHERE Numero_Objet = '" + numero + "'"),
                  c.declenchement);
        // The reload brings the new status into the table and the grid.
        const int ligne = static_cast<int>(Tab_Numero_Objet.indexOf(numero));
        // Rows start at 1 in the tables, as in the grid, whose row 0 holds the headings.
        ASSERT_GT(ligne, 0);
        EXPECT_EQ(Tab_Statut_Enchere[ligne], c.code);
        // Column 6 of the running list shows the status text, read from the reloaded table.
        EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(ligne, 6), Gestion_Langues::Get_Texte_Statut_Enchere(c.code));
        if (c.message) {
            ASSERT_EQ(Nombre_Messages_En_Attente, 1);
            EXPECT_EQ(Tab_Messages_En_Attente[0], QString::fromUtf8(c.message));
            EXPECT_EQ(Tab_Numeros_Objets_En_Attente[0], numero);
            EXPECT_EQ(Tab_Titres_En_Attente[0], QStringLiteral("Objet ") + numero);
        } else {
            EXPECT_EQ(Nombre_Messages_En_Attente, 0);
        }
    }
}

// Code 3 marks the row red and code 11 does not, although both queue a notice.
TEST_F(BidOutcomes, FailureStatusPaintsTheRowRedAfterTheReload) {
    Inserer("601");
    Inserer("602");
    Charger();
    Collection_Resultats_Encheres.insert(QStringLiteral("601"), 3);
    Collection_Resultats_Encheres.insert(QStringLiteral("602"), 11);
    Gestion_Grilles::Traiter_Resultats_Encheres();
    EXPECT_TRUE(Collection_Resultats_Encheres.isEmpty());
    EXPECT_EQ(Nombre_Messages_En_Attente, 2);
    // Tab_Ligne_En_Rouge is indexed by row; 601 is row 1 and 602 is row 2.
    EXPECT_TRUE(Tab_Ligne_En_Rouge[1]);
    EXPECT_EQ(Etat_Application::Grille_1().Couleur_Fond(1, 1), Gestion_Grilles::Couleur_Rouge);
    EXPECT_FALSE(Tab_Ligne_En_Rouge[2]);
}

// An outcome for a finished auction is applied only while that auction is in the loaded finished
// list; otherwise it stays in the map for a later pass.
TEST_F(BidOutcomes, FinishedAuctionsTakeTheirOutcomeOnlyWhenTheListShowsThem) {
    ui::Application& f = ui::Application::Instance();
    ui::Initialisation_Combo_Type_Affichage_Enchere();
    ui::Initialisation_Combo_Date_Affichage_Enchere();
    Inserer_Terminee("701", 1);
    Inserer_Terminee("702", 1, 40);  // ended 40 days ago
    // The finished list shows the last six days only.
    f.C_Date_Affichage_Enchere->setCurrentIndex(2);
    f.C_Type_Affichage_Enchere->setCurrentIndex(0);
    // Loaded with period 1, so the list holds 701 only; 702, which ended 40 days ago, is left out.
    Charger(-1, 1);
    Collection_Resultats_Encheres.insert(QStringLiteral("701"), 8);
    Collection_Resultats_Encheres.insert(QStringLiteral("702"), 9);
    Collection_Resultats_Encheres.insert(QStringLiteral("799"), 3);  // in no list
    Gestion_Grilles::Traiter_Resultats_Encheres();

    EXPECT_EQ(Entier("SELECT Statut_Enchere AS v FROM Enchere_Terminee WHERE Numero_Objet = '701'"), 8);
    EXPECT_EQ(Entier("SELECT Statut_Enchere AS v FROM Enchere_Terminee WHERE Numero_Objet = '702'"), 1);
    EXPECT_EQ(Nombre_Messages_En_Attente, 0);
    EXPECT_EQ(Collection_Resultats_Encheres.keys(), (QStringList{"702", "799"}));
    // Reloaded with the filters shown: still the last six days.
    EXPECT_EQ(Etat_Application::Grille_2().Rows(), 2);
    EXPECT_EQ(Etat_Application::Grille_2().TextMatrix(1, 4), Gestion_Langues::Get_Texte_Statut_Enchere_Terminee(8));

    // Once the list shows it, the waiting outcome is taken.
    f.C_Date_Affichage_Enchere->setCurrentIndex(0);
    Charger();
    Gestion_Grilles::Traiter_Resultats_Encheres();
    EXPECT_EQ(Entier("SELECT Statut_Enchere AS v FROM Enchere_Terminee WHERE Numero_Objet = '702'"), 9);
    // 799 is in neither list, so it is never taken.
    EXPECT_EQ(Collection_Resultats_Encheres.keys(), QStringList{"799"});
}

// An outcome comes while a refresh of all runs: the pages written so far have moved the ends
// in the store, and the reload that shows the new status puts the rows in another order. The
// user's auction stays selected, not the row number it had.
TEST_F(BidOutcomes, TheSelectedAuctionStaysSelectedWhenTheRowsMove) {
    // The three auctions share one end, so their order before the update follows the load.
    Inserer("701");
    Inserer("702");
    Inserer("703");
    Charger();
    // The window instance is built here before a row is selected; the returned reference is not
    // used.
    ui::Application::Instance();
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    ASSERT_EQ(Tab_Numero_Objet.value(2), QStringLiteral("702"));
    // A refreshed page put 703 first.
    base_.Executer(QStringLiteral("UPDATE Enchere SET Fin_Enchere = CDate('%1') WHERE Numero_Objet = '703'")
                       .arg(Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kEbay, 60))));
    Collection_Resultats_Encheres.insert(QStringLiteral("701"), 3);
    Gestion_Grilles::Traiter_Resultats_Encheres();
    // Row() is the grid's selection after the reload that showed 701's new status.
    const int ligne = Etat_Application::Grille_1().Row();
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(ligne, 0), QStringLiteral("702"));
    EXPECT_EQ(ligne, 3);
    EXPECT_EQ(Entier(QStringLiteral("SELECT Statut_Enchere AS v FROM Enchere WHERE Numero_Objet = '701'")), 3);
}

/*
 * Tests Charger_Encheres_En_Cours, which reads the Enchere rows into grid 1, the parallel Tab_
 * arrays and the running-auction label. The fixture pins the eBay clock and empties the arrays and
 * the grid. It sets the label to "avant" so that a load which leaves the label alone can be
 * spotted. Rows are inserted relative to the clock. They are loaded through a wrapper that passes
 * the requested item number and an in/out row index, and read back from grid column 0.
 */
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "support/temp_database.h"

using Gestion_BDD::Charger_Encheres_En_Cours;

namespace {

// Every inserted end time is an offset from this fixed clock, so the remaining-time texts checked
// below are exact.
const Date kHorloge = Dates::De(2026, 3, 10, 12, 0, 0);

class RunningList : public Test_Base {
protected:
    void SetUp() override {
        Heure_Ebay_Courante = kHorloge;
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        Etat_Application::Label_Encheres_En_Cours = QStringLiteral("avant");
    }

    // One Enchere row ending `secondes` after the eBay clock; the other columns keep
    // their defaults unless `autres` names them ("col = value" pairs for an UPDATE).
    void Inserer(const QString& numero, qint64 secondes, int statut = 0, const QString& autres = QString()) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Statut_Enchere) "
                                      "VALUES ('%1', 'Objet %1', CDate('%2'), %3)")
                           .arg(numero, Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kHorloge, secondes)))
                           .arg(statut));
        if (!autres.isEmpty())
            base_.Executer(QStringLiteral("UPDATE Enchere SET %1 WHERE Numero_Objet = '%2'").arg(autres, numero));
    }

    // l starts at ligne_defaut and the load may change it; the result is copied out only when the
    // caller passes a pointer.
    static bool Charger(qint16 ligne_defaut = 0, qint16* ligne = nullptr, const QString& numero = QString()) {
        qint16 l = ligne_defaut;
        const bool ok = Charger_Encheres_En_Cours(numero, l);
        if (ligne) *ligne = l;
        return ok;
    }

    static QStringList Numeros() {
        QStringList l;
        const FlexGrid& g = Etat_Application::Grille_1();
        // Row 0 is the header, so item numbers are read from row 1 onward.
        for (int r = 1; r < g.Rows(); ++r) l << g.TextMatrix(r, 0);
        return l;
    }
};

}  // namespace

TEST_F(RunningList, RowsCellsAndTableInEndOrder) {
    Inserer("300", 7200);
    Inserer("100", 90000, 0,
            "Titre_Enchere = 'L#$1$#objet', Nombre_Encheres = 4, Enchere_En_Cours = 12.5, Prix_Max = 20, "
            "Pseudo_Vendeur = 'o#$1$#neil', Commentaire_Enchere = 'c#$1$#est', Profil_Evaluation = 123456, "
            "Evaluations_Positives = 99.5, Devise_Enchere = 1, Avertir_Secondes_Avant_Fin_Enchere = 600, "
            "Choix_Nombre_Secondes = 4, Frais_Livraison = 3.9");
    Inserer("200", 60, 3);
    // Ends are in the site's own time: site 9 runs 9 hours behind the eBay clock, so this
    // auction ends first in date order and still has 9 hours to go.
    Inserer("400", -10, 0, "Pays_Site_Ebay = 9");

    qint16 ligne = 0;
    ASSERT_TRUE(Charger(0, &ligne, "100"));
    // Rows follow end date: -10, 60, 7200 and 90000 seconds. ligne comes back as 4, the row
    // holding item 100.
    EXPECT_EQ(Numeros(), QStringList({"400", "200", "300", "100"}));
    EXPECT_EQ(ligne, 4);

    const FlexGrid& g = Etat_Application::Grille_1();
    const QStringList rangee = {g.TextMatrix(4, 0), g.TextMatrix(4, 1), g.TextMatrix(4, 2), g.TextMatrix(4, 3),
                                g.TextMatrix(4, 4), g.TextMatrix(4, 5), g.TextMatrix(4, 6)};
    // 90000 seconds is 86400 plus 3600, shown as 01j 00h 60m 00s. The #$1$# code in the title
    // reads back as an apostrophe, and status 0 shows as Suivie.
    EXPECT_EQ(rangee, QStringList({"100", " L'objet", "01j 00h 60m 00s", "4", "12,5", "20", "Suivie"}));
    // Site 9 ended 10 seconds before the clock but runs 9 hours behind it, leaving 9 hours minus
    // 10 seconds.
    EXPECT_EQ(g.TextMatrix(1, 2), "08h 59m 50s");
    EXPECT_EQ(g.TextMatrix(2, 2), "60s");
    // Item 300 never set Prix_Max, so its price column shows 0.
    EXPECT_EQ(g.TextMatrix(3, 5), "0");

    // The arrays are indexed like the grid rows, from 1 to 4.
    ASSERT_EQ(Gestion_Application::Borne_Superieure_Table_Encheres(), 4);
    EXPECT_EQ(Tab_Numero_Objet[4], "100");
    EXPECT_EQ(Tab_Titre_Enchere[4], "L'objet");
    EXPECT_EQ(Tab_Pseudo_Vendeur[4], "o'neil");
    EXPECT_EQ(Tab_Commentaire_Enchere[4], "c'est");
    EXPECT_EQ(Tab_Fin_Enchere[4], Dates::Ajouter_Secondes(kHorloge, 90000));
    EXPECT_EQ(Tab_Profil_Evaluation[4], 123456);
    EXPECT_DOUBLE_EQ(Tab_Evaluations_Positives[4], 99.5);
    EXPECT_EQ(Tab_Avertir_Secondes_Avant_Fin_Enchere[4], 600);
    EXPECT_EQ(Tab_Choix_Nombre_Secondes[4], 4);
    EXPECT_DOUBLE_EQ(Tab_Frais_Livraison[4], 3.9);
    EXPECT_EQ(Tab_Avertir_Fin_Enchere[4], -1);
    EXPECT_EQ(Tab_Nombre_Encheres[4], 4);
    EXPECT_EQ(Tab_Pays_Site_Ebay[1], 9);

    // Row 2 failed (status 3): painted red. Row 1 has 9 hours left on its site's clock.
    EXPECT_TRUE(Tab_Ligne_En_Rouge[2]);
    EXPECT_EQ(g.Couleur_Fond(2, 1), Gestion_Grilles::Couleur_Rouge);
    EXPECT_FALSE(Tab_Temps_Restant_En_Rouge[1]);
    EXPECT_EQ(Etat_Application::Label_Encheres_En_Cours, "Annonces en cours (4)");
    // The current row is 1 and the selection reaches column 6, even though the requested item sits
    // on row 4.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.ColSel(), 6);
}

TEST_F(RunningList, ReloadStartsFromDefaultColoursAndShrinksTheTable) {
    Inserer("1", 100, 3);
    Inserer("2", 200000);
    ASSERT_TRUE(Charger());
    ASSERT_EQ(Etat_Application::Grille_1().Couleur_Fond(1, 1), Gestion_Grilles::Couleur_Rouge);
    // The reload must not keep row 1's red background from status 3. Its time cell turns red
    // instead, because only 100 seconds remain.
    base_.Executer("UPDATE Enchere SET Statut_Enchere = 0");
    base_.Executer("DELETE FROM Enchere WHERE Numero_Objet = '2'");
    ASSERT_TRUE(Charger());
    EXPECT_EQ(Etat_Application::Grille_1().Rows(), 2);
    EXPECT_EQ(Etat_Application::Grille_1().Couleur_Fond(1, 1), Gestion_Grilles::Couleur_Defaut);
    EXPECT_EQ(Etat_Application::Grille_1().Couleur_Texte(1, 2), Gestion_Grilles::Couleur_Rouge);  // last hour
    EXPECT_EQ(Gestion_Application::Borne_Superieure_Table_Encheres(), 1);
    EXPECT_EQ(Etat_Application::Label_Encheres_En_Cours, "Annonces en cours (1)");
}

TEST_F(RunningList, SelectionAfterTheListChanges) {
    const struct {
        int avant;     // auctions before
        int choisie;   // row selected before the reload (0: the header)
        int apres;     // auctions after
        int attendue;  // row selected after
    } cas[] = {
        {4, 4, 3, 3},  // the last row had gone: the new last row
        {4, 2, 3, 2},  // a row below went: the same row number
        {4, 4, 2, 1},  // far beyond the end: refused, row 1 stays
        {4, 3, 1, 1},  // one left
        {3, 0, 3, 1},  // the header counts as row 1
        {2, 2, 3, 2}, {2, 2, 0, 1},
    };
    for (const auto& c : cas) {
        base_.Executer("DELETE FROM Enchere");
        // End times of 100000 * i seconds keep the rows in item-number order.
        for (int i = 1; i <= c.avant; ++i) Inserer(QString::number(i), 100000 * i);
        ASSERT_TRUE(Charger());
        Gestion_Grilles::Selectionner_Ligne_Grille_1(static_cast<qint16>(c.choisie));
        base_.Executer("DELETE FROM Enchere");
        for (int i = 1; i <= c.apres; ++i) Inserer(QString::number(i), 100000 * i);
        ASSERT_TRUE(Charger());
        EXPECT_EQ(Etat_Application::Grille_1().Row(), c.attendue) << c.avant << " " << c.choisie << " " << c.apres;
        // An empty list still keeps one blank row under the header, hence max(apres, 1) + 1.
        EXPECT_EQ(Etat_Application::Grille_1().Rows(), std::max(c.apres, 1) + 1);
    }
}

TEST_F(RunningList, EmptyTableKeepsTheArraysBehindABlankRow) {
    Inserer("1", 100);
    Inserer("2", 200);
    ASSERT_TRUE(Charger());
    base_.Executer("DELETE FROM Enchere");
    qint16 ligne = 7;
    // Item 1 is gone, so the default row 7 comes back unchanged while the load still succeeds.
    ASSERT_TRUE(Charger(7, &ligne, "1"));
    EXPECT_EQ(ligne, 7);
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_EQ(Etat_Application::Grille_1().Rows(), 2);
    // The arrays keep the previous bound of 2 while the grid shows a single blank row.
    EXPECT_EQ(Gestion_Application::Borne_Superieure_Table_Encheres(), 2);
    EXPECT_EQ(Etat_Application::Label_Encheres_En_Cours, "Annonces en cours (0)");
}

TEST_F(RunningList, BadValueStopsTheLoadWithoutHalfARow) {
    const struct {
        const char* colonne;
        const char* valeur;
        const char* message;
    } cas[] = {
        {"Prix_Max", "NULL", "Utilisation incorrecte de Null"},
        {"Statut_Enchere", "40000", "Dépassement de capacité"},
        {"Profil_Evaluation", "3000000000", "Dépassement de capacité"},
        {"Commentaire_Enchere", "NULL", "Utilisation incorrecte de Null"},
        {"Nombre_Encheres", "NULL", "Utilisation incorrecte de Null"},
    };
    for (const auto& c : cas) {
        base_.Executer("DELETE FROM Enchere");
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Label_Encheres_En_Cours = QStringLiteral("avant");
        Inserer("1", 100);
        // Only the middle row carries the bad value, so row 1 is loaded before the failure and row
        // 3 is never shown.
        Inserer("2", 200, 0, QStringLiteral("%1 = %2").arg(c.colonne, c.valeur));
        Inserer("3", 300);
        EXPECT_FALSE(Charger()) << c.colonne;
        // The expected text has nothing between the version and the line break, then the message
        // for a NULL or for a value too large for its field.
        EXPECT_EQ(base_.Diagnostic("Debug1.err"), QStringLiteral(PIVEX_VERSION " \r\n") + QString::fromUtf8(c.message))
            << c.colonne;
        EXPECT_EQ(Numeros(), QStringList({"1"})) << c.colonne;
        EXPECT_EQ(Gestion_Application::Borne_Superieure_Table_Encheres(), 1) << c.colonne;
        // A failed load leaves the label as it was.
        EXPECT_EQ(Etat_Application::Label_Encheres_En_Cours, "avant");
    }
}

TEST_F(RunningList, ClosedDatabaseLeavesTheGridAlone) {
    Inserer("1", 100);
    ASSERT_TRUE(Charger());
    // With the database closed, the load fails and the grid keeps the item from the previous load.
    Gestion_BDD::Fermer_Base_De_Donnees();
    EXPECT_FALSE(Charger());
    EXPECT_EQ(Numeros(), QStringList({"1"}));
    EXPECT_TRUE(base_.Diagnostic_Existe("Debug1.err"));
}

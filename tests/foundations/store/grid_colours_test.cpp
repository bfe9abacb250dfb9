/*
 * Tests how Colorer_Ligne_Grille_1 colours one row of the running grid from the shared per-row
 * arrays. A failure status paints the row red. A row that has not failed and is in its last hour
 * gets red time text, with the hour measured on the site's clock. Each test starts from a fixed
 * eBay clock, an empty auction table and three grid rows whose item numbers match their table
 * elements.
 */
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"

using namespace Gestion_Grilles;

namespace {

const Date kHorloge = Dates::De(2026, 3, 10, 12, 0, 0);

class GridColours : public ::testing::Test {
protected:
    void SetUp() override {
        Heure_Ebay_Courante = kHorloge;
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        // Status 0, site 1 and a day (86400 s) left, so none of the three rows starts red.
        for (int r = 1; r <= 3; ++r) Ajouter(r, 0, 1, 86400);
    }

    // Row r: its grid row (item number in column 0) and its table element.
    void Ajouter(int r, qint16 statut, qint16 site, qint64 secondes_restantes_site) {
        FlexGrid& g = Etat_Application::Grille_1();
        // A grid row is added only when row r does not exist yet; for an existing row, only its
        // text and table element are rewritten.
        if (r >= g.Rows()) g.AddItem(QString(), g.Rows());
        g.TextMatrix(r, 0, QString::number(1000 + r));
        Enchere_En_Memoire e;
        e.Numero_Objet = QString::number(1000 + r);
        e.Statut_Enchere = statut;
        e.Pays_Site_Ebay = site;
        e.Fin_Enchere = Dates::Ajouter_Secondes(kHorloge, secondes_restantes_site);
        Gestion_Application::Ajouter_Enchere_En_Memoire(static_cast<qint16>(r), e);
    }

    // A red row has columns 1 to 6 in Couleur_Rouge, while column 0, which holds the item number,
    // keeps the default.
    static bool Fond_Rouge(int r) {
        for (int c = 1; c < 7; ++c)
            if (Etat_Application::Grille_1().Couleur_Fond(r, c) != Couleur_Rouge) return false;
        return Etat_Application::Grille_1().Couleur_Fond(r, 0) == Couleur_Defaut;
    }
    static bool Fond_Defaut(int r) {
        for (int c = 0; c < 7; ++c)
            if (Etat_Application::Grille_1().Couleur_Fond(r, c) != Couleur_Defaut) return false;
        return true;
    }
    // Column 2 holds the remaining time and is the cell whose text colour these tests check.
    static qint32 Encre_Temps(int r) { return Etat_Application::Grille_1().Couleur_Texte(r, 2); }
    static void Colorer(int r) { Colorer_Ligne_Grille_1(static_cast<qint16>(r)); }
};

}  // namespace

TEST_F(GridColours, FailureStatusesPaintTheRowRed) {
    for (qint16 statut = 0; statut <= 16; ++statut) {
        // The grid and table are rebuilt on each pass so that the colour left by the previous
        // status cannot carry over.
        SetUp();
        // The colouring reads the status from Tab_Statut_Enchere, so setting the array alone is
        // enough.
        Tab_Statut_Enchere[2] = statut;
        Colorer(2);
        const bool echec = (statut >= 3 && statut <= 7) || statut == 9 || statut == 10;
        EXPECT_EQ(Tab_Ligne_En_Rouge[2], echec) << statut;
        EXPECT_EQ(Fond_Rouge(2), echec) << statut;
        EXPECT_EQ(Fond_Defaut(2), !echec) << statut;
    }
}

TEST_F(GridColours, LastHourThresholdOnTheSiteClock) {
    const struct {
        qint16 site;
        qint64 secondes;  // from the eBay clock to the end, in the site's time
        bool rouge;
    } cas[] = {
        {1, 3600, true},
        {1, 3601, false},
        {1, 0, true},  // ended, status not a failure
        {1, -500, true},
        {9, -9 * 3600 + 3600, true},  // the site runs 9 hours behind the eBay clock
        {9, -9 * 3600 + 3601, false},
        {3, 8 * 3600 + 3600, true},  // 8 hours ahead
        {3, 8 * 3600 + 3601, false},
    };
    for (const auto& c : cas) {
        SetUp();
        // For example, site 9 with -9 * 3600 + 3600 = -28800 s: its clock is 32400 s behind the
        // eBay clock, so 3600 s remain. The row is red, because the one-hour limit is inclusive.
        Ajouter(1, 0, c.site, c.secondes);
        Colorer(1);
        EXPECT_EQ(Tab_Temps_Restant_En_Rouge[1], c.rouge) << c.site << " " << c.secondes;
        EXPECT_EQ(Encre_Temps(1), c.rouge ? Couleur_Rouge : Couleur_Defaut) << c.site << " " << c.secondes;
        EXPECT_TRUE(Fond_Defaut(1));
    }
}

TEST_F(GridColours, RedRowLifecycle) {
    Ajouter(2, 3, 1, 1800);  // failed, in its last hour
    Colorer(2);
    EXPECT_TRUE(Fond_Rouge(2));
    EXPECT_EQ(Encre_Temps(2), Couleur_Defaut);  // a red row has no red time text
    EXPECT_FALSE(Tab_Temps_Restant_En_Rouge[2]);

    // A fresh row on status 11 is not red, but a row that is already red stays red.
    Tab_Statut_Enchere[2] = 11;  // another failure: stays red
    Colorer(2);
    EXPECT_TRUE(Fond_Rouge(2));

    Tab_Statut_Enchere[2] = 8;  // bid placed: back to default, last-hour text red
    Colorer(2);
    EXPECT_FALSE(Tab_Ligne_En_Rouge[2]);
    EXPECT_TRUE(Fond_Defaut(2));
    EXPECT_EQ(Encre_Temps(2), Couleur_Rouge);
    EXPECT_TRUE(Tab_Temps_Restant_En_Rouge[2]);

    Tab_Statut_Enchere[2] = 5;  // fails again: red row resets the time text
    Colorer(2);
    EXPECT_TRUE(Fond_Rouge(2));
    EXPECT_EQ(Encre_Temps(2), Couleur_Defaut);
    EXPECT_FALSE(Tab_Temps_Restant_En_Rouge[2]);
}

TEST_F(GridColours, SelectionStaysOnTheSelectedRow) {
    FlexGrid& g = Etat_Application::Grille_1();
    Selectionner_Ligne_Grille_1(1);
    Tab_Statut_Enchere[3] = 4;
    Colorer(3);
    EXPECT_TRUE(Fond_Rouge(3));
    // Colouring row 3 leaves the whole-row selection of row 1 in place.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.ColSel(), 6);

    // Nothing to change: the current cell is left alone.
    g.Row(2);
    g.Col(4);
    // Row 3 is already red for status 4.
    Colorer(3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 4);
}

TEST_F(GridColours, EmptyGridOrUnknownRowChangesNothing) {
    Vider_Grille_1();
    Tab_Statut_Enchere[1] = 3;
    Colorer(1);
    EXPECT_FALSE(Tab_Ligne_En_Rouge[1]);
    EXPECT_TRUE(Fond_Defaut(1));

    SetUp();
    // Row 0 is the header, and 9 and -1 lie outside the three data rows.
    Colorer(0);
    Colorer(9);
    Colorer(-1);
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(Fond_Defaut(r));
}

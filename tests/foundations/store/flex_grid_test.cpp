/*
 * Tests FlexGrid, a grid whose row 0 is a header and whose rows from 1 hold data, shown to views
 * as a Qt item model. They also test the Gestion_Grilles helpers that lay out, empty and select
 * rows of the two grids held by Etat_Application. Grid row r is model row r - 1, so the header
 * never appears as a model row and reaches views through headerData instead. The GlobalGrids
 * fixture resets both shared grids before each of its tests, because every test there changes the
 * same objects.
 */
#include "foundations/store/flex_grid.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "foundations/store/grids.h"

namespace {

// Data rows "1" to "donnees" in column 0.
void Remplir(FlexGrid& g, int donnees) {
    // A fresh grid already has data row 1, so that row is written in place; AddItem with no
    // position then appends rows 2 to donnees. For example, donnees 3 leaves Rows() at 4.
    g.TextMatrix(1, 0, QStringLiteral("1"));
    for (int r = 2; r <= donnees; ++r) g.AddItem(QString::number(r));
}

QStringList Colonne_0(const FlexGrid& g) {
    QStringList l;
    // Starts at 1 to skip the header row.
    for (int r = 1; r < g.Rows(); ++r) l << g.TextMatrix(r, 0);
    return l;
}

}  // namespace

TEST(FlexGrid, NeverFewerThanTwoRows) {
    FlexGrid g(3);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);
    // Row 1 is the only data row, so removing it would leave fewer than two rows and is refused.
    EXPECT_FALSE(g.RemoveItem(1));  // the last data row stays
    EXPECT_FALSE(g.Rows(1));
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.rowCount(), 1);  // the model shows data rows only
}

TEST(FlexGrid, AddItemAndRemoveItem) {
    FlexGrid g(3);
    Remplir(g, 3);
    EXPECT_EQ(Colonne_0(g), QStringList({"1", "2", "3"}));
    // The text is split on tabs across the columns: "x", "y" and "z" fill columns 0 to 2 of the
    // new row 2, "ignored" has no column, and rows "2" and "3" move down.
    EXPECT_TRUE(g.AddItem(QStringLiteral("x\ty\tz\tignored"), 2));
    EXPECT_EQ(Colonne_0(g), QStringList({"1", "x", "2", "3"}));
    EXPECT_EQ(g.TextMatrix(2, 2), "z");
    // Position 0 would be above the header. With Rows() at 5, position 6 is past the end, while 5
    // (Rows() itself) appends.
    EXPECT_FALSE(g.AddItem(QStringLiteral("h"), 0));  // not above the header
    EXPECT_FALSE(g.AddItem(QStringLiteral("far"), 6));
    EXPECT_TRUE(g.AddItem(QStringLiteral("end"), g.Rows()));
    EXPECT_EQ(Colonne_0(g).last(), "end");
    EXPECT_FALSE(g.RemoveItem(0));
    EXPECT_TRUE(g.RemoveItem(2));
    EXPECT_EQ(Colonne_0(g), QStringList({"1", "2", "3", "end"}));
}

TEST(FlexGrid, CurrentRowFollowsShrinking) {
    FlexGrid g(3);
    Remplir(g, 4);
    ASSERT_TRUE(g.Row(4));
    g.TopRow(4);
    // This leaves Rows() at 4, so row 3 is the last data row; the current row and the top row are
    // both pulled back from 4 to 3.
    g.RemoveItem(4);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.TopRow(), 3);
    EXPECT_FALSE(g.Row(4));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_TRUE(g.Row(0));  // the header row may be current
}

TEST(FlexGrid, CellColoursActOnTheCurrentCellAndReachTheModel) {
    FlexGrid g(3);
    Remplir(g, 2);
    g.Row(2);
    g.Col(1);
    EXPECT_TRUE(g.CellBackColor(255));
    EXPECT_TRUE(g.CellForeColor(FlexGrid::RGB(0, 0, 255)));
    // Only the current cell (2, 1) was painted, so (2, 2) keeps 0.
    EXPECT_EQ(g.Couleur_Fond(2, 1), 255);
    EXPECT_EQ(g.Couleur_Fond(2, 2), 0);
    // Grid row 2 is model row 1, so index(1, 1) reads the colour just set.
    EXPECT_EQ(g.data(g.index(1, 1), FlexGrid::Role_Fond).toInt(), 255);
    EXPECT_EQ(FlexGrid::Bleu(g.data(g.index(1, 1), FlexGrid::Role_Encre).toInt()), 255);
    EXPECT_FALSE(g.data(g.index(1, 2), FlexGrid::Role_Fond).isValid());  // 0: the standard colour
}

TEST(FlexGrid, HeaderRowFeedsTheHeaderAndTextSignals) {
    FlexGrid g(3);
    int entete = 0, donnees = 0;
    QObject::connect(&g, &QAbstractItemModel::headerDataChanged, [&] { ++entete; });
    QObject::connect(&g, &QAbstractItemModel::dataChanged, [&] { ++donnees; });
    // Row 0 text reaches views as header data and emits only headerDataChanged. Row 1 text is
    // model row 0 and emits only dataChanged, so each counter ends at one.
    g.TextMatrix(0, 1, QStringLiteral("Titre"));
    g.TextMatrix(1, 1, QStringLiteral("x"));
    EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), "Titre");
    EXPECT_EQ(g.data(g.index(0, 1)).toString(), "x");
    EXPECT_EQ(entete, 1);
    EXPECT_EQ(donnees, 1);
}

TEST(FlexGrid, SettingRowOrColCollapsesTheSelection) {
    FlexGrid g(4);
    Remplir(g, 3);
    g.Row(2);
    g.RowSel(3);
    g.ColSel(3);
    // Setting Row or Col resets the selection end to the current cell. RowSel(3) and ColSel(3) are
    // therefore both dropped, leaving RowSel at 2 and ColSel at 1.
    g.Col(1);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.ColSel(), 1);
}

// ---- Gestion_Grilles ------------------------------------------------------------------

class GlobalGrids : public ::testing::Test {
protected:
    // Every test in this fixture shares Grille_1 and Grille_2, so each test starts from reset
    // grids.
    void SetUp() override {
        Etat_Application::Grille_1().Reinitialiser();
        Etat_Application::Grille_2().Reinitialiser();
    }
};

TEST_F(GlobalGrids, GlobalGridsHaveTheirColumns) {
    EXPECT_EQ(Etat_Application::Grille_1().Cols(), 7);
    EXPECT_EQ(Etat_Application::Grille_2().Cols(), 5);
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_2_Vide());
}

TEST_F(GlobalGrids, InitialisationLaysOutHeadersWidthsAndHeaderColour) {
    // Each case pairs an initialiser with the grid it lays out, the header texts it should produce
    // (leading spaces included) and the column widths.
    const struct {
        void (*initialiser)();
        FlexGrid& grille;
        QStringList entetes;
        QList<int> largeurs;
    } cas[] = {
        {Gestion_Grilles::Initialisation_Grille_1,
         Etat_Application::Grille_1(),
         {"", QString(44, ' ') + "Titre de l'annonce", "  Temps restant", "Ench", "       Prix", "   Prix max",
          QString(22, ' ') + "Statut"},
         {0, 4860, 1260, 470, 980, 980, 2820}},
        {Gestion_Grilles::Initialisation_Grille_2,
         Etat_Application::Grille_2(),
         {"", QString::fromUtf8("      Numéro"), QString(44, ' ') + "Titre de l'annonce", "      Fin annonce",
          QString(30, ' ') + "Statut"},
         {0, 1300, 5240, 1460, 3360}},
    };
    for (const auto& c : cas) {
        c.initialiser();
        QStringList entetes;
        QList<int> largeurs;
        for (int col = 0; col < c.grille.Cols(); ++col) {
            entetes << c.grille.TextMatrix(0, col);
            largeurs << c.grille.ColWidth(col);
            // In the header, column 0 keeps colour 0 and the other cells take Couleur_Entete; the
            // first data row stays uncoloured.
            EXPECT_EQ(c.grille.Couleur_Fond(0, col), col == 0 ? 0 : Gestion_Grilles::Couleur_Entete) << col;
            EXPECT_EQ(c.grille.Couleur_Fond(1, col), 0) << col;
        }
        EXPECT_EQ(entetes, c.entetes);
        EXPECT_EQ(largeurs, c.largeurs);
        EXPECT_EQ(c.grille.headerData(1, Qt::Horizontal, FlexGrid::Role_Fond).toInt(), Gestion_Grilles::Couleur_Entete);
    }
}

TEST_F(GlobalGrids, ViderKeepsOneBlankUncolouredRow) {
    FlexGrid& g = Etat_Application::Grille_1();
    // Five rows of "r/c" texts: row 1 already exists, and rows 2 to 5 are added blank and then
    // filled.
    for (int r = 1; r <= 5; ++r) {
        if (r > 1) g.AddItem(QString());
        for (int c = 0; c < 7; ++c) g.TextMatrix(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
    }
    g.Row(1);
    g.Col(3);
    g.CellBackColor(Gestion_Grilles::Couleur_Rouge);
    g.Row(4);
    g.TopRow(4);
    EXPECT_FALSE(Gestion_Grilles::Verifier_Grille_1_Vide());

    // Emptying must also bring the current row and the top row back from 4 to 1 and clear the
    // colour set on (1, 3).
    Gestion_Grilles::Vider_Grille_1();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TopRow(), 1);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g.TextMatrix(1, c), QString()) << c;
    EXPECT_EQ(g.Couleur_Fond(1, 3), 0);
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());

    // A grid of two rows only has its row blanked.
    g.TextMatrix(1, 0, QStringLiteral("9"));
    Gestion_Grilles::Vider_Grille_1();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
}

TEST_F(GlobalGrids, SelectionnerSelectsTheWholeRowOrRefuses) {
    FlexGrid& g = Etat_Application::Grille_2();
    g.TextMatrix(1, 0, QStringLiteral("a"));
    g.AddItem(QStringLiteral("b"));
    g.AddItem(QStringLiteral("c"));
    Gestion_Grilles::Selectionner_Ligne_Grille_2(2);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.Col(), 0);
    // The whole row is selected, from Col 0 to ColSel 4, the last of the five columns, and the row
    // is scrolled to the top.
    EXPECT_EQ(g.ColSel(), 4);
    EXPECT_EQ(g.TopRow(), 2);
    EXPECT_FALSE(Gestion_Grilles::Verifier_Grille_2_Vide());

    Gestion_Grilles::Selectionner_Ligne_Grille_2(7);  // no such row
    // There are only three data rows, so the request is ignored and row 2 stays current and on
    // top.
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.TopRow(), 2);
}

// Every change a loader makes keeps the model consistent for a view (insertions, removals,
// the header, colours), as Qt's item-model checker sees it.
TEST(FlexGrid, ModelStaysConsistentThroughAReload) {
    FlexGrid g(4);
    // In Fatal mode the tester aborts at the first mismatch between the signals sent and the state
    // of the model.
    QAbstractItemModelTester testeur(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int r = 1; r <= 50; ++r) {
        if (r > 1) g.AddItem(QString::number(r), g.Rows());
        g.TextMatrix(r, 1, QStringLiteral("t%1").arg(r));
        g.Row(r);
        g.Col(2);
        g.CellBackColor(255);
    }
    g.AddItem(QStringLiteral("milieu"), 3);
    g.RemoveItem(10);
    g.Rows(20);
    g.Rows(30);
    g.TextMatrix(0, 1, QStringLiteral("Titre"));
    g.Cols(6);
    g.Couleurs_Par_Defaut(2);
    g.Rows(2);
    g.Reinitialiser();
    // Reinitialiser leaves one data row but keeps the six columns set by Cols(6).
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.columnCount(), 6);
}

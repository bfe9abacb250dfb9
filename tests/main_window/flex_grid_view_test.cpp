/*
 * Checks that a FlexGridView shows a FlexGrid's state and passes the user's actions back to it.
 * The fixture builds four columns, with column 0 at width zero, and grid rows 0 to 40, then shows
 * them in a small window. Grid row 0 becomes the view's header, so grid row r is model row r−1:
 * grid row 3 is model row 2. Changes made to the grid by code must reach the view without raising
 * SelChange or Click. Clicks and keys move the grid's Row and Col and raise the view's signals in
 * a fixed order.
 */
#include "main_window/flex_grid_view.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QTest>

namespace {

// A grid of 40 data rows in a view that shows only a few of them.
struct GridView : ::testing::Test {
    FlexGrid grille{4};
    FlexGridView vue{grille};
    void SetUp() override {
        // A zero width hides the column in the view, and the test expects 1500 to show as 100
        // pixels.
        grille.ColWidth(0, 0);
        for (int c = 1; c < 4; ++c) grille.ColWidth(c, 1500);
        grille.TextMatrix(0, 1, QStringLiteral("Titre"));
        grille.TextMatrix(1, 0, QStringLiteral("1"));
        // Row 1 is filled above, so these calls append rows 2 to 40, which is far more than 200
        // pixels can show.
        for (int r = 2; r <= 40; ++r) grille.AddItem(QString::number(r));
        vue.resize(400, 200);
        vue.show();
        // Lets the shown view lay itself out before the tests read its geometry.
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(GridView, WidthsHeaderAndColours) {
    EXPECT_TRUE(vue.isColumnHidden(0));
    EXPECT_EQ(vue.columnWidth(1), 100);
    EXPECT_EQ(vue.model()->headerData(1, Qt::Horizontal).toString(), "Titre");
    grille.Row(3);
    grille.Col(2);
    // Colours only the cell at (Row, Col), grid (3,2), which is model (2,2); its neighbour in
    // column 1 keeps no background.
    grille.CellBackColor(FlexGrid::RGB(255, 0, 0));
    EXPECT_EQ(vue.model()->data(vue.model()->index(2, 2), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    EXPECT_FALSE(vue.model()->data(vue.model()->index(2, 1), Qt::BackgroundRole).isValid());
}

TEST_F(GridView, GridSelectionAndTopRowReachTheView) {
    grille.Row(25);
    grille.RowSel(25);
    grille.TopRow(25);
    grille.Col(0);
    grille.ColSel(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(vue.currentIndex().row(), 24);
    const QModelIndexList lignes = vue.selectionModel()->selectedRows();
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes.first().row(), 24);
    EXPECT_EQ(vue.rowAt(0), 24);  // scrolled to the top

    // Keeps rows 0 to 9, so the current row 25 is clamped to the last one left.
    grille.Rows(10);  // the current row went away with the rows below
    EXPECT_EQ(grille.Row(), 9);
}

TEST_F(GridView, UserClickMovesTheCurrentRowAndRaisesClick) {
    int clics = 0;
    QObject::connect(&vue, &FlexGridView::Click, [&] { ++clics; });
    const QRect cellule = vue.visualRect(vue.model()->index(2, 1));
    QTest::mouseClick(vue.viewport(), Qt::LeftButton, {}, cellule.center());
    // Model row 2 maps back to grid row 3.
    EXPECT_EQ(grille.Row(), 3);
    EXPECT_EQ(grille.Col(), 1);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(vue.selectionModel()->selectedRows().value(0).row(), 2);
}

// From a cell the user chose, and from a row selected by code, whose current cell lies
// in the hidden column 0.
TEST_F(GridView, KeyboardMovesTheCurrentRowAndRaisesSelChangeOnce) {
    // Column 0 is hidden, so the key must still move a current cell that the view cannot show.
    for (const int colonne : {1, 0}) {
        SCOPED_TRACE(colonne);
        int changements = 0, touches = 0;
        QObject::connect(&vue, &FlexGridView::SelChange, &vue, [&] { ++changements; });
        QObject::connect(&vue, &FlexGridView::KeyDown, &vue, [&](int touche, Qt::KeyboardModifiers) {
            if (touche == Qt::Key_Down) ++touches;
        });
        grille.Row(3);
        grille.Col(colonne);
        grille.RowSel(3);
        grille.ColSel(3);
        vue.setFocus();
        QTest::keyClick(&vue, Qt::Key_Down);
        EXPECT_EQ(grille.Row(), 4);
        EXPECT_EQ(grille.RowSel(), 4);
        EXPECT_EQ(grille.ColSel(), 3);  // the whole row
        EXPECT_EQ(changements, 1);
        EXPECT_EQ(touches, 1);
        EXPECT_EQ(vue.selectionModel()->selectedRows().value(0).row(), 3);
        // The lambdas capture this round's locals, so the connections must be dropped before those
        // locals go out of scope.
        QObject::disconnect(&vue, &FlexGridView::SelChange, &vue, nullptr);
        QObject::disconnect(&vue, &FlexGridView::KeyDown, &vue, nullptr);
    }
}

TEST_F(GridView, ChangesByCodeRaiseNoUserEvent) {
    int changements = 0, clics = 0;
    QObject::connect(&vue, &FlexGridView::SelChange, [&] { ++changements; });
    QObject::connect(&vue, &FlexGridView::Click, [&] { ++clics; });
    grille.Row(5);
    grille.Row(2);
    // The view must not move the grid's row when the current row is removed, so Row stays at 2.
    grille.RemoveItem(2);  // the current row goes: the view must not move the grid
    EXPECT_EQ(grille.Row(), 2);
    grille.Rows(2);
    grille.Reinitialiser();
    EXPECT_EQ(changements, 0);
    EXPECT_EQ(clics, 0);
}

TEST_F(GridView, MouseClickRaisesSelChangeThenClick) {
    QStringList evenements;
    QObject::connect(&vue, &FlexGridView::MouseDown, [&] { evenements << "down"; });
    QObject::connect(&vue, &FlexGridView::SelChange, [&] { evenements << "selchange"; });
    QObject::connect(&vue, &FlexGridView::MouseUp, [&] { evenements << "up"; });
    QObject::connect(&vue, &FlexGridView::Click, [&] { evenements << "click"; });
    const QRect cellule = vue.visualRect(vue.model()->index(4, 1));
    QTest::mouseClick(vue.viewport(), Qt::LeftButton, {}, cellule.center());
    EXPECT_EQ(evenements, QStringList({"down", "selchange", "up", "click"}));
    EXPECT_EQ(grille.Row(), 5);
}

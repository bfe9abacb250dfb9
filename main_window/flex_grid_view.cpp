/*
 * Shows a FlexGrid model in a Qt table and keeps the two in step. The grid stores colours as
 * packed integers under its own roles; the view shows the FlexGridColours proxy instead of the
 * grid, and that proxy turns those integers into brushes, which FlexGridHeader also uses to paint
 * header sections. Grid row r is view row r-1. The grid's Row, RowSel, Col and ColSel drive the
 * view's selection through Suivre_Selection, and user clicks and cursor moves are written back to
 * the grid before Click or SelChange is emitted, with synchro_ stopping each direction from
 * re-triggering the other. Column widths come from the grid in twips, with optional pixel minima
 * whose excess is taken from one flexible column.
 */
#include "main_window/flex_grid_view.h"

#include <QBrush>
#include <QFontMetricsF>
#include <cmath>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeaderV2>
#include <QStyle>
#include <QToolTip>

namespace {

// An invalid value, meaning no colour is set, stays invalid so the view keeps its default palette;
// otherwise the integer is split into its red, green and blue parts by FlexGrid.
QVariant Pinceau(const QVariant& couleur) {
    if (!couleur.isValid()) return QVariant();
    const qint32 v = couleur.toInt();
    return QBrush(QColor(FlexGrid::Rouge(v), FlexGrid::Vert(v), FlexGrid::Bleu(v)));
}

// Returns -1 for every other role, and callers then pass that role through unchanged.
int Role_Source(int role) {
    if (role == Qt::BackgroundRole) return FlexGrid::Role_Fond;
    if (role == Qt::ForegroundRole) return FlexGrid::Role_Encre;
    return -1;
}

}  // namespace

// For example, a BackgroundRole request reads the source's Role_Fond value and returns it as a
// brush.
QVariant FlexGridColours::data(const QModelIndex& index, int role) const {
    const int source = Role_Source(role);
    if (source < 0) return QIdentityProxyModel::data(index, role);
    return Pinceau(QIdentityProxyModel::data(index, source));
}

QVariant FlexGridColours::headerData(int section, Qt::Orientation orientation, int role) const {
    const int source = Role_Source(role);
    if (source < 0) return QIdentityProxyModel::headerData(section, orientation, role);
    return Pinceau(QIdentityProxyModel::headerData(section, orientation, source));
}

void FlexGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QVariant fond = model() ? model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole) : QVariant();
    // Without a brush for this section, or with an empty rect, the style paints the whole section
    // as usual.
    if (!rect.isValid() || !fond.canConvert<QBrush>()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    painter->save();
    // save and restore keep the fill's pen changes out of the label drawing below.
    painter->fillRect(rect, qvariant_cast<QBrush>(fond));
    // The edges between the sections and under them.
    painter->setPen(opt.palette.color(QPalette::Dark));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->restore();
    opt.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    // Only the label is drawn here, since the full section control would paint the style's own
    // background over the fill.
    style()->drawControl(QStyle::CE_HeaderLabel, &opt, painter, this);
}

FlexGridView::FlexGridView(FlexGrid& grille, QWidget* parent) : QTableView(parent), grille_(grille) {
    setHorizontalHeader(new FlexGridHeader(this));
    // Every index the view handles belongs to the proxy, which is why couleurs_.index is used
    // throughout rather than the grid's own indexes.
    couleurs_.setSourceModel(&grille_);
    setModel(&couleurs_);
    verticalHeader()->hide();
    // Compact rows, as in a list; header texts start at the left, their leading blanks
    // placing the words.
    verticalHeader()->setDefaultSectionSize(FlexGrid::Twips_Vers_Pixels(255));
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go to the window's next control, as from any other control; the
    // arrows move within the grid.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Columns of width 0 are hidden and the rest are sized.
    for (int c = 0; c < grille_.Cols(); ++c) Suivre_Largeur(c, grille_.ColWidth(c));

    connect(&grille_, &FlexGrid::Selection_Changee, this, &FlexGridView::Suivre_Selection);
    connect(&grille_, &FlexGrid::TopRow_Change, this, &FlexGridView::Suivre_TopRow);
    connect(&grille_, &FlexGrid::Largeur_Colonne_Changee, this, &FlexGridView::Suivre_Largeur);
    // The grid's Redraw setting turns painting of the whole view off or on.
    connect(&grille_, &FlexGrid::Redraw_Change, this, [this](bool actif) { setUpdatesEnabled(actif); });
    // A reset rebuilds the view's columns and selection, so widths and the grid's selection are
    // applied again.
    connect(&grille_, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < grille_.Cols(); ++c) Suivre_Largeur(c, grille_.ColWidth(c));
        Suivre_Selection();
    });
    connect(this, &QAbstractItemView::clicked, this, &FlexGridView::Sur_Clic);
    Suivre_Selection();
}

void FlexGridView::Suivre_Selection() {
    // Setting the cursor and the selection below would re-enter through currentChanged; the flag
    // ends that loop.
    if (synchro_) return;
    synchro_ = true;
    // For example, Row 5 and RowSel 3 select view rows 2 to 4.
    const int premiere = std::min(grille_.Row(), grille_.RowSel());
    const int derniere = std::max(grille_.Row(), grille_.RowSel());
    QItemSelection selection;
    // Grid row 0 has no view row, so the start is clamped to 1, and when both rows are 0 the
    // selection is simply cleared.
    if (derniere >= 1) {
        const int gauche = std::min(grille_.Col(), grille_.ColSel());
        const int droite = std::max(grille_.Col(), grille_.ColSel());
        selection.select(couleurs_.index(std::max(premiere, 1) - 1, gauche), couleurs_.index(derniere - 1, droite));
    }
    if (grille_.Row() >= 1) {
        // The view cannot move the cursor from a column it does not show (the grids'
        // column 0): its cursor sits on the first shown column of the row instead.
        int colonne = grille_.Col();
        for (int c = 0; isColumnHidden(colonne) && c < grille_.Cols(); ++c)
            if (!isColumnHidden(c)) colonne = c;
        // NoUpdate moves the cursor without touching the selection, which ClearAndSelect with Rows
        // then sets to whole rows.
        selectionModel()->setCurrentIndex(couleurs_.index(grille_.Row() - 1, colonne), QItemSelectionModel::NoUpdate);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    synchro_ = false;
}

void FlexGridView::Suivre_TopRow(int top_row) {
    // Rows below 1 have no place in the view, so nothing scrolls.
    if (top_row < 1) return;
    // Rows just added must be laid out, and the scroll range known, before scrolling.
    executeDelayedItemsLayout();
    updateGeometries();
    // The table scrolls only to a cell it shows: the first visible column.
    for (int c = 0; c < grille_.Cols(); ++c) {
        if (isColumnHidden(c)) continue;
        scrollTo(couleurs_.index(top_row - 1, c), QAbstractItemView::PositionAtTop);
        return;
    }
}

void FlexGridView::Suivre_Largeur(int col, int twips) {
    setColumnHidden(col, twips == 0);
    // A new width can change the flexible column's share, so every width is worked out again;
    // hiding the column under the cursor moves the cursor to a shown column.
    if (twips > 0)
        Appliquer_Largeurs();
    else if (currentIndex().column() == col)
        Suivre_Selection();
}

void FlexGridView::Largeurs_Minimales(const QHash<int, int>& pixels, int colonne_souple) {
    // Minimum widths are given per column in pixels; the flexible column is the one that gives up
    // width for the others.
    largeurs_minimales_ = pixels;
    colonne_souple_ = colonne_souple;
    Appliquer_Largeurs();
}

void FlexGridView::Appliquer_Largeurs() {
    // pris sums the pixels added to the other columns beyond their planned widths.
    int pris = 0;
    for (int c = 0; c < grille_.Cols(); ++c) {
        const int twips = grille_.ColWidth(c);
        if (twips <= 0 || c == colonne_souple_) continue;
        const int prevue = FlexGrid::Twips_Vers_Pixels(twips);
        const int largeur = std::max(prevue, largeurs_minimales_.value(c));
        pris += largeur - prevue;
        setColumnWidth(c, largeur);
    }
    if (colonne_souple_ >= 0 && colonne_souple_ < grille_.Cols() && grille_.ColWidth(colonne_souple_) > 0) {
        const int prevue = FlexGrid::Twips_Vers_Pixels(grille_.ColWidth(colonne_souple_));
        // For example, a column planned at 80 px with a 100 px minimum adds 20, and a flexible
        // column planned at 300 px then gets 280, though never less than its own minimum.
        setColumnWidth(colonne_souple_, std::max(prevue - pris, largeurs_minimales_.value(colonne_souple_)));
    }
}

int FlexGridView::Marge_Texte() const { return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1; }

int FlexGridView::Largeur_Cellule(const QString& texte) const {
    // The text's width is rounded up, with a margin on each side and one pixel for the grid line
    // when lines are shown.
    const int texte_px = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(texte)));
    return texte_px + 2 * Marge_Texte() + (showGrid() ? 1 : 0);
}

bool FlexGridView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    auto* aide = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(aide->pos());
    const QString texte = index.data(Qt::DisplayRole).toString();
    const QRect cellule = visualRect(index);
    // A tooltip appears only when the text needs more width than its column has; it stays open
    // while the pointer is inside the cell.
    if (index.isValid() && Largeur_Cellule(texte) > columnWidth(index.column()))
        QToolTip::showText(aide->globalPos(), texte, viewport(), cellule);
    else
        QToolTip::hideText();
    // The tooltip event is always consumed, including the case that hides the tooltip.
    return true;
}

void FlexGridView::Sur_Clic(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The flag keeps the grid's change signals from syncing the view at each setter's half-done
    // state; one sync follows.
    synchro_ = true;
    grille_.Row(index.row() + 1);
    grille_.Col(index.column());
    // ColSel on the last column makes the whole row the grid's selection.
    grille_.ColSel(grille_.Cols() - 1);
    synchro_ = false;
    Suivre_Selection();
    // Click is emitted after the grid is updated, so its handlers read the new Row.
    Q_EMIT Click();
}

void FlexGridView::currentChanged(const QModelIndex& courant, const QModelIndex& precedent) {
    QTableView::currentChanged(courant, precedent);
    // Only cursor moves made by a key press or a mouse press or drag are sent to the grid; moves
    // made by Suivre_Selection or by a reset are not.
    if (synchro_ || !entree_utilisateur_ || !courant.isValid()) return;
    // A cursor that is already on the grid's row and column emits no second SelChange.
    if (courant.row() + 1 == grille_.Row() && courant.column() == grille_.Col()) return;
    synchro_ = true;
    grille_.Row(courant.row() + 1);
    grille_.Col(courant.column());
    grille_.ColSel(grille_.Cols() - 1);
    synchro_ = false;
    Suivre_Selection();
    Q_EMIT SelChange();
}

void FlexGridView::keyPressEvent(QKeyEvent* event) {
    // KeyDown is emitted before the table acts on the key, so its handler sees the selection as it
    // was before the key moved it.
    Q_EMIT KeyDown(event->key(), event->modifiers());
    entree_utilisateur_ = true;
    QTableView::keyPressEvent(event);
    entree_utilisateur_ = false;
}

void FlexGridView::mousePressEvent(QMouseEvent* event) {
    Q_EMIT MouseDown();
    entree_utilisateur_ = true;
    QTableView::mousePressEvent(event);
    entree_utilisateur_ = false;
}

void FlexGridView::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT MouseMove();
    // A drag with a button held moves the grid's row, while a plain hover does not.
    entree_utilisateur_ = (event->buttons() != Qt::NoButton);
    QTableView::mouseMoveEvent(event);
    entree_utilisateur_ = false;
}

void FlexGridView::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler emits clicked when the button is released, so MouseUp runs before Click.
    Q_EMIT MouseUp();
    QTableView::mouseReleaseEvent(event);
}

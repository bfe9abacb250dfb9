/*
 * A table model of text cells with background and ink colours. Row 0 is the header; grid rows 1
 * onward are model rows 0 onward. Cells live row-major in one vector, and the grid never has fewer
 * than two rows, so a view always shows at least one data row, blank when the list is empty.
 * Debut_Mise_A_Jour and Fin_Mise_A_Jour nest through lot_: inside them, per-change signals are
 * replaced by one model reset, and rows dropped by a shrink stay as a reserve. Each content change
 * bumps modifications_, so callers can tell whether the grid changed.
 */
#include "foundations/store/flex_grid.h"

#include <algorithm>

// Starts with the header row and one data row; a column count below 1 is raised to 1, and every
// width starts at 0.
FlexGrid::FlexGrid(int cols, QObject* parent)
    : QAbstractTableModel(parent), cols_(std::max(1, cols)), cellules_(2 * static_cast<size_t>(cols_)),
      largeurs_(static_cast<size_t>(cols_), 0) {}

// Growing inserts model rows avant-1 to n-2: going from 3 to 5 rows inserts model rows 2 and 3.
// Shrinking removes model rows n-1 to avant-2, then pulls the cursor and the top row back inside
// the grid.
bool FlexGrid::Rows(int n) {
    if (n < 2) return false;
    const int avant = Rows();
    if (n == avant) return true;
    ++modifications_;
    if (n > avant) {
        if (!lot_) beginInsertRows(QModelIndex(), avant - 1, n - 2);
        Redimensionner(n);
        if (!lot_) endInsertRows();
        return true;
    }
    if (!lot_) beginRemoveRows(QModelIndex(), n - 1, avant - 2);
    Redimensionner(n);
    if (!lot_) endRemoveRows();
    Borner_Apres_Reduction();
    return true;
}

bool FlexGrid::Cols(int n) {
    if (n < 1) return false;
    if (n == cols_) return true;
    ++modifications_;
    // A column change moves every cell, so views are reset rather than told cell by cell.
    if (!lot_) beginResetModel();
    // The reserve is dropped first, so the copy below reads only used rows.
    Liberer_Reserve();
    const int lignes = Rows();
    std::vector<Cellule> cellules(static_cast<size_t>(lignes) * static_cast<size_t>(n));
    // Keeps the first min(n, cols_) columns of each row: going from 4 columns to 2 loses columns 2
    // and 3, while going to 6 adds two blank ones.
    for (int r = 0; r < lignes; ++r)
        for (int c = 0; c < std::min(n, cols_); ++c)
            cellules[static_cast<size_t>(r) * static_cast<size_t>(n) + static_cast<size_t>(c)] = std::move(Cell(r, c));
    cellules_ = std::move(cellules);
    cols_ = n;
    largeurs_.resize(static_cast<size_t>(n), 0);
    col_ = std::min(col_, n - 1);
    col_sel_ = std::min(col_sel_, n - 1);
    if (!lot_) endResetModel();
    Signaler_Selection();
    return true;
}

// Moves the current row and collapses the selection to that one cell; RowSel and ColSel then
// stretch the selection.
bool FlexGrid::Row(int r) {
    if (!Ligne_Valide(r)) return false;
    row_ = r;
    row_sel_ = r;
    col_sel_ = col_;
    Signaler_Selection();
    return true;
}

bool FlexGrid::Col(int c) {
    if (!Colonne_Valide(c)) return false;
    col_ = c;
    row_sel_ = row_;
    col_sel_ = c;
    Signaler_Selection();
    return true;
}

bool FlexGrid::RowSel(int r) {
    if (!Ligne_Valide(r)) return false;
    row_sel_ = r;
    Signaler_Selection();
    return true;
}

bool FlexGrid::ColSel(int c) {
    if (!Colonne_Valide(c)) return false;
    col_sel_ = c;
    Signaler_Selection();
    return true;
}

// Row 0 is the header, so the top visible row is at least 1.
bool FlexGrid::TopRow(int r) {
    if (r < 1 || r >= Rows()) return false;
    top_row_ = r;
    Signaler_TopRow();
    return true;
}

QString FlexGrid::TextMatrix(int r, int c) const {
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return QString();
    return Cell(r, c).texte;
}

bool FlexGrid::TextMatrix(int r, int c, const QString& texte) {
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return false;
    // The same text again (the clock rewrites every countdown each second) changes nothing.
    if (Cell(r, c).texte == texte) return true;
    ++modifications_;
    Cell(r, c).texte = texte;
    Signaler_Cellule(r, c, Qt::DisplayRole);
    return true;
}

// An index of -1 appends. Text with tabs fills successive columns, and pieces beyond the last
// column are dropped; text without a tab fills column 0 only.
bool FlexGrid::AddItem(const QString& texte, int index) {
    if (index == -1) index = Rows();
    if (index < 1 || index > Rows()) return false;
    ++modifications_;
    if (!lot_) beginInsertRows(QModelIndex(), index - 1, index - 1);
    if (index == Rows()) {
        Redimensionner(index + 1);
    } else {
        // With the reserve dropped, the vector holds only used rows, so the new row lands exactly
        // at index*cols_.
        Liberer_Reserve();
        cellules_.insert(cellules_.begin() + static_cast<std::ptrdiff_t>(index) * cols_, static_cast<size_t>(cols_),
                         Cellule());
        ++lignes_;
    }
    const auto debut = cellules_.begin() + static_cast<std::ptrdiff_t>(index) * cols_;
    if (!texte.contains(QLatin1Char('\t'))) {
        debut->texte = texte;
    } else {
        const QStringList morceaux = texte.split(QLatin1Char('\t'));
        for (int c = 0; c < cols_ && c < morceaux.size(); ++c) (debut + c)->texte = morceaux[c];
    }
    if (!lot_) endInsertRows();
    return true;
}

bool FlexGrid::RemoveItem(int index) {
    // The last data row is never removed, which keeps the two-row minimum.
    if (index < 1 || index >= Rows() || Rows() <= 2) return false;
    ++modifications_;
    if (!lot_) beginRemoveRows(QModelIndex(), index - 1, index - 1);
    const auto debut = cellules_.begin() + static_cast<std::ptrdiff_t>(index) * cols_;
    cellules_.erase(debut, debut + cols_);
    --lignes_;
    if (!lot_) endRemoveRows();
    Borner_Apres_Reduction();
    return true;
}

qint32 FlexGrid::CellBackColor() const { return Couleur_Fond(row_, col_); }

// The colour applies to the current cell (row_, col_), not to the selection.
bool FlexGrid::CellBackColor(qint32 couleur) {
    if (!Ligne_Valide(row_) || !Colonne_Valide(col_)) return false;
    ++modifications_;
    Cell(row_, col_).fond = couleur;
    Signaler_Cellule(row_, col_, Role_Fond);
    return true;
}

qint32 FlexGrid::CellForeColor() const { return Couleur_Texte(row_, col_); }

bool FlexGrid::CellForeColor(qint32 couleur) {
    if (!Ligne_Valide(row_) || !Colonne_Valide(col_)) return false;
    ++modifications_;
    Cell(row_, col_).encre = couleur;
    Signaler_Cellule(row_, col_, Role_Encre);
    return true;
}

int FlexGrid::ColWidth(int c) const {
    if (!Colonne_Valide(c)) return 0;
    return largeurs_[static_cast<size_t>(c)];
}

bool FlexGrid::ColWidth(int c, int twips) {
    if (!Colonne_Valide(c) || twips < 0) return false;
    largeurs_[static_cast<size_t>(c)] = twips;
    // Inside an update the change is only flagged; Fin_Mise_A_Jour then signals the width of every
    // column.
    if (lot_)
        largeurs_a_signaler_ = true;
    else
        Q_EMIT Largeur_Colonne_Changee(c, twips);
    return true;
}

void FlexGrid::Redraw(bool actif) {
    // Signals only a change of state.
    if (redraw_ == actif) return;
    redraw_ = actif;
    Q_EMIT Redraw_Change(actif);
}

qint32 FlexGrid::Couleur_Fond(int r, int c) const {
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return 0;
    return Cell(r, c).fond;
}

qint32 FlexGrid::Couleur_Texte(int r, int c) const {
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return 0;
    return Cell(r, c).encre;
}

// Runs inside its own update, so the shrink, the blank row 1 and the cursor reset reach views as
// one reset; the header row 0 keeps its texts and colours.
void FlexGrid::Reinitialiser() {
    Debut_Mise_A_Jour();
    ++modifications_;
    Redimensionner(2);
    for (int c = 0; c < cols_; ++c) Cell(1, c) = Cellule();
    row_ = row_sel_ = top_row_ = 1;
    col_ = col_sel_ = 0;
    top_row_a_signaler_ = true;
    Fin_Mise_A_Jour();
}

void FlexGrid::Debut_Mise_A_Jour() {
    // Only the outermost call clears the deferred flags and begins the model reset; nested calls
    // just count.
    if (lot_++ > 0) return;
    top_row_a_signaler_ = largeurs_a_signaler_ = false;
    beginResetModel();
}

void FlexGrid::Fin_Mise_A_Jour() {
    // An unmatched end, with the counter already at 0, does nothing. Only the outermost end frees
    // the reserve, ends the reset and emits the held signals; the selection signal is sent every
    // time.
    if (lot_ <= 0 || --lot_ > 0) return;
    Liberer_Reserve();
    endResetModel();
    if (largeurs_a_signaler_)
        for (int c = 0; c < cols_; ++c) Q_EMIT Largeur_Colonne_Changee(c, largeurs_[static_cast<size_t>(c)]);
    Q_EMIT Selection_Changee();
    if (top_row_a_signaler_) Q_EMIT TopRow_Change(top_row_);
}

// Colour 0 means standard: data answers an empty value for it, so the view uses its own colour.
void FlexGrid::Couleurs_Par_Defaut(int r) {
    if (r < 1 || r >= Rows()) return;
    ++modifications_;
    for (int c = 0; c < cols_; ++c) Cell(r, c).fond = Cell(r, c).encre = 0;
    if (!lot_) Q_EMIT dataChanged(index(r - 1, 0), index(r - 1, cols_ - 1), {Role_Fond, Role_Encre});
}

// The header row is not a model row, so a grid of Rows() rows has Rows()-1 model rows; the table
// is flat, so it has no children.
int FlexGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows() - 1; }

int FlexGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant FlexGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    // Model row 0 is grid row 1.
    const int r = index.row() + 1;
    const int c = index.column();
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return QVariant();
    const Cellule& cellule = Cell(r, c);
    switch (role) {
    case Qt::DisplayRole:
        return cellule.texte;
    case Role_Fond:
        return cellule.fond ? QVariant(cellule.fond) : QVariant();
    case Role_Encre:
        return cellule.encre ? QVariant(cellule.encre) : QVariant();
    default:
        return QVariant();
    }
}

QVariant FlexGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || !Colonne_Valide(section)) return QVariant();
    const Cellule& cellule = Cell(0, section);
    switch (role) {
    case Qt::DisplayRole:
        return cellule.texte;
    case Role_Fond:
        return cellule.fond ? QVariant(cellule.fond) : QVariant();
    case Role_Encre:
        return cellule.encre ? QVariant(cellule.encre) : QVariant();
    default:
        return QVariant();
    }
}

void FlexGrid::Signaler_Cellule(int r, int c, int role) {
    if (lot_) return;
    // Row 0 is shown as the horizontal header, so its change is signalled as a header change.
    if (r == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
        return;
    }
    const QModelIndex i = index(r - 1, c);
    Q_EMIT dataChanged(i, i, {role});
}

// Only the row positions are clamped to the new last row; the columns stay as they are.
void FlexGrid::Borner_Apres_Reduction() {
    const int dernier = Rows() - 1;
    bool change = false;
    if (row_ > dernier) {
        row_ = dernier;
        change = true;
    }
    if (row_sel_ > dernier) {
        row_sel_ = dernier;
        change = true;
    }
    if (change) Signaler_Selection();
    if (top_row_ > dernier) {
        top_row_ = dernier;
        Signaler_TopRow();
    }
}

void FlexGrid::Redimensionner(int lignes) {
    const size_t voulu = static_cast<size_t>(lignes) * static_cast<size_t>(cols_);
    // Growing reuses reserve cells from lignes_*cols_ up to the wanted size, resetting them, then
    // appends default cells. With 5 columns, 4 rows shrunk to 2 inside an update and then grown to
    // 5 resets cells 10 to 19 and appends 5.
    if (lignes > lignes_) {
        // Rows taken back from the reserve start blank, with the standard colours.
        const size_t repris = std::min(cellules_.size(), voulu);
        for (size_t i = static_cast<size_t>(lignes_) * static_cast<size_t>(cols_); i < repris; ++i)
            cellules_[i] = Cellule();
        if (cellules_.size() < voulu) cellules_.resize(voulu);
    }
    lignes_ = lignes;
    // Outside an update the reserve is freed at once; inside one it waits for Fin_Mise_A_Jour.
    if (!lot_) Liberer_Reserve();
}

void FlexGrid::Liberer_Reserve() {
    const size_t utilise = static_cast<size_t>(lignes_) * static_cast<size_t>(cols_);
    if (cellules_.size() > utilise) cellules_.resize(utilise);
}

void FlexGrid::Signaler_Selection() {
    if (!lot_) Q_EMIT Selection_Changee();
}

void FlexGrid::Signaler_TopRow() {
    if (lot_)
        top_row_a_signaler_ = true;
    else
        Q_EMIT TopRow_Change(top_row_);
}

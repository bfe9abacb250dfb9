#include "foundations/store/flex_grid.h"

#include <algorithm>

FlexGrid::FlexGrid(int cols, QObject* parent)
    : QAbstractTableModel(parent), cols_(std::max(1, cols)),
      lignes_(2, std::vector<Cellule>(static_cast<size_t>(cols_))),
      largeurs_(static_cast<size_t>(cols_), 0) {}

bool FlexGrid::Rows(int n) {
    if (n < 2) return false;
    const int avant = Rows();
    if (n == avant) return true;
    if (n > avant) {
        beginInsertRows(QModelIndex(), avant - 1, n - 2);
        lignes_.resize(static_cast<size_t>(n), std::vector<Cellule>(static_cast<size_t>(cols_)));
        endInsertRows();
        return true;
    }
    beginRemoveRows(QModelIndex(), n - 1, avant - 2);
    lignes_.resize(static_cast<size_t>(n));
    endRemoveRows();
    Borner_Apres_Reduction();
    return true;
}

bool FlexGrid::Cols(int n) {
    if (n < 1) return false;
    if (n == cols_) return true;
    beginResetModel();
    cols_ = n;
    for (auto& ligne : lignes_) ligne.resize(static_cast<size_t>(n));
    largeurs_.resize(static_cast<size_t>(n), 0);
    col_ = std::min(col_, n - 1);
    col_sel_ = std::min(col_sel_, n - 1);
    endResetModel();
    Q_EMIT Selection_Changee();
    return true;
}

bool FlexGrid::Row(int r) {
    if (!Ligne_Valide(r)) return false;
    row_ = r;
    row_sel_ = r;
    col_sel_ = col_;
    Q_EMIT Selection_Changee();
    return true;
}

bool FlexGrid::Col(int c) {
    if (!Colonne_Valide(c)) return false;
    col_ = c;
    row_sel_ = row_;
    col_sel_ = c;
    Q_EMIT Selection_Changee();
    return true;
}

bool FlexGrid::RowSel(int r) {
    if (!Ligne_Valide(r)) return false;
    row_sel_ = r;
    Q_EMIT Selection_Changee();
    return true;
}

bool FlexGrid::ColSel(int c) {
    if (!Colonne_Valide(c)) return false;
    col_sel_ = c;
    Q_EMIT Selection_Changee();
    return true;
}

bool FlexGrid::TopRow(int r) {
    if (r < 1 || r >= Rows()) return false;
    top_row_ = r;
    Q_EMIT TopRow_Change(r);
    return true;
}

QString FlexGrid::TextMatrix(int r, int c) const {
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return QString();
    return lignes_[static_cast<size_t>(r)][static_cast<size_t>(c)].texte;
}

bool FlexGrid::TextMatrix(int r, int c, const QString& texte) {
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return false;
    lignes_[static_cast<size_t>(r)][static_cast<size_t>(c)].texte = texte;
    Signaler_Cellule(r, c, {Qt::DisplayRole});
    return true;
}

bool FlexGrid::AddItem(const QString& texte, int index) {
    if (index == -1) index = Rows();
    if (index < 1 || index > Rows()) return false;
    std::vector<Cellule> ligne(static_cast<size_t>(cols_));
    const QStringList morceaux = texte.split(QLatin1Char('\t'));
    for (int c = 0; c < cols_ && c < morceaux.size(); ++c) ligne[static_cast<size_t>(c)].texte = morceaux[c];
    beginInsertRows(QModelIndex(), index - 1, index - 1);
    lignes_.insert(lignes_.begin() + index, std::move(ligne));
    endInsertRows();
    return true;
}

bool FlexGrid::RemoveItem(int index) {
    if (index < 1 || index >= Rows() || Rows() <= 2) return false;
    beginRemoveRows(QModelIndex(), index - 1, index - 1);
    lignes_.erase(lignes_.begin() + index);
    endRemoveRows();
    Borner_Apres_Reduction();
    return true;
}

qint32 FlexGrid::CellBackColor() const { return Couleur_Fond(row_, col_); }

bool FlexGrid::CellBackColor(qint32 couleur) {
    if (!Ligne_Valide(row_) || !Colonne_Valide(col_)) return false;
    lignes_[static_cast<size_t>(row_)][static_cast<size_t>(col_)].fond = couleur;
    Signaler_Cellule(row_, col_, {Role_Fond});
    return true;
}

qint32 FlexGrid::CellForeColor() const { return Couleur_Texte(row_, col_); }

bool FlexGrid::CellForeColor(qint32 couleur) {
    if (!Ligne_Valide(row_) || !Colonne_Valide(col_)) return false;
    lignes_[static_cast<size_t>(row_)][static_cast<size_t>(col_)].encre = couleur;
    Signaler_Cellule(row_, col_, {Role_Encre});
    return true;
}

int FlexGrid::ColWidth(int c) const {
    if (!Colonne_Valide(c)) return 0;
    return largeurs_[static_cast<size_t>(c)];
}

bool FlexGrid::ColWidth(int c, int twips) {
    if (!Colonne_Valide(c) || twips < 0) return false;
    largeurs_[static_cast<size_t>(c)] = twips;
    Q_EMIT Largeur_Colonne_Changee(c, twips);
    return true;
}

void FlexGrid::Redraw(bool actif) {
    if (redraw_ == actif) return;
    redraw_ = actif;
    Q_EMIT Redraw_Change(actif);
}

qint32 FlexGrid::Couleur_Fond(int r, int c) const {
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return 0;
    return lignes_[static_cast<size_t>(r)][static_cast<size_t>(c)].fond;
}

qint32 FlexGrid::Couleur_Texte(int r, int c) const {
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return 0;
    return lignes_[static_cast<size_t>(r)][static_cast<size_t>(c)].encre;
}

void FlexGrid::Reinitialiser() {
    beginResetModel();
    lignes_.resize(2);
    lignes_[1].assign(static_cast<size_t>(cols_), Cellule());
    row_ = row_sel_ = top_row_ = 1;
    col_ = col_sel_ = 0;
    endResetModel();
    Q_EMIT Selection_Changee();
    Q_EMIT TopRow_Change(top_row_);
}

void FlexGrid::Couleurs_Par_Defaut(int r) {
    if (r < 1 || r >= Rows()) return;
    for (auto& cellule : lignes_[static_cast<size_t>(r)]) cellule.fond = cellule.encre = 0;
    Q_EMIT dataChanged(index(r - 1, 0), index(r - 1, cols_ - 1), {Role_Fond, Role_Encre});
}

int FlexGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows() - 1; }

int FlexGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant FlexGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int r = index.row() + 1;
    const int c = index.column();
    if (!Ligne_Valide(r) || !Colonne_Valide(c)) return QVariant();
    const Cellule& cellule = lignes_[static_cast<size_t>(r)][static_cast<size_t>(c)];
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
    const Cellule& cellule = lignes_[0][static_cast<size_t>(section)];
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

void FlexGrid::Signaler_Cellule(int r, int c, const QList<int>& roles) {
    if (r == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
        return;
    }
    const QModelIndex i = index(r - 1, c);
    Q_EMIT dataChanged(i, i, roles);
}

void FlexGrid::Borner_Apres_Reduction() {
    const int dernier = Rows() - 1;
    bool change = false;
    if (row_ > dernier) { row_ = dernier; change = true; }
    if (row_sel_ > dernier) { row_sel_ = dernier; change = true; }
    if (change) Q_EMIT Selection_Changee();
    if (top_row_ > dernier) {
        top_row_ = dernier;
        Q_EMIT TopRow_Change(top_row_);
    }
}

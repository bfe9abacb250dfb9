#pragma once
// The flex grid of the two auction lists: a table of texts with per-cell colours, one
// fixed header row (row 0) and at least one data row, a current cell (Row, Col), a
// selection that runs from the current cell to (RowSel, ColSel), and a top visible row.
//
// The members keep the control's names. A property is read with no argument and set with
// one (grid.Row() reads, grid.Row(3) sets); a setter answers false when the grid refuses
// the value (a row it does not have, removing its last data row...) and then changes
// nothing, so callers that skip a failing step simply ignore the answer.
//
// Colours are the control's colour values: 0x00BBGGRR, 255 is red, and 0 means "the grid's
// standard colour". Column widths are in twips (15 per pixel); width 0 hides a column.
//
// As a Qt model it shows the data rows only: model row i is grid row i + 1, and row 0 gives
// the horizontal header (headerData). The model stays in QtCore: cell colours come out as
// colour values under Role_Fond and Role_Encre (0 = the view's standard colour), which the
// view turns into brushes (Rouge/Vert/Bleu split the value). A view follows the current
// cell and the top row through the signals below.
#include <QAbstractTableModel>
#include <QString>
#include <vector>

class FlexGrid : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit FlexGrid(int cols, QObject* parent = nullptr);

    // Row count, header included (at least 2).
    int Rows() const { return lignes_; }
    bool Rows(int n);
    int Cols() const { return cols_; }
    bool Cols(int n);

    // Current cell. Setting Row or Col also collapses the selection onto the current cell.
    int Row() const { return row_; }
    bool Row(int r);
    int Col() const { return col_; }
    bool Col(int c);
    // The far corner of the selection.
    int RowSel() const { return row_sel_; }
    bool RowSel(int r);
    int ColSel() const { return col_sel_; }
    bool ColSel(int c);
    // The first data row shown at the top of the view (1 to Rows - 1).
    int TopRow() const { return top_row_; }
    bool TopRow(int r);

    QString TextMatrix(int r, int c) const;
    bool TextMatrix(int r, int c, const QString& texte);
    // The current cell's text.
    QString Text() const { return TextMatrix(row_, col_); }
    bool Text(const QString& texte) { return TextMatrix(row_, col_, texte); }

    // Inserts a data row at index (1 to Rows; Rows appends, -1 too). The text fills the
    // cells from column 0, a tab character moving on to the next column.
    bool AddItem(const QString& texte, int index = -1);
    // Removes data row index (1 to Rows - 1); the last data row is never removed.
    bool RemoveItem(int index);

    // Colours of the current cell.
    qint32 CellBackColor() const;
    bool CellBackColor(qint32 couleur);
    qint32 CellForeColor() const;
    bool CellForeColor(qint32 couleur);

    int ColWidth(int c) const;
    bool ColWidth(int c, int twips);

    // When false, a bound view may hold its repaints (kept for callers that batch changes).
    bool Redraw() const { return redraw_; }
    void Redraw(bool actif);

    // ---- Beyond the control --------------------------------------------------------
    // Colours of any cell, without moving the current cell (views and tests).
    qint32 Couleur_Fond(int r, int c) const;
    qint32 Couleur_Texte(int r, int c) const;
    // Back to a fresh grid: header texts and widths kept, one blank data row, default
    // colours on the data row, row 1 current, top row 1.
    void Reinitialiser();
    // Restores the standard colours of every cell of a data row.
    void Couleurs_Par_Defaut(int r);

    // Rewriting a whole list: between Debut_Mise_A_Jour and Fin_Mise_A_Jour the grid changes
    // without a signal, then bound views are reset once and follow the current cell, the
    // selection and the top row as they stand at the end. The calls nest; only the
    // outermost pair counts. A view must not be asked to paint in between (the rewrite
    // does not yield to the event loop).
    void Debut_Mise_A_Jour();
    void Fin_Mise_A_Jour();
    bool Mise_A_Jour_En_Cours() const { return lot_ > 0; }
    // Counts the changes of the grid's rows, texts and colours (not of its selection): two
    // equal readings mean that nothing of its content changed in between.
    quint64 Modifications() const { return modifications_; }
    // Debut_Mise_A_Jour for the life of the object.
    class Mise_A_Jour {
    public:
        explicit Mise_A_Jour(FlexGrid& grille) : grille_(grille) { grille_.Debut_Mise_A_Jour(); }
        ~Mise_A_Jour() { grille_.Fin_Mise_A_Jour(); }
        Mise_A_Jour(const Mise_A_Jour&) = delete;
        Mise_A_Jour& operator=(const Mise_A_Jour&) = delete;

    private:
        FlexGrid& grille_;
    };

    static constexpr qint32 RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }
    static constexpr int Rouge(qint32 couleur) { return couleur & 0xFF; }
    static constexpr int Vert(qint32 couleur) { return (couleur >> 8) & 0xFF; }
    static constexpr int Bleu(qint32 couleur) { return (couleur >> 16) & 0xFF; }
    static int Twips_Vers_Pixels(int twips) { return twips / 15; }

    // ---- QAbstractTableModel ---------------------------------------------------------
    // Cell (and header) colour values, qint32; absent for the standard colour.
    static constexpr int Role_Fond = Qt::UserRole + 1;
    static constexpr int Role_Encre = Qt::UserRole + 2;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Row, Col, RowSel or ColSel changed.
    void Selection_Changee();
    void TopRow_Change(int top_row);
    void Largeur_Colonne_Changee(int col, int twips);
    void Redraw_Change(bool actif);

private:
    struct Cellule {
        QString texte;
        qint32 fond = 0;
        qint32 encre = 0;
    };
    bool Ligne_Valide(int r) const { return r >= 0 && r < Rows(); }
    bool Colonne_Valide(int c) const { return c >= 0 && c < cols_; }
    Cellule& Cell(int r, int c) {
        return cellules_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
    }
    const Cellule& Cell(int r, int c) const {
        return cellules_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
    }
    void Signaler_Cellule(int r, int c, int role);
    void Signaler_Selection();
    void Signaler_TopRow();
    void Borner_Apres_Reduction();
    void Redimensionner(int lignes);
    void Liberer_Reserve();

    int cols_;
    // The cells row after row, cols_ to a row, header row first. During an update the rows
    // removed keep their cells beyond the first lignes_ rows, and the rows added next take
    // them over: the texts of a reloaded list are freed one by one as the new ones come
    // (cheap for the allocator) rather than all at once before.
    int lignes_ = 2;
    std::vector<Cellule> cellules_;
    std::vector<int> largeurs_;
    int row_ = 1;
    int col_ = 0;
    int row_sel_ = 1;
    int col_sel_ = 0;
    int top_row_ = 1;
    bool redraw_ = true;
    // Depth of Debut_Mise_A_Jour, and what the end of the update has to tell.
    int lot_ = 0;
    quint64 modifications_ = 0;
    bool top_row_a_signaler_ = false;
    bool largeurs_a_signaler_ = false;
};

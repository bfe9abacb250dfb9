#pragma once
// Shows a FlexGrid in a table view and keeps the two in step: the grid's current cell,
// selection, top row, column widths (twips, 0 hides) and cell colours reach the view.
// The user moves the grid's current cell, with the mouse or the keyboard: the whole row
// is selected and SelChange() is emitted (the grid's selection-change event); a click
// then emits Click() (on the button's release). Changes made by code raise neither.
// The arrows move within the grid; Tab and Shift+Tab leave it for the window's next control.
// KeyDown, MouseDown, MouseMove and MouseUp are the grid's other events, each emitted
// before the view handles the event.
// A cell whose text the column cuts shows it whole in its tooltip.
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTableView>

#include "foundations/store/flex_grid.h"

// Turns the grid's colour values into the brushes a view paints with.
class FlexGridColours : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

// The grids' header: a section given a background colour is painted flat in it (the
// system style would paint a gradient around the colour), with the style's own label.
class FlexGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FlexGridHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class FlexGridView : public QTableView {
    Q_OBJECT
public:
    explicit FlexGridView(FlexGrid& grille, QWidget* parent = nullptr);
    FlexGrid& Grille() const { return grille_; }

    // Shown widths: a column whose twips give fewer pixels than its texts need with this
    // system's font is shown `pixels` wide; what it takes comes out of the column
    // `colonne_souple` (a title column, cut texts being shown whole in the tooltip), so that
    // the grid keeps its designed total width. The grid's ColWidth stays as designed.
    void Largeurs_Minimales(const QHash<int, int>& pixels, int colonne_souple);
    // The margin the view leaves on each side of a cell's text.
    int Marge_Texte() const;
    // The pixels a column needs to paint `texte` whole in a cell (margins and grid line
    // included): the view cuts a text whose width, to the fraction of a pixel, exceeds the
    // room between the margins.
    int Largeur_Cellule(const QString& texte) const;

Q_SIGNALS:
    void Click();
    void SelChange();
    void KeyDown(int touche, Qt::KeyboardModifiers modificateurs);
    void MouseDown();
    void MouseMove();
    void MouseUp();

protected:
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void Suivre_Selection();
    void Suivre_TopRow(int top_row);
    void Suivre_Largeur(int col, int twips);
    void Appliquer_Largeurs();
    void Sur_Clic(const QModelIndex& index);

    FlexGrid& grille_;
    FlexGridColours couleurs_;
    bool synchro_ = false;
    // True while the view handles a key or a mouse button of the user: only then does a
    // change of the view's current cell move the grid's.
    bool entree_utilisateur_ = false;
    QHash<int, int> largeurs_minimales_;
    int colonne_souple_ = -1;
};

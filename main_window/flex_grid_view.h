#pragma once
// Shows a FlexGrid in a table view and keeps the two in step: the grid's current cell,
// selection, top row, column widths (twips, 0 hides) and cell colours reach the view; a
// click of the user moves the grid's current cell to the clicked cell, then Click() is
// emitted (the grid's click event).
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

class FlexGridView : public QTableView {
    Q_OBJECT
public:
    explicit FlexGridView(FlexGrid& grille, QWidget* parent = nullptr);
    FlexGrid& Grille() const { return grille_; }

Q_SIGNALS:
    void Click();

private:
    void Suivre_Selection();
    void Suivre_TopRow(int top_row);
    void Suivre_Largeur(int col, int twips);
    void Sur_Clic(const QModelIndex& index);

    FlexGrid& grille_;
    FlexGridColours couleurs_;
    bool synchro_ = false;
};

#pragma once
// The two auction grids of the main window and their procedures (module Gestion_Grilles).
//
// Grille_1 lists the running auctions (7 columns: 0 the item number, hidden; 1 title;
// 2 time left; 3 bids; 4 price; 5 maximum price; 6 status); Grille_2 the finished ones
// (5 columns: 0 the item number, hidden; 1 the item number; 2 title; 3 end; 4 status).
// Data row r of Grille_1 is element r of the running-auction table, data row r of
// Grille_2 element r of the finished-auction arrays.
//
// A grid always keeps its header row and one data row; it is empty when the cell at
// row 1, column 0 is the empty text. The procedures never fail: a step the grid refuses
// is skipped.
#include <QtGlobal>

#include "foundations/store/flex_grid.h"

namespace Etat_Application {

// Created on first use, with their columns and two rows; they live for the whole run.
FlexGrid& Grille_1();
FlexGrid& Grille_2();

}  // namespace Etat_Application

namespace Gestion_Grilles {

inline constexpr qint32 Couleur_Rouge = FlexGrid::RGB(255, 0, 0);
inline constexpr qint32 Couleur_Defaut = 0;
inline constexpr qint32 Couleur_Entete = FlexGrid::RGB(243, 153, 101);

// Lays a grid out once at start-up, before any load: the header texts of row 0 (column 0's
// empty), the column widths (column 0 hidden) and the header background of columns 1 to
// the last. Row 0 is left current; the loaders take it as row 1.
void Initialisation_Grille_1();
void Initialisation_Grille_2();

// Removes data rows until two rows remain, makes row 1 current and blanks its cells
// (its colours go back to the grid's standard colours too).
void Vider_Grille_1();
void Vider_Grille_2();

// Makes the row current, selects it whole and scrolls it to the top. A row the grid does
// not have is refused and the current row stays.
void Selectionner_Ligne_Grille_1(const qint16& ligne);
void Selectionner_Ligne_Grille_2(int ligne);

// The row a list loader selects once it has filled a grid of `lignes` rows (header
// included): row 1 for a single auction, else the row that was current before the
// reload, or the one above it when that row has gone past the end.
int Ligne_Apres_Chargement(int lignes, int ligne_memorisee);

// Applies the colour rules to one running row: a failure status (3 to 7, 9, 10) paints the
// row red; status 0, 1, 2 or 8 takes the red away; the last hour (3600 seconds or fewer
// left on the site's clock) paints the time-left cell red. After a change the row that was
// current is selected again.
void Colorer_Ligne_Grille_1(const qint16& ligne);

bool Verifier_Grille_1_Vide();
// The current row of a non-empty Grille_1 when the running table has it; 0 otherwise.
int Ligne_Enchere_Courante();
bool Verifier_Grille_2_Vide();

}  // namespace Gestion_Grilles

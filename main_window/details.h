#pragma once
// The detail panels of the main window: the selected running auction shown in the site,
// item, price, seller and comment panels and on the two action tabs, the seller-rating
// gauge and the item picture; the state of the finished-list buttons; the small event
// handlers of both grids.
//
// Everything reads the running-auction table (foundations/store/auction_table.h) at the
// current row of Grille_1 and writes nothing back: the panels are a view.
#include <QRect>
#include <QtGlobal>

namespace ui {

class Application;

// ---- Selection ---------------------------------------------------------------
// Shows the current row of Grille_1 in the panels, or clears them when the list is empty.
// Does nothing when that row is already shown (Ligne_Selectionnee); callers that want the
// panels redrawn set Ligne_Selectionnee to 0 first.
void Grille_1_Click();
// The selection of Grille_1 moved (mouse or keyboard): shows the new row.
void Grille_1_SelChange();
// Narrows Grille_2's selection to its current row and sets the three finished-list buttons.
void Grille_2_Click();
// Key 46 (Delete) deletes the selected auction of the grid; any other key does nothing.
void Grille_1_KeyDown(int KeyCode, int Shift);
void Grille_2_KeyDown(int KeyCode, int Shift);
// The grid is not repainted while a mouse button is held on it.
void Grille_1_MouseDown();
void Grille_1_MouseUp();
void Grille_2_MouseDown();
void Grille_2_MouseUp();
// A mouse button released anywhere in the program: a grid left unpainted by a press is
// painted again. The release does not reach the grid itself while the main window is
// disabled (the deletion question, a refresh), and the grid would stay frozen.
void Bouton_Souris_Relache();

// The cleared state: no auction shown, every text empty, inputs and buttons disabled.
void Effacer_Informations_Enchere();
// The part of the shown state that every auction has.
void Activer_Informations_Enchere();

// ---- Seller-rating gauge -------------------------------------------------------
// One tick of Timer_Progression_Barre: grows the fill towards the seller's percentage.
void Timer_Progression_Barre_Timer();

// The fill width in twips (the gauge's only state; single precision).
float Largeur_Barre_Progression();
// The step by which a fill of width W grows towards percentage p (150, 94, 37 or 18 twips).
int Pas_Barre_Progression(float W, double p);
// The rating face (image of ImageList2, 3 to 10) for a fill of width W.
int Image_Note_Vendeur(float W);

// ---- Item picture --------------------------------------------------------------
// Shows the picture of the auction at row `ligne` (Pictures/<item>.jpg under the program's
// folder, or the default picture), shrunk to fit the frame box and centred on it.
void Afficher_Photo_Enchere(qint16 ligne);
// The place of a picture of natural size PW x PH twips on a frame box (twips, in the
// container's coordinates): shrunk to 50 twips less than the frame when it does not fit
// (height first, then width), never enlarged, centred.
QRect Placer_Photo_Enchere(int PW, int PH, const QRect& cadre);

// Connects the grids' events and the gauge timer to the handlers above, and hands
// Grille_1_Click to the core (Etat_Application::Grille_1_Click).
void Brancher_Details(Application& fenetre);

}  // namespace ui

#pragma once
// Adding an auction from the address of its item page: the address box and the add
// button of the main window. The page itself is fetched, read and stored by the HTTP
// client's reply handling; this side checks and cuts the address, recognises the site,
// starts the request and waits for it behind the busy window.
#include <QString>

namespace ui {

class Application;

// The address box's text changed: the add button follows it (enabled while not empty).
void T_Adresse_Change();
// A click in the box empties it while it still holds the layout's hint sentence.
void T_Adresse_Click();
// Enter (13) adds the address while the add button is enabled; the key is not cancelled.
void T_Adresse_KeyPress(int& KeyAscii);
// Empties the address box (which disables the add button).
void Vider_T_Adresse();
// The address box takes the keyboard, as the start-up hands over to the main window: what the
// user types or pastes goes there at once. While the hint sentence is the box's text it is
// selected, the box showing it from its start, so that the first key or paste replaces it.
void Donner_Clavier_T_Adresse();

// The whole addition, from the address in the box to the outcome of the request.
void Photo_Ajouter_Click();

// Once a new auction is stored: the clock stops while the running list is read again, the
// auction is selected and shown in the panels, then the clock goes on, the address box is
// emptied (the add button with it) and the busy window closes.
void Montrer_Enchere_Ajoutee(const QString& numero_objet);
// Hands Montrer_Enchere_Ajoutee to the reply handling (Brancher_Ajout does it too).
void Brancher_Enchere_Ajoutee();

void Brancher_Ajout(Application& fenetre);

}  // namespace ui

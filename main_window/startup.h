#pragma once
// The start-up of the program (the main window's load): single instance, start-up window
// and its log, database, settings, the window's controls, bid triggers cleared, Internet
// probe, user profile, update check, eBay clock, the two auction lists, the optional
// refresh, then the hand-over to the main window, the tray icon and the one-second clock.
// A failing step writes its text in the start-up window's log and ends the program through
// that window's countdown.

// The single-instance check has run in this process (the tray window skips its own then).
// One of the probe hosts answered at start-up.
extern bool Connexion_Internet_OK;

namespace ui {

class Application;

// The main window's load: the whole start-up, in one pass. Network steps wait with the
// event loop running.
void Form_Load();

// The eBay clock when the official time could not be fetched, from what the settings
// loaded: a clock never synchronised takes the computer's time; otherwise the stored eBay
// time advanced by the computer time elapsed since it was stored. Nothing is stored.
void Heure_Ebay_De_Secours();

// The start-up's refresh of every running auction (its lines go to the start-up log), the
// refreshed auctions stored together in one commit when it ends. When that commit cannot be
// made (a full disk), nothing of the refresh is stored: the running list is loaded again
// from the store, the status line tells it, and the answer is false.
bool Rafraichir_Encheres_Au_Demarrage();

// Connects every area of the main window to its handlers and sets the core's hooks of the
// window (selection, add button, re-enabling, address box, folder dialog).
void Brancher_Fenetre_Principale(Application& fenetre);

}  // namespace ui

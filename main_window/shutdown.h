#pragma once
// The end of the program: the quitting procedure of the main window, its close box (hide to
// the tray), its unload, the tray menu and the two picture buttons of the window's top
// (settings, update download), and the one place where the process really ends.
#include <functional>

#include "aux_windows/main_window_link.h"

class QCloseEvent;

namespace ui {

class Application;

// Ends the program: the quitting flag, the four timers of the main window stopped, the
// connection dropped, the database closed; then every window but the start-up window is
// unloaded, in order, and the program ends unless the start-up window is up (it ends the
// program itself after its countdown).
//
// The windows go once every handler waiting on the stack has left (each wait loop stops
// at once when the quitting flag is set, a download too, and a modal box is closed as by
// its cancel answer), never from inside one of their own events: a handler that runs the
// quit from a menu item or during a wait finds its window still there when it returns.
void Quitter_Application();
// The unloads of the quit, done now (main() calls it after the event loop has stopped,
// when the quit was asked but the loop ended before they ran).
void Finir_Fermeture();

// The close box: hides the main window to the tray, with the close notice while
// Option_Confirmer_Reduire is on; without a tray, where no icon is left to quit from, it
// quits as the tray's "Quitter" does, with no notice. A close asked by the program itself
// goes through.
void Form_QueryUnload(QCloseEvent* event);
// The main window unloads: the single-instance guard is released (once, by whichever of
// the main window and the tray window goes first).
void Form_Unload();

void mPopConfiguration_Click();
void mPopQuitter_Click();

// The end of the session (SIGTERM, also kill's own), the loss of the terminal (SIGHUP) and
// Ctrl+C in the terminal it was started from (SIGINT) quit the program as the tray's
// "&Quitter" does, or as the start-up window's close picture while the start-up runs; a
// signal that comes while the program quits changes nothing. The handler only notes the
// signal: the quit runs from the event loop. A signal that the program was started with
// ignored (nohup, or a shell's background without job control for SIGINT) stays ignored.
// Once per process; false when the signals could not be caught (they then end the program
// as before).
bool Quitter_Sur_Signaux_De_Fin();

void Photo_Configuration_Click();
// With an update offered: asks for a folder and, when one is chosen, starts the download.
void Photo_MAJ_Click();

// Connects the close box, the unload, the tray menu and the two pictures, and tells the
// waits that hold the user's input back (a download) which input leads to a quit.
void Brancher_Fermeture(Application& fenetre);

}  // namespace ui

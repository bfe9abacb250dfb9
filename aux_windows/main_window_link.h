#pragma once
// What the extra windows use of the main window. They never name it: the main window
// registers itself and its hooks here when it is built and takes them back when it goes.
#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace ui {

// The program's main window while it is loaded; nullptr otherwise.
QWidget* Fenetre_Principale();
void Definir_Fenetre_Principale(QWidget* fenetre);
// Makes a top-level window belong to the main window (transient for it), so that every
// window manager keeps it above the main window, also when the main window is clicked. To be
// called as the window is shown; nothing while the main window has no native window. The
// window stays parentless for Qt: it keeps its own enabled state while the main one is off.
void Rattacher_A_Fenetre_Principale(QWidget& fenetre);

namespace Crochets_Fenetre_Principale {
// The main window, loaded first when it is not.
extern std::function<QWidget&()> Charger;
// Its tray menu (nullptr while the window is not loaded).
extern std::function<QMenu*()> Menu_Systray;
// Shows the time left before the next automatic refresh in the main window, when loaded.
extern std::function<void(const QString&)> Ecrire_Temps_Avant_Rafraichir;
}  // namespace Crochets_Fenetre_Principale

// Ends the program with the code: every wait stops and the main loop returns (tests
// replace it: Definir_Terminer_Programme).
void Terminer_Programme(int code = 0);
void Definir_Terminer_Programme(std::function<void(int)> terminer);

}  // namespace ui

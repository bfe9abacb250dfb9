#pragma once
// The keyboard as the user has it: keys pressed through the X server (XTest), which sends
// them to whatever window holds the X input focus, as a real keyboard would; never posted to
// a widget. With it, what the X server says about the focus, to tell where a key went.
// For the window-manager test programs, on the session's display.
#include <QtGui/qwindowdefs.h>
#include <QString>
#include <Qt>

namespace Touches_X {

// Presses and releases `touche` (Return, Enter of the keypad, Escape, Tab, Backtab, Space,
// the arrows) with `modificateurs` (Shift, Control, Alt) held around it. False when the key
// could not be sent (no display, no XTest, a key the keyboard map lacks).
bool Taper(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);

// Asks the window manager to close the top-level window, as its close box does
// (_NET_CLOSE_WINDOW): the manager sends the window its WM_DELETE_WINDOW.
bool Fermer(WId fenetre);

// The window that holds the X input focus (XGetInputFocus): 0 for none, 1 for the pointer's
// root.
WId Focus_Clavier();
// Whether the X input focus is on `fenetre` or on a window inside it.
bool Focus_Dans(WId fenetre);
// The window the window manager shows as active (_NET_ACTIVE_WINDOW of the root); 0 for none.
WId Fenetre_Active();
// A window for a message: its id, name and class, and those of its top-level ancestor.
QString Decrire(WId fenetre);

}  // namespace Touches_X

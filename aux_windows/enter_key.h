#pragma once
// Enter on a push button presses it, as Space does. The small windows are plain widgets,
// where Qt gives Enter to a button only inside a dialog; here Return and the keypad's Enter
// press whichever push button of the window has the focus. A window with a default button
// (marked with setDefault) also gives it the Enter that the control with the focus leaves
// unused: a check box, a label.
class QWidget;

namespace ui {

// For every push button of the window, present at the call.
void Entree_Presse_Le_Bouton(QWidget& fenetre);

}  // namespace ui

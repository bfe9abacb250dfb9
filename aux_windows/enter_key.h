#pragma once
// Enter and Escape in the small windows, which are plain widgets, where Qt gives these keys
// to a button only inside a dialog.
// - Enter on a push button presses it, as Space does: Return and the keypad's Enter press
//   whichever push button of the window has the focus. A window with a default button
//   (marked with setDefault) also gives it the Enter that the control with the focus leaves
//   unused: a check box, a label.
// - Escape leaves the window by its safe or cancel answer, as in every desktop's dialogs:
//   the Escape that no control of the window takes (an open list takes it to close itself)
//   presses that button.
class QPushButton;
class QWidget;

namespace ui {

// For every push button of the window, present at the call.
void Entree_Presse_Le_Bouton(QWidget& fenetre);

// `bouton` is the window's way out by Escape.
void Echap_Presse_Le_Bouton(QWidget& fenetre, QPushButton* bouton);

}  // namespace ui

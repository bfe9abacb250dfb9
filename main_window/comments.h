#pragma once
// The comment panel of the main window: one free-text comment per running auction, saved
// and deleted here; the panel's caption tells whether the text in the box is saved, and a
// placeholder sentence stands in the box while there is no comment.
namespace ui {

class Application;

// The box got the focus: the placeholder makes way for typing.
void T_Commentaire_GotFocus();
// A character was typed: the caption says the text is not saved.
void T_Commentaire_KeyPress(int& KeyAscii);
// The box lost the focus: an empty box shows the placeholder again.
void T_Commentaire_LostFocus();
// Saves the text of the box as the selected auction's comment (not the placeholder, not
// an empty text).
void Photo_Ajouter_Commentaire_Click();
// Deletes the selected auction's comment; the store is written only when one was saved.
void Photo_Supprimer_Commentaire_Click();

void Brancher_Commentaires(Application& fenetre);

}  // namespace ui

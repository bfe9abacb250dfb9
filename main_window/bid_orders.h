#pragma once
// Bid orders on the "Encherir" tab of the main window: the maximum price and the seconds
// before the end, checked against the selected auction's prices, stored, shown in the
// running list, and cancelled on request.
#include <QString>
#include <functional>

namespace ui {

class Application;

// An amount typed by the user: every comma becomes a point, then the number is read from
// the start of the text up to the first character that cannot continue it, blanks
// skipped; an empty or unreadable text reads 0. Never depends on the locale.
double Lire_Montant_Saisi(const QString& texte);
// The amount boxes keep backspace (8), comma, point and the digits; any other character,
// control characters included, is discarded (KeyAscii := 0).
void Filtrer_Touche_Montant(int& KeyAscii);
// An amount as the running list shows it (the loader's form: decimal comma).
QString Texte_Montant_Grille_1(double montant);

void T_Prix_Max_KeyPress(int& KeyAscii);
void C_Nombre_Secondes_KeyPress(int& KeyAscii);

// Checks and records the order of the selected running auction.
void Photo_Valider_Click();
// Cancels the order of the selected running auction, when it has one.
void Photo_Annuler_Click();

// The buy-it-now questions go to a system message box (Yes / No, question icon, title
// "Pivex"). Tests answer instead: the function gets the question and returns true for yes.
// An empty function brings back the message box.
void Definir_Question_Achat_Immediat(std::function<bool(const QString&)> question);

void Brancher_Ordres_Enchere(Application& fenetre);

}  // namespace ui

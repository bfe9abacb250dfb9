#pragma once
// The lists of hours (00 to 23) and minutes (00 to 59) of the settings window and of the
// main window's warning tab.
#include <QString>

class QComboBox;

namespace ui {

// A number as the duration lists show it, on two digits: "07".
QString Deux_Chiffres(int n);

// Adds the entries "00" to `dernier` to a list without choosing one (no signal is sent): the
// box keeps showing its text ("HH", "MM") until the user picks an entry.
void Ajouter_Entrees_Duree(QComboBox* boite, int dernier);

}  // namespace ui

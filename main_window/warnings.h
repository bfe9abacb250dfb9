#pragma once
// The warnings tab ("M'avertir") of the main window: five settings of the selected running
// auction (a time before the end, an amount passed, the maximum price reached, each new
// bid, the end), checked against the auction and stored. Only the end notice is raised
// (by the clock tick); the other four are kept for the auction.
#include <QtGlobal>

namespace ui {

class Application;

// Validates the five settings; the first failed check writes its status line and stores
// nothing. A validation that passes writes no line.
void Photo_Valider_Avertir_Click();

// A ticked box enables its inputs, an unticked one disables them (their texts stay).
void Check_Temps_Avant_Fin_Enchere_Click();
void Check_Si_Enchere_Depasse_Montant_Click();
void T_Montant_A_Depasser_KeyPress(int& KeyAscii);
// Any key released in the hours (minutes) list puts "HH" ("MM") back.
void C_Heures_Avant_Fin_KeyUp();
void C_Minutes_Avant_Fin_KeyUp();

void Brancher_Avertissements(Application& fenetre);

}  // namespace ui

#pragma once
// The five fixed lists of the main window (hours, minutes, seconds before a bid, and the
// two filters of the finished list) and the reload of the finished list when a filter
// entry is picked. The event hooks the action handlers use come with it.
#include <QString>
#include <QtGlobal>

#include "aux_windows/event_hooks.h"

namespace ui {

class Application;

// True only while the type (resp. period) filter's filler selects its default entry.
extern bool Remplissage_Combo_Type_En_Cours;
extern bool Remplissage_Combo_Date_En_Cours;

// Called once by the start-up, in this order: seconds, type, period, hours, minutes.
void Initialisation_Combo_Nombre_Secondes();
void Initialisation_Combo_Type_Affichage_Enchere();
void Initialisation_Combo_Date_Affichage_Enchere();
void Initialisation_Combo_Heures();
void Initialisation_Combo_Minutes();

// An entry was picked (by the user, or by code through the fillers).
void C_Type_Affichage_Enchere_Click();
void C_Date_Affichage_Enchere_Click();
// Typed characters never reach the filter boxes (KeyAscii := 0).
void C_Type_Affichage_Enchere_KeyPress(int& KeyAscii);
void C_Date_Affichage_Enchere_KeyPress(int& KeyAscii);

// The filter codes of the finished-auction loader: each box's selected index minus 1.
qint16 Code_Type_Affichage_Enchere();
qint16 Code_Date_Affichage_Enchere();
// Charger_Encheres_Terminees with the two filters as they stand.
void Recharger_Encheres_Terminees();

void Brancher_Filtres(Application& fenetre);

}  // namespace ui

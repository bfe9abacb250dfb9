#pragma once
// The five fixed lists of the main window (hours, minutes, seconds before a bid, and the
// two filters of the finished list) and the reload of the finished list when a filter
// entry is picked. Also the small event hooks the action handlers of the main window use
// to reach events that Qt widgets do not raise as signals.
#include <QEvent>
#include <QString>
#include <QtGlobal>
#include <functional>

class QObject;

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

// ---- Event hooks ---------------------------------------------------------------------
// Runs the function on every event of that type reaching the object (before the object
// sees it); the function answers true to swallow the event. The hook lives as a child
// of the object.
void Sur_Evenement(QObject* cible, QEvent::Type type, std::function<bool(QEvent*)> fonction);
// Tab or Shift+Tab, pressed or released, or a lone Shift, Ctrl, Alt or Meta key: keys that
// move the focus to another control or only go with another key. No control's key handler
// (key press, key release) sees them: the control they leave or reach keeps its text.
bool Touche_De_Deplacement(const QEvent* e);
// A KeyPress handler in the classic form: it receives the typed character's code and sets
// it to 0 to discard the key. Keys that type no character (arrows, Delete...) never reach it,
// nor Tab and Shift+Tab, which move the focus.
void Sur_Touche_Caractere(QObject* cible, std::function<void(int&)> gestionnaire);

}  // namespace ui

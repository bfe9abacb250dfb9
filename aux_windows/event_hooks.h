#pragma once
// Event hooks on any widget, for the windows' handlers in their classic form.
#include <QEvent>
#include <QObject>
#include <functional>

namespace ui {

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

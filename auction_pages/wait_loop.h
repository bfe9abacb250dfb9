#pragma once
// Waiting "with DoEvents": the caller's handler stays on the stack while the event loop
// delivers socket events, timer ticks and user input.
#include <functional>

namespace Gestion_Application {

// Processes events until the condition holds (true) or Application_En_Fermeture is set
// (false, at once: the condition is not tested again).
bool Attendre_Avec_DoEvents(const std::function<bool()>& condition);

// How many of those waits are on the stack now (0 when control is back in the event
// loop). The quitting procedure destroys the windows only at 0, once every handler that
// was waiting has left.
int Profondeur_Attente();

}  // namespace Gestion_Application

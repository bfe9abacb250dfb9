#pragma once
// Waiting "with DoEvents": the caller's handler stays on the stack while the event loop
// delivers socket events, timer ticks and user input.
#include <functional>

namespace Gestion_Application {

// Processes events until the condition holds (true) or Application_En_Fermeture is set
// (false, at once: the condition is not tested again).
bool Attendre_Avec_DoEvents(const std::function<bool()>& condition);

}  // namespace Gestion_Application

#pragma once
// The end of the program: the quitting procedure of the main window, its close box (hide to
// the tray), the tray menu, and the one place where the process really ends.
#include <functional>

namespace ui {

// Ends the program now with the given code: the event loop stops and no further event
// is handled. Tests replace the ender to see that it was asked; an empty function brings
// back the real one.
void Terminer_Programme(int code = 0);
void Definir_Terminer_Programme(std::function<void(int)> terminer);

}  // namespace ui

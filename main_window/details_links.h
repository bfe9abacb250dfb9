#pragma once
// Temporary: the detail-panel procedures, until main_window/details.h is on main.
#include "foundations/window_state.h"
#if __has_include("main_window/details.h")
#include "main_window/details.h"
#else
namespace ui {
inline void Grille_1_Click() {
    if (::Application::Grille_1_Click) ::Application::Grille_1_Click();
}
inline void Grille_2_Click() {}
inline void Effacer_Informations_Enchere() {}
}  // namespace ui
#endif

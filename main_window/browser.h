#pragma once
// Opening an address in the user's web browser. The default hands it to the desktop
// (QDesktopServices); tests replace the opener to see which address would be opened.
#include <QString>
#include <functional>

namespace ui {

void Ouvrir_Adresse_Navigateur(const QString& adresse);
// The opener; an empty function brings back the desktop's.
void Definir_Navigateur(std::function<void(const QString&)> ouvrir);

}  // namespace ui

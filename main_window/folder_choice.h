#pragma once
// The folder question of the update download: Qt's own folder dialog (in French through
// Qt's translations), titled "Pivex", with the caller's instructions written inside it,
// line by line and whole, above the folder list.
#include <QString>

class QFileDialog;
class QWidget;

namespace ui {

// The dialog, not shown yet; the instructions' line breaks (CR LF or LF) start new lines.
// The caller owns it.
QFileDialog* Creer_Dialogue_Dossier(const QString& consignes, QWidget* parent);

// Asks the folder: its full path, or the empty text when the user cancels.
QString Choisir_Dossier_Dialogue(const QString& consignes, QWidget* parent);

}  // namespace ui

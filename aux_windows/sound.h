#pragma once
// The notification sound: "Pivex.wav" of the program's folder, played without waiting.
#include <QString>
#include <functional>

namespace ui {

// The sound file the notices play.
QString Fichier_Son_Notification();

// Plays the notification sound and returns at once. A missing file or no audio device
// plays nothing and is no error.
void Jouer_Son_Notification();

// The player: receives the sound file's path. The program's one plays it through a
// single sound effect kept for the whole run; tests put their own in its place.
extern std::function<void(const QString& fichier)> Lecteur_Son;
void Lecteur_Son_Systeme(const QString& fichier);
// True while the program's sound effect is still reading its file. The reading runs on a
// thread of the multimedia library, which must be done before the process ends.
bool Son_En_Chargement();

}  // namespace ui

#pragma once
// The notification sound: "Pivex.wav" of the program's folder, played without waiting.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <functional>

namespace ui {

// The sound file the notices play.
QString Fichier_Son_Notification();

// Plays the notification sound and returns at once. A missing file or no audio device
// plays nothing and is no error.
void Jouer_Son_Notification();

// The player: receives the sound file's path. The program's one plays it on the sound
// server (PulseAudio, or one that speaks its protocol) from a thread of its own, with a
// connection of its own for each play; tests put their own player in its place.
extern std::function<void(const QString& fichier)> Lecteur_Son;
void Lecteur_Son_Systeme(const QString& fichier);
// True while a play of the program's player is still under way.
bool Son_En_Cours();
// Abandons every play under way, silent from then on, without waiting on the sound server.
// Done when the process ends.
void Abandonner_Sons();

// The samples of a WAV file (PCM, 8, 16 or 32 bits, or 32-bit float) and their format;
// an invalid format and no samples for anything else.
struct Son_Pcm {
    QAudioFormat Format;
    QByteArray Echantillons;
};
Son_Pcm Lire_Wav(const QByteArray& fichier);

}  // namespace ui

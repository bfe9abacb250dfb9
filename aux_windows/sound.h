#pragma once
// The notification sound: "Pivex.wav" of the program's folder, played without waiting.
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

// How a sound's samples are laid out: what the sound server needs to play them.
struct Format_Son {
    // Samples little-endian, as a WAV file holds them.
    enum Sorte_Echantillon { Inconnue, Entier_8_Non_Signe, Entier_16, Entier_32, Flottant_32 };
    Sorte_Echantillon Sorte = Inconnue;
    int Canaux = 0;
    int Frequence = 0;  // frames per second

    bool Valide() const { return Sorte != Inconnue && Canaux > 0 && Frequence > 0; }
    int Octets_Par_Echantillon() const;
    int Octets_Par_Trame() const { return Octets_Par_Echantillon() * Canaux; }
    // The bytes of that many milliseconds, whole frames.
    qsizetype Octets_Pour_Duree(int ms) const { return qsizetype(qint64(ms) * Frequence / 1000) * Octets_Par_Trame(); }
};

// The samples of a WAV file (PCM, 8, 16 or 32 bits, or 32-bit float) and their format;
// an invalid format and no samples for anything else.
struct Son_Pcm {
    Format_Son Format;
    QByteArray Echantillons;
};
Son_Pcm Lire_Wav(const QByteArray& fichier);

}  // namespace ui

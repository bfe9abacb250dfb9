#include "aux_windows/sound.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "foundations/globals.h"

namespace ui {

std::function<void(const QString& fichier)> Lecteur_Son = Lecteur_Son_Systeme;

QString Fichier_Son_Notification() { return Dossier_Application() + QStringLiteral("/Pivex.wav"); }

void Jouer_Son_Notification() {
    if (Lecteur_Son) Lecteur_Son(Fichier_Son_Notification());
}

int Format_Son::Octets_Par_Echantillon() const {
    switch (Sorte) {
    case Entier_8_Non_Signe:
        return 1;
    case Entier_16:
        return 2;
    case Entier_32:
    case Flottant_32:
        return 4;
    case Inconnue:
        break;
    }
    return 0;
}

Son_Pcm Lire_Wav(const QByteArray& d) {
    Son_Pcm son;
    if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE") return son;
    const auto u16 = [&d](qsizetype i) { return qFromLittleEndian<quint16>(d.constData() + i); };
    const auto u32 = [&d](qsizetype i) { return qFromLittleEndian<quint32>(d.constData() + i); };
    Format_Son format;
    qsizetype i = 12;
    while (i + 8 <= d.size()) {
        const QByteArray nom = d.mid(i, 4);
        const qsizetype taille = u32(i + 4);
        const qsizetype debut = i + 8;
        if (nom == "fmt " && taille >= 16 && debut + 16 <= d.size()) {
            quint16 codage = u16(debut);
            const int canaux = u16(debut + 2);
            const int frequence = int(u32(debut + 4));
            const int bits = u16(debut + 14);
            // WAVE_FORMAT_EXTENSIBLE names its coding in the first two bytes of its sub-format.
            if (codage == 0xFFFE && taille >= 40 && debut + 26 <= d.size()) codage = u16(debut + 24);
            Format_Son::Sorte_Echantillon sorte = Format_Son::Inconnue;
            if (codage == 1 && bits == 8)
                sorte = Format_Son::Entier_8_Non_Signe;
            else if (codage == 1 && bits == 16)
                sorte = Format_Son::Entier_16;
            else if (codage == 1 && bits == 32)
                sorte = Format_Son::Entier_32;
            else if (codage == 3 && bits == 32)
                sorte = Format_Son::Flottant_32;
            if (sorte == Format_Son::Inconnue || canaux < 1 || canaux > 8 || frequence < 1000 || frequence > 384000)
                return son;
            format.Sorte = sorte;
            format.Canaux = canaux;
            format.Frequence = frequence;
        } else if (nom == "data") {
            if (!format.Valide()) return son;
            // A file cut short keeps the whole frames it holds.
            qsizetype octets = std::min(taille, d.size() - debut);
            octets -= octets % format.Octets_Par_Trame();
            son.Format = format;
            son.Echantillons = d.mid(debut, octets);
            return son;
        }
        i = debut + taille + (taille & 1);  // chunks are word-aligned
    }
    return son;
}

namespace {

using Horloge = std::chrono::steady_clock;
using std::chrono::milliseconds;

// After the stream has played its last byte the server may still hold what it mixed from
// it; closing the stream at once would take that back, so it stays open a while longer.
constexpr int Attente_Apres_Fin_Ms = 2000;
// Silence before the sound: a server may drop the first moments of a new stream, up to
// what its sink has already mixed ahead (10 ms and more on a null sink), so those are
// silent and the sound itself is played from its first sample.
constexpr int Silence_Avant_Ms = 30;
// Silence after the sound, so that the stream's end comes after the sound's own end.
constexpr int Silence_Apres_Ms = 200;
// A server that has not taken the stream this long after the call is not waited for any
// longer (it is frozen or overloaded): the sound would come too late for its notice.
constexpr int Delai_Demarrage_Ms = 3000;
// A server that stops answering during the play is left this long after the sound's end.
constexpr int Marge_Fin_Ms = 3000;
// How often a play waiting on the server looks whether it is to be abandoned.
constexpr int Pas_Ms = 20;

// The plays under way. Never destroyed: a play still running while the process ends
// finds it whole.
struct Registre {
    std::mutex verrou;
    std::condition_variable termine;
    int en_cours = 0;
    // Raised to abandon every play begun before.
    std::atomic<int> generation{0};
    bool fin_programme_prevue = false;
};
Registre& Lectures() {
    static Registre* registre = new Registre;
    return *registre;
}

// One play, on a thread of its own with its own connection to the sound server: the
// interface thread never waits on the server, a play stuck on a server that does not
// answer holds back no other, and a server started or started again is found by the next
// play. A server missing or not answering is no error, and nothing is printed of it.
class Lecture {
public:
    Lecture(const pa_sample_spec& spec, std::vector<char> donnees, int duree_ms, int generation)
        : spec_(spec), donnees_(std::move(donnees)), duree_ms_(duree_ms), generation_(generation) {}

    void Jouer() {
        boucle_ = pa_mainloop_new();
        if (boucle_) {
            // No server is started for this program: with none running, nothing plays.
            contexte_ = pa_context_new(pa_mainloop_get_api(boucle_), "Pivex");
            if (contexte_ && pa_context_connect(contexte_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) Suivre();
        }
        if (flux_) {
            pa_stream_disconnect(flux_);
            pa_stream_unref(flux_);
        }
        if (contexte_) {
            pa_context_disconnect(contexte_);
            pa_context_unref(contexte_);
        }
        if (boucle_) pa_mainloop_free(boucle_);
    }

private:
    void Suivre() {
        const auto debut = Horloge::now();
        const auto limite_demarrage = debut + milliseconds(Delai_Demarrage_Ms);
        const auto limite = limite_demarrage + milliseconds(duree_ms_ + Attente_Apres_Fin_Ms + Marge_Fin_Ms);
        Horloge::time_point fermeture{};
        for (;;) {
            if (Lectures().generation.load() != generation_) return;
            const auto maintenant = Horloge::now();
            if (maintenant > limite) return;
            const pa_context_state_t etat = pa_context_get_state(contexte_);
            if (!PA_CONTEXT_IS_GOOD(etat)) return;
            if (etat == PA_CONTEXT_READY && !flux_ && !Ouvrir()) return;
            bool pret = false;
            if (flux_) {
                const pa_stream_state_t etat_flux = pa_stream_get_state(flux_);
                if (!PA_STREAM_IS_GOOD(etat_flux)) return;
                pret = etat_flux == PA_STREAM_READY;
            }
            if (!pret && maintenant > limite_demarrage) return;
            if (pret && !Ecrire()) return;
            if (vide_ < 0) return;
            if (vide_ > 0) {
                if (fermeture == Horloge::time_point{}) fermeture = maintenant + milliseconds(Attente_Apres_Fin_Ms);
                if (maintenant >= fermeture) return;
            }
            if (pa_mainloop_prepare(boucle_, Pas_Ms * 1000) < 0 || pa_mainloop_poll(boucle_) < 0 ||
                pa_mainloop_dispatch(boucle_) < 0)
                return;
        }
    }

    bool Ouvrir() {
        pa_channel_map canaux;
        if (!pa_channel_map_init_extend(&canaux, spec_.channels, PA_CHANNEL_MAP_WAVEEX)) return false;
        pa_proplist* proprietes = pa_proplist_new();
        pa_proplist_sets(proprietes, PA_PROP_MEDIA_ROLE, "event");
        flux_ = pa_stream_new_with_proplist(contexte_, "Pivex", &spec_, &canaux, proprietes);
        pa_proplist_free(proprietes);
        if (!flux_) return false;
        // A buffer that holds the whole sound: the server has it all from the start.
        pa_buffer_attr tampon;
        tampon.maxlength = std::uint32_t(-1);
        tampon.tlength = std::uint32_t(std::min<size_t>(donnees_.size(), UINT32_MAX - 1));
        tampon.prebuf = std::uint32_t(-1);
        tampon.minreq = std::uint32_t(-1);
        tampon.fragsize = std::uint32_t(-1);
        return pa_stream_connect_playback(flux_, nullptr, &tampon, PA_STREAM_NOFLAGS, nullptr, nullptr) >= 0;
    }

    // Gives the server what it has room for; once it has all, asks it to play it out.
    bool Ecrire() {
        if (position_ < donnees_.size()) {
            const size_t place = pa_stream_writable_size(flux_);
            if (place == size_t(-1)) return false;
            const size_t n = std::min(place, donnees_.size() - position_);
            if (n > 0 && pa_stream_write(flux_, donnees_.data() + position_, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return false;
            position_ += n;
        }
        if (position_ >= donnees_.size() && !vidage_demande_) {
            // The server starts a stream whose buffer is not full when asked to drain it.
            pa_operation* vidage = pa_stream_drain(flux_, &Lecture::Vide, this);
            if (!vidage) return false;
            pa_operation_unref(vidage);
            vidage_demande_ = true;
        }
        return true;
    }

    static void Vide(pa_stream*, int succes, void* lecture) { static_cast<Lecture*>(lecture)->vide_ = succes ? 1 : -1; }

    pa_sample_spec spec_;
    std::vector<char> donnees_;
    int duree_ms_;
    int generation_;
    pa_mainloop* boucle_ = nullptr;
    pa_context* contexte_ = nullptr;
    pa_stream* flux_ = nullptr;
    size_t position_ = 0;
    bool vidage_demande_ = false;
    int vide_ = 0;  // 1 once the server has played everything, -1 when it could not
};

pa_sample_format_t Format_Pulse(Format_Son::Sorte_Echantillon sorte) {
    switch (sorte) {
    case Format_Son::Entier_8_Non_Signe:
        return PA_SAMPLE_U8;
    case Format_Son::Entier_16:
        return PA_SAMPLE_S16LE;
    case Format_Son::Entier_32:
        return PA_SAMPLE_S32LE;
    case Format_Son::Flottant_32:
        return PA_SAMPLE_FLOAT32LE;
    case Format_Son::Inconnue:
        break;
    }
    return PA_SAMPLE_INVALID;
}

}  // namespace

bool Son_En_Cours() {
    Registre& r = Lectures();
    const std::lock_guard<std::mutex> verrou(r.verrou);
    return r.en_cours > 0;
}

void Abandonner_Sons() {
    Registre& r = Lectures();
    r.generation.fetch_add(1);
    // Each play sees it within a step of its loop and lets go of the server's objects;
    // one held up elsewhere is left to end with the process.
    std::unique_lock<std::mutex> verrou(r.verrou);
    r.termine.wait_for(verrou, milliseconds(20 * Pas_Ms), [&r] { return r.en_cours == 0; });
}

void Lecteur_Son_Systeme(const QString& fichier) {
    if (!QFileInfo(fichier).isFile()) return;
    // The file is read at each play, so that the sound played is the file as it is now.
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return;
    const Son_Pcm son = Lire_Wav(f.readAll());
    if (!son.Format.Valide() || son.Echantillons.isEmpty()) return;
    pa_sample_spec spec;
    spec.format = Format_Pulse(son.Format.Sorte);
    spec.rate = std::uint32_t(son.Format.Frequence);
    spec.channels = std::uint8_t(son.Format.Canaux);
    if (!pa_sample_spec_valid(&spec)) return;
    const char silence = son.Format.Sorte == Format_Son::Entier_8_Non_Signe ? char(0x80) : char(0);
    std::vector<char> donnees(size_t(son.Format.Octets_Pour_Duree(Silence_Avant_Ms)), silence);
    donnees.insert(donnees.end(), son.Echantillons.cbegin(), son.Echantillons.cend());
    donnees.insert(donnees.end(), size_t(son.Format.Octets_Pour_Duree(Silence_Apres_Ms)), silence);
    const int duree_ms = int(std::min<pa_usec_t>(pa_bytes_to_usec(donnees.size(), &spec) / 1000, 3600 * 1000));

    Registre& r = Lectures();
    {
        const std::lock_guard<std::mutex> verrou(r.verrou);
        // The plays let go of the server before the process ends, however it ends.
        if (!r.fin_programme_prevue) r.fin_programme_prevue = std::atexit(Abandonner_Sons) == 0;
        ++r.en_cours;
    }
    auto lecture = std::make_unique<Lecture>(spec, std::move(donnees), duree_ms, r.generation.load());
    try {
        std::thread([l = std::move(lecture)] {
            l->Jouer();
            Registre& r = Lectures();
            const std::lock_guard<std::mutex> verrou(r.verrou);
            --r.en_cours;
            r.termine.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to play on: no sound, and no error.
        const std::lock_guard<std::mutex> verrou(r.verrou);
        --r.en_cours;
    }
}

}  // namespace ui

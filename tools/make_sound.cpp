// Build step: writes the notification sound delivered beside the executable, a short
// two-note chime (16-bit PCM, mono, 44.1 kHz).   pivex_make_sound <Pivex.wav>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int Frequence_Echantillonnage = 44100;
constexpr double Duree = 0.75;  // seconds
constexpr double Pi = 3.14159265358979323846;

struct Note {
    double debut;      // seconds
    double frequence;  // Hz
    double volume;
};

// One struck note: a short attack, then a decay; a little of the octave and the twelfth
// gives it a bell colour.
double Note_A(const Note& n, double t) {
    const double x = t - n.debut;
    if (x < 0) return 0;
    const double attaque = std::min(1.0, x / 0.006);
    const double enveloppe = attaque * std::exp(-x / 0.16);
    const double w = 2 * Pi * n.frequence * x;
    const double son =
        std::sin(w) + 0.28 * std::sin(2 * w) * std::exp(-x / 0.08) + 0.08 * std::sin(3 * w) * std::exp(-x / 0.05);
    return n.volume * enveloppe * son / 1.36;
}

void Ecrire_16(std::ofstream& f, std::uint16_t v) {
    const char o[2] = {char(v & 0xff), char(v >> 8)};
    f.write(o, 2);
}

void Ecrire_32(std::ofstream& f, std::uint32_t v) {
    const char o[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    f.write(o, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pivex_make_sound <file.wav>\n");
        return 2;
    }
    const Note notes[] = {{0.0, 880.0, 0.55}, {0.15, 1318.51, 0.5}};
    const int n = int(Duree * Frequence_Echantillonnage);
    std::vector<std::int16_t> echantillons(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / Frequence_Echantillonnage;
        double v = 0;
        for (const Note& note : notes) v += Note_A(note, t);
        // The last 30 ms fade to silence, so the sound ends without a click.
        const double reste = Duree - t;
        if (reste < 0.03) v *= reste / 0.03;
        v = std::max(-1.0, std::min(1.0, v));
        echantillons[i] = std::int16_t(std::lround(v * 32767));
    }

    std::ofstream f(argv[1], std::ios::binary | std::ios::trunc);
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    const std::uint32_t octets = std::uint32_t(n) * 2;
    f.write("RIFF", 4);
    Ecrire_32(f, 36 + octets);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    Ecrire_32(f, 16);
    Ecrire_16(f, 1);  // PCM
    Ecrire_16(f, 1);  // mono
    Ecrire_32(f, Frequence_Echantillonnage);
    Ecrire_32(f, Frequence_Echantillonnage * 2);  // bytes per second
    Ecrire_16(f, 2);                              // bytes per frame
    Ecrire_16(f, 16);                             // bits per sample
    f.write("data", 4);
    Ecrire_32(f, octets);
    for (std::int16_t e : echantillons) Ecrire_16(f, std::uint16_t(e));
    f.close();
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

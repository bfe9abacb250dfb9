#pragma once
// The raw reference of the page searches: one memmem over the same bytes, for a needle
// that is not there (a full pass), timed in the same run as the figure it stands beside.
#include <benchmark/benchmark.h>

#include <QString>
#include <chrono>
#include <cstring>

inline double Microsecondes_Memmem(const QString& texte) {
    const QString absent = QStringLiteral("<marqueur absent>");
    const void* octets = texte.constData();
    const size_t taille = size_t(texte.size()) * sizeof(QChar);
    const int tours = 200;
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < tours; ++i) {
        benchmark::DoNotOptimize(octets);
        benchmark::DoNotOptimize(memmem(octets, taille, absent.constData(), size_t(absent.size()) * sizeof(QChar)));
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count() / tours;
}

// Times the benchmark's own loop and sets, beside its figure, the memmem time of the same
// text ("memmem_us") and the figure as a multiple of it ("fois_memmem").
class Chrono_Avec_Reference {
public:
    explicit Chrono_Avec_Reference(const QString& texte) : texte_(texte), debut_(std::chrono::steady_clock::now()) {}
    void Terminer(benchmark::State& state) {
        const double par_tour =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut_).count() /
            double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        const double reference = Microsecondes_Memmem(texte_);
        state.counters["memmem_us"] = reference;
        state.counters["fois_memmem"] = par_tour / reference;
    }

private:
    const QString& texte_;
    std::chrono::steady_clock::time_point debut_;
};

// The two list loaders on a temporary copy of the delivered database: 1,000 running
// auctions, and 10,000 finished auctions under each filter; then the real path, each grid
// shown in the main window and painted, beside the reference: a plain read of every column
// of the same rows through the engine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "bench_main.h"
#include "bench_window.h"
#include "main_window/tab_strip.h"

namespace {

class Base_Banc {
public:
    Base_Banc() {
        Preparer_Base_Banc(dossier_.path());
        // Ends spread from one hour ago to about 40 days ahead.
        Banc::Ajouter_Encheres_En_Cours(1000, -3600, 3500);
        Banc::Ajouter_Encheres_Terminees(10000);
        Heure_Ebay_Courante = Banc::kMaintenant;
        Dates::Definir_Maintenant([] { return Banc::kMaintenant; });
    }

private:
    QTemporaryDir dossier_;
};

Base_Banc& Base() {
    static Base_Banc* base = new Base_Banc();
    return *base;
}

void BM_Charger_Encheres_En_Cours(benchmark::State& state) {
    Base();
    for (auto _ : state) {
        qint16 ligne = 0;
        if (!Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne)) state.SkipWithError("load failed");
    }
    state.counters["rows"] = Etat_Application::Grille_1().Rows() - 1;
}
BENCHMARK(BM_Charger_Encheres_En_Cours)->Unit(benchmark::kMillisecond);

void BM_Charger_Encheres_Terminees(benchmark::State& state) {
    Base();
    const auto type = static_cast<qint16>(state.range(0));
    const auto periode = static_cast<qint16>(state.range(1));
    for (auto _ : state) {
        if (!Gestion_BDD::Charger_Encheres_Terminees(type, periode)) state.SkipWithError("load failed");
    }
    state.counters["rows"] = Gestion_Grilles::Verifier_Grille_2_Vide() ? 0 : Etat_Application::Grille_2().Rows() - 1;
}
BENCHMARK(BM_Charger_Encheres_Terminees)
    ->ArgNames({"type", "period"})
    ->ArgsProduct({{-1}, {-1, 0, 1, 2, 3, 4, 5, 6}})
    ->ArgsProduct({{0, 1, 2, 3}, {-1}})
    ->Args({1, 5})
    ->Unit(benchmark::kMillisecond);

// The references: every column of the loader's rows, read raw through the engine, then
// through the program's database layer (every column as a value).
template <int (*Lire)(const char*)>
void BM_Lecture(benchmark::State& state) {
    Base();
    const char* sql = state.range(0) == 0 ? "SELECT * FROM Enchere ORDER BY Fin_Enchere, rowid"
                                          : "SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere, rowid";
    int lignes = 0;
    for (auto _ : state) lignes = Lire(sql);
    state.counters["rows"] = lignes;
}
BENCHMARK(BM_Lecture<Lecture_Brute>)
    ->Name("BM_Lecture_Brute")
    ->ArgName("finished")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lecture<Lecture_Par_La_Couche>)
    ->Name("BM_Lecture_Par_La_Couche")
    ->ArgName("finished")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The real path: the main window shown on the list's tab, the loader, then every event
// it left (the view following the grid, the paint). Stated against the engine's own read of
// the same rows, timed right after in the same run: "reference_ms" per read, and
// "x_reference", how many such reads one load in the window takes.
void BM_Charger_Dans_La_Fenetre(benchmark::State& state) {
    Base();
    const bool terminees = state.range(0) == 1;
    Banc::Fenetre_Chargee(terminees ? 1 : 0);
    QElapsedTimer chrono;
    chrono.start();
    for (auto _ : state) {
        qint16 ligne = 0;
        const bool ok = terminees ? Gestion_BDD::Charger_Encheres_Terminees(-1, -1)
                                  : Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
        if (!ok) state.SkipWithError("load failed");
        Banc::Traiter_Evenements();
    }
    const double charge_ms = static_cast<double>(chrono.nsecsElapsed()) / 1e6 / static_cast<double>(state.iterations());
    state.counters["rows"] = (terminees ? Etat_Application::Grille_2() : Etat_Application::Grille_1()).Rows() - 1;
    const char* sql = terminees ? "SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere, rowid"
                                : "SELECT * FROM Enchere ORDER BY Fin_Enchere, rowid";
    chrono.restart();
    int lectures = 0;
    do {
        Lecture_Brute(sql);
        ++lectures;
    } while (lectures < static_cast<int>(state.iterations()) && chrono.elapsed() < 1000);
    const double reference_ms = static_cast<double>(chrono.nsecsElapsed()) / 1e6 / lectures;
    state.counters["reference_ms"] = reference_ms;
    state.counters["x_reference"] = charge_ms / reference_ms;
}
BENCHMARK(BM_Charger_Dans_La_Fenetre)->ArgName("finished")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

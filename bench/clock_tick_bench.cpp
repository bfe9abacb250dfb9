// The one-second tick with the main window shown (offscreen) and both lists loaded: a steady
// tick (every running row recoloured and counted down), and ticks in which auctions end
// (moved to a history of 10,000 rows, both lists reloaded), each followed by the events it
// left (the views following the grids, the paint). Beside them, the reference: a plain read
// of every column of the running and finished rows through the engine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "aux_windows/notification.h"
#include "bench_main.h"
#include "bench_window.h"
#include "main_window/clock_tick.h"

namespace {

class Base_Banc {
public:
    Base_Banc() {
        Preparer_Base_Banc(dossier_.path());
        Banc::Ajouter_Encheres_Terminees(10000);
        Banc::Fenetre_Chargee(0);
    }

    // Exactly `nombre` running auctions, ending from a day ahead, none of them ending
    // during the benchmark, and the running list reloaded.
    void Encheres_En_Cours(int nombre) {
        if (nombre != nombre_) {
            Gestion_BDD::Base().Execute(QStringLiteral("DELETE FROM Enchere"));
            Banc::Ajouter_Encheres_En_Cours(nombre, 86400, 250);
            nombre_ = nombre;
        }
        Recharger();
    }

    // `nombre` auctions that ended a day ago (on every site), for the next tick to move.
    void Ajouter_Fins(int nombre) {
        Banc::Ajouter_Encheres_En_Cours(nombre, -86400, 0, 330000000000LL + fins_);
        fins_ += nombre;
        Recharger();
    }

private:
    static void Recharger() {
        qint16 ligne = 0;
        Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
        Banc::Traiter_Evenements();
    }

    QTemporaryDir dossier_;
    int nombre_ = -1;
    qint64 fins_ = 0;
};

Base_Banc& Base() {
    static Base_Banc* base = new Base_Banc();
    return *base;
}

// Before each tick the clocks read kMaintenant plus `secondes`: the tick adds its second,
// then rebuilds the clock from the synchronisation pair.
void Remettre_Horloge(qint64 secondes = 0) {
    Heure_Ebay_Courante = Dates::Ajouter_Secondes(Banc::kMaintenant, secondes);
    Heure_Ebay_Synchro = Heure_Ebay_Courante;
    Heure_Systeme_Synchro = Banc::kMaintenant;
    Message_Affiche = true;  // the notices wait: the pop-up is not measured here
    Nombre_Messages_En_Attente = 0;
}

void BM_Tick_Sans_Fin(benchmark::State& state) {
    Base().Encheres_En_Cours(static_cast<int>(state.range(0)));
    qint64 secondes = 0;
    for (auto _ : state) {
        Remettre_Horloge(secondes++ % 3600);  // every countdown changes at every tick
        ui::Timer_Gestion_Heure_Timer();
        Banc::Traiter_Evenements();
    }
    state.counters["rows"] = Etat_Application::Grille_1().Rows() - 1;
}
BENCHMARK(BM_Tick_Sans_Fin)->ArgName("running")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tick_Avec_Fins(benchmark::State& state) {
    const int en_cours = static_cast<int>(state.range(0));
    const int fins = static_cast<int>(state.range(1));
    Base().Encheres_En_Cours(en_cours);
    for (auto _ : state) {
        state.PauseTiming();
        Base().Ajouter_Fins(fins);
        Remettre_Horloge();
        state.ResumeTiming();
        ui::Timer_Gestion_Heure_Timer();
        Banc::Traiter_Evenements();
    }
    if (Etat_Application::Grille_1().Rows() - 1 != en_cours) state.SkipWithError("the ended auctions were not all moved");
    state.counters["rows"] = Etat_Application::Grille_1().Rows() - 1;
    state.counters["history"] = Etat_Application::Grille_2().Rows() - 1;
}
BENCHMARK(BM_Tick_Avec_Fins)
    ->ArgNames({"running", "ending"})
    ->Args({1000, 1})
    ->Args({1000, 20})
    ->Args({10000, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The reference: every column of the running rows and of the history, read through the engine.
void BM_Lecture_Brute(benchmark::State& state) {
    Base().Encheres_En_Cours(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Lecture_Brute("SELECT * FROM Enchere ORDER BY Fin_Enchere, rowid");
        Lecture_Brute("SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere, rowid");
    }
}
BENCHMARK(BM_Lecture_Brute)->ArgName("running")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

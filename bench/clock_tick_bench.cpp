// The one-second tick with the main window shown (offscreen) and both lists loaded: a steady
// tick (every running row recoloured and counted down), and ticks in which auctions end as
// the user gets them: moved to a history of 10,000 rows, both lists brought up to date, the
// end notice popped up and the notification sound started through the program's own player,
// then the events all this left (the views following the grids, the paint). Between two
// ending ticks, untimed, the pop-up goes as it does once it has slid away (unloaded), so
// that each ending tick opens it anew.
// Beside them, the reference: what the tick reads, read through the engine: every column of
// the running rows, and of the history rows the tick added (an ending tick places those
// among the listed ones; it never reads the whole history again).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "aux_windows/notification.h"
#include "aux_windows/sound.h"
#include "bench_main.h"
#include "bench_window.h"
#include "main_window/clock_tick.h"

namespace {

class Base_Banc {
public:
    Base_Banc() {
        Preparer_Base_Banc(dossier_.path());
        // The program's sound file beside its database, played by the program's own player.
        QFile::copy(QStringLiteral(PIVEX_BIN_DIR "/Pivex.wav"),
                    QDir(dossier_.path()).filePath(QStringLiteral("Pivex.wav")));
        Banc::Ajouter_Encheres_Terminees(10000);
        Banc::Fenetre_Chargee(0);
        ui::Lecteur_Son = ui::Lecteur_Son_Systeme;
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
    Nombre_Messages_En_Attente = 0;
}

// The pop-up of the previous ending tick gone, as once it has slid away.
void Fermer_Notice() {
    ui::Message::Decharger();
    Message_Affiche = false;
    Banc::Traiter_Evenements();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        Fermer_Notice();
        Base().Ajouter_Fins(fins);
        Remettre_Horloge();
        state.ResumeTiming();
        ui::Timer_Gestion_Heure_Timer();
        Banc::Traiter_Evenements();
    }
    if (Etat_Application::Grille_1().Rows() - 1 != en_cours)
        state.SkipWithError("the ended auctions were not all moved");
    if (!Message_Affiche || !ui::Message::Charge() || !ui::Message::Instance().isVisible())
        state.SkipWithError("the end notice did not pop up");
    Fermer_Notice();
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

// The reference: what the tick reads through the engine, every column of it: the running
// rows, then the `ending` history rows written last (those the ending tick added).
void BM_Lecture_Brute(benchmark::State& state) {
    const int fins = static_cast<int>(state.range(1));
    Base().Encheres_En_Cours(static_cast<int>(state.range(0)));
    const QByteArray ajoutees =
        QStringLiteral("SELECT * FROM Enchere_Terminee WHERE rowid > (SELECT max(rowid) FROM Enchere_Terminee) - %1 "
                       "ORDER BY Fin_Enchere, rowid")
            .arg(fins)
            .toLatin1();
    int lignes = 0;
    for (auto _ : state) {
        lignes = Lecture_Brute("SELECT * FROM Enchere ORDER BY Fin_Enchere, rowid");
        if (fins > 0) lignes += Lecture_Brute(ajoutees.constData());
    }
    state.counters["rows"] = lignes;
}
BENCHMARK(BM_Lecture_Brute)
    ->ArgNames({"running", "ending"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({1000, 20})
    ->Args({10000, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

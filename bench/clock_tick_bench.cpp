// The one-second tick on a temporary copy of the delivered database with the main window
// loaded: a steady tick over 300 running auctions (each row recoloured and counted down),
// and a tick in which one auction ends (moved to a history of 5,000 rows, both lists
// reloaded).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench_main.h"
#include "bench_database.h"
#include "aux_windows/notification.h"
#include "aux_windows/sound.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "main_window/application_window.h"
#include "main_window/clock_tick.h"

namespace {

const Date kMaintenant = Dates::De(2026, 3, 31, 14, 30, 0);

class Base_Banc {
public:
    Base_Banc() {
        Preparer_Base_Banc(dossier_.path());
        Dao::Database& base = Gestion_BDD::Base();
        base.Execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < 300; ++i) {
            // Ends from two hours to about 12 days ahead, on every site.
            const Date fin = Dates::Ajouter_Secondes(kMaintenant, 7200 + i * 3500);
            base.Execute(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Statut_Enchere, "
                                        "Pays_Site_Ebay, Avertir_Fin_Enchere) VALUES ('%1', 'Objet %1', CDate('%2'), %3, "
                                        "%4, 1)")
                             .arg(QString::number(110000000000LL + i), Dates::Vers_Texte_SQL(fin))
                             .arg(i % 3)
                             .arg(1 + i % 15));
        }
        for (int i = 0; i < 5000; ++i) {
            const Date fin = Dates::Ajouter_Secondes(kMaintenant, -static_cast<qint64>(i) * 3700);
            base.Execute(QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                                        "Statut_Enchere, Pays_Site_Ebay) VALUES ('%1', CDate('%2'), 'Fini %1', %3, 1)")
                             .arg(QString::number(220000000000LL + i), Dates::Vers_Texte_SQL(fin))
                             .arg(i % 17));
        }
        base.Execute(QStringLiteral("COMMIT"));
        Dates::Definir_Maintenant([] { return kMaintenant; });
        Heure_Ebay_Synchro = Dates::Ajouter_Secondes(kMaintenant, -1);
        Heure_Systeme_Synchro = kMaintenant;
        Heure_Ebay_Courante = Heure_Ebay_Synchro;
        ui::Lecteur_Son = {};
        ui::Application::Instance();
        Gestion_Grilles::Initialisation_Grille_1();
        Gestion_Grilles::Initialisation_Grille_2();
        qint16 ligne = 0;
        Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
        Gestion_BDD::Charger_Encheres_Terminees(-1, -1);
    }

private:
    QTemporaryDir dossier_;
};

Base_Banc& Base() {
    static Base_Banc* base = new Base_Banc();
    return *base;
}

void BM_Tick_Sans_Fin(benchmark::State& state) {
    Base();
    for (auto _ : state) ui::Timer_Gestion_Heure_Timer();
    state.counters["rows"] = Application::Grille_1().Rows() - 1;
}
BENCHMARK(BM_Tick_Sans_Fin)->Unit(benchmark::kMicrosecond);

void BM_Tick_Une_Fin(benchmark::State& state) {
    Base();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString numero = QString::number(330000000000LL + n++);
        Gestion_BDD::Base().Execute(
            QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay) VALUES "
                           "('%1', 'Fin %1', CDate('%2'), 1)")
                .arg(numero, Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kMaintenant, -60))));
        qint16 ligne = 0;
        Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
        Message_Affiche = true;  // notices wait: the pop-up is not measured here
        state.ResumeTiming();
        ui::Timer_Gestion_Heure_Timer();
    }
    state.counters["rows"] = Application::Grille_1().Rows() - 1;
}
BENCHMARK(BM_Tick_Une_Fin)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

// The two list loaders on a temporary copy of the delivered database:
// 1,000 running auctions, and 10,000 finished auctions under each filter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "bench_main.h"
#include "bench_database.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "main_window/flex_grid_view.h"

namespace {

const Date kMaintenant = Dates::De(2026, 3, 31, 14, 30, 0);

// A fresh copy of the built database, open, holding the auctions of the benchmarks.
class Base_Banc {
public:
    Base_Banc() {
        Preparer_Base_Banc(dossier_.path());
        Dao::Database& base = Gestion_BDD::Base();
        base.Execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < 1000; ++i) {
            // Ends spread from one hour ago to about 40 days ahead, a few failed statuses.
            const Date fin = Dates::Ajouter_Secondes(kMaintenant, -3600 + i * 3500);
            base.Execute(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Statut_Enchere, "
                                        "Pays_Site_Ebay, Nombre_Encheres, Enchere_En_Cours, Prix_Max, Pseudo_Vendeur) "
                                        "VALUES ('%1', 'Objet n#$1$#%1 en tr\u00e8s bon \u00e9tat', CDate('%2'), %3, %4, "
                                        "%5, %6, 0, 'vendeur%1')")
                             .arg(QString::number(110000000000LL + i), Dates::Vers_Texte_SQL(fin))
                             .arg(i % 17 == 0 ? 3 : i % 3)
                             .arg(1 + i % 15)
                             .arg(i % 40)
                             .arg(12.5 + i));
        }
        for (int i = 0; i < 10000; ++i) {
            // Ends spread over the last 14 months, every status.
            const Date fin = Dates::Ajouter_Secondes(kMaintenant, -static_cast<qint64>(i) * 3700);
            base.Execute(QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                                        "Statut_Enchere, Pays_Site_Ebay) VALUES ('%1', CDate('%2'), 'Objet termin\u00e9 %1', "
                                        "%3, %4)")
                             .arg(QString::number(220000000000LL + i), Dates::Vers_Texte_SQL(fin))
                             .arg(i % 17)
                             .arg(1 + i % 15));
        }
        base.Execute(QStringLiteral("COMMIT"));
        Heure_Ebay_Courante = kMaintenant;
        Dates::Definir_Maintenant([] { return kMaintenant; });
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
    state.counters["rows"] = Application::Grille_1().Rows() - 1;
}
BENCHMARK(BM_Charger_Encheres_En_Cours)->Unit(benchmark::kMillisecond);

void BM_Charger_Encheres_Terminees(benchmark::State& state) {
    Base();
    const auto type = static_cast<qint16>(state.range(0));
    const auto periode = static_cast<qint16>(state.range(1));
    for (auto _ : state) {
        if (!Gestion_BDD::Charger_Encheres_Terminees(type, periode)) state.SkipWithError("load failed");
    }
    state.counters["rows"] = Gestion_Grilles::Verifier_Grille_2_Vide() ? 0 : Application::Grille_2().Rows() - 1;
}
BENCHMARK(BM_Charger_Encheres_Terminees)
    ->ArgNames({"type", "period"})
    ->ArgsProduct({{-1}, {-1, 0, 1, 2, 3, 4, 5, 6}})
    ->ArgsProduct({{0, 1, 2, 3}, {-1}})
    ->Args({1, 5})
    ->Unit(benchmark::kMillisecond);

// The same loads with both grids shown in their views, as in the main window.
void BM_Avec_Vues(benchmark::State& state) {
    Base();
    FlexGridView vue_1(Application::Grille_1());
    FlexGridView vue_2(Application::Grille_2());
    vue_1.resize(800, 400);
    vue_2.resize(800, 400);
    vue_1.show();
    vue_2.show();
    for (auto _ : state) {
        qint16 ligne = 0;
        bool ok = state.range(0) == 0 ? Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne)
                                      : Gestion_BDD::Charger_Encheres_Terminees(-1, -1);
        if (!ok) state.SkipWithError("load failed");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Avec_Vues)->ArgName("finished")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

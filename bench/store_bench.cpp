// The store's own costs on a temporary copy of the delivered database: opening (the key
// derivation), one auction added and removed, the existence check among 1,000 auctions,
// and the dialect rewriting of one statement.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench_main.h"
#include "bench_database.h"
#include "foundations/globals.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"

namespace {

class Copie {
public:
    Copie() {
        Preparer_Base_Banc(dossier_.path(), false);
    }
    ~Copie() {
        Gestion_BDD::Fermer_Base_De_Donnees();
        Definir_Dossier_Application(QString());
    }

private:
    QTemporaryDir dossier_;
};

bool Ajouter(const QString& numero) {
    return Gestion_BDD::Ajouter_Enchere_BDD(numero, QStringLiteral("Montre l'ancienne &amp; son écrin"), 3, 12.5,
                                            Dates::De(2026, 3, 1, 8, 4, 5), 99.9, 2, 0, QStringLiteral("vendeur"), 152,
                                            99.8, 1, 1, 0.5, 80.25, 600, true, true, true, 13, false, 4.5);
}

void BM_Ouvrir_Base_De_Donnees(benchmark::State& state) {
    Copie copie;
    for (auto _ : state) {
        if (!Gestion_BDD::Ouvrir_Base_De_Donnees()) state.SkipWithError("open failed");
        Gestion_BDD::Fermer_Base_De_Donnees();
    }
}
BENCHMARK(BM_Ouvrir_Base_De_Donnees)->Unit(benchmark::kMillisecond);

void BM_Ajouter_Puis_Supprimer_Enchere(benchmark::State& state) {
    Copie copie;
    Gestion_BDD::Ouvrir_Base_De_Donnees();
    for (auto _ : state) {
        if (!Ajouter(QStringLiteral("110012345678")) || !Gestion_BDD::Supprimer_Enchere_BDD(QStringLiteral("110012345678")))
            state.SkipWithError("statement failed");
    }
}
BENCHMARK(BM_Ajouter_Puis_Supprimer_Enchere)->Unit(benchmark::kMicrosecond);

void BM_Verifier_Enchere_Existe(benchmark::State& state) {
    Copie copie;
    Gestion_BDD::Ouvrir_Base_De_Donnees();
    Gestion_BDD::Base().Execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < 1000; ++i) Ajouter(QString::number(110000000000LL + i));
    Gestion_BDD::Base().Execute(QStringLiteral("COMMIT"));
    qint64 i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Gestion_BDD::Verifier_Enchere_Existe(QString::number(110000000000LL + (i++ % 2000))));
}
BENCHMARK(BM_Verifier_Enchere_Existe)->Unit(benchmark::kMicrosecond);

void BM_Traduire_SQL(benchmark::State& state) {
    const QString sql = QStringLiteral(
        "SELECT * FROM Enchere_Terminee where (Statut_Enchere = 1 or (Statut_Enchere >= 3 and Statut_Enchere <= 7) or "
        "Statut_Enchere = 9 or Statut_Enchere = 10) and Fin_Enchere >= CDate('25/12/2026 15:00:00') ORDER BY Fin_Enchere");
    for (auto _ : state) benchmark::DoNotOptimize(Dao::Traduire_SQL(sql));
}
BENCHMARK(BM_Traduire_SQL);

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QCoreApplication>(argc, argv); }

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

// Holds the benchmark database for one run. The temporary folder is a member, so it exists before
// the constructor body prepares the copy in it. It is removed only after the destructor body has
// closed the database and cleared the application folder.
class Copie {
public:
    Copie() { Preparer_Base_Banc(dossier_.path(), false); }
    ~Copie() {
        Gestion_BDD::Fermer_Base_De_Donnees();
        Definir_Dossier_Application(QString());
    }

private:
    QTemporaryDir dossier_;
};

// Fills every field of one auction and returns the store's own success flag; the title mixes an
// HTML entity and accented letters.
bool Ajouter(const QString& numero) {
    Enchere_En_Memoire e;
    e.Numero_Objet = numero;
    e.Titre_Enchere = QStringLiteral("Montre l'ancienne &amp; son écrin");
    e.Nombre_Encheres = 3;
    e.Enchere_En_Cours = 12.5;
    e.Fin_Enchere = Dates::De(2026, 3, 1, 8, 4, 5);
    e.Montant_Achat_Immediat = 99.9;
    e.Pays_Site_Ebay = 2;
    e.Pseudo_Vendeur = QStringLiteral("vendeur");
    e.Profil_Evaluation = 152;
    e.Evaluations_Positives = 99.8;
    e.Power_Seller = 1;
    e.Devise_Enchere = 1;
    e.Montant_Devise_Enchere_En_Cours = 0.5;
    e.Montant_Devise_Achat_Immediat = 80.25;
    e.Avertir_Secondes_Avant_Fin_Enchere = 600;
    e.Avertir_Si_Prix_Max_Depasse = 1;
    e.Avertir_A_Chaque_Nouvelle_Enchere = 1;
    e.Avertir_Fin_Enchere = 1;
    e.Enchere_Minimum = 13;
    e.Frais_Livraison = 4.5;
    return Gestion_BDD::Ajouter_Enchere_BDD(e);
}

// Each iteration opens and then closes the database, so every timed round pays the full opening
// cost; a failed open marks the run as an error.
void BM_Ouvrir_Base_De_Donnees(benchmark::State& state) {
    Copie copie;
    for (auto _ : state) {
        if (!Gestion_BDD::Ouvrir_Base_De_Donnees()) state.SkipWithError("open failed");
        Gestion_BDD::Fermer_Base_De_Donnees();
    }
}
BENCHMARK(BM_Ouvrir_Base_De_Donnees)->Unit(benchmark::kMillisecond);

// The database is opened once, outside the timed loop. The same number is added and then removed
// in each round, so the table never grows.
void BM_Ajouter_Puis_Supprimer_Enchere(benchmark::State& state) {
    Copie copie;
    Gestion_BDD::Ouvrir_Base_De_Donnees();
    for (auto _ : state) {
        if (!Ajouter(QStringLiteral("110012345678")) ||
            !Gestion_BDD::Supprimer_Enchere_BDD(QStringLiteral("110012345678")))
            state.SkipWithError("statement failed");
    }
}
BENCHMARK(BM_Ajouter_Puis_Supprimer_Enchere)->Unit(benchmark::kMicrosecond);

void BM_Verifier_Enchere_Existe(benchmark::State& state) {
    Copie copie;
    Gestion_BDD::Ouvrir_Base_De_Donnees();
    // Groups the thousand inserts in one transaction; none of this setup is timed.
    Gestion_BDD::Base().Execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < 1000; ++i) Ajouter(QString::number(110000000000LL + i));
    Gestion_BDD::Base().Execute(QStringLiteral("COMMIT"));
    // Lookups cycle through 2,000 numbers, and only the first 1,000 were added, so half find an
    // auction and half do not: i = 1500 asks for 110000001500, which is absent.
    qint64 i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Gestion_BDD::Verifier_Enchere_Existe(QString::number(110000000000LL + (i++ % 2000))));
}
BENCHMARK(BM_Verifier_Enchere_Existe)->Unit(benchmark::kMicrosecond);

// Only the statement rewriting is timed; no database is opened.
void BM_Traduire_SQL(benchmark::State& state) {
    const QString sql = QStringLiteral(
        "SELECT * FROM Enchere_Terminee where (Statut_Enchere = 1 or (Statut_Enchere >= 3 and Statut_Enchere <= 7) or "
        "Statut_Enchere = 9 or Statut_Enchere = 10) and Fin_Enchere >= CDate('25/12/2026 15:00:00') ORDER BY Fin_Enchere");
    for (auto _ : state) benchmark::DoNotOptimize(Dao::Traduire_SQL(sql));
}
BENCHMARK(BM_Traduire_SQL);

}  // namespace

// Executer_Bancs runs the registered benchmarks under a QCoreApplication.
int main(int argc, char** argv) { return Executer_Bancs<QCoreApplication>(argc, argv); }

// Adding an auction end to end over loopback, without the picture: from the connection to
// the item page on the fake site to the new row selected in the running list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench_main.h"
#include "bench_database.h"
#include "auction_pages/hosts.h"
#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/globals.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "support/fake_ebay.h"

namespace {

const QString kNumero = QStringLiteral("110000000101");

void Ajouter_Une_Fois() {
    Type_Requete_Courante = 1;
    Reponse_HTTP.clear();
    Serveur_Requete = QStringLiteral("cgi.ebay.fr");
    Adresse_Requete = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=") + kNumero;
    Port_Requete = 80;
    Mode_Rafraichissement = false;
    Application::Connection_Ebay();
    Gestion_Application::Attendre_Avec_DoEvents([] { return Etat_Requete_Courante != 0; });
}

void BM_Ajouter_Enchere(benchmark::State& state) {
    QTemporaryDir dossier;
    Preparer_Base_Banc(dossier.path());

    Faux_Ebay::Serveur site;
    site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
    if (!site.Demarrer()) qFatal("cannot start the fake site");
    Hotes::Definir_Correspondances(site.Correspondances());
    Option_Telechargement_Images = false;

    for (auto _ : state) {
        state.PauseTiming();
        Gestion_BDD::Supprimer_Enchere_BDD(kNumero);
        state.ResumeTiming();
        Ajouter_Une_Fois();
        state.PauseTiming();
        if (Etat_Requete_Courante != 1 || Application::Grille_1().TextMatrix(Application::Grille_1().Row(), 0) != kNumero)
            state.SkipWithError("the auction was not added and selected");
        state.ResumeTiming();
    }
    Hotes::Oublier_Correspondances();
    Gestion_BDD::Fermer_Base_De_Donnees();
    Definir_Dossier_Application(QString());
}
BENCHMARK(BM_Ajouter_Enchere)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }

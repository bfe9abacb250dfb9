// Reading a 300 KB item page of each language group: the sixteen lists built from the
// tables, then every field tried in order (no store).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "auction_pages/code_page.h"
#include "auction_pages/item_extraction.h"
#include "auction_pages/item_page_tables.h"
#include "bench_main.h"
#include "foundations/sites.h"
#include "foundations/text_repair.h"
#include "item_page_300k.h"
#include "reference_memmem.h"

namespace {

using namespace Gestion_Sites_Ebay;

struct Page_Groupe {
    const char* numero;
    const char* hote;
};
const Page_Groupe Pages[] = {{"110000000101", "www.ebay.fr"},    {"220000000201", "www.ebay.de"},
                             {"330000000301", "www.ebay.co.uk"}, {"440000000401", "www.ebay.nl"},
                             {"550000000501", "www.ebay.es"},    {"660000000601", "www.ebay.it"}};

// The 300 KB page as received (one character per byte).
QString Page_Brute_300_Ko(const QString& numero) { return Page_De_Codes::Depuis_Octets(Page_Annonce_300_Ko(numero)); }

QString Page_300_Ko(const QString& numero) {
    return Gestion_Application::Corriger_Caracteres_UTF8(Page_Brute_300_Ko(numero));
}

// The UTF-8 repair of such a page, as the client does it once the page has arrived.
void BM_Correction_Page(benchmark::State& state) {
    const QString brute = Page_Brute_300_Ko(QString::fromLatin1(Pages[state.range(0)].numero));
    for (auto _ : state) benchmark::DoNotOptimize(Gestion_Application::Corriger_Caracteres_UTF8(brute));
    state.SetLabel(Pages[state.range(0)].hote);
}
BENCHMARK(BM_Correction_Page)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Extraction_Page(benchmark::State& state) {
    const Page_Groupe& p = Pages[state.range(0)];
    QString a = Page_300_Ko(QString::fromLatin1(p.numero));
    QString b = a;
    b.detach();  // two copies searched in turn: no call profits from the previous one
    const QString hote = QString::fromLatin1(p.hote);
    const QString adresse = QStringLiteral("http://") + hote + QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") +
                            QString::fromLatin1(p.numero);
    const qint16 langue = Get_Langue_Site_Ebay(Get_Site_Ebay(hote).toInt());
    bool tour = false;
    Chrono_Avec_Reference chrono(a);
    for (auto _ : state) {
        tour = !tour;
        Extractions_Annonce e;
        Construire_Extractions_Annonce(langue, e);
        Arguments_Extraction args;
        for (int champ = 1; champ <= 17; ++champ) args.Listes[size_t(champ)] = e.Liste(champ);
        args.Texte_Power_Seller = e.VS_Texte_Power_Seller;
        const Infos_Enchere_Extraites r = Lire_Infos_Enchere(tour ? a : b, hote, adresse, false, args);
        if (r.Refusee) state.SkipWithError("page refused");
        benchmark::DoNotOptimize(r);
    }
    chrono.Terminer(state);
    state.SetLabel(p.hote);
}
BENCHMARK(BM_Extraction_Page)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The marker search of one case of the French table on a page not searched before: the case
// found furthest into the page (after the long description), then a case whose first
// marker the page lacks.
void BM_Recherche_Cas_Nouvelle_Page(benchmark::State& state) {
    QString a = Page_300_Ko(QString::fromLatin1(Pages[0].numero));
    QString b = a;
    b.detach();
    const Cas_Marqueurs* trouve = nullptr;
    const Cas_Marqueurs* absent = nullptr;
    qsizetype plus_loin = -1;
    for (const auto& cas : Table_Langue_Annonce(1).Champs)
        for (const Cas_Marqueurs& k : cas) {
            const qsizetype p = a.indexOf(k.Debut.value(0), 0, Qt::CaseInsensitive);
            if (p < 0 && !absent) absent = &k;
            if (p > plus_loin &&
                !Gestion_Application::Extraire_Chaine_Entre_Marqueurs(a, k.Debut, qint16(k.Debut.size()), k.Fin)
                     .isEmpty()) {
                plus_loin = p;
                trouve = &k;
            }
        }
    const Cas_Marqueurs* k = state.range(0) == 0 ? trouve : absent;
    if (!k) {
        state.SkipWithError("no such case");
        return;
    }
    bool tour = false;
    Chrono_Avec_Reference chrono(a);
    for (auto _ : state) {
        tour = !tour;
        benchmark::DoNotOptimize(Gestion_Application::Extraire_Chaine_Entre_Marqueurs(tour ? a : b, k->Debut,
                                                                                      qint16(k->Debut.size()), k->Fin));
    }
    chrono.Terminer(state);
    state.SetLabel(state.range(0) == 0 ? "found" : "absent");
}
BENCHMARK(BM_Recherche_Cas_Nouvelle_Page)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QCoreApplication>(argc, argv); }

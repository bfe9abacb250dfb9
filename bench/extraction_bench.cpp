// Marker-chain search and UTF-8 repair on a page of about 300 KB.
#include <benchmark/benchmark.h>

#include "auction_pages/code_page.h"
#include "foundations/extraction.h"
#include "foundations/text_repair.h"
#include "item_page_300k.h"
#include "reference_memmem.h"
#include "reference_repair.h"

namespace {

// UTF-8 text read one byte per character as Windows-1252, as pages arrive.
QString Lu_Comme_Cp1252(const QString& texte) { return Page_De_Codes::Depuis_Octets(texte.toUtf8()); }

// A description of varied French text (see item_page_300k.h) between the head and the markers.
QString Page_300_Ko() {
    QString page = QStringLiteral("<html><head><title>Objet</title></head><body>");
    page += QString::fromUtf8(Page_300_Ko_Detail::Description_Variee(QStringLiteral("fr"), 2026, false));
    page += QString::fromUtf8("<td>Temps restant</td><span class=\"x\">Fin :</span><span>12 déc. 2026 18:30:00</span>"
                              "</span><span class=\"y\">fin</span></body></html>");
    return Lu_Comme_Cp1252(page);
}

const QStringList Marqueurs = {"<td>Temps restant", "Fin :", "<span>", "<SPAN>"};

// Two copies of the page with their own data, searched in turn, so that no call profits
// from the lowered copy kept for the previous call.
void BM_ExtraireChaine_NouvellePage(benchmark::State& state) {
    QString a = Page_300_Ko();
    QString b = a;
    b.detach();
    bool tour = false;
    Chrono_Avec_Reference chrono(a);
    for (auto _ : state) {
        tour = !tour;
        benchmark::DoNotOptimize(
            Gestion_Application::Extraire_Chaine_Entre_Marqueurs(tour ? a : b, Marqueurs, 4, "</span>"));
    }
    chrono.Terminer(state);
}
BENCHMARK(BM_ExtraireChaine_NouvellePage)->Unit(benchmark::kMicrosecond);

void BM_ExtraireChaine_MemePage(benchmark::State& state) {
    const QString a = Page_300_Ko();
    Chrono_Avec_Reference chrono(a);
    for (auto _ : state)
        benchmark::DoNotOptimize(Gestion_Application::Extraire_Chaine_Entre_Marqueurs(a, Marqueurs, 4, "</span>"));
    chrono.Terminer(state);
}
BENCHMARK(BM_ExtraireChaine_MemePage)->Unit(benchmark::kMicrosecond);

void BM_CorrigerUTF8(benchmark::State& state) {
    const QString a = Page_300_Ko();
    for (auto _ : state) benchmark::DoNotOptimize(Gestion_Application::Corriger_Caracteres_UTF8(a));
}
BENCHMARK(BM_CorrigerUTF8)->Unit(benchmark::kMicrosecond);

// The plainest fast repair of the same page, one pass with a table (see reference_repair.h).
void BM_CorrigerUTF8_UnePasse(benchmark::State& state) {
    const QString a = Page_300_Ko();
    const Reparation_Une_Passe une_passe;
    for (auto _ : state) benchmark::DoNotOptimize(une_passe(a));
}
BENCHMARK(BM_CorrigerUTF8_UnePasse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The UTF-8 repair of a 300 KB item page as the client hands it over (one character per
// byte), on each kind of page, beside references timed in the same run on the same text:
//  - "une_passe": the plainest fast repair, one pass with a table of what each group becomes;
//  - "memmem": one memmem over the same bytes.
// All in processor time of this thread, in microseconds; "fois_une_passe" is the repair's
// time as a multiple of the one-pass reference.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstring>
#include <ctime>

#include "auction_pages/code_page.h"
#include "bench_main.h"
#include "foundations/text_repair.h"
#include "item_page_300k.h"
#include "reference_repair.h"

namespace {

double Processeur_Us() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

struct Page_Banc {
    const char* numero;
    Genre_Page genre;
};
const Page_Banc Pages[] = {{"110000000101", Genre_Page::Variee},
                           {"110000000101", Genre_Page::Variee_Double_Codage},
                           {"220000000201", Genre_Page::Variee},
                           {"550000000501", Genre_Page::Variee}};

template <typename F>
double Processeur_Par_Tour_Us(int tours, F&& f) {
    const double debut = Processeur_Us();
    for (int i = 0; i < tours; ++i) f();
    return (Processeur_Us() - debut) / tours;
}

void BM_Correction_Page(benchmark::State& state) {
    const Page_Banc& p = Pages[state.range(0)];
    const QString brute = Page_De_Codes::Depuis_Octets(Page_Annonce_300_Ko(QString::fromLatin1(p.numero), p.genre));
    if (brute.isEmpty()) {
        state.SkipWithError("cannot read the item page");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Gestion_Application::Corriger_Caracteres_UTF8(brute));

    const Reparation_Une_Passe une_passe;
    const int tours = 40;
    const double repare_us = Processeur_Par_Tour_Us(
        tours, [&] { benchmark::DoNotOptimize(Gestion_Application::Corriger_Caracteres_UTF8(brute)); });
    const double reference_us = Processeur_Par_Tour_Us(tours, [&] { benchmark::DoNotOptimize(une_passe(brute)); });
    const QString absent = QStringLiteral("<marqueur absent>");
    const double memmem_us = Processeur_Par_Tour_Us(tours, [&] {
        benchmark::DoNotOptimize(
            memmem(brute.constData(), size_t(brute.size()) * 2, absent.constData(), size_t(absent.size()) * 2));
    });
    state.counters["repare_us"] = repare_us;
    state.counters["une_passe_us"] = reference_us;
    state.counters["memmem_us"] = memmem_us;
    state.counters["fois_une_passe"] = repare_us / reference_us;
    qsizetype initiales = 0;
    for (QChar c : brute)
        initiales += c.unicode() == 0xC2 || c.unicode() == 0xC3 || c.unicode() == 0xE0 || c.unicode() == 0xE2;
    state.counters["groupes_pour_mille"] = 1000.0 * double(initiales) / double(brute.size());
    state.SetLabel(std::string(p.numero) + " " + Nom_Genre_Page(p.genre));
}
BENCHMARK(BM_Correction_Page)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QCoreApplication>(argc, argv); }

/*
 * Times turning one fixed date into SQL text, as the inserts of the auction benchmarks do.
 */
#include <benchmark/benchmark.h>

#include "foundations/date_time.h"

static void BM_FormatDate(benchmark::State& state) {
    const Date d = Dates::De(2008, 12, 6, 19, 5, 3);
    // DoNotOptimize keeps each returned string, so the unused call is not optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(Dates::Vers_Texte_SQL(d));
}
BENCHMARK(BM_FormatDate);

BENCHMARK_MAIN();

#pragma once
// The main of every benchmark program: its Qt application (App: QCoreApplication, or
// QApplication for the programs that show windows, offscreen unless a platform is named),
// then the benchmarks that the command line selects.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <type_traits>

template <class App>
int Executer_Bancs(int argc, char** argv) {
    if (!std::is_same_v<App, QCoreApplication> && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

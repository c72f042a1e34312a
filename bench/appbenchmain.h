#ifndef APPBENCHMAIN_H
#define APPBENCHMAIN_H

// The entry of a benchmark program of the editor windows: the editor
// application started over the fake editor component of the window tests
// (offscreen), around the benchmark runner.

#include "apptestsupport.h"

#include <benchmark/benchmark.h>

#define APP_BENCHMARK_MAIN()                                                                                     \
    int main(int argc, char **argv)                                                                              \
    {                                                                                                            \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                 \
        AppTestSupport::Application app(argc, argv);                                                             \
        if (!app.started()) {                                                                                    \
            return 1;                                                                                            \
        }                                                                                                        \
        benchmark::Initialize(&argc, argv);                                                                      \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {                                                \
            return 1;                                                                                            \
        }                                                                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                                     \
        benchmark::Shutdown();                                                                                   \
        return 0;                                                                                                \
    }

#endif

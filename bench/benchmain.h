#ifndef BENCHMAIN_H
#define BENCHMAIN_H

// The entry of a benchmark program: an application object of the given
// class (QApplication for anything with widgets, shown offscreen) around the
// benchmark runner.

#include <benchmark/benchmark.h>

#include <QByteArray>

#define VEXA_BENCHMARK_MAIN(ApplicationClass)                                                                   \
    int main(int argc, char **argv)                                                                              \
    {                                                                                                            \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                 \
        ApplicationClass app(argc, argv);                                                                        \
        benchmark::Initialize(&argc, argv);                                                                      \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                                  \
            return 1;                                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                     \
        benchmark::Shutdown();                                                                                   \
        return 0;                                                                                                \
    }

#endif

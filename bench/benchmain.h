#ifndef BENCHMAIN_H
#define BENCHMAIN_H

// The entry of a benchmark program: an application object of the given
// class (QApplication for anything with widgets, shown offscreen) around the
// benchmark runner.

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace VexaBenchmark
{
// Runs the benchmarks the command line names; 1 for an argument the runner
// does not know.
inline int runSpecified(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
}

#define VEXA_BENCHMARK_MAIN(ApplicationClass)                                                                          \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        ApplicationClass app(argc, argv);                                                                              \
        return VexaBenchmark::runSpecified(argc, argv);                                                                \
    }

#endif

#ifndef APPBENCHMAIN_H
#define APPBENCHMAIN_H

// The entry of a benchmark program of the editor windows: the editor
// application started over the fake editor component of the window tests
// (offscreen), around the benchmark runner.

#include "apptestsupport.h"
#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace AppBenchmark
{
// Starts the application and runs the benchmarks; 1 when either fails.
inline int run(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AppTestSupport::Application app(argc, argv);
    if (!app.started()) {
        return 1;
    }
    return VexaBenchmark::runSpecified(argc, argv);
}

// Puts the data folders (the sessions among them) and the configuration into home.
inline void useHome(const QTemporaryDir &home)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
}
}

#define APP_BENCHMARK_MAIN()                                                                                           \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        return AppBenchmark::run(argc, argv);                                                                          \
    }

#endif

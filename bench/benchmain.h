#ifndef BENCHMAIN_H
#define BENCHMAIN_H

// The entry of a benchmark program: an application object of the given
// class (QApplication for anything with widgets, shown offscreen) around the
// benchmark runner.

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace VexaBenchmark
{
// The middle value (the upper of the two middle ones for an even count); 0
// for none. Benchmarks on a shared machine give medians of their runs.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// The runner's own CSV writer takes its columns from the counters of the
// first benchmark and stops the program at a later one that has a counter of
// its own. This one holds the rows back and writes them all at the end, with
// a column for every counter of any row (empty where a row has none).
class CsvReporter : public benchmark::CSVReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override { m_runs.insert(m_runs.end(), runs.begin(), runs.end()); }
    void Finalize() override
    {
        if (!m_runs.empty())
            benchmark::CSVReporter::ReportRuns(m_runs);
        m_runs.clear();
    }

private:
    std::vector<Run> m_runs;
};
#pragma GCC diagnostic pop

// Whether the command line asks for CSV through flag (the runner takes only
// the --flag=value form).
inline bool asksForCsv(int argc, char **argv, const char *flag)
{
    const QByteArray wanted = QByteArray("--") + flag + "=csv";
    for (int i = 1; i < argc; ++i) {
        if (wanted == argv[i])
            return true;
    }
    return false;
}

inline bool hasOutputFile(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_out=", 16) == 0 && argv[i][16] != '\0')
            return true;
    }
    return false;
}

// Runs the benchmarks the command line names, in any output format; 1 for
// an argument the runner does not know.
inline int runSpecified(int &argc, char **argv)
{
    std::unique_ptr<benchmark::BenchmarkReporter> display;
    std::unique_ptr<benchmark::BenchmarkReporter> file;
    if (asksForCsv(argc, argv, "benchmark_format"))
        display.reset(new CsvReporter);
    // A file reporter given without an output file is an error of the runner.
    if (asksForCsv(argc, argv, "benchmark_out_format") && hasOutputFile(argc, argv))
        file.reset(new CsvReporter);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(display.get(), file.get());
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

#include "vorlagetemplatebench.h"

#include "benchmain.h"

#include <QCoreApplication>

#include <malloc.h>

static void BM_Compile10000Variables(benchmark::State &state)
{
    TemplateBenchSetup setup;
    // Warm up: the library is loaded and cached by the first compilation.
    setup.engine.newTemplate(setup.text, QStringLiteral("warm"));

    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        Vorlage::Template t = setup.engine.newTemplate(setup.text, QStringLiteral("bench"));
        bytes = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(t.data());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_template"] = double(bytes);
    state.counters["bytes_per_variable"] = double(bytes) / TemplateBenchSetup::variableCount;
}
BENCHMARK(BM_Compile10000Variables)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)

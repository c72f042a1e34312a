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

// One variable tag with a chain of filters as long as the argument: the
// time per filter stays the same at every length when compiling is linear.
static void BM_CompileFilterChain(benchmark::State &state)
{
    TemplateBenchSetup setup;
    setup.engine.newTemplate(setup.text, QStringLiteral("warm"));
    const int filters = int(state.range(0));
    QString text = QStringLiteral("{{ items.1");
    for (int i = 0; i < filters; ++i)
        text += QStringLiteral("|safeupper");
    text += QStringLiteral(" }}");

    for (auto _ : state) {
        Vorlage::Template t = setup.engine.newTemplate(text, QStringLiteral("chain"));
        benchmark::DoNotOptimize(t.data());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_filter"] = benchmark::Counter(double(state.iterations()) * filters,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompileFilterChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)

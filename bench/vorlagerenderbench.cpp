/*
 * Times the rendering of one compiled template with an unchanged context, 100 renders to an
 * iteration.
 */
#include "vorlagetemplatebench.h"

#include "benchmain.h"

#include <QCoreApplication>

static void BM_Render100Times(benchmark::State &state)
{
    TemplateBenchSetup setup;
    // Compiled outside the loop, so only rendering is timed. Declared after setup, it is destroyed
    // before the engine.
    const Vorlage::Template t = setup.engine.newTemplate(setup.text, QStringLiteral("bench"));
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const QString output = t->render(&setup.context);
            bytes += output.size();
            benchmark::DoNotOptimize(output.constData());
        }
    }
    state.SetBytesProcessed(bytes);
    // Inverting the rate gives time per tag: 10 iterations cover 10,000,000 tags, so 1 s in total
    // is 100 ns each.
    state.counters["ns_per_variable"] = benchmark::Counter(double(state.iterations()) * 100
                                                               * TemplateBenchSetup::variableCount,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Render100Times)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)

/*
 * Times the escaping of one pseudo-random text of 1,048,576 characters, which is built before the
 * timed loop.
 */
#include "outputstream.h"

#include "benchmain.h"

#include <QCoreApplication>
#include <QRandomGenerator>

static void BM_Escape1MB(benchmark::State &state)
{
    // One character in ten needs an entity.
    const char specials[] = {'&', '<', '>', '\'', '"'};
    // The fixed seed gives the same text in each run, so that times can be compared.
    QRandomGenerator random(1);
    QString text;
    text.reserve(1024 * 1024);
    while (text.size() < 1024 * 1024) {
        if (random.bounded(10) == 0)
            text += QLatin1Char(specials[random.bounded(5)]);
        else
            text += QLatin1Char(char('a' + random.bounded(26)));
    }
    const Vorlage::OutputStream stream;
    for (auto _ : state)
        benchmark::DoNotOptimize(stream.escape(text));
    // size() counts UTF-16 units, so the rate is in characters.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_Escape1MB)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)

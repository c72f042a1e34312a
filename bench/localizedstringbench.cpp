#include "vlocalizedstring.h"

#include <benchmark/benchmark.h>

static void BM_SubstituteArguments(benchmark::State &state)
{
    const QString name = QStringLiteral("document.txt");
    for (auto _ : state) {
        QString s = i18n("The file %1 was changed on disk (%2 lines).", name, 1234);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SubstituteArguments);

BENCHMARK_MAIN();

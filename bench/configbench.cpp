// Reading, looking up and writing a configuration file of the size the
// syntax-definition cache reaches: a few hundred groups of a dozen keys.

#include "vconfig.h"
#include "vconfiggroup.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
QString makeFile(const QTemporaryDir &dir, int groups)
{
    const QString path = dir.filePath(QStringLiteral("benchrc"));
    VConfig config(path, VConfig::SimpleConfig);
    for (int g = 0; g < groups; ++g) {
        VConfigGroup group(&config, QStringLiteral("Cache /usr/share/revuvidur/syntax/language%1.xml").arg(g));
        group.writeEntry("name", QStringLiteral("Language %1").arg(g));
        group.writeEntry("section", "Sources");
        group.writeEntry("mimetype", "text/x-language;text/x-other");
        group.writeEntry("extension", "*.a;*.b;*.c");
        group.writeEntry("version", "1.0");
        group.writeEntry("priority", "5");
        group.writeEntry("hidden", false);
        group.writeEntry("lastModified", 1700000000 + g);
    }
    config.sync();
    return path;
}

void BM_ConfigOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, int(state.range(0)));
    for (auto _ : state) {
        VConfig config(path, VConfig::SimpleConfig);
        benchmark::DoNotOptimize(config.groupList().size());
    }
}
BENCHMARK(BM_ConfigOpen)->Arg(50)->Arg(400);

void BM_ConfigGroupExistsAndRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const int groups = int(state.range(0));
    VConfig config(makeFile(dir, groups), VConfig::SimpleConfig);
    for (auto _ : state) {
        for (int g = 0; g < groups; ++g) {
            const VConfigGroup group(&config,
                                     QStringLiteral("Cache /usr/share/revuvidur/syntax/language%1.xml").arg(g));
            if (group.exists())
                benchmark::DoNotOptimize(group.readEntry("lastModified", 0));
        }
    }
}
BENCHMARK(BM_ConfigGroupExistsAndRead)->Arg(50)->Arg(400);

void BM_ConfigWriteAndSync(benchmark::State &state)
{
    QTemporaryDir dir;
    VConfig config(makeFile(dir, int(state.range(0))), VConfig::SimpleConfig);
    int n = 0;
    for (auto _ : state) {
        config.group("General").writeEntry("CachedVersion", ++n);
        benchmark::DoNotOptimize(config.sync());
    }
}
BENCHMARK(BM_ConfigWriteAndSync)->Arg(50)->Arg(400);
}

BENCHMARK_MAIN();

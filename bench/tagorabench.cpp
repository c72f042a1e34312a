// Property look-up by name, and a manager loading 20 extractor plug-ins.

#include "benchmain.h"

#include "extractorpluginmanager.h"
#include "propertyinfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
void BM_FromName(benchmark::State &state)
{
    // Exactly four names, because the loop picks them with i++ & 3, which runs 0, 1, 2, 3, 0 and
    // so on. Another number of names needs another way to wrap. The last one stands for a look-up
    // of an unknown name.
    const QStringList names{QStringLiteral("bitRate"), QStringLiteral("PHOTOISOSPEEDRATINGS"), QStringLiteral("title"),
                            QStringLiteral("no such property")};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Tagora::PropertyInfo::fromName(names.at(i++ & 3)).property());
}
BENCHMARK(BM_FromName);

void BM_ManagerWith20Plugins(benchmark::State &state)
{
    QTemporaryDir dir;
    const char *const keywords[] = {"audio1",  "audio2",      "textprefix", "textplain",
                                    "capital", "twoprefixes", "manytypes",  "notypes"};
    for (int i = 0; i < 20; ++i) {
        // The number is padded to two digits, giving 00.desktop to 19.desktop.
        QFile f(dir.filePath(QStringLiteral("%1.desktop").arg(i, 2, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the service descriptions");
            return;
        }
        f.write("[Desktop Entry]\nType=Service\nName=Bench extractor\nX-VEXA-ServiceTypes=TagoraExtractor\n"
                "X-VEXA-Library=tagoratestextractors\nX-VEXA-PluginKeyword=");
        // Eight keywords are shared out over twenty files: the first four are used three times,
        // the others twice.
        f.write(keywords[i % 8]);
        f.write("\n");
    }
    // Set once all descriptions are written, and before the first manager is made. It is unset at
    // the end because the folder goes away with `dir`.
    qputenv("VEXA_PLUGIN_PATH", QFile::encodeName(dir.path()));
    for (auto _ : state) {
        // A new manager in each iteration keeps the loading inside the measured time.
        Tagora::ExtractorPluginManager manager(nullptr);
        benchmark::DoNotOptimize(manager.fetchExtractors(QStringLiteral("audio/mpeg")).size());
    }
    qunsetenv("VEXA_PLUGIN_PATH");
}
BENCHMARK(BM_ManagerWith20Plugins)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QCoreApplication)

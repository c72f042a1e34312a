// Start-up of the syntax-definition registry over generated definition
// files, with a warm header cache and forced, and the reader's two hot
// lookups: a switch to the loaded file and a large word list.

#include "benchmain.h"
#include "syntaxbenchhome.h"

#include "orvikhlmanager.h"
#include "orviksyntaxdocument.h"

#include "vconfig.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{
const int definitionCount = 300;

// A throw-away data and configuration home with the generated files.
struct Environment {
    // Sets the home variables through useSyntaxBenchHome() before anything is written, then makes
    // the small definitions and the one large file. A registry or reader has to be created after
    // this has run.
    Environment()
    {
        // The index is ignored, so all 300 files carry the same body of 200 words and a single
        // context; only name, section and extension differ. Def8, for example, lands in Section1,
        // because 8 % 7 is 1.
        writeSyntaxBenchDefinitions(useSyntaxBenchHome(home), definitionCount, [](int) {
            QByteArray body = "<list name=\"words\">";
            for (int w = 0; w < 200; ++w)
                body += "<item>word" + QByteArray::number(w) + "</item>";
            return body
                   + "</list>\n<contexts><context name=\"Normal\" attribute=\"Normal\"/></contexts>\n"
                     "<itemDatas><itemData name=\"Normal\" defStyleNum=\"dsNormal\"/></itemDatas>\n";
        });
        // The large file lies directly in the home folder and not in the syntax folder below it,
        // so it is not one of the 300 generated definitions there. Benchmarks reach it by its
        // path.
        bigList = home.filePath(QStringLiteral("big.xml"));
        QFile big(bigList);
        big.open(QIODevice::WriteOnly);
        QByteArray body = "<language name=\"Big\"><highlighting><list name=\"big\">";
        // Each word is written with a space on both sides, so the list text reaches the reader
        // padded.
        for (int w = 0; w < 5000; ++w)
            body += "<item> keyword" + QByteArray::number(w) + " </item>";
        body += "</list></highlighting></language>";
        big.write(body);
    }

    QTemporaryDir home;
    QString bigList;
};

Environment &environment()
{
    static Environment env;
    return env;
}

void registryWarmCache(benchmark::State &state)
{
    // Called for its effect alone: the variables and files must be in place before the first
    // registry is made.
    environment();
    {
        // This registry is made and destroyed before the loop, so the timed ones find what it left
        // behind and do not pay for a first start.
        ZazodHlManager fill;
    }
    quint64 opened = 0;
    for (auto _ : state) {
        // Only files opened while this iteration's registry starts are added; the sum is divided
        // by the iterations at the end.
        const quint64 before = ZazodSyntaxDocument::openCount();
        ZazodHlManager registry;
        benchmark::DoNotOptimize(registry.highlights());
        opened += ZazodSyntaxDocument::openCount() - before;
    }
    state.counters["files opened per start"] = benchmark::Counter(double(opened) / double(state.iterations()));
}
BENCHMARK(registryWarmCache)->Unit(benchmark::kMillisecond);

void registryForced(benchmark::State &state)
{
    environment();
    quint64 opened = 0;
    for (auto _ : state) {
        VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
        const quint64 before = ZazodSyntaxDocument::openCount();
        // The second argument is what sets this apart from the readers further down, which leave
        // it out. Configuration and reader are made anew in each iteration, so both are part of
        // the measured time.
        ZazodSyntaxDocument reader(&config, true);
        benchmark::DoNotOptimize(reader.definitionList().size());
        opened += ZazodSyntaxDocument::openCount() - before;
    }
    state.counters["files opened per start"] = benchmark::Counter(double(opened) / double(state.iterations()));
}
BENCHMARK(registryForced)->Unit(benchmark::kMillisecond);

void setIdentifierLoaded(benchmark::State &state)
{
    Environment &env = environment();
    VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
    ZazodSyntaxDocument reader(&config);
    // The first switch loads the file outside the loop. The parse count is read after it, so the
    // "parses" counter covers the loop only: it is a total, not an average, and stays at 0 if no
    // repeated switch parses again.
    reader.setIdentifier(env.bigList);
    const quint64 parsed = ZazodSyntaxDocument::parseCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.setIdentifier(env.bigList));
    state.counters["parses"] = benchmark::Counter(double(ZazodSyntaxDocument::parseCount() - parsed));
}
BENCHMARK(setIdentifierLoaded);

void finddataLargeList(benchmark::State &state)
{
    Environment &env = environment();
    VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
    ZazodSyntaxDocument reader(&config);
    // Loading happens before the loop, so the time is that of looking up the list "big" and
    // returning its 5000 words. Both arguments have to match the element and list names written by
    // Environment.
    reader.setIdentifier(env.bigList);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.finddata(QStringLiteral("highlighting"), QStringLiteral("big")).size());
}
BENCHMARK(finddataLargeList)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QCoreApplication)

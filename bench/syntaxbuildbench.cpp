// Building a highlighting from generated definitions (2 000 rules, five
// embedded definitions, chains of include rules), and the per-schema
// attribute lists and default styles that renderers ask for.

#include "benchmain.h"
#include "syntaxbenchhome.h"

#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orviksyntaxdocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{
// The top definition counts towards the total, hence the division by embeddedCount + 1: 2000 / 6
// gives 333 rules each. The context loop divides again, 333 / 10 = 33 per context, so a definition
// gets 330 of these rules and the six together 1980, with include and embedding rules on top.
const int embeddedCount = 5;
const int rulesPerDefinition = 2000 / (embeddedCount + 1);

// Returns one complete definition as XML. Contexts are named C0 to C9 and `name` becomes the
// language name, which both the "##" references and nameFind() rely on. `top` adds the references
// to the embedded definitions.
QByteArray generated(const QByteArray &name, bool top)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<language name=\"" + name + "\" section=\"Bench\">\n<highlighting>\n";
    xml += "<list name=\"words\">";
    for (int w = 0; w < 100; ++w)
        xml += "<item>w" + QByteArray::number(w) + "</item>";
    xml += "</list>\n<contexts>\n";
    const int contexts = 10;
    for (int c = 0; c < contexts; ++c) {
        xml += "<context name=\"C" + QByteArray::number(c) + "\" attribute=\"Normal\" lineEndContext=\"#stay\">";
        for (int r = 0; r < rulesPerDefinition / contexts; ++r) {
            // The four kinds of rule take turns, so each context mixes single characters, strings,
            // list look-ups and regular expressions. With 33 rules, r = 32 falls on the first kind
            // again, which therefore occurs nine times and the others eight.
            switch (r % 4) {
            case 0:
                xml += "<DetectChar char=\"" + QByteArray(1, char('a' + r % 26)) + "\" attribute=\"Other\"/>";
                break;
            case 1:
                xml += "<StringDetect String=\"s" + QByteArray::number(r) + "\" attribute=\"Other\" context=\"#pop\"/>";
                break;
            case 2:
                xml += "<keyword String=\"words\" attribute=\"Other\"/>";
                break;
            default:
                xml += "<RegExpr String=\"x[0-9]+" + QByteArray::number(r) + "\" attribute=\"Other\"/>";
                break;
            }
        }
        // A chain: each context includes the next one.
        if (c + 1 < contexts)
            xml += "<IncludeRules context=\"C" + QByteArray::number(c + 1) + "\"/>";
        // Only the first five contexts of the top definition get such a rule: C0 refers to "##E0"
        // and C4 to "##E4". The names must match the ones Environment gives the embedded files.
        if (top && c < embeddedCount)
            xml += "<DetectChar char=\"@\" context=\"##E" + QByteArray::number(c) + "\"/>";
        xml += "</context>\n";
    }
    xml += "</contexts>\n<itemDatas><itemData name=\"Normal\" defStyleNum=\"dsNormal\"/>"
           "<itemData name=\"Other\" defStyleNum=\"dsKeyword\" color=\"#102030\"/></itemDatas>\n"
           "</highlighting>\n</language>\n";
    return xml;
}

// The files and the registry that the benchmarks below share. `home` is declared first, so the
// folder outlives the registry, and `top` is a plain pointer obtained from the registry that is
// not deleted here.
struct Environment {
    Environment()
    {
        const QString folder = useSyntaxBenchHome(home);
        auto write = [&](const QString &file, const QByteArray &xml) {
            QFile f(folder + QLatin1Char('/') + file);
            f.open(QIODevice::WriteOnly);
            f.write(xml);
        };
        write(QStringLiteral("top.xml"), generated("BenchTop", true));
        for (int e = 0; e < embeddedCount; ++e)
            write(QStringLiteral("e%1.xml").arg(e), generated("E" + QByteArray::number(e), false));
        // The registry is made only after the home variables are set and the six files are written
        // and closed, so that it can find them when it looks for definitions.
        registry.reset(new ZazodHlManager);
        top = registry->getHl(registry->nameFind(QStringLiteral("BenchTop")));
    }

    QTemporaryDir home;
    std::unique_ptr<ZazodHlManager> registry;
    ZazodHighlighting *top = nullptr;
};

// Built on the first call and kept until the process ends, so the cost of writing files and making
// the registry stays outside the timed loops.
Environment &environment()
{
    static Environment env;
    return env;
}

void makeContextList(benchmark::State &state)
{
    Environment &env = environment();
    quint64 parses = 0;
    for (auto _ : state) {
        // Taking the difference around each use() and release() pair leaves out parses made
        // earlier in the process, such as those of setting up the environment.
        const quint64 before = ZazodSyntaxDocument::parseCount();
        env.top->use();
        env.top->release();
        parses += ZazodSyntaxDocument::parseCount() - before;
    }
    state.counters["files parsed per build"] = benchmark::Counter(double(parses) / double(state.iterations()));
}
BENCHMARK(makeContextList)->Unit(benchmark::kMillisecond);

void attributesFirstCall(benchmark::State &state)
{
    Environment &env = environment();
    // One use() is held over the whole loop and given back after it, so building the highlighting
    // is not part of the time measured for attributes().
    env.top->use();
    int n = 0;
    for (auto _ : state) {
        // A schema not asked for yet each time.
        benchmark::DoNotOptimize(env.top->attributes(QStringLiteral("schema%1").arg(n++)).size());
    }
    env.top->release();
}
BENCHMARK(attributesFirstCall)->Unit(benchmark::kMicrosecond);

void attributesCacheHit(benchmark::State &state)
{
    Environment &env = environment();
    env.top->use();
    // This untimed call asks for the schema once, so even the first timed call is a repeated one.
    env.top->attributes(QStringLiteral("Normal"));
    for (auto _ : state)
        benchmark::DoNotOptimize(env.top->attributes(QStringLiteral("Normal")).size());
    env.top->release();
}
BENCHMARK(attributesCacheHit);

void getDefaults(benchmark::State &state)
{
    Environment &env = environment();
    for (auto _ : state) {
        // A new list each time means getDefaults() starts from an empty one and does not add to
        // the result of the iteration before.
        QList<VSharedPtr<Penna::Attribute>> list;
        env.registry->getDefaults(QStringLiteral("Normal"), list);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(getDefaults)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

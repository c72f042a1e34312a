// Script tag libraries: compiling against a large script library (which
// the engine evaluates four times per compilation), and the cost of one
// script filter call and one script node render.

#include "benchmain.h"

#include "context.h"
#include "engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
struct ScriptBenchSetup {
    // extraLines is the length of the whole script: the eight lines for the tag and the filter
    // count towards it. A value of 1000 therefore adds 992 helper functions, and 0 adds none.
    explicit ScriptBenchSetup(int extraLines)
    {
        const QString dir = plugins.path() + QStringLiteral("/vorlage/0.3");
        QDir().mkpath(dir);
        // For the tag content "echo a", smartSplit()[1] is "a", which the node stores when it is
        // constructed and returns from render. The filter turns "value" into "VALUE".
        QString script = QStringLiteral("function Echo(word) { Echo.word = word; }\n"
                                        "Echo.render = function(c) { return this.word; };\n"
                                        "function EchoFactory(tagContent, p) { return new Node(\"Echo\", "
                                        "AbstractNodeFactory.smartSplit(tagContent)[1]); }\n"
                                        "Library.addFactory(\"EchoFactory\", \"echo\");\n"
                                        "function Upper(input) { return input.rawString().toUpperCase(); }\n"
                                        "Upper.filterName = \"upper\";\n"
                                        "Upper.isSafe = true;\n"
                                        "Library.addFilter(\"Upper\");\n");
        // Filler: helper functions, as a large library would have.
        for (int i = 0; script.count(QLatin1Char('\n')) < extraLines; ++i)
            script += QStringLiteral("function helper%1(a, b) { var s = a + b; return s * %1; }\n").arg(i);
        QFile file(dir + QStringLiteral("/benchlib.qs"));
        file.open(QIODevice::WriteOnly);
        file.write(script.toUtf8());
        // Closing flushes the script to disk before a template compilation has the engine read it.
        file.close();

        engine.setPluginPaths({plugins.path()});
        // The defaults are dropped so that just the two libraries added below take part in the
        // measured compilations.
        for (const QString &name : engine.defaultLibraries())
            engine.removeDefaultLibrary(name);
        engine.addDefaultLibrary(QStringLiteral("vorlage_scriptabletags"));
        engine.addDefaultLibrary(QStringLiteral("benchlib"));
        context.insert(QStringLiteral("v"), QStringLiteral("value"));
    }

    // Declared first and so destroyed last: the directory with the script outlives the engine that
    // loads from it.
    QTemporaryDir plugins;
    Vorlage::Engine engine;
    Vorlage::Context context;
};

QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}
}

static void BM_CompileWith1000LineScript(benchmark::State &state)
{
    ScriptBenchSetup setup(1000);
    for (auto _ : state) {
        // The text uses both the tag and the filter of benchlib, so it compiles only if the script
        // was loaded. The template is also freed within the timed part.
        Vorlage::Template t = setup.engine.newTemplate(QStringLiteral("{% echo a %}{{ v|upper }}"),
                                                       QStringLiteral("b"));
        benchmark::DoNotOptimize(t.data());
    }
}
BENCHMARK(BM_CompileWith1000LineScript)->Unit(benchmark::kMillisecond);

static const int CallsPerRender = 1000;

// Renders a template of CallsPerRender copies of piece; the counter is the
// time per copy.
static void renderCopies(benchmark::State &state, const QString &piece, const char *counter)
{
    ScriptBenchSetup setup(0);
    // One compilation serves all passes, which keeps the evaluation of the script out of the
    // render times.
    Vorlage::Template t = setup.engine.newTemplate(repeated(piece, CallsPerRender), QStringLiteral("b"));
    for (auto _ : state)
        benchmark::DoNotOptimize(t->render(&setup.context));
    state.SetItemsProcessed(state.iterations() * CallsPerRender);
    // The inverted rate is the elapsed time divided by the number of copies. A render of 2 ms with
    // 1000 copies gives 2 microseconds for each, including the copy's share of the render's own
    // overhead.
    state.counters[counter] = benchmark::Counter(double(state.iterations() * CallsPerRender),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

static void BM_ScriptFilterCall(benchmark::State &state)
{
    // Each copy also looks up v in the context and writes the result, so the figure is a little
    // more than the bare script call.
    renderCopies(state, QStringLiteral("{{ v|upper }}"), "us_per_call");
}
BENCHMARK(BM_ScriptFilterCall)->Unit(benchmark::kMillisecond);

static void BM_ScriptNodeRender(benchmark::State &state)
{
    // The word is fixed at compile time, so a copy needs no context lookup in the template to
    // render.
    renderCopies(state, QStringLiteral("{% echo a %}"), "us_per_render");
}
BENCHMARK(BM_ScriptNodeRender)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)

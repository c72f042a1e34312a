// The script engine: the first load of a large script, one call into a
// script function, and the per-call cost of the document object in a
// script loop over all lines.

#include "benchmain.h"

#include "orvikdocument.h"
#include "orvikscript.h"
#include "orvikview.h"

#include <QApplication>
#include <QScriptEngine>
#include <QStringList>

#include <memory>

namespace
{
// About 100 KB of functions and data, as a large indentation script has.
QString largeScript()
{
    QString source;
    // The text is plain ASCII, so its size in characters is also its size in bytes. The loop stops
    // after the first function that reaches 102,400, so the result runs over by less than one
    // function. The index gives each function a name of its own, so none replaces another.
    for (int i = 0; source.size() < 100 * 1024; ++i) {
        source += QStringLiteral("function helper%1(line, column) {\n"
                                 "    var text = 'helper %1';\n"
                                 "    if (line > %1) return column + text.length;\n"
                                 "    return line * %1 - column;\n"
                                 "}\n")
                      .arg(i);
    }
    return source;
}

void BM_FirstLoad(benchmark::State &state)
{
    // Generated once, outside the loop, so only the script's own work is timed.
    const QString source = largeScript();
    for (auto _ : state) {
        // A new script object each time keeps every load a first one; making and destroying it is
        // timed too.
        ZazodScript script(source, ZazodScript::InputText);
        benchmark::DoNotOptimize(script.load());
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond);

void BM_TrivialCall(benchmark::State &state)
{
    ZazodScript script(QStringLiteral("function trivial(a) { return a + 1; }"), ZazodScript::InputText);
    script.load();
    for (auto _ : state) {
        // Clearing exceptions, looking the function up by name and building the argument list are
        // timed along with the call itself.
        script.clearExceptions();
        QScriptValue function = script.function(QStringLiteral("trivial"));
        benchmark::DoNotOptimize(function.call(QScriptValue(), QScriptValueList() << QScriptValue(1)).toInt32());
    }
}
BENCHMARK(BM_TrivialCall);

void BM_DocumentLineLoop(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("    line %1 of the document").arg(i);
    ZazodDocument doc;
    doc.setText(text.join(QLatin1Char('\n')));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    // The line count is read once into n, so a run over 10,000 lines makes 10,001 calls on the
    // document object. The total of the line lengths is then 288,890, and 2,988,890 for 100,000
    // lines, well within the 32 bits it is converted to.
    ZazodScript script(QStringLiteral("function loop() {\n"
                                      "    var total = 0;\n"
                                      "    for (var i = 0, n = document.lines(); i < n; ++i)\n"
                                      "        total += document.line(i).length;\n"
                                      "    return total;\n"
                                      "}\n"),
                       ZazodScript::InputText);
    // The source uses document without defining it, so the view is set before the function is
    // looked up and called.
    script.setView(view);
    // Looked up once, unlike in BM_TrivialCall, so the loop times the call alone.
    QScriptValue loop = script.function(QStringLiteral("loop"));
    for (auto _ : state)
        benchmark::DoNotOptimize(loop.call().toInt32());
    // Counts lines, not calls, so the reported rate is per line and can be compared between the
    // two sizes.
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_DocumentLineLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

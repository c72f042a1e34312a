// Document JavaScript: building a document's script environment (the eight
// object types and the global object), field look-ups by name in a document
// with many fields, a script of plain computation such as form scripts do,
// and how long a script that never ends holds the viewer (the time limit is
// 5 s: the rest is what stopping it costs).

#include "benchmain.h"
#include "perusabenchhome.h"

#include "coretestaccess.h"
#include "document.h"
#include "script/executor_joss.h"

#include <QApplication>

using namespace Perusa;

namespace
{

void BM_BuildExecutor(benchmark::State &state)
{
    Document document(nullptr);
    if (!PerusaBench::openFixture(document, QStringLiteral("script.pfixture"), "pages 10 612 792\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    for (auto _ : state) {
        ExecutorJoss executor(CoreTestAccess::documentPrivate(&document));
        benchmark::DoNotOptimize(&executor);
    }
}
BENCHMARK(BM_BuildExecutor)->Unit(benchmark::kMicrosecond);

// 1,000 text fields over 100 pages; one script looks every one of them up.
void BM_GetField1000(benchmark::State &state)
{
    QByteArray body = "pages 100 612 792\n";
    for (int i = 0; i < 1000; ++i)
        body += "field " + QByteArray::number(i / 10) + " text f" + QByteArray::number(i) + " = v\n";
    Document document(nullptr);
    if (!PerusaBench::openFixture(document, QStringLiteral("fields.pfixture"), body)) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    ExecutorJoss executor(CoreTestAccess::documentPrivate(&document));
    const QString script = QStringLiteral("var n = 0; for (var i = 0; i < 1000; i++) if (getField('f' + i)) n++; n");
    for (auto _ : state)
        executor.execute(script);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GetField1000)->Unit(benchmark::kMillisecond);

// Formatting helpers of the kind form scripts carry, called 2,000 times:
// function calls, string building and arithmetic with no native member.
void BM_PlainScript(benchmark::State &state)
{
    Document document(nullptr);
    if (!PerusaBench::openFixture(document, QStringLiteral("plain.pfixture"), "pages 1 612 792\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    ExecutorJoss executor(CoreTestAccess::documentPrivate(&document));
    executor.execute(
        QStringLiteral("function pad(s, n) { s = String(s); while (s.length < n) s = '0' + s; return s; }"
                       "function money(v) { var c = Math.round(v * 100); var whole = Math.floor(c / 100), t = '';"
                       " var w = String(whole); for (var i = 0; i < w.length; i++) {"
                       "  if (i > 0 && (w.length - i) % 3 == 0) t += ','; t += w.charAt(i); }"
                       " return t + '.' + pad(c % 100, 2); }"));
    const QString script = QStringLiteral(
        "var n = 0; for (var k = 0; k < 2000; k++) n += money(k * 1234.567).length; n");
    for (auto _ : state)
        executor.execute(script);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_PlainScript)->Unit(benchmark::kMillisecond);

// A script that never ends, from its start until the executor returns.
void BM_EndlessScript(benchmark::State &state)
{
    Document document(nullptr);
    if (!PerusaBench::openFixture(document, QStringLiteral("endless.pfixture"), "pages 1 612 792\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    ExecutorJoss executor(CoreTestAccess::documentPrivate(&document));
    const QString script = state.range(0) == 0 ? QStringLiteral("for(;;){}") : QStringLiteral("eval('for(;;){}')");
    for (auto _ : state)
        executor.execute(script);
}
BENCHMARK(BM_EndlessScript)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

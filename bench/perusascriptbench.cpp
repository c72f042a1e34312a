// Document JavaScript: building a document's script environment (the eight
// object types and the global object), and field look-ups by name in a
// document with many fields.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "document.h"
#include "document_p.h"
#include "script/executor_joss.h"

#include <QApplication>

using namespace Perusa;

namespace {

void BM_BuildExecutor(benchmark::State &state)
{
    Document document(nullptr);
    if (!PerusaBench::openFixture(document, QStringLiteral("script.pfixture"), "pages 10 612 792\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    for (auto _ : state) {
        ExecutorJoss executor(DocumentPrivate::get(&document));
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
    ExecutorJoss executor(DocumentPrivate::get(&document));
    const QString script = QStringLiteral("var n = 0; for (var i = 0; i < 1000; i++) if (getField('f' + i)) n++; n");
    for (auto _ : state)
        executor.execute(script);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GetField1000)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

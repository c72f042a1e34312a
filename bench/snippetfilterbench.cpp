// One filter change in a snippet panel's proxy over 20,000 snippet rows in
// 200 repositories, alternating between two filter texts; each time every
// repository's rows are counted, as a fully expanded tree asks for them.

#include "benchmain.h"
#include "snippetbenchsupport.h"

#include "snippetfilterproxymodel.h"

#include <QApplication>

namespace
{
void BM_FilterChange(benchmark::State &state)
{
    writeSnippetBenchRepositories(200, 100);
    // The store reads the folders when first asked for; the parses follow.
    ZazodGlobal::self()->snippetGlobal()->readRepositories();
    parseSnippetBenchRepositories();
    SnippetFilterProxyModel proxy;
    proxy.setSourceModel(SnippetStore::self());
    const QString filters[] = {QStringLiteral("name1_"), QStringLiteral("name12_3")};
    const auto shownRows = [&proxy]() {
        int shown = 0;
        for (int i = 0; i < proxy.rowCount(); ++i)
            shown += proxy.rowCount(proxy.index(i, 0));
        return shown;
    };
    int turn = 0;
    int shown = 0;
    for (auto _ : state) {
        proxy.changeFilter(filters[turn++ % 2]);
        shown = shownRows();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = shown;
}
BENCHMARK(BM_FilterChange)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

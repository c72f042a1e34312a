// The snippet store over 200 generated repository files of 100 snippets
// each: building the store (the parses deferred), then running all the
// parses, 20,000 snippets in all. Peak memory is reported with the parses.

#include "benchmain.h"
#include "processstatus.h"
#include "snippetbenchsupport.h"

#include <QApplication>

namespace
{
void BM_StoreConstruct(benchmark::State &state)
{
    writeSnippetBenchRepositories(200, 100);
    ZazodGlobal::self();
    for (auto _ : state) {
        auto *root = new ZazodSnippetGlobal(nullptr);
        benchmark::DoNotOptimize(SnippetStore::self()->rowCount());
        state.PauseTiming();
        delete root;
        // The parses scheduled by the deleted repositories go with them.
        parseSnippetBenchRepositories();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreConstruct)->Unit(benchmark::kMillisecond);

void BM_StoreParseAll(benchmark::State &state)
{
    writeSnippetBenchRepositories(200, 100);
    ZazodGlobal::self();
    int snippets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto *root = new ZazodSnippetGlobal(nullptr);
        // The store reads the folders when first asked for; the parses follow.
        root->readRepositories();
        state.ResumeTiming();
        parseSnippetBenchRepositories();
        state.PauseTiming();
        snippets = 0;
        for (int i = 0; i < SnippetStore::self()->rowCount(); ++i)
            snippets += SnippetStore::self()->item(i)->rowCount();
        delete root;
        state.ResumeTiming();
    }
    state.counters["snippets"] = snippets;
    state.counters["peak_MB"] = double(processStatusBytes("VmHWM:")) / (1024 * 1024);
}
BENCHMARK(BM_StoreParseAll)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

// Making and destroying an editor view, with its whole action table (about
// 130 actions, the encoding menu and the other menus), on a document of
// 1,000 lines: the time of one view's life.

#include "benchmain.h"

#include "viewbenchsupport.h"

#include <vactioncollection.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void BM_ViewCreateDestroy(benchmark::State &state)
{
    auto doc = std::make_unique<ZazodDocument>();
    ViewBench::fill(*doc, 1000, [](int i) { return QStringLiteral("line %1 of the document").arg(i); });
    // The first view pays for the editor object's shared parts.
    delete doc->createView(nullptr);

    int actions = 0;
    for (auto _ : state) {
        auto *view = static_cast<ZazodView *>(doc->createView(nullptr));
        actions = view->actionCollection()->count();
        delete view;
    }
    state.counters["actions"] = actions;
}
BENCHMARK(BM_ViewCreateDestroy)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

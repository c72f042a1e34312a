// The scroll bar's mini-map and marks: rebuilding the document miniature
// of a generated 1,000,000-line document (no forced highlighting) and of a
// 7,000-line one (highlighting forced), one mini-map paint, which only
// scales the cached miniature, and one paint with 10,000 marks on a
// 1,000-row groove, where shared rows make every paint recompute them.

#include "benchmain.h"

#include "orvikscrollbar.h"
#include "orvikviewconfig.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{
struct MapSetup {
    explicit MapSetup(int lines)
        : doc(new ZazodDocument)
    {
        ViewBench::fill(*doc, lines, [](int i) {
            return QStringLiteral("    int value%1 = compute(%1, \"text\"); // a comment").arg(i);
        });
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        // About 1,000 pixel rows of groove.
        ViewBench::showWithRows(view, 0, 1040 / view->renderer()->lineHeight());
        bar = view->viewInternal()->verticalScrollBar();
        bar->setShowMiniMap(true);
        image = QImage(bar->size(), QImage::Format_ARGB32_Premultiplied);
        // The first paint measures the groove the miniature is built for.
        bar->render(&image);
        bar->updatePixmap();
    }

    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    ZazodScrollBar *bar = nullptr;
    QImage image;
};

MapSetup &setup(int lines)
{
    static std::map<int, MapSetup *> setups;
    MapSetup *&s = setups[lines];
    if (!s)
        s = new MapSetup(lines);
    return *s;
}

void BM_RebuildMiniature(benchmark::State &state)
{
    MapSetup &s = setup(int(state.range(0)));
    for (auto _ : state)
        s.bar->updatePixmap();
    state.counters["rows"] = s.bar->miniMapPixmap().height();
}
BENCHMARK(BM_RebuildMiniature)->Arg(1000000)->Arg(7000)->Unit(benchmark::kMillisecond);

void BM_MiniMapPaint(benchmark::State &state)
{
    MapSetup &s = setup(1000000);
    s.bar->setMarksShown(false);
    for (auto _ : state)
        s.bar->render(&s.image);
}
BENCHMARK(BM_MiniMapPaint)->Unit(benchmark::kMicrosecond);

void BM_PaintWith10000Marks(benchmark::State &state)
{
    MapSetup &s = setup(1000000);
    const bool miniMap = state.range(0);
    if (s.doc->marks().isEmpty()) {
        for (int i = 0; i < 10000; ++i)
            s.doc->addMark(i * 100, Penna::MarkInterface::markType01);
    }
    s.bar->setShowMiniMap(miniMap);
    s.bar->setMarksShown(true);
    for (auto _ : state)
        s.bar->render(&s.image);
    state.counters["rows"] = s.bar->markLines().size();
    s.bar->setMarksShown(false);
    s.bar->setShowMiniMap(true);
}
BENCHMARK(BM_PaintWith10000Marks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

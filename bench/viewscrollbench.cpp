// Scrolling a view: one view line down and up, a page down, and a jump to
// the middle through the vertical scroll bar, in a generated 200,000-line
// document shown in an 80-row offscreen view; a second document has
// 300-character lines shown with dynamic word wrap.

#include "benchmain.h"

#include "orvikscrollbar.h"
#include "orvikviewconfig.h"
#include "viewbenchsupport.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int documentLines = 200000;
const int rows = 80;

// A line of words, cut to length characters.
QString lineOfLength(int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("word%1 ").arg(i % 100);
    text.truncate(length);
    return text;
}

// One document with one shown view of 80 rows, made once per variant.
struct ScrollSetup {
    ScrollSetup(int lineLength, bool wrap)
        : doc(new ZazodDocument)
    {
        const QString text = lineOfLength(lineLength);
        ViewBench::fill(*doc, documentLines, [&text](int) { return text; });
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        view->config()->setDynWordWrap(wrap);
        ViewBench::showWithRows(view, 0, rows);
        Penna::Cursor middle(documentLines / 2, 0);
        view->viewInternal()->scrollPos(middle);
    }

    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
};

// Kept to the end of the process: the documents must not outlive the
// application object in static destruction.
ScrollSetup &setup(bool wrap)
{
    static ScrollSetup *plain = new ScrollSetup(40, false);
    static ScrollSetup *wrapped = new ScrollSetup(300, true);
    return wrap ? *wrapped : *plain;
}

void BM_ScrollViewLineDown(benchmark::State &state)
{
    ZazodViewInternal *area = setup(state.range(0)).view->viewInternal();
    for (auto _ : state) {
        area->scrollViewLines(1);
        state.PauseTiming();
        if (area->startLine() > documentLines - 1000) {
            Penna::Cursor middle(documentLines / 2, 0);
            area->scrollPos(middle);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollViewLineDown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScrollViewLineUp(benchmark::State &state)
{
    ZazodViewInternal *area = setup(state.range(0)).view->viewInternal();
    for (auto _ : state) {
        area->scrollViewLines(-1);
        state.PauseTiming();
        if (area->startLine() < 1000) {
            Penna::Cursor middle(documentLines / 2, 0);
            area->scrollPos(middle);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollViewLineUp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScrollNextPage(benchmark::State &state)
{
    ZazodViewInternal *area = setup(state.range(0)).view->viewInternal();
    for (auto _ : state) {
        area->scrollNextPage();
        state.PauseTiming();
        if (area->startLine() > documentLines - 1000) {
            Penna::Cursor start(1000, 0);
            area->scrollPos(start);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollNextPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_JumpToMiddleThroughScrollBar(benchmark::State &state)
{
    ZazodViewInternal *area = setup(state.range(0)).view->viewInternal();
    ZazodScrollBar *bar = area->verticalScrollBar();
    for (auto _ : state) {
        state.PauseTiming();
        Penna::Cursor start(0, 0);
        area->scrollPos(start);
        state.ResumeTiming();
        bar->setValue(documentLines / 2);
    }
}
BENCHMARK(BM_JumpToMiddleThroughScrollBar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

// Scrolling a view: one view line down and up, a page down, and a jump to
// the middle through the vertical scroll bar, in a generated 200,000-line
// document shown in an 80-row offscreen view; a second document has
// 300-character lines shown with dynamic word wrap.

#include "benchmain.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orvikscrollbar.h"
#include "orviktextbuffer.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int documentLines = 200000;
const int rows = 80;

void fillLines(ZazodDocument &doc, int lines, int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("word%1 ").arg(i % 100);
    text.truncate(length);

    ZazodBuffer &buffer = doc.buffer();
    buffer.startEditing();
    buffer.insertText(Penna::Cursor(0, 0), text);
    for (int i = 1; i < lines; ++i) {
        buffer.wrapLine(Penna::Cursor(i - 1, length));
        buffer.insertText(Penna::Cursor(i, 0), text);
    }
    buffer.finishEditing();
}

// One document with one shown view of 80 rows, made once per variant.
struct ScrollSetup {
    ScrollSetup(int lineLength, bool wrap)
        : doc(new ZazodDocument)
    {
        fillLines(*doc, documentLines, lineLength);
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        view->config()->setDynWordWrap(wrap);
        view->resize(800, 600);
        view->show();
        QCoreApplication::processEvents();
        ZazodViewInternal *area = view->viewInternal();
        const int extra = view->height() - area->height();
        view->resize(800, rows * view->renderer()->lineHeight() + extra);
        QCoreApplication::processEvents();
        Penna::Cursor middle(documentLines / 2, 0);
        area->scrollPos(middle);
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

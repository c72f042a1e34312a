// Cursor moves in a shown offscreen view: one view line down through lines
// of 10,000 characters with dynamic word wrap, and one word right or left
// along a long line. Going along the line, every move past the right edge
// scrolls the text area's pixels; a word right and back at a given column
// stays within the shown columns, which leaves the cost of finding the
// caret's place. The painted variant lets the window paint after one or
// four moves, as key repeat does.

#include "benchmain.h"

#include "viewbenchsupport.h"

#include "orvikviewconfig.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
QString words(int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("word%1 ").arg(i % 100);
    text.truncate(length);
    return text;
}

// Each benchmark's view lives until the process ends: destroyed after the
// application object, its widgets would crash the exit.
struct Setup {
    Setup(int lines, int length, bool wrap)
        : doc(new ZazodDocument)
    {
        const QString text = words(length);
        ViewBench::fill(*doc, lines, [&text](int) { return text; });
        view = new ZazodView(doc.get(), nullptr);
        view->config()->setDynWordWrap(wrap);
        ViewBench::showWithRows(view, 600, 40);
        doc->setActiveView(view);
    }
    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
};

void BM_CursorDownWrapped(benchmark::State &state)
{
    static Setup &s = *new Setup(50, 10000, true);
    ZazodViewInternal *area = s.view->viewInternal();
    s.view->setCursorPosition(Penna::Cursor(0, 0));
    for (auto _ : state) {
        if (s.view->cursorPosition().line() == s.doc->lines() - 1) {
            state.PauseTiming();
            s.view->setCursorPosition(Penna::Cursor(0, 0));
            state.ResumeTiming();
        }
        area->cursorDown();
    }
}
BENCHMARK(BM_CursorDownWrapped)->Unit(benchmark::kMicrosecond);

void BM_WordMoves(benchmark::State &state)
{
    static Setup &s = *new Setup(1, 100000, false);
    ZazodViewInternal *area = s.view->viewInternal();
    const bool right = state.range(0) != 0;
    const int length = s.doc->lineLength(0);
    s.view->setCursorPosition(Penna::Cursor(0, right ? 0 : length));
    for (auto _ : state) {
        const int column = s.view->cursorPosition().column();
        if ((right && column >= length) || (!right && column == 0)) {
            state.PauseTiming();
            s.view->setCursorPosition(Penna::Cursor(0, right ? 0 : length));
            state.ResumeTiming();
        }
        if (right)
            area->wordNext();
        else
            area->wordPrev();
    }
}
BENCHMARK(BM_WordMoves)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One word right along the long line, then range(0) more before the window
// paints: the time is that of the moves and the paint, per move. Past the
// right edge every move scrolls the text area's pixels.
void BM_WordMovesPainted(benchmark::State &state)
{
    static Setup &s = *new Setup(1, 100000, false);
    ZazodViewInternal *area = s.view->viewInternal();
    const int movesPerPaint = int(state.range(0));
    const int length = s.doc->lineLength(0);
    s.view->setCursorPosition(Penna::Cursor(0, 0));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (s.view->cursorPosition().column() >= length) {
            state.PauseTiming();
            s.view->setCursorPosition(Penna::Cursor(0, 0));
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        for (int i = 0; i < movesPerPaint; ++i)
            area->wordNext();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * movesPerPaint);
}
BENCHMARK(BM_WordMovesPainted)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// One word right, then one word left, near column range(0) of the
// 100,000-character line: the time is that of the two moves.
void BM_WordRightAndBack(benchmark::State &state)
{
    static Setup &s = *new Setup(1, 100000, false);
    ZazodViewInternal *area = s.view->viewInternal();
    s.view->setCursorPosition(Penna::Cursor(0, int(state.range(0))));
    area->wordNext();
    area->wordPrev();
    const Penna::Cursor start = s.view->cursorPosition();
    for (auto _ : state) {
        area->wordNext();
        area->wordPrev();
    }
    if (s.view->cursorPosition() != start)
        state.SkipWithError("the moves did not come back to the start");
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_WordRightAndBack)->Arg(1000)->Arg(50000)->Arg(99000)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

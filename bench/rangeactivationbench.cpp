// Range activation: 10,000 moving ranges with feedback over 1,000 lines of
// a shown offscreen view; the time of one refresh of the mouse-in set as
// the pointer position moves from line to line, and the time from 500
// range changes in one pass of the event loop to their single repaint.

#include "benchmain.h"

#include "viewbenchsupport.h"

#include <penna/movingrangefeedback.h>

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
const int documentLines = 1000;
const int rangeCount = 10000;

class CountingFeedback : public Penna::MovingRangeFeedback
{
public:
    long long calls = 0;
    void mouseEnteredRange(Penna::MovingRange *, Penna::View *) override { ++calls; }
    void mouseExitedRange(Penna::MovingRange *, Penna::View *) override { ++calls; }
};

struct Setup {
    Setup()
        : doc(new ZazodDocument)
    {
        ViewBench::fill(*doc, documentLines,
                        [](int i) { return QStringLiteral("line %1 with some words in it to cover").arg(i); });
        view = new ZazodView(doc.get(), nullptr);
        ViewBench::showWithRows(view, 0, 40);
        doc->setActiveView(view);
        // Ten ranges a line, each four columns wide.
        for (int i = 0; i < rangeCount; ++i) {
            const int line = i % documentLines;
            const int column = (i / documentLines) * 4;
            std::unique_ptr<Penna::MovingRange> range(
                doc->newMovingRange(Penna::Range(line, column, line, column + 4)));
            range->setFeedback(&feedback);
            ranges.push_back(std::move(range));
        }
        QCoreApplication::processEvents();
    }
    ~Setup()
    {
        for (auto &range : ranges)
            range->setFeedback(nullptr);
    }

    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    CountingFeedback feedback;
    std::vector<std::unique_ptr<Penna::MovingRange>> ranges;
};

// Kept for the whole program, like the other benchmarks' shared views:
// destroyed at exit, it would outlive the application object its widgets
// need.
Setup &setup()
{
    static Setup &s = *new Setup;
    return s;
}

// The caret stands in for the pointer: both refreshes work alike and the
// caret can be placed without a real pointer.
void BM_UpdateRangesInPerLine(benchmark::State &state)
{
    Setup &s = setup();
    int line = 0;
    for (auto _ : state) {
        s.view->setCursorPosition(Penna::Cursor(line, 5));
        s.view->updateRangesIn(Penna::Attribute::ActivateCaretIn);
        line = (line + 1) % documentLines;
    }
    benchmark::DoNotOptimize(s.feedback.calls);
}
BENCHMARK(BM_UpdateRangesInPerLine)->Unit(benchmark::kMicrosecond);

// Pointer moves over the shown rows, one row a move.
void BM_PointerMovesAcrossLines(benchmark::State &state)
{
    Setup &s = setup();
    ZazodViewInternal *area = s.view->viewInternal();
    const int lineHeight = s.view->renderer()->lineHeight();
    const int shown = area->linesDisplayed();
    int row = 0;
    for (auto _ : state) {
        const QPoint p(30, row * lineHeight + lineHeight / 2);
        QMouseEvent move(QEvent::MouseMove, p, area->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        row = (row + 1) % shown;
    }
    benchmark::DoNotOptimize(s.feedback.calls);
}
BENCHMARK(BM_PointerMovesAcrossLines)->Unit(benchmark::kMicrosecond);

void BM_FiveHundredChangesOneRepaint(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i)
            s.view->notifyAboutRangeChange(i, i + 1, true);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FiveHundredChangesOneRepaint)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

// Scrolling a view: one view line down and up, a page down, and a jump to
// the middle through the vertical scroll bar, in a generated 200,000-line
// document shown in an 80-row offscreen view; a second document has
// 300-character lines shown with dynamic word wrap. Last, paging through
// documents of 200,000 and 1,000,000 program-like lines from the first line
// to the last in a 60-row view, each page painted: the time of a page and
// the resident memory the pass leaves behind, and the floor of such a page:
// the toolkit laying out and painting the same lines by itself.

#include "benchmain.h"

#include "orvikscrollbar.h"
#include "orvikviewconfig.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// About 69 characters of program text, a little different on every line.
QString programLine(int line)
{
    return QStringLiteral("    value_%1 = compute(item[%2], offset + %3); // step of the loop")
        .arg(line % 1000, 3, 10, QLatin1Char('0'))
        .arg(line % 97, 2, 10, QLatin1Char('0'))
        .arg(line % 89, 2, 10, QLatin1Char('0'));
}

// The whole pass is one iteration: msPerPage is its mean page and
// slowestPageMs its slowest; growthMB is the resident memory after the pass
// less that before it (the document shown at its first page).
void BM_PageThroughDocument(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const int pageRows = 60;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ZazodDocument> doc(new ZazodDocument);
        ViewBench::fill(*doc, lines, programLine);
        ZazodView *view = static_cast<ZazodView *>(doc->createView(nullptr));
        ViewBench::showWithRows(view, 0, pageRows);
        ZazodViewInternal *area = view->viewInternal();
        area->repaint();
        const double before = ViewBench::residentMegabytes();
        state.ResumeTiming();

        int pages = 0;
        double slowest = 0;
        QElapsedTimer pass;
        pass.start();
        QElapsedTimer page;
        while (area->endLine() < lines - 1) {
            const int start = area->startLine();
            page.start();
            area->scrollNextPage();
            area->repaint();
            slowest = std::max(slowest, page.nsecsElapsed() / 1e6);
            ++pages;
            if (area->startLine() == start)
                break;
        }
        const double total = pass.nsecsElapsed() / 1e6;

        state.PauseTiming();
        const double after = ViewBench::residentMegabytes();
        state.counters["pages"] = pages;
        state.counters["msPerPage"] = pages ? total / pages : 0;
        state.counters["slowestPageMs"] = slowest;
        state.counters["residentMB"] = after;
        state.counters["growthMB"] = after - before;
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageThroughDocument)
    ->ArgName("lines")
    ->Arg(200000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The floor of a page in the pass above: the toolkit alone laying out 60
// new program lines in the view's font and painting them, each row's
// background filled first, into an image the size of the text area; one
// iteration is one page.
void BM_PageFloor(benchmark::State &state)
{
    const int pageRows = 60;
    ZazodDocument doc;
    ViewBench::fill(doc, 1, programLine);
    std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(nullptr)));
    ViewBench::showWithRows(view.get(), 0, pageRows);
    const QFont font = view->renderer()->currentFont();
    const int rowHeight = view->renderer()->lineHeight();
    QImage image(view->viewInternal()->size(), QImage::Format_RGB32);
    int first = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < pageRows; ++row) {
            QTextLayout layout(programLine(first + row), font);
            layout.setCacheEnabled(true);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(1.0e6);
            layout.endLayout();
            painter.fillRect(0, row * rowHeight, image.width(), rowHeight, Qt::white);
            layout.draw(&painter, QPointF(0, row * rowHeight));
        }
        first += pageRows;
    }
}
BENCHMARK(BM_PageFloor)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

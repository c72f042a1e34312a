// Laying out and painting lines: layoutLine for short, long and
// right-to-left lines with and without a wrap width; the decoration sweep
// over lines with many attributed ranges, and laying out and painting such
// lines; one frame of scrolling by a row (rebuilding the rows and painting
// 60 of them) in a large highlighted document; and the resident memory
// after scrolling through it once. A shown 1000x800 view on a document of
// one line of 10 or 69 million characters: its first paint with the caret
// at the start or in the middle, and a caret step right and a jump to the
// line's end there, each with the repaint, beside the toolkit's floor for
// one screen: a screen's rows of that text, laid out and drawn. The same
// view under dynamic word wrap on a line of 10 or 100 million characters:
// its first paint (wrapping the whole line), a caret step down a row, a
// jump to the line's end and a new width (wrapping it again), each with the
// repaint, and the memory the wrapped line's rows take.

#include "benchmain.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orviklayoutcache.h"
#include "orviklinelayout.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "orviktextrange.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "testhighlighting.h"
#include "viewbenchsupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
const int largeDocument = 200000;

QString lineText(int length, bool rightToLeft, int seed)
{
    const QString word = rightToLeft ? QStringLiteral("\u05E9\u05DC\u05D5\u05DD ") : QStringLiteral("word ");
    QString text = seed % 50 == 0 ? QStringLiteral("/* note %1 */ { ").arg(seed) : QStringLiteral("    ");
    while (text.length() < length)
        text += word;
    text.truncate(length);
    return text;
}

// A document of generated lines under the test highlighting, with a
// renderer (no view) in the fixed font.
class Scene
{
public:
    Scene(int lines, int length, bool rightToLeft = false)
        : doc(new ZazodDocument)
        , folding(new Zazod::TextFolding(doc->buffer()))
    {
        ZazodBuffer &buffer = doc->buffer();
        buffer.clear();
        buffer.startEditing();
        for (int i = 0; i < lines; ++i) {
            if (i > 0)
                buffer.Zazod::TextBuffer::wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
            buffer.insertText(Penna::Cursor(i, 0), lineText(length, rightToLeft, i));
        }
        buffer.finishEditing();
        buffer.setHighlighting(highlighting.get());
        renderer.reset(new ZazodRenderer(doc.get(), *folding, nullptr));
        renderer->config()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }

    ~Scene()
    {
        renderer.reset();
        folding.reset();
        doc.reset();
    }

    BufferTest::TestHighlighting highlighting;
    std::unique_ptr<ZazodDocument> doc;
    std::unique_ptr<Zazod::TextFolding> folding;
    std::unique_ptr<ZazodRenderer> renderer;
};

void BM_LayoutLine(benchmark::State &state)
{
    const int length = int(state.range(0));
    const int width = int(state.range(1));
    const bool rightToLeft = state.range(2);
    Scene scene(1, length, rightToLeft);
    VSharedPtr<ZazodLineLayout> layout(new ZazodLineLayout(*scene.renderer));
    layout->setLine(0);
    for (auto _ : state) {
        scene.renderer->layoutLine(layout, width);
        benchmark::DoNotOptimize(layout->viewLineCount());
    }
    state.counters["viewLines"] = layout->viewLineCount();
}
BENCHMARK(BM_LayoutLine)
    ->ArgNames({"length", "width", "rtl"})
    ->ArgsProduct({{80, 1000}, {-1, 400}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// count attributed ranges of 5 columns, 9 columns apart, in three depths.
std::vector<std::unique_ptr<Zazod::TextRange>> attributedRanges(ZazodDocument &doc, int count)
{
    std::vector<std::unique_ptr<Zazod::TextRange>> ranges;
    Penna::Attribute::Ptr attribute(new Penna::Attribute());
    attribute->setBackground(QColor(255, 255, 0, 128));
    for (int i = 0; i < count; ++i) {
        ranges.emplace_back(
            new Zazod::TextRange(doc.buffer(), Penna::Range(0, i * 9, 0, i * 9 + 5), Penna::MovingRange::DoNotExpand));
        ranges.back()->setAttribute(attribute);
        ranges.back()->setZDepth(i % 3);
    }
    return ranges;
}

// A line long enough for count ranges, 1,000 characters at least.
int lengthForRanges(int count)
{
    return std::max(1000, count * 9 + 10);
}

void BM_DecorationsForLine(benchmark::State &state)
{
    const int count = int(state.range(0));
    Scene scene(1, lengthForRanges(count));
    std::vector<std::unique_ptr<Zazod::TextRange>> ranges = attributedRanges(*scene.doc, count);
    const Zazod::TextLine line = scene.doc->zazodTextLine(0);
    int formats = 0;
    for (auto _ : state) {
        const QVector<QTextLayout::FormatRange> result = scene.renderer->decorationsForLine(line, 0);
        formats = result.size();
        benchmark::DoNotOptimize(formats);
    }
    state.counters["formats"] = formats;
    ranges.clear();
}
BENCHMARK(BM_DecorationsForLine)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Laying out and painting one line with count attributed ranges on it.
void BM_PaintLineWithRanges(benchmark::State &state)
{
    const int count = int(state.range(0));
    Scene scene(1, lengthForRanges(count));
    std::vector<std::unique_ptr<Zazod::TextRange>> ranges = attributedRanges(*scene.doc, count);
    VSharedPtr<ZazodLineLayout> layout(new ZazodLineLayout(*scene.renderer));
    layout->setLine(0);
    const int width = 800;
    QImage image(width, scene.renderer->lineHeight(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.renderer->layoutLine(layout, -1);
        QPainter painter(&image);
        scene.renderer->paintTextLine(painter, layout, 0, width);
    }
    ranges.clear();
}
BENCHMARK(BM_PaintLineWithRanges)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Paints the rows the way the view does: each document line once, at the
// row of its first shown view line.
void paintRows(ZazodLayoutCache &cache, ZazodRenderer &renderer, QPainter &painter, int width)
{
    const int h = renderer.lineHeight();
    for (int i = 0; i < cache.viewCacheLineCount(); ++i) {
        const ZazodTextLayout &row = cache.viewLine(i);
        if (!row.isValid() || (i > 0 && row.viewLine() != 0))
            continue;
        painter.save();
        painter.translate(0, (i - row.viewLine()) * h);
        renderer.paintTextLine(painter, row.zazodLineLayout(), 0, width);
        painter.restore();
    }
}

void BM_ScrollFrame(benchmark::State &state)
{
    const bool wrap = state.range(0);
    const int rows = 60;
    const int width = 600;
    Scene scene(largeDocument, wrap ? 300 : 80);
    ZazodLayoutCache cache(scene.renderer.get(), nullptr);
    cache.setWrap(wrap);
    cache.setViewWidth(width);
    cache.updateViewCache(Penna::Cursor(0, 0), rows);
    QImage image(width, rows * scene.renderer->lineHeight(), QImage::Format_ARGB32_Premultiplied);

    for (auto _ : state) {
        Penna::Cursor next = cache.viewLine(1).start();
        if (!next.isValid() || next.line() > largeDocument - rows * 2)
            next = Penna::Cursor(0, 0);
        cache.updateViewCache(next, rows, next == Penna::Cursor(0, 0) ? 0 : 1);
        QPainter painter(&image);
        paintRows(cache, *scene.renderer, painter, width);
    }
}
BENCHMARK(BM_ScrollFrame)->ArgName("wrap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScrollThroughMemory(benchmark::State &state)
{
    const int rows = 60;
    for (auto _ : state) {
        state.PauseTiming();
        Scene scene(largeDocument, 80);
        ZazodLayoutCache cache(scene.renderer.get(), nullptr);
        const double before = ViewBench::residentMegabytes();
        state.ResumeTiming();

        // A page at a time: every line is laid out once.
        for (int start = 0; start < largeDocument; start += rows)
            cache.updateViewCache(Penna::Cursor(start, 0), rows);

        state.PauseTiming();
        const double after = ViewBench::residentMegabytes();
        state.counters["residentMB"] = after;
        state.counters["growthMB"] = after - before;
        std::printf("resident after scrolling through %d lines: %.1f MB (%.1f MB more)\n", largeDocument, after,
                    after - before);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollThroughMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
// A document of one line of length characters of program text, made once
// per length for the process.
ZazodDocument &longLineDocument(int length)
{
    static std::map<int, std::unique_ptr<ZazodDocument>> documents;
    std::unique_ptr<ZazodDocument> &doc = documents[length];
    if (!doc) {
        const QString piece = QStringLiteral("if (x42 == y) { call(a, b); } ");
        QString text;
        text.reserve(length + piece.size());
        while (text.size() < length)
            text += piece;
        text.truncate(length);
        doc.reset(new ZazodDocument);
        ViewBench::fill(*doc, 1, [&text](int) { return text; });
    }
    return *doc;
}

// The toolkit's floor for one screen of the view: as many rows as the text
// area has, each the slice of the line that fills its width from the caret
// on, laid out one QTextLayout each and drawn.
double longLineFloorSeconds(const QString &text, int from, const QFont &font, int lineHeight, QImage &image)
{
    QElapsedTimer timer;
    timer.start();
    image.fill(Qt::white);
    QPainter painter(&image);
    const int rows = image.height() / lineHeight + 1;
    const int perRow = int(image.width() / QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'))) + 1;
    for (int row = 0; row < rows; ++row) {
        QTextLayout layout(text.mid(std::min(text.size(), from + row * perRow), perRow), font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        layout.draw(&painter, QPointF(0, row * lineHeight));
    }
    painter.end();
    return timer.nsecsElapsed() / 1e9;
}

// Arguments: the line's length in millions of characters, the caret at the
// start (0) or in the middle (1). Each run makes a new view of the line,
// shows it at 1000x800 and waits for the text area's first paint; then,
// untimed, one caret step right and one jump to the line's end, each
// repainted at once, are timed apart.
void BM_LongLineFirstPaint(benchmark::State &state)
{
    const int length = int(state.range(0)) * 1000000;
    const bool middle = state.range(1);
    ZazodDocument &doc = longLineDocument(length);
    const QString text = doc.line(0);
    std::vector<double> paints, rights, ends, floors;
    for (auto _ : state) {
        state.PauseTiming();
        ViewBench::PaintCounter counter;
        ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
        ZazodViewInternal *area = view->viewInternal();
        view->resize(1000, 800);
        view->setCursorPosition(Penna::Cursor(0, middle ? length / 2 : 0));
        area->installEventFilter(&counter);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        view->show();
        ViewBench::waitForFirstPaint(counter, 60000);
        const double paint = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (counter.paints == 0) {
            state.SkipWithError("the view did not paint its text area when it was shown");
            delete view;
            return;
        }

        timer.restart();
        view->cursorRight();
        area->repaint();
        const double right = timer.nsecsElapsed() / 1e9;
        timer.restart();
        view->end();
        area->repaint();
        const double end = timer.nsecsElapsed() / 1e9;

        // Filled once untimed: a new image's first fill pays the system's
        // page faults, which are no part of painting.
        QImage image(area->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        const double floor = longLineFloorSeconds(text, middle ? length / 2 : 0, view->renderer()->currentFont(),
                                                  view->renderer()->lineHeight(), image);
        area->removeEventFilter(&counter);
        delete view;
        paints.push_back(paint);
        rights.push_back(right);
        ends.push_back(end);
        floors.push_back(floor);
        state.ResumeTiming();
    }
    const double floor = ViewBench::median(floors);
    state.counters["first_paint_ms"] = ViewBench::median(paints) * 1e3;
    state.counters["right_ms"] = ViewBench::median(rights) * 1e3;
    state.counters["end_ms"] = ViewBench::median(ends) * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["paint_ratio"] = floor > 0 ? ViewBench::median(paints) / floor : 0;
    state.counters["right_ratio"] = floor > 0 ? ViewBench::median(rights) / floor : 0;
    state.counters["end_ratio"] = floor > 0 ? ViewBench::median(ends) / floor : 0;
}
BENCHMARK(BM_LongLineFirstPaint)
    ->ArgNames({"millions", "middle"})
    ->ArgsProduct({{10, 69}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Arguments: the line's length in millions of characters. Each run makes a
// new view of the line with dynamic word wrap and shows it at 1000x800,
// waiting for the first paint; then one caret step down, one jump to the
// line's end and a width 40 pixels less, each repainted at once, are timed
// apart.
void BM_WrappedLongLine(benchmark::State &state)
{
    const int length = int(state.range(0)) * 1000000;
    ZazodDocument &doc = longLineDocument(length);
    std::vector<double> paints, downs, ends, widths;
    double rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ViewBench::PaintCounter counter;
        ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
        ZazodViewInternal *area = view->viewInternal();
        view->config()->setDynWordWrap(true);
        view->resize(1000, 800);
        view->setCursorPosition(Penna::Cursor(0, 0));
        area->installEventFilter(&counter);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        view->show();
        ViewBench::waitForFirstPaint(counter, 120000);
        const double paint = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (counter.paints == 0) {
            state.SkipWithError("the view did not paint its text area when it was shown");
            delete view;
            return;
        }
        rows = area->cache()->viewLineCount(0);

        timer.restart();
        view->down();
        area->repaint();
        const double down = timer.nsecsElapsed() / 1e9;
        timer.restart();
        view->end();
        view->bottom();
        area->repaint();
        const double end = timer.nsecsElapsed() / 1e9;
        timer.restart();
        view->resize(960, 800);
        QCoreApplication::sendPostedEvents();
        area->repaint();
        const double width = timer.nsecsElapsed() / 1e9;
        area->removeEventFilter(&counter);
        delete view;
        paints.push_back(paint);
        downs.push_back(down);
        ends.push_back(end);
        widths.push_back(width);
        state.ResumeTiming();
    }
    state.counters["first_paint_ms"] = ViewBench::median(paints) * 1e3;
    state.counters["down_ms"] = ViewBench::median(downs) * 1e3;
    state.counters["end_ms"] = ViewBench::median(ends) * 1e3;
    state.counters["new_width_ms"] = ViewBench::median(widths) * 1e3;
    state.counters["rows"] = rows;
    // A start column and a start x a row, and a dirty bit.
    state.counters["rows_MiB"] = rows * (sizeof(int) + sizeof(qint64)) / double(1 << 20);
}
BENCHMARK(BM_WrappedLongLine)->ArgName("millions")->Arg(10)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

// Laying out and painting lines: layoutLine for short, long and
// right-to-left lines with and without a wrap width; the decoration sweep
// over lines with many attributed ranges, and laying out and painting such
// lines; one frame of scrolling by a row (rebuilding the rows and painting
// 60 of them) in a large highlighted document; and the resident memory
// after scrolling through it once.

#include "benchmain.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orviklayoutcache.h"
#include "orviklinelayout.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "orviktextrange.h"
#include "testhighlighting.h"
#include "viewbenchsupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>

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
}

VEXA_BENCHMARK_MAIN(QApplication)

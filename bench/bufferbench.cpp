// The document line buffer and the editor object: cold construction and
// destruction of the editor object, highlighting throughput of the test
// highlighting over a large document (also while the spell checker listens,
// and the highlighter alone as the floor), a jump far into a fresh document
// and the re-highlighting of one edit.

#include "benchmain.h"

#include "orvikbuffer.h"
#include "orvikglobal.h"
#include "orvikhlmanager.h"
#include "testhighlighting.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace
{
void fill(ZazodBuffer &buffer, int count)
{
    buffer.clear();
    buffer.startEditing();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            buffer.Zazod::TextBuffer::wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
        buffer.insertText(Penna::Cursor(i, 0), (i % 50 == 0) ? QStringLiteral("/* comment %1 */ { code").arg(i)
                                                             : QStringLiteral("    value = value + %1; }").arg(i));
    }
    buffer.finishEditing();
}

void BM_EditorObjectColdLifecycle(benchmark::State &state)
{
    for (auto _ : state) {
        ZazodGlobal::self();
        ZazodGlobal::takeReference();
        ZazodGlobal::releaseReference();
    }
}
BENCHMARK(BM_EditorObjectColdLifecycle)->Unit(benchmark::kMillisecond);

// A buffer of lines under the test highlighting.
struct HighlightedBuffer {
    explicit HighlightedBuffer(int lines)
    {
        fill(buffer, lines);
        buffer.setHighlighting(test.get());
    }

    ZazodHlManager registry;
    BufferTest::TestHighlighting test;
    ZazodBuffer buffer{nullptr};
};

// Every line highlighted again from the top, each iteration. With the spell
// checker's signal heard, every line is compared with what it carried (and
// none changed): the most that a document with spell checking pays.
void highlightAgain(benchmark::State &state, bool listened)
{
    const int lines = int(state.range(0));
    HighlightedBuffer h(lines);
    ZazodBuffer &buffer = h.buffer;
    int announced = 0;
    if (listened) {
        QObject::connect(&buffer, &ZazodBuffer::respellCheckBlock, [&announced](int, int) { ++announced; });
        buffer.ensureHighlighted(lines - 1, 0);
    }
    for (auto _ : state) {
        buffer.invalidateHighlighting();
        buffer.ensureHighlighted(lines - 1, 0);
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    if (listened)
        state.counters["announced"] = announced;
}

void BM_HighlightThroughput(benchmark::State &state)
{
    highlightAgain(state, false);
}
BENCHMARK(BM_HighlightThroughput)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_HighlightThroughputListened(benchmark::State &state)
{
    highlightAgain(state, true);
}
BENCHMARK(BM_HighlightThroughputListened)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The floor of the two above: the highlighter alone over the same lines,
// each from the one before, without the buffer's bookkeeping.
void BM_HighlightFloor(benchmark::State &state)
{
    const int lines = int(state.range(0));
    HighlightedBuffer h(lines);
    ZazodBuffer &buffer = h.buffer;
    buffer.ensureHighlighted(lines - 1, 0);
    const Zazod::TextLineData emptyNext;
    for (auto _ : state) {
        Zazod::TextLine previous;
        for (int i = 0; i < lines; ++i) {
            const Zazod::TextLine line = buffer.line(i);
            const Zazod::TextLine next = i + 1 < lines ? buffer.line(i + 1) : Zazod::TextLine();
            bool changed = false;
            h.test.get()->doHighlight(previous.data(), line.data(), next ? next.data() : &emptyNext, changed,
                                      buffer.tabWidth());
            previous = line;
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HighlightFloor)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_JumpToMiddle(benchmark::State &state)
{
    ZazodHlManager registry;
    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, 1000000);
    buffer.setHighlighting(test.get());
    for (auto _ : state) {
        buffer.invalidateHighlighting();
        buffer.ensureHighlighted(500000, 64);
        // The lines before the mark are never highlighted again.
        buffer.ensureHighlighted(250000, 64);
    }
    state.counters["mark"] = buffer.highlightedUpTo();
}
BENCHMARK(BM_JumpToMiddle)->Unit(benchmark::kMillisecond);

void BM_EditRehighlight(benchmark::State &state)
{
    ZazodHlManager registry;
    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, 1000000);
    buffer.setHighlighting(test.get());
    buffer.ensureHighlighted(999999, 0);
    for (auto _ : state) {
        buffer.editStart();
        buffer.insertText(Penna::Cursor(500000, 0), QStringLiteral("x"));
        buffer.editEnd();
    }
    state.counters["mark"] = buffer.highlightedUpTo();
}
BENCHMARK(BM_EditRehighlight);
}

VEXA_BENCHMARK_MAIN(QApplication)

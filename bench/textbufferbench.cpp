// Costs of the editor's line storage: line lookup, edits among many moving
// cursors, block splitting and merging, history transforms and the folded
// line mapping. Buffers are filled in full blocks of 64 lines, as a load
// leaves them.

#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "orviktextfolding.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace Zazod;
using Penna::Cursor;

namespace
{
void fillLines(TextBuffer &buffer, int lines)
{
    buffer.insertText(Cursor(0, 0), QStringLiteral("line of text"));
    for (int i = 1; i < lines; ++i) {
        buffer.wrapLine(Cursor(i - 1, 12));
        buffer.insertText(Cursor(i, 0), QStringLiteral("line of text"));
    }
}

TextBuffer &millionLines()
{
    static TextBuffer *buffer = [] {
        auto *b = new TextBuffer(nullptr, 64);
        fillLines(*b, 1000000);
        return b;
    }();
    return *buffer;
}
}

static void BM_SequentialLineAccess(benchmark::State &state)
{
    TextBuffer &buffer = millionLines();
    int line = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer.line(line).data());
        if (++line == buffer.lines())
            line = 0;
    }
}
BENCHMARK(BM_SequentialLineAccess);

static void BM_RandomLineAccess(benchmark::State &state)
{
    TextBuffer &buffer = millionLines();
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, buffer.lines() - 1);
    std::vector<int> lines(4096);
    for (int &l : lines)
        l = pick(random);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer.line(lines[i]).data());
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_RandomLineAccess);

// One-character inserts into a line whose block holds 10,000 cursors, with
// a million more cursors in the rest of the document: only the edited
// block's cursors are walked.
static void BM_InsertAmongCursors(benchmark::State &state)
{
    TextBuffer buffer(nullptr, 64);
    fillLines(buffer, 100000);
    std::vector<std::unique_ptr<TextCursor>> cursors;
    cursors.reserve(1010000);
    for (int i = 0; i < 10000; ++i)
        cursors.emplace_back(new TextCursor(buffer, Cursor(500 + i % 64, i % 12), Penna::MovingCursor::MoveOnInsert));
    const int otherLines = int(state.range(0));
    for (int i = 0; i < otherLines; ++i)
        cursors.emplace_back(
            new TextCursor(buffer, Cursor(1000 + i % 99000, i % 12), Penna::MovingCursor::StayOnInsert));

    const int line = 500 + 3;
    for (auto _ : state) {
        buffer.insertText(Cursor(line, 0), QStringLiteral("x"));
        state.PauseTiming();
        if (buffer.line(line)->length() > 4000)
            buffer.removeText(Penna::Range(line, 0, line, 3988));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertAmongCursors)->Arg(0)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A million line breaks in a row, then a million joins.
static void BM_WrapThenUnwrapMillion(benchmark::State &state)
{
    for (auto _ : state) {
        TextBuffer buffer(nullptr, 64);
        buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
        for (int i = 0; i < 1000000; ++i)
            buffer.wrapLine(Cursor(i, 1));
        for (int i = 0; i < 1000000; ++i)
            buffer.unwrapLine(buffer.lines() - 1);
        benchmark::DoNotOptimize(buffer.lines());
    }
}
BENCHMARK(BM_WrapThenUnwrapMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

// Splitting a line and joining it again near the top and at the end of a
// million lines: the lines after the edit are not renumbered one by one.
static void BM_SplitJoinAt(benchmark::State &state)
{
    TextBuffer &buffer = millionLines();
    const int line = int(state.range(0));
    for (auto _ : state) {
        buffer.wrapLine(Cursor(line, 4));
        buffer.unwrapLine(line + 1);
    }
}
BENCHMARK(BM_SplitJoinAt)->Arg(10)->Arg(999990);

// Carrying a position across 10,000 history entries kept by a lock.
static void BM_TransformCursorAcrossHistory(benchmark::State &state)
{
    TextBuffer buffer(nullptr, 64);
    fillLines(buffer, 1000);
    const qint64 locked = buffer.revision();
    buffer.history().lockRevision(locked);
    for (int i = 0; i < 10000; ++i) {
        if (i % 2)
            buffer.insertText(Cursor(i % 1000, 2), QStringLiteral("ab"));
        else
            buffer.removeText(Penna::Range(i % 1000, 0, i % 1000, 1));
    }
    for (auto _ : state) {
        int line = 500, column = 6;
        buffer.history().transformCursor(line, column, Penna::MovingCursor::MoveOnInsert, locked, -1);
        benchmark::DoNotOptimize(column);
    }
}
BENCHMARK(BM_TransformCursorAcrossHistory)->Unit(benchmark::kMicrosecond);

// The folded line mapping with 10,000 folded ranges: one pass over the list.
static void BM_FoldedLineMapping(benchmark::State &state)
{
    TextBuffer buffer(nullptr, 64);
    fillLines(buffer, 100000);
    TextFolding folding(buffer);
    for (int i = 0; i < 10000; ++i)
        folding.newFoldingRange(Penna::Range(i * 10, 0, i * 10 + 5, 0), TextFolding::IsFolded);
    int line = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(folding.visibleLineToLine(folding.lineToVisibleLine(line)));
        line = (line + 7919) % 100000;
    }
}
BENCHMARK(BM_FoldedLineMapping)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

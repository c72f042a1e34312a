// Costs of the document's edit road: a paste-like transaction of many lines
// with its undo and redo, typing merged into one undo item, the memory of a
// long undo history, and removing a million lines at once.

#include "benchmain.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orviktextbuffer.h"
#include "orvikundomanager.h"
#include "orvikview.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace
{
void fillLines(ZazodDocument &doc, int lines)
{
    ZazodBuffer &buffer = doc.buffer();
    buffer.startEditing();
    buffer.insertText(Penna::Cursor(0, 0), QStringLiteral("line of text"));
    for (int i = 1; i < lines; ++i) {
        buffer.wrapLine(Penna::Cursor(i - 1, 12));
        buffer.insertText(Penna::Cursor(i, 0), QStringLiteral("line of text"));
    }
    buffer.finishEditing();
}

void paste(ZazodDocument &doc, int lines)
{
    doc.editStart();
    for (int i = 0; i < lines; ++i)
        doc.editInsertLine(i, QStringLiteral("pasted line of text"));
    doc.editEnd();
}

void BM_PasteLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        doc->createView(nullptr);
        state.ResumeTiming();
        paste(*doc, lines);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_PasteLines)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PasteUndoRedo(benchmark::State &state)
{
    const int lines = int(state.range(0));
    ZazodDocument doc;
    doc.createView(nullptr);
    paste(doc, lines);
    for (auto _ : state) {
        doc.undo();
        doc.redo();
    }
    state.SetItemsProcessed(state.iterations() * lines * 2);
}
BENCHMARK(BM_PasteUndoRedo)->Arg(100000)->Unit(benchmark::kMillisecond);

// One character per transaction, all merging into one insert item: the
// cost per character should not grow with the length of the item.
void BM_TypingMerged(benchmark::State &state)
{
    const int characters = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        state.ResumeTiming();
        for (int i = 0; i < characters; ++i) {
            doc->editStart();
            doc->editInsertText(0, i, QStringLiteral("x"));
            doc->editEnd();
        }
        state.PauseTiming();
        if (doc->undoCount() != 1)
            state.SkipWithError("typing did not merge into one step");
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_TypingMerged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Heap bytes held by the undo history per single-character step (typing
// and deleting one character by turns, so that the line stays short).
void BM_UndoHistoryMemory(benchmark::State &state)
{
    const int edits = int(state.range(0));
    for (auto _ : state) {
        auto doc = std::make_unique<ZazodDocument>();
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < edits; ++i) {
            doc->editStart();
            if (i % 2 == 0)
                doc->editInsertText(0, 0, QStringLiteral("x"));
            else
                doc->editRemoveText(0, 0, 1);
            doc->editEnd();
            doc->undoManager()->undoSafePoint();
        }
        const size_t after = mallinfo2().uordblks;
        state.counters["steps"] = doc->undoCount();
        state.counters["bytes_per_item"] = double(after - before) / edits;
        doc.reset();
    }
}
BENCHMARK(BM_UndoHistoryMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RemoveMillionLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        fillLines(*doc, lines);
        state.ResumeTiming();
        doc->editRemoveLines(0, lines - 1);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RemoveMillionLines)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

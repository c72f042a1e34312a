// Costs of the document's editing operations: typing one character in the
// middle of a 1,000,000-line file (primitive, transaction end, undo record,
// journal and re-highlighting), the worst case of bracket matching (5000
// lines of unmatched brackets of one attribute), joining 10,000 and 100,000
// lines into one (the first line grows with every join; every join also
// renumbers the blocks after it, which makes the cost grow faster than the
// line count), and decoding a 1 MB line dense with encoded characters.

#include "benchmain.h"

#include "editinghighlighting.h"
#include "journalnamefloor.h"
#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikswapfile.h"
#include "orvikview.h"
#include "viewbenchsupport.h"

#include <vurl.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
EditingTest::EditingHighlighting &language()
{
    static EditingTest::EditingHighlighting hl;
    return hl;
}

// A document of lines, filled without undo steps.
std::unique_ptr<ZazodDocument> documentOf(int lines, const QString &text)
{
    auto doc = std::make_unique<ZazodDocument>();
    doc->buffer().setHighlighting(language().get());
    ZazodBuffer &buffer = doc->buffer();
    buffer.startEditing();
    buffer.insertText(Penna::Cursor(0, 0), text);
    for (int i = 1; i < lines; ++i) {
        buffer.wrapLine(Penna::Cursor(i - 1, text.length()));
        buffer.insertText(Penna::Cursor(i, 0), text);
    }
    buffer.finishEditing();
    return doc;
}

// Times each pair of edits made by edit on a freshly opened document, at
// the line range(0); range(1) switches the crash-recovery journal off (0),
// which otherwise drops its file's name and links it again whenever the
// document turns unmodified and modified again. For pairs that do, the
// floor of those two operations beside the file, measured in the same run,
// is given as journal_floor_us.
void editPairs(benchmark::State &state, const std::function<void(ZazodDocument &, int)> &edit,
               bool togglesModified = false)
{
    const int line = int(state.range(0));
    ZazodDocument doc;
    if (!doc.openUrl(VUrl::fromPath(ViewBench::millionLineFile()))) {
        state.SkipWithError("cannot open the file");
        return;
    }
    doc.swapFile()->setTrackingEnabled(state.range(1) != 0);
    std::vector<qint64> pairs;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        edit(doc, line);
        pairs.push_back(timer.nsecsElapsed());
    }
    const double first = pairs.front() / 1000.0;
    std::nth_element(pairs.begin(), pairs.begin() + pairs.size() / 2, pairs.end());
    const double median = pairs[pairs.size() / 2] / 1000.0;
    state.counters["median_us"] = median;
    state.counters["first_us"] = first;
    state.counters["first_over_median"] = median > 0 ? first / median : 0;
    if (togglesModified && state.range(1) != 0)
        state.counters["journal_floor_us"] = JournalNameFloor::medianMicros(
            QFileInfo(ViewBench::millionLineFile()).path(), 2000);
}

void BM_InsertUndoPair(benchmark::State &state)
{
    editPairs(
        state,
        [](ZazodDocument &doc, int line) {
            doc.insertText(Penna::Cursor(line, 10), QStringLiteral("x"));
            doc.undo();
        },
        true);
}
BENCHMARK(BM_InsertUndoPair)->ArgsProduct({{10, 500000, 999990}, {1, 0}})->Unit(benchmark::kMicrosecond);

// The first insertion and undo at line 500,000 after each opening of the
// 1,000,000-line file and a turn of the event loop (the journal starts
// then), against the median of the 200 pairs after it on the same document;
// range(0) switches the journal on (1) or off (0). The first opening of the process also pays for code and
// data touched for the first time: first_cold_us, left out of first_us (the
// median of the first pairs of the later openings).
void BM_FirstEditAfterOpen(benchmark::State &state)
{
    const bool journal = state.range(0) != 0;
    const Penna::Cursor at(500000, 10);
    std::vector<qint64> firsts;
    std::vector<qint64> medians;
    QElapsedTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        if (!doc->openUrl(VUrl::fromPath(ViewBench::millionLineFile()))) {
            state.SkipWithError("cannot open the file");
            return;
        }
        doc->swapFile()->setTrackingEnabled(journal);
        // A user types some time after the file shows: the event loop has
        // run by then, and the document has done what it does while idle.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        timer.start();
        doc->insertText(at, QStringLiteral("x"));
        doc->undo();
        firsts.push_back(timer.nsecsElapsed());
        state.PauseTiming();
        std::vector<qint64> pairs;
        for (int i = 0; i < 200; ++i) {
            timer.start();
            doc->insertText(at, QStringLiteral("x"));
            doc->undo();
            pairs.push_back(timer.nsecsElapsed());
        }
        std::nth_element(pairs.begin(), pairs.begin() + pairs.size() / 2, pairs.end());
        medians.push_back(pairs[pairs.size() / 2]);
        if (doc->isModified())
            state.SkipWithError("the undo did not bring the document back to its file");
        doc.reset();
        state.ResumeTiming();
    }
    if (firsts.size() < 2)
        return;
    auto medianOf = [](std::vector<qint64> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2] / 1000.0;
    };
    const double cold = firsts.front() / 1000.0;
    const double first = medianOf(std::vector<qint64>(firsts.begin() + 1, firsts.end()));
    const double median = medianOf(std::vector<qint64>(medians.begin() + 1, medians.end()));
    state.counters["first_cold_us"] = cold;
    state.counters["first_us"] = first;
    state.counters["median_us"] = median;
    state.counters["first_over_median"] = median > 0 ? first / median : 0;
    if (journal)
        state.counters["journal_floor_us"] = JournalNameFloor::medianMicros(
            QFileInfo(ViewBench::millionLineFile()).path(), 2000);
}
BENCHMARK(BM_FirstEditAfterOpen)->Arg(1)->Arg(0)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_SplitJoinPair(benchmark::State &state)
{
    editPairs(state, [](ZazodDocument &doc, int line) {
        doc.editStart();
        doc.editWrapLine(line, 10);
        doc.editEnd();
        doc.editStart();
        doc.editUnWrapLine(line);
        doc.editEnd();
    });
}
BENCHMARK(BM_SplitJoinPair)->ArgsProduct({{10, 500000, 999990}, {1, 0}})->Unit(benchmark::kMicrosecond);

void BM_TypeCharInLargeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the file");
            return;
        }
        const QByteArray line = "int value = compute(\"text\", 42); // a comment\n";
        for (int i = 0; i < 1000000; ++i)
            file.write(line);
    }
    ZazodDocument doc;
    if (!doc.openUrl(VUrl::fromPath(path))) {
        state.SkipWithError("cannot open the file");
        return;
    }
    doc.buffer().setHighlighting(language().get());
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    view->setCursorPosition(Penna::Cursor(500000, 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.typeChars(view, QStringLiteral("x")));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypeCharInLargeFile)->Unit(benchmark::kMicrosecond);

void BM_FindMatchingBracketWorstCase(benchmark::State &state)
{
    auto doc = documentOf(5000, QString(80, QLatin1Char('(')));
    for (auto _ : state) {
        Penna::Range range(Penna::Cursor(0, 0), Penna::Cursor(0, 0));
        benchmark::DoNotOptimize(doc->findMatchingBracket(range, 5000));
    }
    state.SetItemsProcessed(state.iterations() * 5000 * 81);
}
BENCHMARK(BM_FindMatchingBracketWorstCase)->Unit(benchmark::kMillisecond);

// Times measured on a fresh document of range(0) lines of "    word",
// after prepare has run on it untimed.
void onJoinDocument(benchmark::State &state, const std::function<void(ZazodDocument &)> &prepare,
                    const std::function<void(ZazodDocument &)> &measured)
{
    const int lines = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = documentOf(lines, QStringLiteral("    word"));
        prepare(*doc);
        state.ResumeTiming();
        measured(*doc);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void joinAll(ZazodDocument &doc)
{
    doc.joinLines(0, uint(doc.lines() - 1));
}

void BM_JoinLines(benchmark::State &state)
{
    onJoinDocument(state, [](ZazodDocument &) { }, joinAll);
}
BENCHMARK(BM_JoinLines)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same join with a view on the document: its layout cache and caret
// follow every edit, so each line is joined one edit at a time.
void BM_JoinLinesWithView(benchmark::State &state)
{
    onJoinDocument(state, [](ZazodDocument &doc) { doc.createView(nullptr); }, joinAll);
}
BENCHMARK(BM_JoinLinesWithView)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Undoing such a join: one undo step that splits the joined line again.
void BM_JoinLinesUndo(benchmark::State &state)
{
    onJoinDocument(state, joinAll, [](ZazodDocument &doc) { doc.undo(); });
}
BENCHMARK(BM_JoinLinesUndo)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Removing every line of a document at once, with a view whose selection
// spans them (select all, then delete) and without one.
void BM_RemoveAllLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const bool selected = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = documentOf(lines, QStringLiteral("    word"));
        ZazodView *view = static_cast<ZazodView *>(doc->createView(nullptr));
        const Penna::Range all(Penna::Cursor(0, 0), doc->documentEnd());
        if (selected)
            view->setSelection(all);
        state.ResumeTiming();
        doc->removeText(all);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RemoveAllLines)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({40000, 0})
    ->Args({40000, 1})
    ->Args({200000, 1})
    ->Args({1000000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Undoing that removal (select all, delete, undo): one undo step that puts
// every line back; or its redo after the undo, which takes them away again.
// With highlightedFirst the document is highlighted to its end before the
// removal, as after scrolling through it.
void undoOrRedoRemovalOfAll(benchmark::State &state, bool redo, bool highlightedFirst = false)
{
    const int lines = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = documentOf(lines, QStringLiteral("    word"));
        if (highlightedFirst)
            doc->zazodTextLine(lines - 1);
        ZazodView *view = static_cast<ZazodView *>(doc->createView(nullptr));
        const Penna::Range all(Penna::Cursor(0, 0), doc->documentEnd());
        view->setSelection(all);
        doc->removeText(all);
        if (redo)
            doc->undo();
        state.ResumeTiming();
        if (redo)
            doc->redo();
        else
            doc->undo();
        state.PauseTiming();
        if (doc->lines() != (redo ? 1 : lines))
            state.SkipWithError(redo ? "the redo did not remove every line" : "the undo did not give every line back");
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_RemoveAllLinesUndo(benchmark::State &state)
{
    undoOrRedoRemovalOfAll(state, false);
}
BENCHMARK(BM_RemoveAllLinesUndo)->Arg(10000)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RemoveAllLinesUndoHighlighted(benchmark::State &state)
{
    undoOrRedoRemovalOfAll(state, false, true);
}
BENCHMARK(BM_RemoveAllLinesUndoHighlighted)
    ->Arg(10000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Undoing the removal of all lines but the first and the last ten of a
// document highlighted to its end: the lines go back above lines that
// count as highlighted.
void BM_RemoveMiddleLinesUndoHighlighted(benchmark::State &state)
{
    const int lines = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = documentOf(lines, QStringLiteral("    word"));
        doc->zazodTextLine(lines - 1);
        doc->createView(nullptr);
        doc->editRemoveLines(10, lines - 11);
        state.ResumeTiming();
        doc->undo();
        state.PauseTiming();
        if (doc->lines() != lines)
            state.SkipWithError("the undo did not give every line back");
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RemoveMiddleLinesUndoHighlighted)
    ->Arg(10000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_RemoveAllLinesRedo(benchmark::State &state)
{
    undoOrRedoRemovalOfAll(state, true);
}
BENCHMARK(BM_RemoveAllLinesRedo)->Arg(10000)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor of both: the buffer loading a file of the same lines.
void BM_RemoveAllLinesFloor(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the file");
            return;
        }
        QByteArray text;
        for (int i = 0; i < lines; ++i)
            text += i + 1 < lines ? "    word\n" : "    word";
        file.write(text);
    }
    for (auto _ : state) {
        Zazod::TextBuffer buffer(nullptr);
        bool encodingErrors = false;
        bool wrapped = false;
        if (!buffer.load(path, encodingErrors, wrapped, false) || buffer.lines() != lines)
            state.SkipWithError("cannot load the file");
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RemoveAllLinesFloor)->Arg(10000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DecodeCharacters(benchmark::State &state)
{
    // "&ax" repeated: a sequence every three characters, about 1 MB of text.
    const QString line = QStringLiteral("&ax").repeated(1024 * 1024 / 6);
    auto doc = documentOf(1, line);
    const Penna::Range all(Penna::Cursor(0, 0), doc->documentEnd());
    for (auto _ : state) {
        ZazodDocument::OffsetList decToEnc;
        ZazodDocument::OffsetList encToDec;
        benchmark::DoNotOptimize(doc->decodeCharacters(all, decToEnc, encToDec));
    }
    state.SetBytesProcessed(state.iterations() * line.length() * 2);
}
BENCHMARK(BM_DecodeCharacters)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

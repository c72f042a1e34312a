// Costs of the document's text operations: static word wrap of one long
// line (every wrap moves the whole tail), plain and regular-expression
// search and reading the whole text of a 100 MB document, setting 100 MB of
// text, inserting 100,000 lines in one transaction, and marking and
// unmarking 100,000 lines.

#include "benchmain.h"

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orviktextbuffer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The sentence has 77 characters, so with its line feed a line counts as 78, the figure behind the
// size sums below.
const QString s_line = QStringLiteral("the quick brown fox jumps over the lazy dog, and then some more words follow.");

// A document of about the given number of bytes, filled without undo steps.
std::unique_ptr<ZazodDocument> documentOfSize(qint64 bytes)
{
    auto doc = std::make_unique<ZazodDocument>();
    ZazodBuffer &buffer = doc->buffer();
    // Size counts one byte per character, not the two a QString uses: 100 * 1024 * 1024 / 78 gives
    // 1,344,328 lines, the remainder dropped. A size under 78 still leaves one line, as the first
    // insertion is unconditional.
    const int lines = int(bytes / (s_line.length() + 1));
    buffer.startEditing();
    buffer.insertText(Penna::Cursor(0, 0), s_line);
    for (int i = 1; i < lines; ++i) {
        // Line i - 1 was just filled, so wrapping at its full length moves no text and opens an
        // empty line i for the next insertion.
        buffer.wrapLine(Penna::Cursor(i - 1, s_line.length()));
        buffer.insertText(Penna::Cursor(i, 0), s_line);
    }
    buffer.finishEditing();
    return doc;
}

ZazodDocument &hundredMegabytes()
{
    // Built on the first call and then shared by the search and whole-text benchmarks, which must
    // therefore leave it unchanged. They call this ahead of their timing loops, so the filling is
    // not measured.
    static std::unique_ptr<ZazodDocument> doc = documentOfSize(100 * 1024 * 1024);
    return *doc;
}

// Static word wrap of one line, made anew for each run.
void wrapOneLine(benchmark::State &state, const QString &line)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Wrapping changes the document, so a second run on the same one would find the line
        // already split. Making and destroying it stay outside the measured time.
        auto doc = std::make_unique<ZazodDocument>();
        doc->config()->setWordWrapAt(80);
        doc->buffer().startEditing();
        doc->buffer().insertText(Penna::Cursor(0, 0), line);
        doc->buffer().finishEditing();
        state.ResumeTiming();
        doc->wrapText(0, 0);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * line.length());
}

void BM_WrapLongLine(benchmark::State &state)
{
    // A run of one letter has no blank to break at, unlike the paragraph below.
    wrapOneLine(state, QString(int(state.range(0)), QLatin1Char('x')));
}
BENCHMARK(BM_WrapLongLine)
    ->Arg(10 * 1000)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Static word wrap of one paragraph of words: the cost grows with its length.
void BM_WrapParagraph(benchmark::State &state)
{
    const int length = int(state.range(0));
    QString paragraph;
    // The last append starts at length - 1 or less and adds 78 characters, so this reserve covers
    // the overshoot. For 10,000, 129 appends give 10,062 characters, then cut back to 10,000.
    paragraph.reserve(length + s_line.length());
    while (paragraph.length() < length)
        paragraph += s_line + QLatin1Char(' ');
    paragraph.truncate(length);
    wrapOneLine(state, paragraph);
}
BENCHMARK(BM_WrapParagraph)
    ->Arg(10 * 1000)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_SearchPlain(benchmark::State &state)
{
    ZazodDocument &doc = hundredMegabytes();
    const Penna::Range all(Penna::Cursor(0, 0), doc.documentEnd());
    // The phrase does not occur in the repeated sentence, so no early hit can end the search and
    // the whole range has to be covered.
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.searchText(all, QStringLiteral("not in the text")));
    state.SetBytesProcessed(state.iterations() * 100 * 1024 * 1024);
}
BENCHMARK(BM_SearchPlain)->Unit(benchmark::kMillisecond);

void BM_SearchRegExp(benchmark::State &state)
{
    ZazodDocument &doc = hundredMegabytes();
    const Penna::Range all(Penna::Cursor(0, 0), doc.documentEnd());
    // Each line holds "fox " followed by "jumps", so the pattern starts to match on every line and
    // then fails at "sleeps".
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.searchText(all, QStringLiteral("fox\\s+sleeps"), Penna::Search::Regex));
    state.SetBytesProcessed(state.iterations() * 100 * 1024 * 1024);
}
BENCHMARK(BM_SearchRegExp)->Unit(benchmark::kMillisecond);

void BM_WholeText(benchmark::State &state)
{
    ZazodDocument &doc = hundredMegabytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.text());
    state.SetBytesProcessed(state.iterations() * 100 * 1024 * 1024);
}
BENCHMARK(BM_WholeText)->Unit(benchmark::kMillisecond);

void BM_SetText(benchmark::State &state)
{
    QString text;
    const int lines = int(100 * 1024 * 1024 / (s_line.length() + 1));
    // Exactly the final length, so the appends never regrow the string.
    text.reserve(lines * (s_line.length() + 1));
    for (int i = 0; i < lines; ++i) {
        text.append(s_line);
        text.append(QLatin1Char('\n'));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        state.ResumeTiming();
        doc->setText(text);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    // Counts two bytes per QChar, so the rate reads twice as high as one counted per character, as
    // in the whole-text benchmark.
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_SetText)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InsertLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QStringList list;
    for (int i = 0; i < lines; ++i)
        list.append(s_line);
    // Joined ahead of the loop, leaving only the insertion into an empty document to be timed.
    const QString text = list.join(QLatin1Char('\n'));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        state.ResumeTiming();
        doc->insertText(Penna::Cursor(0, 0), text);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_InsertLines)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AddAndClearMarks(benchmark::State &state)
{
    const int lines = int(state.range(0));
    // The division in documentOfSize undoes this product exactly, giving back the requested line
    // count; the cast keeps the product from overflowing int for large counts.
    auto doc = documentOfSize(qint64(lines) * (s_line.length() + 1));
    for (auto _ : state) {
        for (int i = 0; i < doc->lines(); ++i)
            doc->addMark(i, Penna::MarkInterface::markType01);
        // Clearing is part of the measured work and also lets the next pass start with no marks.
        // An item is thus one line both marked and unmarked.
        doc->clearMarks();
    }
    state.SetItemsProcessed(state.iterations() * doc->lines());
}
BENCHMARK(BM_AddAndClearMarks)->Arg(100000)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

// Vi normal-mode motions on large documents: 100000w, G and gg on a file
// of 1,000,000 lines, a forward and a backward pattern search that finds
// nothing (a scan plus a wrap-around scan of the whole document), w and e
// on one line of 10 MB, gj between two long lines, and the parser's cost for one key that it walks
// the whole table for.

#include "benchmain.h"

#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "orvikvinormalmode.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <map>

#include <benchmark/benchmark.h>

namespace
{
struct ViDocument {
    ZazodDocument *doc = nullptr;
    ZazodView *view = nullptr;
    ZazodViNormalMode *normal() const { return view->getViInputModeManager()->getViNormalMode(); }
};

ViDocument makeDocument(int lines, const std::function<QString(int)> &lineText)
{
    ViDocument d;
    d.view = ViewBench::viView(lines, lineText);
    d.doc = d.view->doc();
    return d;
}

const ViDocument &millionLines()
{
    static const ViDocument d = makeDocument(
        1000000, [](int i) { return QStringLiteral("word%1 and some more text, here").arg(i); });
    return d;
}

const ViDocument &tenMegabyteLine()
{
    static const ViDocument d = makeDocument(1, [](int) {
        QString line;
        line.reserve(10 * 1024 * 1024);
        while (line.size() < 10 * 1024 * 1024 - 5)
            line += QStringLiteral("abcd ");
        return line;
    });
    return d;
}

void typeKeys(ZazodViNormalMode *normal, const char *keys)
{
    for (const char *k = keys; *k; ++k) {
        const QKeyEvent e = ViewBench::typedKey(QLatin1Char(*k));
        normal->handleKeypress(&e);
    }
}

void runKeys(benchmark::State &state, const ViDocument &d, const Penna::Cursor &from, const char *keys)
{
    for (auto _ : state) {
        d.view->setCursorPosition(from);
        typeKeys(d.normal(), keys);
        benchmark::DoNotOptimize(d.view->cursorPosition());
    }
}

void BM_WordForward100000(benchmark::State &state)
{
    runKeys(state, millionLines(), Penna::Cursor(0, 0), "100000w");
}
BENCHMARK(BM_WordForward100000)->Unit(benchmark::kMillisecond);

void BM_ToLastLine(benchmark::State &state)
{
    runKeys(state, millionLines(), Penna::Cursor(0, 0), "G");
}
BENCHMARK(BM_ToLastLine)->Unit(benchmark::kMicrosecond);

void BM_ToFirstLine(benchmark::State &state)
{
    runKeys(state, millionLines(), Penna::Cursor(999999, 3), "gg");
}
BENCHMARK(BM_ToFirstLine)->Unit(benchmark::kMicrosecond);

void BM_FindPatternNoMatch(benchmark::State &state)
{
    const ViDocument &d = millionLines();
    const bool backwards = state.range(0) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            d.normal()->findPattern(QStringLiteral("nowhere[0-9]"), backwards, true, Penna::Cursor(500000, 0), 1));
    }
}
BENCHMARK(BM_FindPatternNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LongLineWord(benchmark::State &state)
{
    runKeys(state, tenMegabyteLine(), Penna::Cursor(0, 0), "w");
}
BENCHMARK(BM_LongLineWord)->Unit(benchmark::kMillisecond);

void BM_LongLineWordEnd(benchmark::State &state)
{
    runKeys(state, tenMegabyteLine(), Penna::Cursor(0, 0), "e");
}
BENCHMARK(BM_LongLineWordEnd)->Unit(benchmark::kMicrosecond);

// $ and gj from one long line to the next: the target column is found
// in one walk over the line.
void BM_LongLinesVisualDown(benchmark::State &state)
{
    const int length = int(state.range(0));
    static std::map<int, ViDocument> documents;
    auto it = documents.find(length);
    if (it == documents.end())
        it = documents.emplace(length, makeDocument(2, [length](int) { return QString(length, QLatin1Char('a')); }))
                 .first;
    runKeys(state, it->second, Penna::Cursor(0, 0), "$gj");
}
BENCHMARK(BM_LongLinesVisualDown)->Arg(20000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A key that matches nothing: every command and every motion is tried, and
// the regular-expression patterns are built anew for each.
void BM_ParserKeyOverWholeTable(benchmark::State &state)
{
    static const ViDocument d = makeDocument(100, [](int i) { return QStringLiteral("line %1").arg(i); });
    const QKeyEvent e(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
    ZazodViNormalMode *normal = d.normal();
    for (auto _ : state)
        benchmark::DoNotOptimize(normal->handleKeypress(&e));
}
BENCHMARK(BM_ParserKeyOverWholeTable)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

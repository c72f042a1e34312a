// Costs of the indenter: indenting a range of 10,000 and 100,000 lines by
// one level in one transaction (each line one removal and one insertion; the
// time should grow linearly), and Return typed below 1,000 and 100,000 empty
// lines in normal mode, where keeping the indentation scans up to the first
// line that has a character.

#include "benchmain.h"

#include "orvikconfig.h"
#include "viewbenchsupport.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A document of lines, filled without undo steps.
std::unique_ptr<ZazodDocument> documentOf(const QStringList &lines)
{
    auto doc = std::make_unique<ZazodDocument>();
    ViewBench::fill(*doc, lines.size(), [&lines](int i) { return lines.at(i); });
    doc->config()->setIndentationWidth(4);
    doc->config()->setReplaceTabsDyn(false);
    return doc;
}

void BM_ChangeIndentRange(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("  int value%1 = compute(value);").arg(i);
    std::unique_ptr<ZazodDocument> doc = documentOf(text);
    const Penna::Range range(0, 0, lines - 1, 1);
    int levels = 1;
    for (auto _ : state) {
        doc->indent(range, levels);
        // Every iteration changes every line: in, out, in, ...
        levels = -levels;
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetComplexityN(lines);
}
BENCHMARK(BM_ChangeIndentRange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReturnBelowEmptyLines(benchmark::State &state)
{
    const int empty = int(state.range(0));
    QStringList text{QStringLiteral("        indented")};
    for (int i = 0; i < empty; ++i)
        text << QString();
    text << QStringLiteral("last");
    std::unique_ptr<ZazodDocument> doc = documentOf(text);
    doc->config()->setIndentationMode(QStringLiteral("normal"));
    auto *view = static_cast<ZazodView *>(doc->createView(nullptr));
    const int last = empty + 1;
    for (auto _ : state) {
        view->setCursorPosition(Penna::Cursor(last, 0));
        doc->newLine(view);
        state.PauseTiming();
        doc->undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReturnBelowEmptyLines)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

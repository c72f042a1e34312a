// Costs of an indentation script in the indenter: a trivial script asked
// on each Return, and align over 1,000 and 10,000 lines (the script asked
// once per line, all of it one undo step): time per line.

#include "benchmain.h"

#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikscriptmanager.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The script in a data folder of its own, searched first.
class TrivialScript
{
public:
    TrivialScript()
    {
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        const QString folder = dir.filePath(QStringLiteral("data/revuvidur/script/indentation"));
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("benchtrivial.js")));
        file.open(QIODevice::WriteOnly);
        file.write("/* zazod-script\n * name: Bench Trivial\n * author: Bench\n * license: LGPL\n */\n"
                   "function indent(line, width, ch) { return ch == '\\n' ? width : (line % 4) * width; }\n");
        file.close();
        ZazodGlobal::self()->scriptManager()->reload();
    }

    QTemporaryDir dir;
};

std::unique_ptr<ZazodDocument> documentOf(int lines)
{
    static TrivialScript script;
    auto doc = std::make_unique<ZazodDocument>();
    ViewBench::fill(*doc, lines, [](int) { return QStringLiteral("value = compute(value);"); });
    doc->config()->setIndentationWidth(4);
    doc->config()->setIndentationMode(QStringLiteral("benchtrivial"));
    return doc;
}

void BM_ScriptReturn(benchmark::State &state)
{
    std::unique_ptr<ZazodDocument> doc = documentOf(1000);
    auto *view = static_cast<ZazodView *>(doc->createView(nullptr));
    for (auto _ : state) {
        view->setCursorPosition(Penna::Cursor(500, 5));
        doc->newLine(view);
        state.PauseTiming();
        for (int i = 0; i < 4 && doc->lines() > 1000; ++i)
            doc->undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptReturn)->Unit(benchmark::kMicrosecond);

void BM_ScriptAlign(benchmark::State &state)
{
    const int lines = int(state.range(0));
    std::unique_ptr<ZazodDocument> doc = documentOf(lines);
    auto *view = static_cast<ZazodView *>(doc->createView(nullptr));
    for (auto _ : state) {
        doc->align(view, Penna::Range(0, 0, lines - 1, 0));
        state.PauseTiming();
        doc->undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ScriptAlign)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

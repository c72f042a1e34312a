// Costs of an indentation script in the indenter: a trivial script asked
// on each Return, and align over 1,000 and 10,000 lines (the script asked
// once per line, all of it one undo step): time per line; and C++ lines
// typed a character at a time with the shipped C-like script, against the
// same typing in normal mode as the floor: time per line; and a Python
// method typed with the shipped Python script: time per line.

#include "benchmain.h"

#include "orvikautoindent.h"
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

// A function's body as typed: statements, a condition over lines, a stream
// and an expression continued before their operators.
const QStringList typedLines{QStringLiteral("if (document && view->isActive()) {"),
                             QStringLiteral("result = first + second * third;"),
                             QStringLiteral("}"),
                             QStringLiteral("qDebug() << \"value\" << value"),
                             QStringLiteral("<< other->name();"),
                             QStringLiteral("const QString text = condition ? QStringLiteral(\"a\")"),
                             QStringLiteral(": QStringLiteral(\"b\");"),
                             QStringLiteral("if (first.isEmpty()"),
                             QStringLiteral("|| second.contains(QLatin1Char('x')))"),
                             QStringLiteral("return;"),
                             QStringLiteral("values.append(compute(index, count) + offset);")};

// Types the lines one key at a time from start, a new line before each,
// and takes them out again untimed: time per line.
void typeLinesAt(benchmark::State &state, ZazodDocument &doc, const Penna::Cursor &start, const QStringList &lines)
{
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.setActiveView(view);
    for (auto _ : state) {
        view->setCursorPosition(start);
        for (const QString &line : lines) {
            doc.newLine(view);
            for (const QChar c : line)
                doc.typeChars(view, QString(c));
        }
        state.PauseTiming();
        doc.removeText(Penna::Range(start, view->cursorPosition()));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

void BM_TypeLines(benchmark::State &state, const char *mode)
{
    static TrivialScript script;
    // The body of a function between 100 lines above and below.
    const int body = 100;
    ZazodDocument doc;
    ViewBench::fill(doc, 2 * body + 1, [](int i) {
        return i == body - 2   ? QStringLiteral("void f()")
               : i == body - 1 ? QStringLiteral("{")
               : i == body     ? QString()
               : i == body + 1 ? QStringLiteral("}")
                               : QStringLiteral("int x;");
    });
    doc.config()->setIndentationWidth(4);
    doc.setHighlightingMode(QStringLiteral("C++"));
    doc.config()->setIndentationMode(QLatin1String(mode));
    if (doc.autoIndent()->modeName() != QLatin1String(mode)) {
        state.SkipWithError("indentation mode not available");
        return;
    }
    typeLinesAt(state, doc, Penna::Cursor(body, 0), typedLines);
}
BENCHMARK_CAPTURE(BM_TypeLines, normal, "normal")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypeLines, clike, "clike")->Unit(benchmark::kMicrosecond);

// A method of a class typed with the shipped Python script, below 200
// lines of the class's other methods: calls over lines, brackets inside
// brackets, a return: time per line.
const QStringList typedPythonLines{QStringLiteral("def update(self, values):"),
                                   QStringLiteral("total = compute(first(values,"),
                                   QStringLiteral("offset),"),
                                   QStringLiteral("second)"),
                                   QStringLiteral("if total > limit:"),
                                   QStringLiteral("report(\"over\", total)"),
                                   QStringLiteral("items = ["),
                                   QStringLiteral("total,"),
                                   QStringLiteral("limit]"),
                                   QStringLiteral("return items")};

void BM_TypePythonLines(benchmark::State &state)
{
    const int above = 200;
    ZazodDocument doc;
    ViewBench::fill(doc, above + 2, [](int i) {
        return i == 0 ? QStringLiteral("class Worker:")
                      : (i % 4 == 1 ? QStringLiteral("    def step%1(self, x):").arg(i)
                                    : QStringLiteral("        x = self.run(x, %1)").arg(i));
    });
    doc.config()->setIndentationWidth(4);
    doc.setHighlightingMode(QStringLiteral("Python"));
    doc.config()->setIndentationMode(QStringLiteral("python"));
    if (doc.autoIndent()->modeName() != QLatin1String("python")) {
        state.SkipWithError("indentation mode not available");
        return;
    }
    typeLinesAt(state, doc, Penna::Cursor(above + 1, 0), typedPythonLines);
}
BENCHMARK(BM_TypePythonLines)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

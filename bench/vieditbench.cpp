// Vi editing at scale: the repeat of an insert change 10,000 times, a paste
// of a 10 MB register (beside the document's own insertion of that text), 10000dd and 100000dd on 1,000,000 lines (one
// transaction each; the two show whether the cost grows with the lines
// deleted only), and typing 100,000 characters in insert mode against the
// same typing with vi input mode off (lines of 60 characters).

#include "benchmain.h"

#include "orvikglobal.h"
#include "orvikundomanager.h"
#include "orvikviewconfig.h"
#include "orvikviglobal.h"
#include "orvikviinputmodemanager.h"
#include "orvikvinormalmode.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace
{
struct ViDocument {
    ZazodDocument *doc = nullptr;
    ZazodView *view = nullptr;
    ZazodViInputModeManager *vi() const { return view->getViInputModeManager(); }
};

ViDocument makeDocument(int lines, const std::function<QString(int)> &lineText)
{
    ViDocument d;
    d.view = ViewBench::viView(lines, lineText);
    d.doc = d.view->doc();
    d.view->setFocus();
    return d;
}

// 10 MB of lines of ten characters.
QString tenMegabyteText()
{
    QString text;
    text.reserve(10 * 1024 * 1024);
    while (text.size() < 10 * 1024 * 1024 - 10)
        text += QStringLiteral("abcd efgh\n");
    return text;
}

// One key press through the text area, as typed.
void typeKey(const ViDocument &d, QChar c)
{
    QKeyEvent press = ViewBench::typedKey(c);
    QApplication::sendEvent(d.view->viewInternal(), &press);
}

void typeKeys(const ViDocument &d, const char *keys)
{
    for (const char *k = keys; *k; ++k)
        typeKey(d, QLatin1Char(*k));
}

void typeEscape(const ViDocument &d)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(d.view->viewInternal(), &press);
}

void typeReturn(const ViDocument &d)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(d.view->viewInternal(), &press);
}

void BM_RepeatInsertChange10000(benchmark::State &state)
{
    // Each repeat on a line of its own, as when "." follows the cursor
    // down a file: a line's layout is redone after every edit, so one line
    // growing to 20,000 characters would measure the renderer instead.
    const ViDocument d = makeDocument(10000, [](int) { return QStringLiteral("start"); });
    for (auto _ : state) {
        state.PauseTiming();
        d.view->setCursorPosition(Penna::Cursor(0, 0));
        typeKeys(d, "iab");
        typeEscape(d);
        state.ResumeTiming();
        for (int i = 1; i < 10000; ++i) {
            d.view->setCursorPosition(Penna::Cursor(i, 0));
            d.vi()->repeatLastChange();
        }
        state.PauseTiming();
        if (d.doc->line(9999) != QLatin1String("abstart"))
            state.SkipWithError("the change was not repeated");
        for (int i = 0; i < 10000; ++i)
            d.doc->removeText(Penna::Range(i, 0, i, 2));
        state.ResumeTiming();
    }
    delete d.doc;
}
BENCHMARK(BM_RepeatInsertChange10000)->Unit(benchmark::kMillisecond);

void BM_PasteTenMegabytes(benchmark::State &state)
{
    const ViDocument d = makeDocument(3, [](int i) { return QStringLiteral("line %1").arg(i); });
    const QString text = tenMegabyteText();
    ZazodGlobal::self()->viInputModeGlobal()->fillRegister(QLatin1Char('p'), text, CharWise);
    for (auto _ : state) {
        state.PauseTiming();
        d.doc->setText(QStringLiteral("one\ntwo\nthree"));
        d.view->setCursorPosition(Penna::Cursor(1, 1));
        state.ResumeTiming();
        typeKeys(d, "\"pp");
        benchmark::DoNotOptimize(d.doc->lines());
    }
    state.counters["lines"] = d.doc->lines();
    delete d.doc;
}
BENCHMARK(BM_PasteTenMegabytes)->Unit(benchmark::kMillisecond);

// The same text inserted by the document alone, for comparison.
void BM_InsertTenMegabytesDirectly(benchmark::State &state)
{
    const ViDocument d = makeDocument(3, [](int i) { return QStringLiteral("line %1").arg(i); });
    const QString text = tenMegabyteText();
    for (auto _ : state) {
        state.PauseTiming();
        d.doc->setText(QStringLiteral("one\ntwo\nthree"));
        state.ResumeTiming();
        d.doc->insertText(Penna::Cursor(1, 2), text);
        benchmark::DoNotOptimize(d.doc->lines());
    }
    delete d.doc;
}
BENCHMARK(BM_InsertTenMegabytesDirectly)->Unit(benchmark::kMillisecond);

void BM_DeleteLines(benchmark::State &state)
{
    static const ViDocument d = makeDocument(
        1000000, [](int i) { return QStringLiteral("word%1 and some more text, here").arg(i); });
    const QByteArray keys = QByteArray::number(qlonglong(state.range(0))) + "dd";
    for (auto _ : state) {
        d.view->setCursorPosition(Penna::Cursor(400000, 3));
        typeKeys(d, keys.constData());
        state.PauseTiming();
        const int lines = d.doc->lines();
        d.doc->undo();
        if (lines + state.range(0) != d.doc->lines())
            state.SkipWithError("the lines were not deleted and restored");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TypeHundredThousandCharacters(benchmark::State &state)
{
    const bool vi = state.range(0) != 0;
    const ViDocument d = makeDocument(1, [](int) { return QString(); });
    d.view->config()->setViInputMode(vi);
    for (auto _ : state) {
        state.PauseTiming();
        d.doc->setText(QString());
        d.doc->undoManager()->clearUndo();
        d.view->setCursorPosition(Penna::Cursor(0, 0));
        if (vi)
            typeKeys(d, "i");
        state.ResumeTiming();
        // Lines of 60 characters: a line's layout is redone on every key,
        // so one long line would measure the renderer instead.
        for (int i = 0; i < 100000; ++i) {
            if (i % 60 == 59)
                typeReturn(d);
            else
                typeKey(d, QLatin1Char(i % 10 == 9 ? ' ' : 'a' + i % 26));
        }
        state.PauseTiming();
        if (vi)
            typeEscape(d);
        state.ResumeTiming();
    }
    state.counters["lines"] = d.doc->lines();
    delete d.doc;
}
BENCHMARK(BM_TypeHundredThousandCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

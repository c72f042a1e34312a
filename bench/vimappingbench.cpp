// Vi key mappings and macros at scale: one key press in normal mode with 1,
// 100 and 1,000 mappings in the mode (every key scans each left side), the
// replay of a macro of 100,000 keys, "1000@a" of a short editing macro on a
// 100,000-line file, and "." with count 1000 after "dd".

#include "benchmain.h"

#include "orvikglobal.h"
#include "orvikundomanager.h"
#include "orvikviglobal.h"
#include "orvikviinputmodemanager.h"
#include "orvikvikeymapper.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace
{
ZazodViGlobal *viGlobal()
{
    return ZazodGlobal::self()->viInputModeGlobal();
}

ZazodView *viDocument(int lines)
{
    ZazodView *view = ViewBench::viView(lines,
                                        [](int i) { return QStringLiteral("word %1 and some more text").arg(i); });
    view->setFocus();
    return view;
}

void typeKey(ZazodView *view, QChar c)
{
    QKeyEvent press = ViewBench::typedKey(c);
    QApplication::sendEvent(view->viewInternal(), &press);
}

void typeKeys(ZazodView *view, const QString &keys)
{
    for (const QChar c : keys)
        typeKey(view, c);
}

// A recorded macro of keys (plain characters), with the key that ended the
// recording.
QList<QKeyEvent> macroEvents(const QString &keys)
{
    QList<QKeyEvent> events;
    events.reserve(keys.size() + 1);
    for (const QChar c : keys)
        events.append(QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c)));
    events.append(QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q")));
    return events;
}

// "j" and "k" in turn in normal mode, with mappings whose left sides all
// start with another key.
void BM_KeyWithMappings(benchmark::State &state)
{
    const int mappings = int(state.range(0));
    ZazodView *view = viDocument(100);
    for (int i = 0; i < mappings; ++i)
        viGlobal()->addMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("Q%1").arg(i), QStringLiteral("x"),
                               ZazodViGlobal::Recursive);
    ZazodViInputModeManager *vi = view->getViInputModeManager();
    int typed = 0;
    for (auto _ : state) {
        typeKey(view, (typed & 1) ? QLatin1Char('k') : QLatin1Char('j'));
        if (++typed == 1000) {
            state.PauseTiming();
            vi->clearCurrentChangeLog();
            typed = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    viGlobal()->clearMappings(ZazodViGlobal::NormalModeMapping);
    delete view->doc();
}
BENCHMARK(BM_KeyWithMappings)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A macro of 100,000 motion keys replayed once.
void BM_ReplayMacro100000Keys(benchmark::State &state)
{
    ZazodView *view = viDocument(100);
    QString keys;
    for (int i = 0; i < 50000; ++i)
        keys += QStringLiteral("jk");
    viGlobal()->storeMacro(QLatin1Char('m'), macroEvents(keys));
    ZazodViInputModeManager *vi = view->getViInputModeManager();
    for (auto _ : state) {
        vi->replayMacro(QLatin1Char('m'));
        state.PauseTiming();
        vi->clearCurrentChangeLog();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    viGlobal()->clearAllMacros();
    delete view->doc();
}
BENCHMARK(BM_ReplayMacro100000Keys)->Unit(benchmark::kMillisecond);

// "1000@a" of "xj" (delete a character, go down) on a 100,000-line file,
// each time from another line; undone outside the timing.
void BM_ReplayEditingMacro1000Times(benchmark::State &state)
{
    ZazodView *view = viDocument(100000);
    viGlobal()->storeMacro(QLatin1Char('a'), macroEvents(QStringLiteral("xj")));
    int start = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int line = start;
        start = (start + 1000) % 99000;
        view->setCursorPosition(Penna::Cursor(line, 0));
        state.ResumeTiming();
        typeKeys(view, QStringLiteral("1000@a"));
        state.PauseTiming();
        if (view->cursorPosition().line() != line + 1000) {
            state.SkipWithError("the macro did not run 1000 times");
            break;
        }
        view->doc()->undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    viGlobal()->clearAllMacros();
    delete view->doc();
}
BENCHMARK(BM_ReplayEditingMacro1000Times)->Unit(benchmark::kMillisecond);

// "dd" then "1000." on a 100,000-line file; undone outside the timing.
void BM_RepeatWithCount1000(benchmark::State &state)
{
    ZazodView *view = viDocument(100000);
    typeKeys(view, QStringLiteral("dd"));
    for (auto _ : state) {
        state.PauseTiming();
        // The undo below may take the first "dd" back too: it merges with
        // the deletion after it.
        const int lines = view->doc()->lines();
        view->setCursorPosition(Penna::Cursor(0, 0));
        state.ResumeTiming();
        typeKeys(view, QStringLiteral("1000."));
        state.PauseTiming();

        if (view->doc()->lines() != lines - 1000) {
            state.SkipWithError("the repeat did not delete 1000 lines");
            break;
        }
        view->doc()->undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    delete view->doc();
}
BENCHMARK(BM_RepeatWithCount1000)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

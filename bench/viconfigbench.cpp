// The vi state that lasts, at scale: writing and reading 1,000 key mappings
// with 26 macros of 10,000 keys each through the configuration file (time
// and file size), and a view session of 26 registers of 1,000 characters,
// 1,000 jumps and 26 marks.

#include "benchmain.h"

#include "orvikglobal.h"
#include "orvikviglobal.h"
#include "orvikviinputmodemanager.h"
#include "viewbenchsupport.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
// Writer and reader must open the same group: BM_ReadViConfig finds its mappings and macros only
// under the name they were written with.
const char *const s_group = "Zazod Vi Input Mode Settings";

// 1,000 normal-mode mappings and 26 macros of 10,000 keys of plain, special
// and modified keys.
void fillVi(ZazodViGlobal &vi)
{
    // The number ends each key sequence, so all 1,000 are distinct and none replaces another; the
    // read check counts on that. For i = 57, <c-x>57 maps to d7w<esc> with recursion value 1.
    for (int i = 0; i < 1000; ++i)
        vi.addMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("<c-x>%1").arg(i),
                      QStringLiteral("d%1w<esc>").arg(i % 10), ZazodViGlobal::MappingRecursion(i % 2));
    QList<QKeyEvent> keys;
    // Keys run in tens: eight plain letters, Ctrl+R, then Escape. The letter follows i % 26, so i
    // = 27 gives b, while i = 28 is Ctrl+R.
    for (int i = 0; i < 10000; ++i) {
        if (i % 10 == 9)
            keys.append(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString()));
        else if (i % 10 == 8)
            keys.append(QKeyEvent(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier, QString()));
        else
            keys.append(
                QKeyEvent(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(QChar(ushort('a' + i % 26)))));
    }
    // This makes the list 10,001 events long, yet the read check expects 10,000 back, so the
    // closing q must not count as part of the macro.
    keys.append(QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q")));
    for (char reg = 'a'; reg <= 'z'; ++reg)
        vi.storeMacro(QLatin1Char(reg), keys);
}

void BM_WriteViConfig(benchmark::State &state)
{
    ZazodViGlobal vi;
    fillVi(vi);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zazodrc"));
    for (auto _ : state) {
        // Opening the configuration is timed too, and from the second iteration on the file
        // already exists.
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup group(&config, s_group);
        vi.writeConfig(group);
        // Syncing inside the loop makes the write to disk part of the measured time.
        config.sync();
    }
    state.counters["file KB"] = QFileInfo(path).size() / 1024.0;
}
BENCHMARK(BM_WriteViConfig)->Unit(benchmark::kMillisecond);

void BM_ReadViConfig(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zazodrc"));
    {
        // The scope ends the writer's objects before the loop, so what is read can come only from
        // the file.
        ZazodViGlobal vi;
        fillVi(vi);
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup group(&config, s_group);
        vi.writeConfig(group);
        config.sync();
    }
    for (auto _ : state) {
        VConfig config(path, VConfig::SimpleConfig);
        // A fresh object each time keeps one iteration's mappings from satisfying the next one's
        // check.
        ZazodViGlobal vi;
        vi.readConfig(VConfigGroup(&config, s_group));
        if (vi.getMappings(ZazodViGlobal::NormalModeMapping).size() != 1000
            || vi.getMacro(QLatin1Char('z')).size() != 10000) {
            state.SkipWithError("the configuration did not come back whole");
            break;
        }
    }
    state.counters["file KB"] = QFileInfo(path).size() / 1024.0;
}
BENCHMARK(BM_ReadViConfig)->Unit(benchmark::kMillisecond);

// A view whose controller holds 1,000 jumps and 26 marks, with 26 named
// registers of 1,000 characters in the process.
ZazodView *sessionView()
{
    ZazodView *view = ViewBench::viView(2000, [](int i) { return QStringLiteral("line %1 of the text").arg(i); });
    ZazodViInputModeManager *vi = view->getViInputModeManager();
    for (int i = 0; i < 1000; ++i)
        vi->addJump(Penna::Cursor(i * 2, i % 7));
    for (char reg = 'a'; reg <= 'z'; ++reg) {
        vi->addMark(view->doc(), QLatin1Char(reg), Penna::Cursor((reg - 'a') * 50, 3), true, false);
        // Registers belong to the process-wide object, not to the view, so they outlive the
        // document; a second call fills them again with the same text.
        ZazodGlobal::self()->viInputModeGlobal()->fillRegister(QLatin1Char(reg), QString(1000, QLatin1Char(reg)),
                                                               CharWise);
    }
    return view;
}

void BM_WriteViSession(benchmark::State &state)
{
    ZazodView *view = sessionView();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session"));
    for (auto _ : state) {
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup group(&config, "View 0");
        view->getViInputModeManager()->writeSessionConfig(group);
        config.sync();
    }
    state.counters["file KB"] = QFileInfo(path).size() / 1024.0;
    // The document owns the view, so this frees both, and the view pointer must not be used
    // afterwards.
    delete view->doc();
}
BENCHMARK(BM_WriteViSession)->Unit(benchmark::kMillisecond);

void BM_ReadViSession(benchmark::State &state)
{
    ZazodView *view = sessionView();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session"));
    {
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup group(&config, "View 0");
        view->getViInputModeManager()->writeSessionConfig(group);
        config.sync();
    }
    for (auto _ : state) {
        VConfig config(path, VConfig::SimpleConfig);
        // The same view is read into each time, so the count stays at 1,000 only if reading does
        // not grow the list.
        view->getViInputModeManager()->readSessionConfig(VConfigGroup(&config, "View 0"));
        if (view->getViInputModeManager()->jumps().size() != 1000) {
            state.SkipWithError("the jumps did not come back");
            // Leaving by break rather than return still reaches the delete below.
            break;
        }
    }
    delete view->doc();
}
BENCHMARK(BM_ReadViSession)->Unit(benchmark::kMillisecond);
}

// The session benchmarks show widgets, which need a QApplication, not just a QCoreApplication.
VEXA_BENCHMARK_MAIN(QApplication)

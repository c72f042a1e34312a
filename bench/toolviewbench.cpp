// The tool-view frame of the editor window: restoring a bare frame window
// with 30 tool views spread over the four sidebars whose stored tab order is
// the reverse of their creation order (the restore phase, the creation of
// the tool views, then its end, which re-sorts every sidebar's tabs), and
// saving the layout of that window.

#include "appbenchmain.h"

#include "orvikmdi.h"

#include <benchmark/benchmark.h>
#include <vconfig.h>
#include <vconfiggroup.h>

#include <QTemporaryDir>
#include <QTextEdit>

namespace
{
const int ToolViewCount = 30;
const QString Group = QStringLiteral("MainWindow0");

using Pos = VMultiTabBar::VMultiTabBarPosition;

QString toolViewId(int i)
{
    return QStringLiteral("toolview%1").arg(i);
}

// Tool view i goes to sidebar i % 4 and is the (i / 4)-th created there.
Pos toolViewPosition(int i)
{
    return Pos(i % 4);
}

int toolViewsIn(int sidebar)
{
    return (ToolViewCount - sidebar + 3) / 4;
}

// A stored layout: every sidebar's tabs in the reverse of the creation
// order, the first tool view of each sidebar stored open.
void writeLayout(VConfig &config)
{
    VConfigGroup group(&config, Group);
    group.writeEntry("Zazod-MDI-H-Splitter", QList<int>({200, 500, 200}));
    group.writeEntry("Zazod-MDI-V-Splitter", QList<int>({150, 400, 200}));
    for (int i = 0; i < ToolViewCount; ++i) {
        const QString key = QStringLiteral("Zazod-MDI-ToolView-%1-").arg(toolViewId(i));
        const int sidebar = int(toolViewPosition(i));
        group.writeEntry(key + QStringLiteral("Position"), sidebar);
        group.writeEntry(key + QStringLiteral("Sidebar-Position"), toolViewsIn(sidebar) - 1 - i / 4);
        group.writeEntry(key + QStringLiteral("Visible"), i < 4);
        group.writeEntry(key + QStringLiteral("Persistent"), false);
    }
    for (int p = 0; p < 4; ++p) {
        group.writeEntry(QStringLiteral("Zazod-MDI-Sidebar-%1-Splitter").arg(p), QList<int>({300, 300}));
    }
}

// The plug-ins' part: every tool view is asked for on the left and gets a
// child widget, as a plug-in's tool view does.
void restore(ZazodMDI::MainWindow *window, VConfig *config)
{
    window->startRestore(config, Group);
    for (int i = 0; i < ToolViewCount; ++i) {
        ZazodMDI::ToolView *tv = window->createToolView(nullptr, toolViewId(i), VMultiTabBar::Left, QPixmap(),
                                                        QStringLiteral("Tool View %1").arg(i));
        new QTextEdit(tv);
    }
    window->finishRestore();
}

// The stored order came out: every sidebar lists its tool views last-created first.
bool restoredInStoredOrder(ZazodMDI::MainWindow *window)
{
    for (int p = 0; p < 4; ++p) {
        const QList<ZazodMDI::ToolView *> views = window->sidebar(Pos(p))->toolViews();
        if (views.size() != toolViewsIn(p)) {
            return false;
        }
        for (int k = 0; k < views.size(); ++k) {
            if (views.at(k)->id() != toolViewId(p + 4 * (views.size() - 1 - k))) {
                return false;
            }
        }
    }
    return true;
}
}

static void BM_RestoreToolViews(benchmark::State &state)
{
    QTemporaryDir dir;
    VConfig config(dir.filePath(QStringLiteral("rc")), VConfig::SimpleConfig);
    writeLayout(config);
    for (auto _ : state) {
        state.PauseTiming();
        auto *window = new ZazodMDI::MainWindow;
        window->resize(1000, 800);
        state.ResumeTiming();
        restore(window, &config);
        state.PauseTiming();
        if (!restoredInStoredOrder(window)) {
            state.SkipWithError("the tool views did not come out in the stored tab order");
            delete window;
            break;
        }
        delete window;
        state.ResumeTiming();
    }
    state.counters["toolviews"] = ToolViewCount;
}
BENCHMARK(BM_RestoreToolViews)->Unit(benchmark::kMicrosecond);

static void BM_SaveToolViewSession(benchmark::State &state)
{
    QTemporaryDir dir;
    VConfig config(dir.filePath(QStringLiteral("rc")), VConfig::SimpleConfig);
    writeLayout(config);
    ZazodMDI::MainWindow window;
    window.resize(1000, 800);
    restore(&window, &config);
    VConfig out(dir.filePath(QStringLiteral("saved")), VConfig::SimpleConfig);
    VConfigGroup group(&out, Group);
    for (auto _ : state) {
        window.saveSession(group);
    }
    if (group.readEntry("Zazod-MDI-ToolView-toolview0-Sidebar-Position", -1) != toolViewsIn(0) - 1) {
        state.SkipWithError("the saved tab order is not the restored one");
    }
    state.counters["toolviews"] = ToolViewCount;
}
BENCHMARK(BM_SaveToolViewSession)->Unit(benchmark::kMicrosecond);

APP_BENCHMARK_MAIN()

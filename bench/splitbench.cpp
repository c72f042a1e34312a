// Split panes of the editor window over the fake editor component, with 200
// documents open: saving and restoring a 16-pane layout nested four splitter
// levels deep (the restore replacing a two-pane layout, as a session switch
// does), and one split plus the removal of the new pane with 1 and with 200
// documents open.

#include "appbenchmain.h"
#include "fakeeditor.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"
#include "orvikviewspace.h"

#include <benchmark/benchmark.h>
#include <penna/document.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vurl.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace
{
const int DocumentCount = 200;
const QString Group = QStringLiteral("MainWindow0");

QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

ZazodMainWindow *benchWindow()
{
    ZazodApp *app = ZazodApp::self();
    ZazodMainWindow *window = app->mainWindows() > 0 ? app->mainWindow(0) : app->newMainWindow();
    window->resize(3000, 2000);
    window->show();
    return window;
}

// 200 documents from files, so the layout names each by URL.
QList<Penna::Document *> openDocuments(ZazodViewManager *manager, int count = DocumentCount)
{
    QList<Penna::Document *> docs;
    for (int i = 0; i < count; ++i) {
        const QString path = benchDir().filePath(QStringLiteral("doc%1.txt").arg(i));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("a line\n");
        }
        file.close();
        docs << manager->openUrl(VUrl::fromPath(path), QString(), false);
    }
    return docs;
}

// Every pane split in two, four times over, each new pane showing a document of its own.
void buildSixteenPanes(ZazodViewManager *manager, const QList<Penna::Document *> &docs)
{
    manager->slotCloseOtherViews();
    manager->activateView(docs.first());
    int next = 1;
    for (int level = 0; level < 4; ++level) {
        const QList<ZazodViewSpace *> spaces = manager->viewSpaces();
        for (ZazodViewSpace *vs : spaces) {
            manager->splitViewSpace(vs, level % 2 == 0 ? Qt::Horizontal : Qt::Vertical);
            manager->activateView(docs.at(next++ % docs.count()));
        }
    }
}

void saveLayout(ZazodViewManager *manager, VConfig *config)
{
    VConfigGroup group(config, Group);
    manager->saveViewConfiguration(group);
}
}

static void BM_SaveSixteenPanes(benchmark::State &state)
{
    ZazodViewManager *manager = benchWindow()->viewManager();
    const QList<Penna::Document *> docs = openDocuments(manager);
    buildSixteenPanes(manager, docs);
    VConfig config(benchDir().filePath(QStringLiteral("save")), VConfig::SimpleConfig);
    for (auto _ : state) {
        saveLayout(manager, &config);
    }
    state.counters["panes"] = manager->viewSpaceCount();
    ZazodDocManager::self()->closeAllDocuments(false);
}
BENCHMARK(BM_SaveSixteenPanes)->Unit(benchmark::kMicrosecond);

static void BM_RestoreSixteenPanesOverTwo(benchmark::State &state)
{
    ZazodViewManager *manager = benchWindow()->viewManager();
    const QList<Penna::Document *> docs = openDocuments(manager);
    buildSixteenPanes(manager, docs);
    VConfig sixteen(benchDir().filePath(QStringLiteral("sixteen")), VConfig::SimpleConfig);
    saveLayout(manager, &sixteen);
    manager->slotCloseOtherViews();
    manager->slotSplitViewSpaceVert();
    VConfig two(benchDir().filePath(QStringLiteral("two")), VConfig::SimpleConfig);
    saveLayout(manager, &two);

    for (auto _ : state) {
        state.PauseTiming();
        manager->restoreViewConfiguration(VConfigGroup(&two, Group));
        state.ResumeTiming();
        manager->restoreViewConfiguration(VConfigGroup(&sixteen, Group));
    }
    state.counters["panes"] = manager->viewSpaceCount();
    ZazodDocManager::self()->closeAllDocuments(false);
}
BENCHMARK(BM_RestoreSixteenPanesOverTwo)->Unit(benchmark::kMillisecond);

static void BM_SplitAndRemove(benchmark::State &state)
{
    ZazodViewManager *manager = benchWindow()->viewManager();
    openDocuments(manager, int(state.range(0)));
    manager->slotCloseOtherViews();
    for (auto _ : state) {
        manager->slotSplitViewSpaceVert();
        manager->slotCloseCurrentViewSpace();
    }
    state.counters["views"] = manager->viewCount();
    ZazodDocManager::self()->closeAllDocuments(false);
}
// With 1 and with 200 documents open: the cost does not follow the number of documents.
BENCHMARK(BM_SplitAndRemove)->Arg(1)->Arg(DocumentCount)->Unit(benchmark::kMicrosecond);

APP_BENCHMARK_MAIN()

// The editor window's view manager over the fake editor component: switching
// the active view among 50 views (each with a GUI client of about 100 actions)
// against a plain stacked-widget page switch, and opening 1,000 small files
// in one call against 1,000 single calls.

#include "processstatus.h"

#include "appbenchmain.h"
#include "fakeeditor.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include <benchmark/benchmark.h>
#include <penna/view.h>
#include <vurl.h>

#include <QCoreApplication>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace
{
const int ViewCount = 50;
const int FileCount = 1000;

ZazodMainWindow *benchWindow()
{
    // The first window is reused if there is one, so the benchmarks share a single window and its
    // view manager.
    ZazodApp *app = ZazodApp::self();
    return app->mainWindows() > 0 ? app->mainWindow(0) : app->newMainWindow();
}

void closeAll()
{
    ZazodDocManager::self()->closeAllDocuments(false);
}

const QList<VUrl> &smallFiles()
{
    // The files are written on the first call and last until the static directory is destroyed at
    // exit. Later calls return the same list.
    static QTemporaryDir dir;
    static QList<VUrl> urls;
    if (urls.isEmpty()) {
        for (int i = 0; i < FileCount; ++i) {
            const QString path = dir.filePath(QStringLiteral("file%1.txt").arg(i));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write("a small file\nof two lines\n");
            }
            urls << VUrl::fromPath(path);
        }
    }
    return urls;
}

void reportMemory(benchmark::State &state, qint64 rssBefore)
{
    // The counters are assigned, not summed, so the values of the last pass remain. Growth is
    // relative to the caller's starting value, while VmHWM is the peak of the whole process and
    // includes benchmarks that ran earlier.
    state.counters["rss_growth_MB"] = double(processStatusBytes("VmRSS:") - rssBefore) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = double(processStatusBytes("VmHWM:")) / (1024.0 * 1024.0);
}
}

static void BM_ActivateViewSwitch(benchmark::State &state)
{
    // This is static state, so it is set before the views are created and put back to 3 at the
    // end; otherwise the 100 would carry over to later benchmarks.
    FakeDocument::s_viewActionCount = 100;
    ZazodMainWindow *window = benchWindow();
    ZazodViewManager *manager = window->viewManager();
    QList<Penna::View *> views;
    for (int i = 0; i < ViewCount; ++i) {
        manager->createView(ZazodDocManager::self()->createDoc());
        views << manager->activeView();
    }
    window->show();
    // Handles the events of the first showing now, so that they do not count towards the first
    // switch.
    QCoreApplication::processEvents();
    int next = 0;
    for (auto _ : state) {
        manager->activateView(views.at(next));
        // What a switch leaves for the event loop (layouts, repaints) belongs to it.
        QCoreApplication::processEvents();
        // Going round the views in order makes each pass activate a different one from the pass
        // before: after view 49 comes view 0.
        next = (next + 1) % ViewCount;
    }
    window->hide();
    closeAll();
    FakeDocument::s_viewActionCount = 3;
}
BENCHMARK(BM_ActivateViewSwitch)->Unit(benchmark::kMicrosecond);

static void BM_StackedWidgetSwitch(benchmark::State &state)
{
    // The baseline: the same number of pages and the same event handling, but with empty widgets
    // and no GUI clients to exchange.
    QStackedWidget stack;
    for (int i = 0; i < ViewCount; ++i) {
        stack.addWidget(new QWidget);
    }
    stack.show();
    QCoreApplication::processEvents();
    int next = 0;
    for (auto _ : state) {
        stack.setCurrentIndex(next);
        QCoreApplication::processEvents();
        next = (next + 1) % ViewCount;
    }
}
BENCHMARK(BM_StackedWidgetSwitch)->Unit(benchmark::kMicrosecond);

static void BM_OpenUrls1000(benchmark::State &state)
{
    ZazodViewManager *manager = benchWindow()->viewManager();
    const QList<VUrl> &urls = smallFiles();
    // Read after the files and the window exist, so the growth does not include making them.
    const qint64 rssBefore = processStatusBytes("VmRSS:");
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->openUrls(urls, QString()));
        state.PauseTiming();
        // Memory has to be read before closeAll(), while the documents of this pass are still
        // open. Closing them then lets the next pass start without them, and neither step is
        // timed.
        reportMemory(state, rssBefore);
        closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenUrls1000)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_OpenUrlSingle1000(benchmark::State &state)
{
    ZazodViewManager *manager = benchWindow()->viewManager();
    const QList<VUrl> &urls = smallFiles();
    const qint64 rssBefore = processStatusBytes("VmRSS:");
    for (auto _ : state) {
        // All 1000 calls together form one iteration, so the time compares directly with that of
        // BM_OpenUrls1000.
        for (const VUrl &url : urls) {
            benchmark::DoNotOptimize(manager->openUrl(url, QString(), false));
        }
        state.PauseTiming();
        reportMemory(state, rssBefore);
        closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenUrlSingle1000)->Unit(benchmark::kMillisecond)->Iterations(3);

APP_BENCHMARK_MAIN()

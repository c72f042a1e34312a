// Dropping a folder of 5,000 small files (in 50 subfolders) on an editor
// window over the fake editor component: the time from the drop until every
// file is open, and the process's peak memory afterwards.

#include "appbenchmain.h"
#include "fakeeditor.h"
#include "processstatus.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>

namespace
{
const int FileCount = 5000;

const QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static bool filled = false;
    if (!filled) {
        for (int i = 0; i < FileCount; ++i) {
            AppTestSupport::writeFile(dir, QStringLiteral("tree/dir%1/file%2.txt").arg(i % 50).arg(i),
                                      QByteArray("line one\nline two\n"));
        }
        filled = true;
    }
    return dir;
}

void BM_DropFolder(benchmark::State &state)
{
    const QString root = folder().filePath(QStringLiteral("tree"));
    ZazodApp *app = ZazodApp::self();
    ZazodMainWindow *window = app->mainWindows() > 0 ? app->mainWindow(0) : app->newMainWindow();
    ZazodDocManager *manager = ZazodDocManager::self();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(root)});
    for (auto _ : state) {
        state.PauseTiming();
        AppTestSupport::closeAllDocuments();
        const uint expected = manager->documents() + FileCount;
        state.ResumeTiming();
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
        while (manager->documents() < expected) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
    state.counters["documents"] = manager->documents();
    state.counters["peak_MB"] = double(processStatusBytes("VmHWM:")) / (1024 * 1024);
    AppTestSupport::closeAllDocuments();
}
BENCHMARK(BM_DropFolder)->Unit(benchmark::kMillisecond)->Iterations(3);
}

APP_BENCHMARK_MAIN()

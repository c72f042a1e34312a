// Dropping a folder of small files (in 50 subfolders; 500 and 5,000 files)
// on an editor window over the fake editor component: the time from the drop
// until every file is open, and the process's peak memory afterwards. The
// floor beside it: the same files opened straight through the document
// manager, without a window, a listing job or a view; and under both, the
// same files opened into documents made straight by the editor component.

#include "appbenchmain.h"
#include "fakeeditor.h"
#include "processstatus.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"

#include <benchmark/benchmark.h>
#include <penna/document.h>
#include <vurl.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
// The folder "tree<count>" of that many files.
QString folder(int count)
{
    static QTemporaryDir dir;
    const QString name = QStringLiteral("tree%1").arg(count);
    if (!QDir(dir.filePath(name)).exists()) {
        for (int i = 0; i < count; ++i) {
            AppTestSupport::writeFile(dir, QStringLiteral("%1/dir%2/file%3.txt").arg(name).arg(i % 50).arg(i),
                                      QByteArray("line one\nline two\n"));
        }
    }
    return dir.filePath(name);
}

int openFiles(ZazodDocManager *manager)
{
    int files = 0;
    for (Penna::Document *doc : manager->documentList()) {
        files += doc->url().isEmpty() ? 0 : 1;
    }
    return files;
}

void BM_DropFolder(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString root = folder(count);
    ZazodApp *app = ZazodApp::self();
    ZazodMainWindow *window = app->mainWindows() > 0 ? app->mainWindow(0) : app->newMainWindow();
    ZazodDocManager *manager = ZazodDocManager::self();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(root)});
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AppTestSupport::closeAllDocuments();
        state.ResumeTiming();
        QElapsedTimer dropTimer;
        dropTimer.start();
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The application delivers a drop event only to the target of a running drag.
        window->slotDropEvent(&event);
        // The untitled document left by the closing may be reused for the first file.
        while (openFiles(manager) < count) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        seconds = dropTimer.nsecsElapsed() / 1e9;
    }
    state.counters["documents"] = manager->documents();
    state.counters["peak_MB"] = double(processStatusBytes("VmHWM:")) / (1024 * 1024);
    AppTestSupport::closeAllDocuments();

    QList<VUrl> urls;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        urls << VUrl::fromPath(files.next());
    QElapsedTimer timer;
    timer.start();
    for (const VUrl &url : qAsConst(urls))
        manager->openUrl(url);
    const double floor = timer.nsecsElapsed() / 1e9;
    state.counters["floor_s"] = floor;
    state.counters["ratio_to_floor"] = floor > 0 ? seconds / floor : 0;
    AppTestSupport::closeAllDocuments();

    // The editor component's own share: the same files opened into
    // documents made straight by the editor, without the manager.
    timer.restart();
    std::vector<std::unique_ptr<Penna::Document>> docs;
    docs.reserve(urls.size());
    for (const VUrl &url : qAsConst(urls)) {
        docs.emplace_back(manager->editor()->createDocument(nullptr));
        docs.back()->openUrl(url);
    }
    const double editorFloor = timer.nsecsElapsed() / 1e9;
    docs.clear();
    state.counters["editor_floor_s"] = editorFloor;
    state.counters["ratio_to_editor_floor"] = editorFloor > 0 ? seconds / editorFloor : 0;
    state.counters["manager_per_editor_floor"] = editorFloor > 0 ? floor / editorFloor : 0;
}
BENCHMARK(BM_DropFolder)->Arg(50)->Arg(200)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

APP_BENCHMARK_MAIN()

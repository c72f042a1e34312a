// The editor application's document manager: opening and closing a large
// local file with the meta-information store on (its digest runs on the GUI
// thread when the file opens and when it closes) beside md5sum as the floor,
// restoring a session of 200 documents that complete at once, and closing
// 1,000 documents shown in three windows. Runs in throw-away homes.

#include "processstatus.h"

#include "orvikapp.h"
#include "orvikglobal.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include <penna/document.h>
#include <vcmdlineargs.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vurl.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace
{
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A text file of mebibytes MiB of 80-column lines, made once.
QString largeFile(int mebibytes)
{
    const QString path = folder().filePath(QStringLiteral("large-%1MiB.txt").arg(mebibytes));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray line(79, 'x');
    line += '\n';
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += line;
    chunk.truncate(1 << 20);
    for (int i = 0; i < mebibytes; ++i) {
        if (file.write(chunk) != chunk.size())
            return QString();
    }
    return path;
}

ZazodDocManager *manager()
{
    return ZazodDocManager::self();
}

void resetDocuments()
{
    for (Penna::Document *doc : manager()->documentList())
        doc->setModified(false);
    manager()->closeAllDocuments(false);
}

void BM_OpenCloseWithMetaInfos(benchmark::State &state)
{
    const QString path = largeFile(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the fixture");
        return;
    }
    manager()->setMetaInfosEnabled(true);
    const VUrl url = VUrl::fromPath(path);
    for (auto _ : state) {
        Penna::Document *doc = manager()->openUrl(url);
        benchmark::DoNotOptimize(doc);
        manager()->closeDocument(doc);
    }
    state.counters["peak_MiB"] = double(processStatusBytes("VmHWM:")) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * state.range(0) * (qint64(1) << 20));
}
BENCHMARK(BM_OpenCloseWithMetaInfos)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DigestOnly(benchmark::State &state)
{
    const QString path = largeFile(int(state.range(0)));
    const VUrl url = VUrl::fromPath(path);
    for (auto _ : state) {
        QByteArray digest;
        benchmark::DoNotOptimize(manager()->computeUrlMD5(url, digest));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (qint64(1) << 20));
}
BENCHMARK(BM_DigestOnly)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Md5sumFloor(benchmark::State &state)
{
    const QString path = largeFile(int(state.range(0)));
    for (auto _ : state) {
        QProcess md5sum;
        md5sum.start(QStringLiteral("md5sum"), {path});
        if (!md5sum.waitForFinished(-1) || md5sum.exitCode() != 0) {
            state.SkipWithError("md5sum failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (qint64(1) << 20));
}
BENCHMARK(BM_Md5sumFloor)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(3);

// Groups without a URL: each document reports completion at once.
void BM_RestoreDocumentList(benchmark::State &state)
{
    const int count = int(state.range(0));
    VConfig session(folder().filePath(QStringLiteral("restore.session")), VConfig::SimpleConfig);
    session.group(QStringLiteral("Open Documents")).writeEntry("Count", count);
    for (int i = 0; i < count; ++i)
        session.group(QStringLiteral("Document %1").arg(i)).writeEntry("Mode", "Normal");
    for (auto _ : state) {
        manager()->restoreDocumentList(&session);
        // The documents past the first ones, and the summary step, come from the event loop.
        do {
            QCoreApplication::processEvents();
        } while (manager()->pendingRestores() > 0);
        state.PauseTiming();
        resetDocuments();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreDocumentList)->Arg(200)->Unit(benchmark::kMillisecond);

// range(1): the number of windows that show every document (the others show none).
void BM_CloseAllDocumentsInThreeWindows(benchmark::State &state)
{
    const int count = int(state.range(0));
    const int showing = int(state.range(1));
    ZazodApp *app = ZazodApp::self();
    while (app->mainWindows() < 3)
        app->newMainWindow();
    for (auto _ : state) {
        state.PauseTiming();
        resetDocuments();
        for (int i = 1; i < count; ++i)
            manager()->createDoc();
        for (int w = 0; w < showing; ++w) {
            ZazodViewManager *viewManager = app->mainWindow(w)->viewManager();
            for (Penna::Document *doc : manager()->documentList())
                viewManager->activateView(doc);
        }
        // The windows settle as they would between openings in a running application.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        manager()->closeAllDocuments(true);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CloseAllDocumentsInThreeWindows)
    ->Args({1000, 3})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder().filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder().filePath(QStringLiteral("config"))));
    static char programName[] = "orvikappbench";
    static char *qtArgv[] = {programName, nullptr};
    static int qtArgc = 1;
    VCmdLineArgs::init(qtArgc, qtArgv);
    // Keeps the editor component's library, and with it its registration, in the process.
    if (ZazodGlobal::exists())
        return 3;
    VCmdLineArgs args;
    args.setOption("startanon");
    ZazodApp app(&args);
    return VexaBenchmark::runSpecified(argc, argv);
}

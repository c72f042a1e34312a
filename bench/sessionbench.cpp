// Editor sessions over the fake editor component: rebuilding the session
// list of a folder of 1,000 session files (as the chooser, the sessions menu
// and the manage dialog do whenever they are shown), and a session switch
// that saves and closes 100 documents and restores 100 others with three
// windows, with the part of it spent flushing files to disk.

#include "appbenchmain.h"
#include "fakeeditor.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orviksession.h"
#include "orviksessionmanager.h"

#include <benchmark/benchmark.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vurl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <dlfcn.h>

// Every flush to disk of the process, the session manager's fsync and the
// configuration's save file alike, is timed here before it goes on.
namespace
{
std::atomic<long long> s_fsyncNs{0};
std::atomic<long long> s_fdatasyncNs{0};

template <typename Fn> int timed(const char *name, std::atomic<long long> &total, int fd)
{
    static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
    const auto start = std::chrono::steady_clock::now();
    const int result = real(fd);
    total += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    return result;
}
}

extern "C" int fsync(int fd)
{
    return timed<int (*)(int)>("fsync", s_fsyncNs, fd);
}

extern "C" int fdatasync(int fd)
{
    return timed<int (*)(int)>("fdatasync", s_fdatasyncNs, fd);
}

namespace
{
const int SessionFiles = 1000;
const int DocumentsPerSession = 100;
const int Windows = 3;

ZazodSessionManager *sessions()
{
    return ZazodSessionManager::self();
}

void clearSessionsDir()
{
    QDir dir(sessions()->sessionsDir());
    for (const QString &name : dir.entryList(QDir::Files)) {
        dir.remove(name);
    }
}

// A session file listing `count` documents in the folder, each a small file.
void writeSession(const QString &name, const QString &folder, int count)
{
    VConfig config(sessions()->sessionsDir() + QLatin1Char('/') + ZazodSession::fileNameForName(name),
                   VConfig::SimpleConfig);
    VConfigGroup(&config, QStringLiteral("Open Documents")).writeEntry("Count", count);
    VConfigGroup(&config, QStringLiteral("Open MainWindows")).writeEntry("Count", Windows);
    // Each window has its group, as in a session the application saved.
    for (int i = 0; i < Windows; ++i) {
        VConfigGroup(&config, QStringLiteral("MainWindow%1").arg(i)).writeEntry("Active ViewSpace", 0);
    }
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/%2-%3.txt").arg(folder, name).arg(i);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("a document of the session\n");
        }
        VConfigGroup(&config, QStringLiteral("Document %1").arg(i)).writeEntry("URL", VUrl::fromPath(path).url());
    }
    config.sync();
}
}

static void BM_UpdateSessionList1000(benchmark::State &state)
{
    clearSessionsDir();
    for (int i = 0; i < SessionFiles; ++i) {
        QFile file(sessions()->sessionsDir() + QLatin1Char('/')
                   + ZazodSession::fileNameForName(QStringLiteral("session %1").arg(i)));
        if (file.open(QIODevice::WriteOnly)) {
            file.write("[Open Documents]\nCount=" + QByteArray::number(i % 50) + "\n[Document 0]\nURL=file:///x\n");
        }
    }
    for (auto _ : state) {
        sessions()->updateSessionList();
        benchmark::DoNotOptimize(sessions()->sessionList().size());
    }
    state.counters["sessions"] = double(sessions()->sessionList().size());
    clearSessionsDir();
    sessions()->updateSessionList();
}
BENCHMARK(BM_UpdateSessionList1000)->Unit(benchmark::kMillisecond);

static void BM_SessionSwitch100Documents3Windows(benchmark::State &state)
{
    clearSessionsDir();
    QTemporaryDir documents;
    writeSession(QStringLiteral("even"), documents.path(), DocumentsPerSession);
    writeSession(QStringLiteral("odd"), documents.path(), DocumentsPerSession);
    ZazodApp *app = ZazodApp::self();
    while (app->mainWindows() < Windows) {
        app->newMainWindow();
    }
    sessions()->activateSession(sessions()->giveSession(QStringLiteral("even")), false, false, true);
    QCoreApplication::processEvents();

    bool odd = true;
    long long fsyncBefore = s_fsyncNs;
    long long fdatasyncBefore = s_fdatasyncNs;
    for (auto _ : state) {
        const bool switched = sessions()->activateSession(
            sessions()->giveSession(odd ? QStringLiteral("odd") : QStringLiteral("even")), true, true, true);
        benchmark::DoNotOptimize(switched);
        odd = !odd;
        state.PauseTiming();
        if (!switched || ZazodDocManager::self()->documents() != uint(DocumentsPerSession)
            || app->mainWindows() != Windows) {
            state.SkipWithError("the switch did not restore the other session");
            break;
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["fsync_ms"] = double(s_fsyncNs - fsyncBefore) / 1e6 / iterations;
    state.counters["fdatasync_ms"] = double(s_fdatasyncNs - fdatasyncBefore) / 1e6 / iterations;

    sessions()->activateSession(sessions()->giveSession(QString()), false, false, false);
    ZazodDocManager::self()->closeAllDocuments(false);
    AppTestSupport::deleteAllWindows();
    clearSessionsDir();
}
BENCHMARK(BM_SessionSwitch100Documents3Windows)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    QTemporaryDir home;
    AppBenchmark::useHome(home);
    FakeEditor::install()->sessionDocuments = true;
    return AppBenchmark::run(argc, argv);
}

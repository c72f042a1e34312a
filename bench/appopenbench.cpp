// The application opening a large file beside the component alone: `zazod
// FILE` on a program file of 1,000,000 lines (69 MB), started as a child on
// the offscreen platform with a throw-away home, against a child that opens
// the same file in a ZazodDocument with one ZazodView shown (this program
// run again, in its floor mode). Both report their first paint of the file's
// text with the application's trace line (ZAZOD_TRACE_FIRST_PAINT). The time
// is from the spawn to that line, the processor time (which a loaded machine
// disturbs less) what the child used up to it; the peak is the child's VmHWM
// read then and once more half a second later, when start-up work behind the
// first paint has had its turn. Arg 1 opens a file the application knows
// from an earlier run: its meta-information store holds an entry for it.
//
// BM_OpenInRunningWindow times, inside one child, an application whose
// window (1000x800) is up, painted and showing a small file, opening the
// large file as File > Open does: from the call to the first paint of the
// file's text in the new view, and (view_*) from the moment that view is
// made, once the file has loaded, to the same paint. Its floor, in a child of its
// own, is the component alone: a ZazodDocument opening the file with one
// ZazodView made in a shown window of the same size.

#include "privatesessionbus.h"

#include "orvikapp.h"
#include "orvikdocument.h"
#include "orvikfirstpainttrace.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vcmdlineargs.h>
#include <vurl.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{
// Started by the parent alone, in main(): a child is killed at the end of
// its run and would leave a daemon of its own behind.
std::unique_ptr<PrivateSessionBus> s_bus;

const char s_floorVariable[] = "APPOPEN_FLOOR_FILE";
const char s_windowVariable[] = "APPOPEN_WINDOW_FILE";
const char s_windowFloorVariable[] = "APPOPEN_WINDOW_FLOOR";
const QByteArray s_traceLine = "zazod: first paint";
const QByteArray s_openLine = "appopen-ms: ";
const QByteArray s_viewLine = "appopen-view-ms: ";

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// 1,000,000 lines of about 69 bytes each, line feed included; made once.
QString programFile()
{
    const QString path = workDir().filePath(QStringLiteral("program-69MB.cpp"));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    static const QByteArray filler = "note on the step of the loop";
    QByteArray chunk;
    for (int i = 0; i < 1000000; ++i) {
        QByteArray line = "    int v" + QByteArray::number(i % 9973).rightJustified(4, '0') + " = compute(v"
                          + QByteArray::number(i % 997).rightJustified(3, '0') + ", \"text\", "
                          + QByteArray::number(i % 89) + "); // ";
        line += filler.left(68 - line.size());
        chunk += line + '\n';
        if (chunk.size() >= (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return path;
}

// A kilobyte figure of /proc/PID/status ("VmHWM:"), 0 when there is none.
long statusKilobytes(pid_t pid, const char *key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The processor time the process used so far (user and system), in seconds.
double cpuSeconds(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Further variables for the children of the next runs.
std::vector<std::string> s_extraEnvironment;

struct Start {
    // What the child measured itself (BM_OpenInRunningWindow), in ms: from
    // the open, and from the making of the file's view, to its first paint.
    double openMs = 0;
    double viewMs = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKb = 0;
    long settledPeakKb = 0;
    bool ok = false;
};

// Runs the program in a fresh home until it prints the trace line, reads
// its peak, gives it a second, reads the peak again and kills it.
Start runUntilPainted(const std::vector<std::string> &arguments, const QByteArray &floorFile, bool knownFile)
{
    Start result;
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/zazod"));
    if (knownFile) {
        // What an earlier run leaves for the file: its entry in the store.
        const QString path = QString::fromLocal8Bit(floorFile.isEmpty() ? arguments.back().c_str()
                                                                        : floorFile.constData());
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&file);
        QFile store(data + QStringLiteral("/zazod/metainfos"));
        store.open(QIODevice::WriteOnly);
        const QByteArray url = QUrl::fromLocalFile(path).toString().toUtf8();
        store.write("[" + url + "]\nEncoding=UTF-8\nMD5=" + hash.result().toHex() + "\nMode=C++\nTime="
                    + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + "\nURL=" + url + "\n");
    }

    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0
            || entry.rfind("ZAZOD_", 0) == 0 || entry.rfind(s_floorVariable, 0) == 0
            || entry.rfind(s_windowVariable, 0) == 0 || entry.rfind(s_windowFloorVariable, 0) == 0)
            continue;
        environment.push_back(entry);
    }
    environment.push_back("HOME=" + home.path().toStdString());
    environment.push_back("XDG_CONFIG_HOME=" + home.filePath(QStringLiteral("config")).toStdString());
    environment.push_back("XDG_DATA_HOME=" + data.toStdString());
    environment.push_back("XDG_CACHE_HOME=" + home.filePath(QStringLiteral("cache")).toStdString());
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("ZAZOD_TRACE_FIRST_PAINT=1");
    if (!floorFile.isEmpty())
        environment.push_back(std::string(s_floorVariable) + "=" + floorFile.toStdString());
    for (const std::string &entry : s_extraEnvironment)
        environment.push_back(entry);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(&entry[0]);
    envp.push_back(nullptr);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    int errorPipe[2];
    if (pipe(errorPipe) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, errorPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errorPipe[1]);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(errorPipe[1]);
    if (spawned != 0) {
        close(errorPipe[0]);
        return result;
    }

    // The child's standard error, read as it comes so that it never blocks
    // on a full pipe, until the line or its end.
    QByteArray seen;
    auto readFor = [&](int milliseconds, bool untilLine) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            const int left = int(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                    .count());
            if (left <= 0)
                return false;
            struct pollfd fd = {errorPipe[0], POLLIN, 0};
            if (poll(&fd, 1, left) <= 0)
                continue;
            char buffer[65536];
            const ssize_t n = read(errorPipe[0], buffer, sizeof buffer);
            if (n <= 0)
                return false;
            seen.append(buffer, int(n));
            if (untilLine && seen.contains(s_traceLine))
                return true;
            // Only the tail can hold the start of the line.
            if (seen.size() > 4096)
                seen = seen.right(64);
        }
    };
    if (readFor(120000, true)) {
        const int at = seen.indexOf(s_openLine);
        if (at >= 0)
            result.openMs = seen.mid(at + s_openLine.size()).split('\n').value(0).toDouble();
        const int viewAt = seen.indexOf(s_viewLine);
        if (viewAt >= 0)
            result.viewMs = seen.mid(viewAt + s_viewLine.size()).split('\n').value(0).toDouble();
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.peakKb = statusKilobytes(pid, "VmHWM:");
        result.cpuSeconds = cpuSeconds(pid);
        readFor(500, false);
        result.settledPeakKb = statusKilobytes(pid, "VmHWM:");
        result.ok = result.peakKb > 0;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(errorPipe[0]);
    return result;
}

std::string s_self;

// The middle of the values (the mean of the two middle ones for an even count).
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A figure over the iterations: its median and its range, as NAME_median,
// NAME_min and NAME_max.
void reportRange(benchmark::State &state, const char *name, const std::vector<double> &values)
{
    state.counters[std::string(name) + "_median"] = median(values);
    state.counters[std::string(name) + "_min"] = *std::min_element(values.begin(), values.end());
    state.counters[std::string(name) + "_max"] = *std::max_element(values.begin(), values.end());
}

// arg: 1 when the store knows the file. The machine may be loaded: each
// figure is a ratio of one application run to the floor run just before it,
// given as the median and the range over the iterations.
void BM_AppOpenBesideFloor(benchmark::State &state)
{
    const bool known = state.range(0) != 0;
    const QString path = programFile();
    if (path.isEmpty() || !s_bus || s_bus->pid <= 0) {
        state.SkipWithError(path.isEmpty() ? "no fixture" : "no private session bus (dbus-daemon missing?)");
        return;
    }
    const std::string file = path.toStdString();
    std::vector<double> appMs, floorMs, times, cpu, peaks, settled, appPeaks, floorPeaks;
    for (auto _ : state) {
        const Start floor = runUntilPainted({s_self}, path.toLocal8Bit(), known);
        const Start app = runUntilPainted({ZAZOD_PROGRAM, file}, QByteArray(), known);
        if (!floor.ok || !app.ok) {
            state.SkipWithError(!floor.ok ? "the floor did not paint" : "the application did not paint");
            return;
        }
        state.SetIterationTime(app.seconds);
        appMs.push_back(app.seconds * 1000);
        floorMs.push_back(floor.seconds * 1000);
        times.push_back(app.seconds / floor.seconds);
        cpu.push_back(app.cpuSeconds / floor.cpuSeconds);
        peaks.push_back(double(app.peakKb) / floor.peakKb);
        settled.push_back(double(app.settledPeakKb) / floor.settledPeakKb);
        appPeaks.push_back(app.settledPeakKb / 1024.0);
        floorPeaks.push_back(floor.settledPeakKb / 1024.0);
    }
    state.counters["app_ms_median"] = median(appMs);
    state.counters["floor_ms_median"] = median(floorMs);
    state.counters["app_peak_MiB"] = median(appPeaks);
    state.counters["floor_peak_MiB"] = median(floorPeaks);
    reportRange(state, "time_ratio", times);
    reportRange(state, "cpu_ratio", cpu);
    reportRange(state, "peak_ratio", peaks);
    reportRange(state, "settled_peak_ratio", settled);
}
BENCHMARK(BM_AppOpenBesideFloor)->Arg(0)->Arg(1)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// The application's window, up and painted, opening the large file in a new
// view, against the component alone; each figure a ratio of one
// application child to the floor child just before it.
void BM_OpenInRunningWindow(benchmark::State &state)
{
    const QString path = programFile();
    if (path.isEmpty() || !s_bus || s_bus->pid <= 0) {
        state.SkipWithError(path.isEmpty() ? "no fixture" : "no private session bus (dbus-daemon missing?)");
        return;
    }
    const std::string file = path.toStdString();
    std::vector<double> appMs, floorMs, times, appViewMs, floorViewMs, viewTimes;
    for (auto _ : state) {
        s_extraEnvironment = {std::string(s_windowVariable) + "=" + file, std::string(s_windowFloorVariable) + "=1"};
        const Start floor = runUntilPainted({s_self}, QByteArray(), false);
        s_extraEnvironment = {std::string(s_windowVariable) + "=" + file};
        const Start app = runUntilPainted({s_self}, QByteArray(), false);
        s_extraEnvironment.clear();
        if (!floor.ok || !app.ok || floor.openMs <= 0 || app.openMs <= 0) {
            state.SkipWithError(!floor.ok || floor.openMs <= 0 ? "the floor did not paint"
                                                               : "the application did not paint");
            return;
        }
        state.SetIterationTime(app.openMs / 1000);
        appMs.push_back(app.openMs);
        floorMs.push_back(floor.openMs);
        times.push_back(app.openMs / floor.openMs);
        appViewMs.push_back(app.viewMs);
        floorViewMs.push_back(floor.viewMs);
        viewTimes.push_back(floor.viewMs > 0 ? app.viewMs / floor.viewMs : 0);
    }
    state.counters["app_ms_median"] = median(appMs);
    state.counters["floor_ms_median"] = median(floorMs);
    reportRange(state, "time_ratio", times);
    // The part after the file has loaded: from the making of its view.
    state.counters["view_app_ms_median"] = median(appViewMs);
    state.counters["view_floor_ms_median"] = median(floorViewMs);
    reportRange(state, "view_ratio", viewTimes);
}
BENCHMARK(BM_OpenInRunningWindow)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor's child: the component alone opens the file in a document with
// one view, shown and painted once; the trace line marks the paint.
int runFloor(int argc, char **argv, const QString &path)
{
    QApplication app(argc, argv);
    ZazodDocument doc;
    if (!doc.openUrl(VUrl::fromPath(path)))
        return 1;
    Penna::View *view = doc.createView(nullptr);
    view->resize(800, 600);
    view->show();
    ZazodFirstPaintTrace::installIfAsked();
    return app.exec();
}
}

// Reports, once the text of the file has painted in a view, the time since
// it was armed: "appopen-ms: N" and the trace line, from the event loop
// after that paint pass.
class OpenToPaintTimer : public QObject
{
public:
    explicit OpenToPaintTimer(const VUrl &url)
        : m_url(url)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    void arm() { m_start = std::chrono::steady_clock::now(); }
    void armView() { m_viewStart = std::chrono::steady_clock::now(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        for (QWidget *widget = static_cast<QWidget *>(watched); widget; widget = widget->parentWidget()) {
            auto *view = qobject_cast<Penna::View *>(widget);
            if (!view)
                continue;
            if (view->document() && view->document()->url() == m_url) {
                m_seen = true;
                QTimer::singleShot(0, this, [this]() {
                    const auto now = std::chrono::steady_clock::now();
                    const double ms = std::chrono::duration<double, std::milli>(now - m_start).count();
                    const double viewMs = std::chrono::duration<double, std::milli>(now - m_viewStart).count();
                    fprintf(stderr, "%s%.3f\n%s%.3f\n%s\n", s_openLine.constData(), ms, s_viewLine.constData(), viewMs,
                            s_traceLine.constData());
                    fflush(stderr);
                });
            }
            break;
        }
        return false;
    }

private:
    VUrl m_url;
    bool m_seen = false;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_viewStart;
};

// BM_OpenInRunningWindow's children. The application: its window up at
// 1000x800 with a small file painted, then the large file opened through the
// view manager. The floor: a shown window of that size, then a document
// opening the file and one view of it in the window.
int runOpenInWindow(int argc, char **argv, const QString &path, bool floor)
{
    const VUrl url = VUrl::fromPath(path);
    // In the throw-away home the parent removes: this child is killed.
    const QString small = QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath(QStringLiteral("small.cpp"));
    {
        QFile file(small);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("int main()\n{\n    return 0;\n}\n");
    }
    if (floor) {
        QApplication app(argc, argv);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(1000, 800);
        window.show();
        OpenToPaintTimer timer(url);
        ZazodDocument doc;
        QTimer::singleShot(1000, &app, [&]() {
            timer.arm();
            if (!doc.openUrl(url)) {
                app.exit(1);
                return;
            }
            // From the made view on, as the application's viewCreated.
            Penna::View *view = doc.createView(&window);
            timer.armView();
            layout->addWidget(view);
        });
        return app.exec();
    }
    VCmdLineArgs::init(argc, argv);
    VCmdLineArgs args;
    args.setOption("startanon");
    ZazodApp app(&args);
    if (app.shouldExit())
        return 2;
    ZazodMainWindow *window = app.activeMainWindow();
    if (!window)
        return 1;
    window->resize(1000, 800);
    window->show();
    window->viewManager()->openUrl(VUrl::fromPath(small));
    OpenToPaintTimer timer(url);
    QObject::connect(window->viewManager(), &ZazodViewManager::viewCreated, &app, [&](Penna::View *view) {
        if (view->document()->url() == url)
            timer.armView();
    });
    QTimer::singleShot(1000, &app, [&]() {
        timer.arm();
        window->viewManager()->openUrl(url);
    });
    return app.exec();
}

int main(int argc, char **argv)
{
    const QByteArray windowFile = qgetenv(s_windowVariable);
    if (!windowFile.isEmpty())
        return runOpenInWindow(argc, argv, QString::fromLocal8Bit(windowFile),
                               qEnvironmentVariableIsSet(s_windowFloorVariable));
    const QByteArray floorFile = qgetenv(s_floorVariable);
    if (!floorFile.isEmpty())
        return runFloor(argc, argv, QString::fromLocal8Bit(floorFile));
    s_bus.reset(new PrivateSessionBus);
    s_self = argv[0];
    if (s_self.find('/') == std::string::npos || s_self[0] != '/')
        s_self = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[0])).toStdString();
    return VexaBenchmark::runSpecified(argc, argv);
}

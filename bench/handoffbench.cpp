// Handing a request to a running editor: one `zazod -u FILE` against fake
// instances served by this process (the discovery reads every instance's
// "activeSession" before choosing), beside a client that makes one bus call
// as the floor, and `zazod -i` with a large standard input, where the text
// goes over the bus in one message. The benchmark starts its own session bus
// and serves the fakes from a thread of their own, so that the client runs
// while this thread waits for it with wait4 and reads its peak memory.

#include "benchmain.h"
#include "privatesessionbus.h"

#include <orvikbusreceivelimit.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// A running instance as the client sees it: answers every call at once.
class FakeInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexa.Zazod.Application")
    Q_PROPERTY(QString activeSession READ activeSession)
public:
    explicit FakeInstance(const QString &session)
        : m_session(session)
    {
    }
    QString activeSession() const { return m_session; }

public Q_SLOTS:
    bool activateSession(const QString &) { return true; }
    QString tokenOpenUrl(const QString &, const QString &, bool) { return QStringLiteral("1"); }
    bool openInput(const QString &text) { return !text.isNull(); }
    bool setCursor(int, int) { return true; }
    void activate() { }

private:
    QString m_session;
};

namespace
{
// The benchmark's own bus; the editor's instance variable of the caller's
// environment must not point the clients elsewhere.
struct PrivateBus : PrivateSessionBus {
    PrivateBus() { unsetenv("ZAZOD_PID"); }
};
PrivateBus s_bus;

// Fake instances on connections of their own, answering from one thread.
class FakeInstances
{
public:
    explicit FakeInstances(int count)
    {
        m_thread.start();
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("fake%1").arg(i);
            QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            // As the editor does for its own connection: without it the fake
            // stops reading after the 64 MB input and the client's next call
            // waits out its timeout.
            zazodLiftBusReceiveLimit(connection);
            auto fake = std::make_unique<FakeInstance>(QStringLiteral("session%1").arg(i));
            connection.registerObject(QStringLiteral("/MainApplication"), fake.get(),
                                      QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
            // After the registration, so that what it hangs on the object moves too.
            fake->moveToThread(&m_thread);
            connection.registerService(QStringLiteral("org.vexa.zazod-%1").arg(900000 + i));
            m_names << name;
            m_fakes.push_back(std::move(fake));
        }
    }
    ~FakeInstances()
    {
        for (const QString &name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_thread.quit();
        m_thread.wait();
    }

private:
    QThread m_thread;
    QStringList m_names;
    std::vector<std::unique_ptr<FakeInstance>> m_fakes;
};

struct ChildResult {
    double seconds = 0;
    long peakKb = 0;
    double cpuSeconds = 0;
    int status = -1;
};

// Runs the program with the input written to its standard input through a
// pipe, its output discarded; the wall time from spawn to reaping.
ChildResult runChild(const std::vector<std::string> &arguments, const QByteArray &input)
{
    ChildResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    if (spawned != 0) {
        close(pipeFds[1]);
        return result;
    }
    signal(SIGPIPE, SIG_IGN);
    for (qint64 written = 0; written < input.size();) {
        const ssize_t n = write(pipeFds[1], input.constData() + written, size_t(input.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    close(pipeFds[1]);
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) == pid) {
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.peakKb = usage.ru_maxrss;
        result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

void runAndTime(benchmark::State &state, const std::vector<std::string> &arguments, const QByteArray &input)
{
    if (s_bus.pid <= 0) {
        state.SkipWithError("no private session bus (dbus-daemon missing?)");
        return;
    }
    long peakKb = 0;
    double cpuSeconds = 0;
    int lastStatus = 0;
    for (auto _ : state) {
        const ChildResult result = runChild(arguments, input);
        if (result.status < 0) {
            state.SkipWithError("the client did not run or did not end normally");
            return;
        }
        state.SetIterationTime(result.seconds);
        peakKb = std::max(peakKb, result.peakKb);
        cpuSeconds += result.cpuSeconds;
        lastStatus = result.status;
    }
    // A status other than 0 is the client's own report that the hand-off
    // failed (for example an input above the bus's message-size limit).
    state.counters["client_peak_MB"] = double(peakKb) / 1024.0;
    state.counters["client_cpu_ms"] = benchmark::Counter(cpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["exit_status"] = lastStatus;
}

void BM_OneBusCall(benchmark::State &state)
{
    runAndTime(
        state,
        {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/", "org.freedesktop.DBus.GetId"},
        QByteArray());
}
BENCHMARK(BM_OneBusCall)->UseManualTime()->Unit(benchmark::kMillisecond);

// arg: number of fake instances registered.
void BM_HandOffUse(benchmark::State &state)
{
    FakeInstances fakes(int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("handed.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    runAndTime(state, {ZAZOD_PROGRAM, "-u", file.toStdString()}, QByteArray());
}
BENCHMARK(BM_HandOffUse)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// arg: megabytes piped in, in lines of 80 characters.
void BM_HandOffStdin(benchmark::State &state)
{
    FakeInstances fakes(1);
    const QByteArray line = QByteArray(79, 'x') + '\n';
    QByteArray input;
    input.reserve(int(state.range(0) << 20));
    while (input.size() < (state.range(0) << 20))
        input += line;
    input.truncate(int(state.range(0) << 20));
    runAndTime(state, {ZAZOD_PROGRAM, "-i"}, input);
    state.SetBytesProcessed(state.iterations() * input.size());
}
BENCHMARK(BM_HandOffStdin)->Arg(1)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QCoreApplication)

#include "handoffbench.moc"

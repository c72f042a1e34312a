// The editor instance service and the application plug-ins, over the fake
// editor component, on a session bus (run under dbus-run-session):
// discovering 10 other instances (one property read each), and the same with
// one more that never answers; 100 tokenOpenUrl round trips from a separate
// client process beside 100 bare calls to the bus daemon; loading 20 plug-ins
// with a view in each of 3 windows, and unloading them.

#include "appbenchmain.h"
#include "fakeeditor.h"
#include "fakeinstance.h"

#include "orvikapp.h"
#include "orvikpluginmanager.h"
#include "orvikrunninginstanceinfo.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
// The benchmark and counter names spell these figures out, as the 100 in tokenOpenUrl_ms_per_100
// does for RoundTrips, so a changed value needs the names changed with it.
const int Instances = 10;
const int RoundTrips = 100;
const int Plugins = 20;
const int Windows = 3;

// The caller owns the fakes and must hold the vector for as long as they are to be found. With a
// count of 10 the names end in 950000 to 950009, clear of the 959999 used for the silent one.
std::vector<std::unique_ptr<FakeInstance>> fakeInstances(int count)
{
    std::vector<std::unique_ptr<FakeInstance>> fakes;
    for (int i = 0; i < count; ++i) {
        fakes.emplace_back(
            new FakeInstance(QStringLiteral("org.vexa.zazod-%1").arg(950000 + i), QStringLiteral("session %1").arg(i)));
    }
    return fakes;
}

// The cleanup of the map is part of the measured time. The counter is overwritten on every pass,
// so it reports what the last pass found.
void discover(benchmark::State &state)
{
    for (auto _ : state) {
        ZazodRunningInstanceMap map;
        fillinRunningZazodAppInstances(&map);
        state.counters["found"] = double(map.size());
        cleanupRunningZazodAppInstanceMap(&map);
    }
}

// The client side of the round trips, run as a process of its own: prints
// the milliseconds of RoundTrips tokenOpenUrl calls and of as many calls to
// the bus daemon.
int runClient(const QString &service, const QString &url)
{
    // QCoreApplication keeps references to these, so they have to outlive it; main has already
    // read the real arguments.
    static int argc = 1;
    static char name[] = "client";
    static char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < RoundTrips; ++i) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/MainApplication"),
                                                           QStringLiteral("org.vexa.Zazod.Application"),
                                                           QStringLiteral("tokenOpenUrl"));
        call.setArguments({url, QString(), false});
        // An error or a timeout also comes back as a message, of another type. The exit codes 2
        // and 3 tell which of the two loops failed, and no figures are printed then.
        if (bus.call(call).type() != QDBusMessage::ReplyMessage) {
            return 2;
        }
    }
    const double service_ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    for (int i = 0; i < RoundTrips; ++i) {
        // The daemon answers GetId itself, so this loop gives the bare price of a round trip, to
        // be set against the one through the instance.
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
        if (bus.call(call).type() != QDBusMessage::ReplyMessage) {
            return 3;
        }
    }
    const double daemon_ms = double(timer.nsecsElapsed()) / 1e6;
    // The parent splits this output at the space and accepts exactly two fields, so nothing else
    // may go to standard output.
    printf("%f %f\n", service_ms, daemon_ms);
    return 0;
}
}

static void BM_Discovery10Instances(benchmark::State &state)
{
    const auto fakes = fakeInstances(Instances);
    discover(state);
}
BENCHMARK(BM_Discovery10Instances)->Unit(benchmark::kMillisecond);

static void BM_Discovery10InstancesAndOneSilent(benchmark::State &state)
{
    const auto fakes = fakeInstances(Instances);
    // Answers its property only long after any call has given up.
    FakeInstance silent(QStringLiteral("org.vexa.zazod-959999"), QStringLiteral("silent"), 40000);
    discover(state);
}
BENCHMARK(BM_Discovery10InstancesAndOneSilent)->Unit(benchmark::kMillisecond)->Iterations(1);

// The time of the benchmark itself includes starting the client process; the cost of the calls is
// in the two counters, which the client measures.
static void BM_TokenOpenUrlRoundTrips(benchmark::State &state)
{
    ZazodApp *app = ZazodApp::self();
    if (app->mainWindows() == 0) {
        app->newMainWindow();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("handed over\n");
    }
    file.close();
    double service = 0;
    double daemon = 0;
    for (auto _ : state) {
        QProcess client;
        QEventLoop loop;
        // Connected before the start, so that the end of a quick client cannot be missed.
        QObject::connect(&client, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                         &QEventLoop::quit);
        // The unique bus name leads the client to this very process, whichever well-known names
        // are taken. With the program name these make the four arguments main looks for.
        client.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--client"), QDBusConnection::sessionBus().baseService(), VUrl::fromPath(path).url()});
        // The instance answers from its event loop while the client calls.
        loop.exec();
        const QList<QByteArray> figures = client.readAllStandardOutput().trimmed().split(' ');
        if (client.exitCode() != 0 || figures.size() != 2) {
            state.SkipWithError("the client failed");
            break;
        }
        service += figures.at(0).toDouble();
        daemon += figures.at(1).toDouble();
    }
    // The sums hold one total of 100 calls per iteration: five totals of 30 ms give 150 / 5 = 30
    // ms per 100 calls.
    state.counters["tokenOpenUrl_ms_per_100"] = service / double(state.iterations());
    state.counters["daemon_GetId_ms_per_100"] = daemon / double(state.iterations());
}
BENCHMARK(BM_TokenOpenUrlRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_LoadAndUnload20PluginsIn3Windows(benchmark::State &state)
{
    ZazodApp *app = ZazodApp::self();
    // The application is shared by the benchmarks, so a window left by an earlier one counts
    // towards the three.
    while (app->mainWindows() < Windows) {
        app->newMainWindow();
    }
    ZazodPluginManager *manager = ZazodPluginManager::self();
    QList<ZazodPluginInfo *> items;
    for (ZazodPluginInfo &info : manager->pluginList()) {
        if (info.service->desktopEntryName().startsWith(QLatin1String("benchplugin"))) {
            // These are addresses of list entries, not copies, valid while the entries stay in
            // place.
            items << &info;
        }
    }
    // The views counter is computed from the constants, so a run with fewer plug-ins would report
    // a wrong figure.
    if (items.size() != Plugins) {
        state.SkipWithError("the bench plug-ins were not listed");
        return;
    }
    for (auto _ : state) {
        for (ZazodPluginInfo *item : qAsConst(items)) {
            manager->loadPlugin(item);
            manager->enablePluginGUI(item);
        }
        // Unloading starts after the last load, so all 20 plug-ins are loaded together at that
        // point.
        for (ZazodPluginInfo *item : qAsConst(items)) {
            manager->unloadPlugin(item);
        }
        state.PauseTiming();
        qApp->setProperty("appPluginLog", QStringList());
        state.ResumeTiming();
    }
    state.counters["views"] = double(Plugins * Windows);
}
BENCHMARK(BM_LoadAndUnload20PluginsIn3Windows)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Tested first, so that the client gets by without the temporary home and the plug-in files.
    if (argc == 4 && qstrcmp(argv[1], "--client") == 0) {
        return runClient(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QTemporaryDir home;
    AppBenchmark::useHome(home);
    // Twenty services of the tests' plug-in library, and the library itself.
    QDir(home.path()).mkpath(QStringLiteral("plugins"));
    for (int i = 0; i < Plugins; ++i) {
        QFile desktop(home.filePath(QStringLiteral("plugins/benchplugin%1.desktop").arg(i)));
        if (desktop.open(QIODevice::WriteOnly)) {
            desktop.write("[Desktop Entry]\nType=Service\nName=Bench " + QByteArray::number(i)
                          + "\nX-VEXA-ServiceTypes=Zazod/Plugin\nX-VEXA-Library=apptestplugina\n"
                            "X-Zazod-Version=3.0\n");
        }
    }
    // Set before run, once the files exist. The colon joins APP_PLUGIN_DIR by literal
    // concatenation, so that macro has to be a string literal.
    qputenv("VEXA_PLUGIN_PATH", QFile::encodeName(home.filePath(QStringLiteral("plugins"))) + ":" APP_PLUGIN_DIR);
    return AppBenchmark::run(argc, argv);
}

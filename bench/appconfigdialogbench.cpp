// The editor application's configuration dialog: building it (and deleting
// it) with 30 available plug-ins, 10 of them loaded with two pages each, and
// the editor component's five pages. The plug-in pages stay unmade until
// shown; a second case shows every plug-in page once, which makes them.

#include "appbenchmain.h"
#include "fakeeditor.h"

#include "orvikconfigdialog.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikpluginmanager.h"
#include "orvikviewmanager.h"

#include <benchmark/benchmark.h>
#include <vpagewidgetitem.h>

#include <QFile>
#include <QTemporaryDir>

namespace
{
const int AvailablePlugins = 30;
const int LoadedPlugins = 10;
const int EditorPages = 5;

// The service files of the 30 plug-ins: the first ten are made from the
// two-page test plug-in, the others from the one without pages.
QTemporaryDir &serviceDir()
{
    static QTemporaryDir dir;
    return dir;
}

bool writeServices()
{
    // The modules beside the service files, away from the tests' own services.
    for (const char *module : {"configtestplugintwo.so", "configtestpluginplain.so"}) {
        if (!QFile::copy(QStringLiteral(CONFIG_PLUGIN_DIR "/") + QLatin1String(module),
                         serviceDir().filePath(QLatin1String(module)))) {
            return false;
        }
    }
    for (int i = 0; i < AvailablePlugins; ++i) {
        const QByteArray library = i < LoadedPlugins ? "configtestplugintwo" : "configtestpluginplain";
        QFile file(serviceDir().filePath(QStringLiteral("benchplugin%1.desktop").arg(i)));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.write("[Desktop Entry]\nType=Service\nName=Bench Plugin " + QByteArray::number(i)
                   + "\nComment=one of the benchmark's plug-ins\nX-VEXA-ServiceTypes=Zazod/Plugin\nX-VEXA-Library="
                   + library + "\nX-Zazod-Version=3.14\n");
    }
    return true;
}

struct Fixture {
    ZazodMainWindow *window = nullptr;
    int loaded = 0;

    Fixture()
    {
        window = AppTestSupport::newShownWindow();
        static_cast<FakeEditor *>(ZazodDocManager::self()->editor())->configPageCount = EditorPages;
        ZazodPluginManager *manager = ZazodPluginManager::self();
        for (ZazodPluginInfo &info : manager->pluginList()) {
            if (info.saveName() == QLatin1String("configtestplugintwo")) {
                manager->loadPlugin(&info);
                manager->enablePluginGUI(&info);
                loaded += info.plugin ? 1 : 0;
            }
        }
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ConfigDialogConstruct(benchmark::State &state)
{
    Fixture &f = fixture();
    if (f.loaded != LoadedPlugins || ZazodPluginManager::self()->pluginList().size() != AvailablePlugins) {
        state.SkipWithError("the benchmark's plug-ins are not all there");
        return;
    }
    int pages = 0;
    for (auto _ : state) {
        ZazodConfigDialog dialog(f.window, f.window->viewManager()->activeView());
        pages = dialog.pages().size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ConfigDialogConstruct)->Unit(benchmark::kMillisecond);

void BM_ConfigDialogShowEveryPage(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        ZazodConfigDialog dialog(f.window, f.window->viewManager()->activeView());
        for (VPageWidgetItem *item : dialog.pages()) {
            dialog.setCurrentPage(item);
        }
        benchmark::DoNotOptimize(dialog.currentPage());
    }
}
BENCHMARK(BM_ConfigDialogShowEveryPage)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    if (!serviceDir().isValid() || !writeServices()) {
        return 1;
    }
    qputenv("VEXA_PLUGIN_PATH", QFile::encodeName(serviceDir().path()));
    return AppBenchmark::run(argc, argv);
}

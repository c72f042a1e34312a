// The viewer component's settings: the getters and setters that every
// paint, mouse event and layout calls, and the whole file read and write.

#include "allocationcounter.h"
#include "benchmain.h"
#include "settings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using Perusa::Settings;

namespace
{

// A configuration home of its own, and the settings on a file with every
// key set to something else than its default.
struct Home {
    Home()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        Settings::instance(fileName());
        for (VConfigSkeletonItem *item : Settings::self()->items()) {
            const QVariant value = item->property();
            if (value.userType() == QMetaType::Bool)
                item->setProperty(!value.toBool());
            else if (value.userType() == QMetaType::UInt)
                item->setProperty(QVariant::fromValue<quint32>(2));
            else if (value.userType() == QMetaType::Int)
                item->setProperty(QVariant::fromValue<qint32>(1));
            else if (value.userType() == QMetaType::QColor)
                item->setProperty(QColor(1, 2, 3));
            else if (value.userType() == QMetaType::QString)
                item->setProperty(QStringLiteral("changed"));
        }
        Settings::setSplitterSizes({200, 800});
        Settings::setAnnotationTools(Settings::annotationTools() + Settings::annotationTools());
        Settings::self()->writeConfig();
    }
    static QString fileName() { return QStringLiteral("perusasettingsbenchrc"); }
    QTemporaryDir dir;
};

Home &home()
{
    static Home instance;
    return instance;
}

void reportAllocations(benchmark::State &state, long long before)
{
    state.counters["allocs/call"] = benchmark::Counter(double(allocationCount.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_viewColumns(benchmark::State &state)
{
    home();
    const long long before = allocationCount.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::viewColumns());
    reportAllocations(state, before);
}
BENCHMARK(BM_viewColumns);

void BM_setViewColumns(benchmark::State &state)
{
    home();
    uint columns = 0;
    const long long before = allocationCount.load();
    for (auto _ : state) {
        Settings::setViewColumns(1 + columns % 8);
        ++columns;
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_setViewColumns);

void BM_annotationTools(benchmark::State &state)
{
    home();
    const long long before = allocationCount.load();
    for (auto _ : state) {
        const QStringList tools = Settings::annotationTools();
        benchmark::DoNotOptimize(tools.size());
    }
    reportAllocations(state, before);
    state.counters["tools"] = double(Settings::annotationTools().size());
}
BENCHMARK(BM_annotationTools);

// A component's start: the object made on the file and read.
void BM_instanceAndRead(benchmark::State &state)
{
    home();
    for (auto _ : state) {
        delete Settings::self();
        Settings::instance(Home::fileName());
    }
    state.counters["bytes"] = double(QFile(home().dir.filePath(Home::fileName())).size());
}
BENCHMARK(BM_instanceAndRead)->Unit(benchmark::kMicrosecond);

// One choice stored at once, as the panels and bars do.
void BM_writeConfig(benchmark::State &state)
{
    home();
    uint columns = 0;
    for (auto _ : state) {
        Settings::setViewColumns(1 + columns % 8);
        ++columns;
        Settings::self()->writeConfig();
    }
}
BENCHMARK(BM_writeConfig)->Unit(benchmark::kMicrosecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

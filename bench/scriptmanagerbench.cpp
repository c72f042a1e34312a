// The script manager's scan over 200 generated indentation scripts and 10
// command scripts, with a warm header cache (one status call per file, no
// file opened) and forced (every header parsed again); and "reload-scripts"
// with open views, each refilling its Scripts menu from every command
// script.

#include "benchmain.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikscriptmanager.h"
#include "orvikview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
// Generated scripts in a data folder of their own, searched first.
class GeneratedScripts
{
public:
    GeneratedScripts()
    {
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        write(QStringLiteral("indentation"), 200,
              QStringLiteral("/* zazod-script\n * name: Generated %1\n * author: Bench\n * license: LGPL\n"
                             " * revision: %1\n * indent-languages: Lang%1\n * priority: %1\n */\n"
                             "function indent(line, width, ch) { return -1; }\n"));
        write(QStringLiteral("commands"), 10,
              QStringLiteral("// zazod-script\n// functions: gen%1-a, gen%1-b, gen%1-c\n"
                             "function action(cmd) { return { text: cmd, category: 'Generated %1' }; }\n"));
    }

    // count files "generated<i>.js" in revuvidur/script/<kind>, %1 in text
    // standing for i.
    void write(const QString &kind, int count, const QString &text)
    {
        const QString folder = dir.filePath(QStringLiteral("data/revuvidur/script/") + kind);
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QFile file(QDir(folder).filePath(QStringLiteral("generated%1.js").arg(i)));
            file.open(QIODevice::WriteOnly);
            file.write(text.arg(i).toUtf8());
        }
    }

    QTemporaryDir dir;
};

GeneratedScripts &scripts()
{
    static GeneratedScripts generated;
    return generated;
}

void BM_CollectWarmCache(benchmark::State &state)
{
    scripts();
    ZazodScriptManager *manager = ZazodGlobal::self()->scriptManager();
    manager->collect(true);
    for (auto _ : state)
        manager->collect(false);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_CollectWarmCache)->Unit(benchmark::kMillisecond);

void BM_CollectForced(benchmark::State &state)
{
    scripts();
    ZazodScriptManager *manager = ZazodGlobal::self()->scriptManager();
    for (auto _ : state)
        manager->collect(true);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_CollectForced)->Unit(benchmark::kMillisecond);

// One reload with range(0) open views: the forced scan, then every view's
// menu asks each command script for its descriptions.
void BM_ReloadScriptsWithViews(benchmark::State &state)
{
    scripts();
    ZazodDocument doc;
    std::vector<Penna::View *> views;
    for (int i = 0; i < state.range(0); ++i)
        views.push_back(doc.createView(nullptr));
    ZazodScriptManager *manager = ZazodGlobal::self()->scriptManager();
    // What "reload-scripts" runs.
    for (auto _ : state)
        manager->reload();
    for (Penna::View *view : views)
        delete view;
}
BENCHMARK(BM_ReloadScriptsWithViews)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)

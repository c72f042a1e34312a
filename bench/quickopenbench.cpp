// The quick-open popup of an editor window over the fake editor component,
// with 1,000 open documents of synthetic paths of about 60 characters, and
// with 50,000 project files of the same kind besides (the argument): one
// update() of the list, and the filtering of each keystroke of a three-letter
// query, beside one plain substring scan over the same row texts as the floor.

#include "appbenchmain.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikquickopen.h"
#include "orvikviewmanager.h"

#include <benchmark/benchmark.h>
#include <vlineedit.h>
#include <vurl.h>

#include <QAbstractItemModel>
#include <QTreeView>

namespace
{
const int DocumentCount = 1000;
const QString Query = QStringLiteral("q7x");

// The stand-in project plug-in of the quick-open tests, loaded in every window.
const bool s_projectPlugin = qputenv("VEXA_PLUGIN_PATH", PROJECT_PLUGIN_DIR);

// What the project plug-in's view lists: that many files.
void setProjectFiles(int count)
{
    QStringList files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        files << QStringLiteral("/home/user/projects/library%1/include/part%2/header%3_q%4x.h")
                     .arg(i % 41)
                     .arg(i % 13)
                     .arg(i)
                     .arg(i % 10);
    }
    qApp->setProperty("projectFilesForTest", files);
}

ZazodMainWindow *benchWindow()
{
    ZazodApp *app = ZazodApp::self();
    static ZazodMainWindow *window = nullptr;
    if (window) {
        return window;
    }
    window = app->mainWindows() > 0 ? app->mainWindow(0) : app->newMainWindow();
    // Documents with URLs that are never read: only their names and locations matter here.
    for (int i = 0; i < DocumentCount; ++i) {
        FakeDocument *doc = AppTestSupport::newDocument();
        const QString path = QStringLiteral("/home/user/projects/module%1/src/component%2/file%3_q%4x.cpp")
                                 .arg(i % 37)
                                 .arg(i % 11)
                                 .arg(i)
                                 .arg(i % 10);
        doc->setDocumentName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        doc->setDocumentUrl(VUrl::fromPath(path));
    }
    return window;
}

ZazodQuickOpen *popup()
{
    return benchWindow()->findChild<ZazodQuickOpen *>();
}

void BM_QuickOpenUpdate(benchmark::State &state)
{
    ZazodQuickOpen *quickOpen = popup();
    setProjectFiles(int(state.range(0)));
    for (auto _ : state) {
        quickOpen->update();
    }
    state.counters["rows"] = quickOpen->list()->model()->rowCount();
}
BENCHMARK(BM_QuickOpenUpdate)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

// Typing the three letters one by one, then clearing the line.
void BM_QuickOpenFilterKeystrokes(benchmark::State &state)
{
    ZazodQuickOpen *quickOpen = popup();
    setProjectFiles(int(state.range(0)));
    quickOpen->update();
    VLineEdit *line = quickOpen->searchLine();
    for (auto _ : state) {
        for (int i = 1; i <= Query.size(); ++i) {
            line->setText(Query.left(i));
        }
        state.PauseTiming();
        line->clear();
        state.ResumeTiming();
    }
    state.counters["keystrokes"] = benchmark::Counter(double(state.iterations() * Query.size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuickOpenFilterKeystrokes)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

// The floor: one case-insensitive substring scan per keystroke over the row texts.
void BM_PlainSubstringScan(benchmark::State &state)
{
    ZazodQuickOpen *quickOpen = popup();
    setProjectFiles(int(state.range(0)));
    quickOpen->update();
    QStringList texts;
    QAbstractItemModel *model = quickOpen->list()->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        texts << model->index(i, 0).data(ZazodQuickOpen::SortFilterRole).toString();
    }
    for (auto _ : state) {
        int matches = 0;
        for (int i = 1; i <= Query.size(); ++i) {
            const QString part = Query.left(i);
            for (const QString &text : qAsConst(texts)) {
                matches += text.contains(part, Qt::CaseInsensitive) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["rows"] = texts.size();
}
BENCHMARK(BM_PlainSubstringScan)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);
}

APP_BENCHMARK_MAIN()

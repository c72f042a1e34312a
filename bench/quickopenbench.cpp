// The quick-open popup of an editor window over the fake editor component,
// with 1,000 open documents of synthetic paths of about 60 characters: one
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
    for (auto _ : state) {
        quickOpen->update();
    }
    state.counters["rows"] = quickOpen->list()->model()->rowCount();
}
BENCHMARK(BM_QuickOpenUpdate)->Unit(benchmark::kMillisecond);

// Typing the three letters one by one, then clearing the line.
void BM_QuickOpenFilterKeystrokes(benchmark::State &state)
{
    ZazodQuickOpen *quickOpen = popup();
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
BENCHMARK(BM_QuickOpenFilterKeystrokes)->Unit(benchmark::kMillisecond);

// The floor: one case-insensitive substring scan per keystroke over the row texts.
void BM_PlainSubstringScan(benchmark::State &state)
{
    ZazodQuickOpen *quickOpen = popup();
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
}
BENCHMARK(BM_PlainSubstringScan)->Unit(benchmark::kMillisecond);
}

APP_BENCHMARK_MAIN()

// The viewer's page bars and search field on large documents: one page
// bar set-up for a document of many labelled pages (the label decision,
// the label map and the completion list), a page change reaching two bars,
// and bursts of typing into the search field, which must start one search
// per burst and never search on a keystroke.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "minibar.h"
#include "minibarlogic.h"
#include "page.h"
#include "pagelabeledit.h"
#include "searchlineedit.h"

#include <QApplication>
#include <QTimer>

#include <memory>
#include <vector>

namespace
{

struct Pages {
    Pages(int count, bool numeric)
    {
        for (int n = 0; n < count; ++n) {
            owned.emplace_back(new Perusa::Page(uint(n), 100, 140, Perusa::Rotation0));
            owned.back()->setLabel(numeric ? QString::number(n + 1) : QStringLiteral("A-%1").arg(n));
            pages.append(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<Perusa::Page>> owned;
    QVector<Perusa::Page *> pages;
};

void BM_PageBarSetup(benchmark::State &state)
{
    const bool numeric = state.range(1) != 0;
    static Pages *labelled = new Pages(int(state.range(0)), false);
    static Pages *numbered = new Pages(int(state.range(0)), true);
    const Pages &pages = numeric ? *numbered : *labelled;
    PerusaBench::ensureSettings();
    Perusa::Document document(nullptr);
    MiniBarLogic logic(nullptr, &document);
    MiniBar bottom(nullptr, &logic);
    MiniBar toolBar(nullptr, &logic);
    for (auto _ : state)
        logic.notifySetup(pages.pages, Perusa::DocumentObserver::NewDocument);
    state.SetItemsProcessed(state.iterations() * pages.pages.size());
    state.SetLabel(bottom.pageLabelEdit()->isHidden() ? "number mode" : "label mode");
}
BENCHMARK(BM_PageBarSetup)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

void BM_PageBarCurrentPage(benchmark::State &state)
{
    Perusa::Document document(nullptr);
    if (!PerusaBench::openFixture(document, QStringLiteral("pagebar.pfixture"), "pages 100000 100 140\n")) {
        state.SkipWithError("fixture did not open");
        return;
    }
    MiniBarLogic logic(nullptr, &document);
    MiniBar bottom(nullptr, &logic);
    MiniBar toolBar(nullptr, &logic);
    document.addObserver(&logic);
    int page = 0;
    for (auto _ : state) {
        const int next = (page + 7919) % 100000;
        logic.notifyCurrentPageChanged(page, next);
        page = next;
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PageBarCurrentPage)->Unit(benchmark::kMicrosecond);

// A burst of keystrokes, then the pause that ends it.
void BM_SearchFieldTyping(benchmark::State &state)
{
    const int burst = int(state.range(0));
    Perusa::Document document(nullptr);
    QByteArray body = "feature text\npages 200 100 140\n";
    for (int n = 0; n < 200; n += 3)
        body += "text " + QByteArray::number(n) + " 0.1 0.1 0.2 0.15 needle\n";
    if (!PerusaBench::openFixture(document, QStringLiteral("searchfield.pfixture"), body)) {
        state.SkipWithError("fixture did not open");
        return;
    }
    SearchLineEdit edit(nullptr, &document);
    edit.setSearchId(1);
    edit.setSearchType(Perusa::Document::FindNext);
    edit.setSearchColor(QColor(255, 255, 64));
    edit.setSearchMinimumLength(0);
    QTimer *delay = edit.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    int started = 0;
    QObject::connect(&edit, &SearchLineEdit::searchStarted, [&started] { ++started; });
    const QString word = QStringLiteral("needle");
    int bursts = 0;
    int duringTyping = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit.blockSignals(true);
        edit.clear();
        edit.blockSignals(false);
        const int before = started;
        state.ResumeTiming();
        for (int k = 0; k < burst; ++k)
            edit.insert(QString(word.at(k % word.size())));
        state.PauseTiming();
        duringTyping += started - before;
        // The pause: the delay timer's one expiry.
        if (delay->isActive()) {
            delay->stop();
            edit.startSearch();
        }
        while (edit.isSearchRunning())
            QCoreApplication::processEvents();
        ++bursts;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * burst);
    state.counters["searches_per_burst"] = bursts ? double(started) / bursts : 0;
    state.counters["searches_while_typing"] = duringTyping;
}
BENCHMARK(BM_SearchFieldTyping)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

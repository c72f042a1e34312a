// Searching page text: a query found near the end of a 3,000-character page
// searched from the top, and one near its start searched from the bottom,
// each case-sensitive and not; and one search walked over 1,000 such pages
// as the document's search does (from the top, then on to the next match,
// which fails and moves to the next page).

#include "benchmain.h"
#include "textpagebenchsupport.h"

#include "page.h"
#include "textpage.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace
{

// A corrected page with a marker word near its start and one near its end.
Perusa::Page *markedPage(quint32 seed)
{
    TextLayout layout = TextPageBench::column(3000, seed);
    layout.addLine(QStringLiteral("firstmarker"), 40, 20, 6, 8, 4);
    layout.addLine(QStringLiteral("closing lastmarker"), 40, 700, 6, 8, 4);
    auto *page = new Perusa::Page(0, layout.width, layout.height, Perusa::Rotation0);
    page->setTextPage(layout.textPage(true, seed));
    return page;
}

void BM_FindOnPage(benchmark::State &state)
{
    static std::unique_ptr<Perusa::Page> page(markedPage(1));
    const bool backward = state.range(0) == 1;
    const Qt::CaseSensitivity cs = state.range(1) == 1 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString query = backward ? QStringLiteral("FirstMarker") : QStringLiteral("LastMarker");
    const QString exact = backward ? QStringLiteral("firstmarker") : QStringLiteral("lastmarker");
    const QString &asked = cs == Qt::CaseSensitive ? exact : query;
    state.SetLabel(std::string(backward ? "backward" : "forward") + (cs == Qt::CaseSensitive ? ", case" : ", no case"));
    for (auto _ : state) {
        std::unique_ptr<Perusa::RegularAreaRect> area(
            page->findText(1, asked, backward ? Perusa::SearchFromBottom : Perusa::SearchFromTop, cs));
        if (!area)
            state.SkipWithError("query not found");
        benchmark::DoNotOptimize(area.get());
    }
}

void BM_SearchOverPages(benchmark::State &state)
{
    static std::vector<std::unique_ptr<Perusa::Page>> pages;
    if (pages.empty()) {
        for (quint32 i = 0; i < 1000; ++i)
            pages.emplace_back(markedPage(i % 8));
    }
    for (auto _ : state) {
        int found = 0;
        for (const auto &page : pages) {
            std::unique_ptr<Perusa::RegularAreaRect> area(
                page->findText(5, QStringLiteral("lastmarker"), Perusa::SearchFromTop, Qt::CaseInsensitive));
            found += area ? 1 : 0;
            area.reset(page->findText(5, QStringLiteral("lastmarker"), Perusa::SearchNextMatch, Qt::CaseInsensitive));
            found += area ? 1 : 0;
        }
        if (found != 1000)
            state.SkipWithError("wrong number of matches");
    }
    state.counters["pages"] = 1000;
}

}

BENCHMARK(BM_FindOnPage)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchOverPages)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)

// The selection area of a drag over a page of 5,000 fragments, asked on
// every pointer move: from a point in the first lines to points spread over
// the page, over text and off it, downward and upward.

#include "benchmain.h"
#include "textpagebenchsupport.h"

#include "page.h"
#include "textpage.h"
#include "textselection.h"

#include <QCoreApplication>

#include <memory>

namespace
{

void BM_TextArea(benchmark::State &state)
{
    static std::unique_ptr<Perusa::Page> page;
    static int fragments = 0;
    if (!page) {
        const TextLayout layout = TextPageBench::column(4200, 3);
        page.reset(new Perusa::Page(0, layout.width, layout.height, Perusa::Rotation0));
        page->setTextPage(layout.textPage());
        const Perusa::TextEntity::List words = page->words(nullptr, Perusa::TextPage::IncludeOnAnyOverlap);
        fragments = words.count();
        qDeleteAll(words);
    }
    const bool upward = state.range(0) == 1;
    const Perusa::NormalizedPoint press = upward ? Perusa::NormalizedPoint(0.7, 0.45)
                                                 : Perusa::NormalizedPoint(0.1, 0.06);
    int move = 0;
    for (auto _ : state) {
        const double x = 0.05 + (move % 16) * 0.055;
        const double y = upward ? 0.05 + (move % 23) * 0.017 : 0.06 + (move % 23) * 0.017;
        Perusa::TextSelection selection(press, Perusa::NormalizedPoint(x, y));
        std::unique_ptr<Perusa::RegularAreaRect> area(page->textArea(&selection));
        benchmark::DoNotOptimize(area.get());
        ++move;
    }
    state.SetLabel(upward ? "upward" : "downward");
    state.counters["fragments"] = fragments;
}

}

BENCHMARK(BM_TextArea)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)

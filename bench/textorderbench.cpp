// The reading-order correction run when a page gets its text: a letter page
// of 10,000 characters in two columns under a heading, and a square page of
// 50,000 in one dense block, delivered shuffled with their spaces. Reports
// the process's peak memory, and the bytes the corrected text holds per
// character over 1,000 pages of 3,000 characters.

#include "allocationcounter.h"
#include "benchmain.h"
#include "textpagebenchsupport.h"

#include "page.h"
#include "textpage.h"
#include "textpage_p.h"

#include <QCoreApplication>

#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

namespace
{

double peakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void runCorrection(benchmark::State &state, const TextLayout &layout)
{
    for (auto _ : state) {
        state.PauseTiming();
        Perusa::Page page(0, layout.width, layout.height, Perusa::Rotation0);
        Perusa::TextPage *text = layout.textPage();
        state.ResumeTiming();
        page.setTextPage(text);
        benchmark::DoNotOptimize(page.hasTextPage());
    }
    state.counters["fragments"] = double(layout.fragments.count());
    state.counters["peak MB"] = peakMegabytes();
}

void BM_CorrectTwoColumns(benchmark::State &state)
{
    static const TextLayout layout = TextPageBench::twoColumns(10000);
    runCorrection(state, layout);
}

void BM_CorrectDenseBlock(benchmark::State &state)
{
    static const TextLayout layout = TextPageBench::denseBlock(50000);
    runCorrection(state, layout);
}

// What 1,000 corrected pages of 3,000 characters hold on the heap, per
// stored fragment (characters and the spaces put between words).
void BM_BytesPerCharacter(benchmark::State &state)
{
    std::vector<TextLayout> layouts;
    for (quint32 seed = 0; seed < 8; ++seed)
        layouts.push_back(TextPageBench::column(3000, seed));
    double bytesPerFragment = 0;
    double fragments = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Perusa::Page>> pages;
        std::vector<Perusa::TextPage *> texts;
        for (int i = 0; i < 1000; ++i)
            texts.push_back(layouts[size_t(i) % layouts.size()].textPage(true, quint32(i)));
        for (int i = 0; i < 1000; ++i) {
            pages.emplace_back(new Perusa::Page(uint(i), 612, 792, Perusa::Rotation0));
            pages.back()->setTextPage(texts[size_t(i)]);
        }
        const size_t after = mallinfo2().uordblks;
        fragments = 0;
        for (const auto &page : pages) {
            const Perusa::TextEntity::List words = page->words(nullptr, Perusa::TextPage::IncludeOnAnyOverlap);
            fragments += words.count();
            qDeleteAll(words);
        }
        // The correction freed the fragments as delivered, so what goes when
        // the pages go is what the corrected text held.
        state.PauseTiming();
        pages.clear();
        const size_t empty = mallinfo2().uordblks;
        bytesPerFragment = (double(after) - double(empty)) / fragments;
        state.ResumeTiming();
    }
    state.counters["bytes/char"] = bytesPerFragment;
    state.counters["record bytes"] = double(sizeof(Perusa::TinyTextEntity));
    state.counters["fragments"] = fragments;
    state.counters["peak MB"] = peakMegabytes();
}

// Stored fragments of one to four code units allocate their record only;
// a longer text adds its own array.
void BM_StoreFragment(benchmark::State &state)
{
    const QString text = QString(int(state.range(0)), QLatin1Char('x'));
    const Perusa::NormalizedRect rect(0.1, 0.1, 0.2, 0.2);
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        auto *fragment = new Perusa::TinyTextEntity(text, rect);
        benchmark::DoNotOptimize(fragment);
        delete fragment;
    }
    state.counters["allocs/fragment"] = benchmark::Counter(double(allocationCount.load() - allocationsBefore),
                                                           benchmark::Counter::kAvgIterations);
}

}

BENCHMARK(BM_CorrectTwoColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorrectDenseBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesPerCharacter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StoreFragment)->Arg(1)->Arg(4)->Arg(5)->Arg(40);

VEXA_BENCHMARK_MAIN(QCoreApplication)

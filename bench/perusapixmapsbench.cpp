// The viewer's page images: filing requests into a long queue, freeing a
// long memory ledger, listing and filling the tiles of a large page; and,
// beside the timings, what scrolling holds in memory (ledger and resident
// size), for a long document and for a page shown 16 times enlarged.

#include "benchmain.h"
#include "perusabenchhome.h"
#include "processstatus.h"

#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "generator.h"
#include "page.h"
#include "page_p.h"
#include "pixmaprequest.h"
#include "settingscore.h"
#include "tilesmanager.h"
#include "visiblepagerect.h"
#include "vmemoryinfo.h"

#include <QApplication>
#include <QPixmap>

using namespace Perusa;

namespace
{

void setUp()
{
    PerusaBench::ensureSettings();
    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Normal);
}

bool openFixture(Document &document, const QByteArray &body)
{
    return PerusaBench::openFixture(document, QStringLiteral("pixmaps.pfixture"), body);
}

// The machine's memory figures, or 128 MiB with nothing free.
void useFigures(bool fixed)
{
    if (fixed)
        VMemoryInfo::setTestFigures(VMemoryInfo::fallbackFigures());
    else
        VMemoryInfo::clearTestFigures();
}

// An observer that keeps nothing: the benchmarks would measure a log.
class QuietObserver : public DocumentObserver
{
public:
    bool canUnloadPixmap(int pageNumber) const override { return !keptPages.contains(pageNumber); }
    QSet<int> keptPages;
};

const double mib = 1024.0 * 1024.0;

// 30 requests of one observer into a queue of 1,000 of another, with the
// back-end busy so that everything stays queued; each list replaces the
// last.
void BM_RequestPixmaps(benchmark::State &state)
{
    setUp();
    VMemoryInfo::clearTestFigures();
    Document document(nullptr);
    QuietObserver pageView;
    QuietObserver thumbnails;
    document.addObserver(&pageView);
    document.addObserver(&thumbnails);
    if (!openFixture(document, "pages 2000 612 792\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    Generator *generator = FixtureHost::generator(&document);
    generator->setProperty("busyAnswers", 1 << 30);
    QLinkedList<PixmapRequest *> many;
    for (int i = 0; i < 1000; ++i)
        many.append(new PixmapRequest(&thumbnails, i, 100, 130, 1 + i % 5, PixmapRequest::RequestAsynchronous));
    document.requestPixmaps(many);

    int first = 0;
    for (auto _ : state) {
        QLinkedList<PixmapRequest *> list;
        for (int i = 0; i < 30; ++i)
            list.append(new PixmapRequest(&pageView, (first + i) % 2000, 612, 792, 1 + i % 3,
                                          PixmapRequest::RequestAsynchronous));
        document.requestPixmaps(list);
        first = (first + 7) % 2000;
    }
    state.counters["queued"] = CoreTestAccess::queuedPixmapRequests(&document).size();
    state.SetItemsProcessed(state.iterations() * 30);
    generator->setProperty("busyAnswers", 0);
}
BENCHMARK(BM_RequestPixmaps);

// Freeing half of a ledger of 1,000 images held by one observer (which may
// refuse: then the tiles passes walk the ledger and give everything back).
void BM_CleanupPixmapMemory(benchmark::State &state)
{
    setUp();
    const bool refuse = state.range(0);
    Document document(nullptr);
    QuietObserver observer;
    document.addObserver(&observer);
    if (!openFixture(document, "pages 1000 612 792\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    if (refuse) {
        for (int i = 0; i < 1000; ++i)
            observer.keptPages.insert(i);
    }
    document.setViewportPage(500);
    const qulonglong bytes = 4ULL * 612 * 792;
    for (auto _ : state) {
        state.PauseTiming();
        qDeleteAll(CoreTestAccess::heldPixmaps(&document));
        CoreTestAccess::heldPixmaps(&document).clear();
        CoreTestAccess::heldPixmapsMemory(&document) = 0;
        for (int i = 0; i < 1000; ++i) {
            CoreTestAccess::heldPixmaps(&document).append(new AllocatedPixmap(&observer, (i * 37) % 1000, bytes));
            CoreTestAccess::heldPixmapsMemory(&document) += bytes;
        }
        state.ResumeTiming();
        CoreTestAccess::cleanupPixmapMemory(&document, 500 * bytes);
    }
    state.counters["left"] = CoreTestAccess::heldPixmaps(&document).size();
}
BENCHMARK(BM_CleanupPixmapMemory)->ArgName("refuse")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Listing the tiles of a split 8000 x 8000 page: the leaves under the whole
// page (what the queue asks) and the painted tiles under one screen.
void BM_TilesAt(benchmark::State &state)
{
    const bool painted = state.range(0);
    TilesManager tm(0, 8000, 8000);
    tm.tilesAt(NormalizedRect(0.0, 0.0, 1.0, 1.0), TilesManager::LeafTiles);
    const NormalizedRect rendered(0.25, 0.25, 0.5, 0.5);
    QPixmap image(rendered.geometry(8000, 8000).size());
    image.fill(Qt::white);
    tm.setPixmap(&image, rendered);
    const NormalizedRect screen(0.3, 0.3, 0.54, 0.435);
    for (auto _ : state) {
        const QList<Tile> tiles = painted ? tm.tilesAt(screen, TilesManager::TilesWithPixmap)
                                          : tm.tilesAt(NormalizedRect(0.0, 0.0, 1.0, 1.0), TilesManager::LeafTiles);
        benchmark::DoNotOptimize(tiles.size());
    }
}
BENCHMARK(BM_TilesAt)->ArgName("painted")->Arg(0)->Arg(1);

// Storing a 2000 x 1200 render (the first root tile of an 8000 x 4800
// page, which splits into four) into the tiles.
void BM_StoreRenderIntoTiles(benchmark::State &state)
{
    TilesManager tm(0, 8000, 4800);
    const NormalizedRect rect(0.0, 0.0, 0.25, 0.25);
    QPixmap image(rect.geometry(8000, 4800).size());
    image.fill(Qt::darkCyan);
    for (auto _ : state) {
        tm.setRequest(rect, 8000, 4800);
        tm.setPixmap(&image, rect);
    }
    state.counters["tiles"] = tm.tilesAt(rect, TilesManager::TilesWithPixmap).size();
    state.SetBytesProcessed(state.iterations() * qint64(image.width()) * image.height() * 4);
}
BENCHMARK(BM_StoreRenderIntoTiles)->Unit(benchmark::kMicrosecond);

// Not a timing: scrolls a 1,000-page document at half size (two pages
// visible, the memory check every 20 steps, as its 2 s timer would) and
// reports the ledger and the resident size, with the machine's figures
// (fixed=0) or 128 MiB with nothing free (fixed=1).
void BM_ScrollMemory(benchmark::State &state)
{
    setUp();
    const bool fixed = state.range(0);
    useFigures(fixed);
    qulonglong peakLedger = 0;
    qint64 rssAfter = 0;
    for (auto _ : state) {
        Document document(nullptr);
        QuietObserver observer;
        document.addObserver(&observer);
        if (!openFixture(document, "pages 1000 612 792\n")) {
            state.SkipWithError("the fixture document does not open");
            return;
        }
        for (int page = 0; page < 999; ++page) {
            document.setViewportPage(page);
            observer.keptPages = {page, page + 1};
            document.requestPixmaps(QLinkedList<PixmapRequest *>{
                new PixmapRequest(&observer, page, 306, 396, 1, PixmapRequest::RequestAsynchronous),
                new PixmapRequest(&observer, page + 1, 306, 396, 1, PixmapRequest::RequestAsynchronous)});
            if (page % 20 == 19)
                CoreTestAccess::slotTimedMemoryCheck(&document);
            peakLedger = qMax(peakLedger, CoreTestAccess::heldPixmapsMemory(&document));
        }
        state.counters["ledger_end_MiB"] = CoreTestAccess::heldPixmapsMemory(&document) / mib;
        rssAfter = processStatusBytes("VmRSS:");
    }
    state.counters["ledger_peak_MiB"] = peakLedger / mib;
    state.counters["rss_MiB"] = rssAfter / mib;
    state.counters["hwm_MiB"] = processStatusBytes("VmHWM:") / mib;
    VMemoryInfo::clearTestFigures();
}
BENCHMARK(BM_ScrollMemory)->ArgName("fixed")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Not a timing: scrolls one screen (1920 x 1080) down a page shown 16 times
// enlarged (9792 x 12672 pixels, tiled), as the page view asks for its
// visible part, and reports what the tiles hold against one screen.
void BM_ZoomedPageMemory(benchmark::State &state)
{
    setUp();
    const bool fixed = state.range(0);
    useFigures(fixed);
    const int width = 9792;
    const int height = 12672;
    const double screenWidth = 1920.0 / width;
    const double screenHeight = 1080.0 / height;
    const double screenBytes = 4.0 * 1920 * 1080;
    double peakScreens = 0;
    double endScreens = 0;
    for (auto _ : state) {
        Document document(nullptr);
        QuietObserver observer;
        document.addObserver(&observer);
        if (!openFixture(document, "feature tiles\npages 3 612 792\n")) {
            state.SkipWithError("the fixture document does not open");
            return;
        }
        observer.keptPages = {1};
        document.setViewportPage(1);
        const Page *page = document.page(1);
        for (double top = 0.0; top + screenHeight <= 1.0; top += 200.0 / height) {
            const NormalizedRect visible(0.3, top, 0.3 + screenWidth, top + screenHeight);
            document.setVisiblePageRects({new VisiblePageRect(1, visible)});
            if (page->hasPixmap(&observer, width, height, visible))
                continue;
            auto *request = new PixmapRequest(&observer, 1, width, height, 1, PixmapRequest::RequestAsynchronous);
            request->setNormalizedRect(visible);
            request->setTile(page->hasTilesManager(&observer));
            document.requestPixmaps(QLinkedList<PixmapRequest *>{request});
            const TilesManager *tm = PagePrivate::get(CoreTestAccess::pages(&document).at(1))->tilesManager(&observer);
            if (tm)
                peakScreens = qMax(peakScreens, tm->totalMemory() / screenBytes);
        }
        const TilesManager *tm = PagePrivate::get(CoreTestAccess::pages(&document).at(1))->tilesManager(&observer);
        endScreens = tm ? tm->totalMemory() / screenBytes : 0;
    }
    state.counters["tiles_peak_screens"] = peakScreens;
    state.counters["tiles_end_screens"] = endScreens;
    state.counters["hwm_MiB"] = processStatusBytes("VmHWM:") / mib;
    VMemoryInfo::clearTestFigures();
}
BENCHMARK(BM_ZoomedPageMemory)->ArgName("fixed")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

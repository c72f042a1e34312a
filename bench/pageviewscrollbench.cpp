// The page view's own scrolling and sizing over a 10,000-page document:
// one scroll step with the synchronous repaint of the uncovered strip on a
// 1920 by 1080 viewport (the pages paint their placeholders, no image is
// rendered), sizing every item in each zoom mode with margins trimmed, and
// the preload check of every item, half of them kept in tiles.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "document.h"
#include "fixturehost.h"
#include "generator.h"
#include "page.h"
#include "page_p.h"
#include "pageview.h"
#include "pageviewitem.h"
#include "pixmaprequest.h"
#include "settings.h"
#include "tilesmanager.h"
#include "uitestaccess.h"

#include <QApplication>
#include <QScrollBar>

using namespace Perusa;

struct PageViewScrollBenchFixture {
    PageViewScrollBenchFixture()
    {
        PerusaBench::home();
        if (!SettingsCore::exists())
            Settings::instance(QStringLiteral("perusapageviewscrollbenchrc"));
        SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Normal);
        Settings::setZoomMode(PageView::ZoomFixed);
        Settings::setViewContinuous(true);
        Settings::setViewMode(PageView::Single);
        Settings::setShowScrollBars(false);
        window.resize(1920, 1080);
        document = new Document(&window);
        view = new PageView(&window, document);
        view->setGeometry(0, 0, 1920, 1080);
        document->addObserver(view);
        document->registerView(view);
        window.show();
        opened = PerusaBench::openFixture(*document, QStringLiteral("pageviewscroll.pfixture"),
                                          "pages 10000 595 842\n");
        // Nothing is rendered: every step paints what the view has.
        if (Generator *generator = FixtureHost::generator(document))
            generator->setProperty("busyAnswers", 1 << 30);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        if (!opened)
            return;
        for (int i = 0; i < document->pages(); ++i) {
            Page *page = const_cast<Page *>(document->page(i));
            page->setBoundingBox(NormalizedRect(0.1, 0.12, 0.9, 0.88));
            if (i % 2 == 1)
                PagePrivate::get(page)->setTilesManager(view, new TilesManager(i, 595, 842));
        }
    }
    ~PageViewScrollBenchFixture()
    {
        delete view;
        delete document;
    }

    void scrollStep(int dy) { UiTestAccess::scrollContentsBy(view, 0, dy); }
    void sizeAll(int mode)
    {
        UiTestAccess::pageViewState(view)->layout.zoomMode = mode;
        for (PageViewItem *item : qAsConst(UiTestAccess::pageViewState(view)->pageItems))
            UiTestAccess::pageViewState(view)->updateItemSize(item, 1914, 1068);
    }
    QVector<PageViewItem *> &items() { return UiTestAccess::pageViewState(view)->pageItems; }

    QWidget window;
    Document *document = nullptr;
    PageView *view = nullptr;
    bool opened = false;
};

namespace
{

// Kept for the whole program, like the other benchmarks' shared views:
// destroyed at exit, it would outlive the application object its widgets
// need.
PageViewScrollBenchFixture &fixture()
{
    static PageViewScrollBenchFixture &instance = *new PageViewScrollBenchFixture;
    return instance;
}

void BM_ScrollContentsBy(benchmark::State &state)
{
    PageViewScrollBenchFixture &f = fixture();
    if (!f.opened) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    const int step = int(state.range(0));
    int direction = 1;
    for (auto _ : state) {
        f.scrollStep(direction * step);
        direction = -direction;
    }
    state.counters["step_px"] = step;
}
BENCHMARK(BM_ScrollContentsBy)->Arg(1)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_UpdateItemSize(benchmark::State &state)
{
    PageViewScrollBenchFixture &f = fixture();
    if (!f.opened) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    Settings::setTrimMargins(true);
    const int mode = int(state.range(0));
    for (auto _ : state)
        f.sizeAll(mode);
    Settings::setTrimMargins(false);
    state.counters["items"] = f.items().count();
}
BENCHMARK(BM_UpdateItemSize)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_RequestPreloadPixmap(benchmark::State &state)
{
    PageViewScrollBenchFixture &f = fixture();
    if (!f.opened) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    f.view->slotRelayoutPages();
    const QRect band(f.view->contentAreaPosition() - QPoint(0, 512), QSize(1920, 1080 + 1024));
    int made = 0;
    for (auto _ : state) {
        QLinkedList<PixmapRequest *> requests;
        for (const PageViewItem *item : qAsConst(f.items()))
            slotRequestPreloadPixmap(f.view, item, band, &requests);
        made = requests.count();
        qDeleteAll(requests);
    }
    state.counters["requests"] = made;
}
BENCHMARK(BM_RequestPreloadPixmap)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

// The viewer's page view over a 10,000-page document: laying the items out,
// one pass of page-image requests (which walks every item), a zoom change
// from a fixed factor to fit width up to the requests handed to the
// document, and a fling of 200 scroll steps, after which the counters say
// how many of the view's requests the document held at most.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "generator.h"
#include "pageview.h"
#include "pixmaprequest.h"
#include "settings.h"

#include <QApplication>
#include <QScrollBar>

using namespace Perusa;

namespace
{

struct Fixture {
    Fixture()
    {
        PerusaBench::home();
        if (!SettingsCore::exists())
            Settings::instance(QStringLiteral("perusapageviewbenchrc"));
        SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Normal);
        Settings::setZoomMode(PageView::ZoomFixed);
        Settings::setViewContinuous(true);
        Settings::setViewMode(PageView::Single);
        window.resize(800, 600);
        document = new Document(&window);
        view = new PageView(&window, document);
        view->setGeometry(0, 0, 800, 600);
        document->addObserver(view);
        document->registerView(view);
        window.show();
        opened = PerusaBench::openFixture(*document, QStringLiteral("pageview.pfixture"), "pages 10000 595 842\n");
        // Requests stay with the document, so that every pass replaces the
        // view's queued ones as it would while the back-end is busy.
        if (Generator *generator = FixtureHost::generator(document))
            generator->setProperty("holdRequests", true);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    ~Fixture()
    {
        delete view;
        delete document;
    }

    int queuedOfView() const
    {
        int count = 0;
        for (PixmapRequest *request : qAsConst(CoreTestAccess::queuedPixmapRequests(document)))
            count += request->observer() == view ? 1 : 0;
        return count;
    }

    QWidget window;
    Document *document = nullptr;
    PageView *view = nullptr;
    bool opened = false;
};

// Kept for the whole program, like the other benchmarks' shared views:
// destroyed at exit, it would outlive the application object its widgets
// need.
Fixture &fixture()
{
    static Fixture &instance = *new Fixture;
    return instance;
}

void BM_RelayoutPages(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.opened) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    for (auto _ : state)
        f.view->slotRelayoutPages();
}
BENCHMARK(BM_RelayoutPages)->Unit(benchmark::kMillisecond);

void BM_RequestVisiblePixmaps(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.opened) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    for (auto _ : state)
        f.view->slotRequestVisiblePixmaps(-1);
}
BENCHMARK(BM_RequestVisiblePixmaps)->Unit(benchmark::kMicrosecond);

void BM_ZoomFixedToFitWidth(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.opened) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        f.view->setCapability(View::ZoomFactor, 0.5);
        state.ResumeTiming();
        f.view->updateZoom(PageView::ZoomFitWidth);
    }
}
BENCHMARK(BM_ZoomFixedToFitWidth)->Unit(benchmark::kMillisecond);

void BM_Fling(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.opened) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    f.view->setCapability(View::ZoomFactor, 1.0);
    QScrollBar *bar = f.view->verticalScrollBar();
    int maxQueued = 0;
    int maxList = 0;
    for (auto _ : state) {
        bar->setValue(0);
        for (int step = 0; step < 200; ++step) {
            bar->setValue(bar->value() + 120);
            const int queued = f.queuedOfView();
            maxQueued = qMax(maxQueued, queued);
        }
    }
    // One list of the view is at most its visible pages and their preloads.
    maxList = qMax(maxList, 2 + 2 * f.view->viewColumns());
    state.counters["max_queued_of_view"] = maxQueued;
    state.counters["one_list_at_most"] = maxList;
}
BENCHMARK(BM_Fling)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

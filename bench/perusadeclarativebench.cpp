// The declarative items on the offscreen platform: a scene of 100 thumbnail
// items and 10 page items over a 300-page document, from the items' making
// until every one of them has its image, with the page-image requests that
// took (one per item per settle) and the process's peak resident size.

#include "benchmain.h"
#include "perusabenchhome.h"
#include "processstatus.h"

#include "documentitem.h"
#include "fixturehost.h"
#include "generator.h"
#include "page.h"
#include "pageitem.h"
#include "thumbnailitem.h"

#include <QGuiApplication>
#include <QQuickView>

namespace
{

int requestCount(Perusa::Document *document)
{
    int count = 0;
    for (const QString &event : FixtureHost::events(FixtureHost::generator(document))) {
        if (event.startsWith(QLatin1String("request ")))
            ++count;
    }
    return count;
}

struct Placed {
    PageItem *item;
    Perusa::DocumentObserver *observer;
};

void BM_SceneSettles(benchmark::State &state)
{
    PerusaBench::home();
    qputenv("QT_QUICK_BACKEND", "software");
    const QString path = FixtureHost::writeDocument(PerusaBench::home().dir.path(), QStringLiteral("scene.pfixture"),
                                                    "pages 300 200 280\n");
    int requests = 0;
    for (auto _ : state) {
        QQuickView view;
        view.resize(1000, 520);
        view.show();
        DocumentItem doc;
        doc.setPath(path);
        QList<Placed> placed;
        for (int i = 0; i < 100; ++i) {
            auto *thumb = new ThumbnailItem(view.contentItem());
            thumb->setPosition(QPointF((i % 20) * 50, (i / 20) * 66));
            thumb->setSize(QSizeF(40, 56));
            thumb->setDocument(&doc);
            thumb->setPageNumber(i);
            placed.append({thumb, doc.thumbnailObserver()});
        }
        for (int i = 0; i < 10; ++i) {
            auto *page = new PageItem(view.contentItem());
            page->setPosition(QPointF(i * 100, 340));
            page->setSize(QSizeF(100, 140));
            page->setDocument(&doc);
            page->setPageNumber(100 + i);
            placed.append({page, doc.pageviewObserver()});
        }
        // Until every item's page holds an image of the item's size.
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            bool all = true;
            for (const Placed &p : qAsConst(placed)) {
                const Perusa::Page *page = doc.document()->page(p.item->pageNumber());
                if (!page->hasPixmap(p.observer, int(p.item->width()), int(p.item->height()))) {
                    all = false;
                    break;
                }
            }
            if (all)
                break;
        }
        requests = requestCount(doc.document());
        qDeleteAll(view.contentItem()->childItems());
    }
    state.counters["requests"] = requests;
    state.counters["peak_MiB"] = double(processStatusBytes("VmHWM:")) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SceneSettles)->Unit(benchmark::kMillisecond)->Iterations(3);

}

VEXA_BENCHMARK_MAIN(QGuiApplication)

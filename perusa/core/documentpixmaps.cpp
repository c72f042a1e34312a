// The page-image queue of a document: the requests waiting for the back-end
// and the one it renders, and the ledger of the images held for observers,
// freed by priority when memory runs short.

#include "document.h"
#include "debugarea_p.h"
#include "document_p.h"

#include "generator.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "pixmaprequest.h"
#include "pixmaprequest_p.h"
#include "settingscore.h"
#include "tilesmanager.h"
#include "visiblepagerect.h"

#include "vdebug.h"
#include "vmemoryinfo.h"

#include <QEventLoop>
#include <QPixmap>
#include <QTimer>

#include <limits>

namespace Perusa
{

// Maps a memory level to the number of pages whose extracted text may be held at once. A level
// outside the four cases returns `current`, so the limit in force is kept.
int DocumentPrivate::textPageLimitFor(int memoryLevel, int current)
{
    switch (memoryLevel) {
    case SettingsCore::EnumMemoryLevel::Low:
        return 2;
    case SettingsCore::EnumMemoryLevel::Normal:
        return 50;
    case SettingsCore::EnumMemoryLevel::Aggressive:
        return 250;
    case SettingsCore::EnumMemoryLevel::Greedy:
        return 1250;
    }
    return current;
}

// Drops the images of the pages and the ledger entries for them together, since heldPixmapsMemory
// has to stay the sum of the entries' memory. Observers are told last, so one that reacts by
// asking for new images meets an empty ledger.
void DocumentPrivate::clearAllPixmaps()
{
    for (Page *page : qAsConst(pages))
        page->deletePixmaps();
    qDeleteAll(heldPixmaps);
    heldPixmaps.clear();
    heldPixmapsMemory = 0;
    for (DocumentObserver *observer : qAsConst(observers))
        observer->notifyContentsCleared(DocumentObserver::PixmapChanged);
}

// ---- page images ------------------------------------------------------------

namespace
{

// A page is tiled above the first count of pixels on a back-end that
// renders tiles and goes back to one image below the second; in between it
// keeps its mode.
constexpr qint64 tilesStartPixels = 8000000;
// The gap between the two limits stops a page from switching modes at each small zoom step. At
// 2500 x 3000, which is 7,500,000 pixels, a tiled page stays tiled and a single image stays
// single.
constexpr qint64 tilesStopPixels = 6000000;
// A larger single image is not rendered at all.
constexpr qint64 maxImagePixels = 20000000;
// A request needing more than this makes room first.
constexpr qulonglong cleanupThresholdBytes = 1048576;
// Delay before asking a busy back-end again.
const int busyRetryMs = 30;

// In 64 bits: 4 x width x height passes 2^31 for pages of 23,000 pixels square.
qulonglong imageBytes(int width, int height)
{
    // Four bytes per pixel, so 1000 x 1500 gives 6,000,000. Negative sizes are clamped to 0 first,
    // because the conversion to unsigned would turn them into enormous ones.
    return 4ULL * qulonglong(qMax(0, width)) * qulonglong(qMax(0, height));
}

int currentMemoryLevel()
{
    // Code that runs before the settings exist gets the Normal level.
    return SettingsCore::exists() ? SettingsCore::memoryLevel() : int(SettingsCore::EnumMemoryLevel::Normal);
}

// The union of the tiles' rects (of the out-of-date ones only, when asked);
// the null rect for none.
NormalizedRect unitedRect(const QList<Tile> &tiles, bool invalidOnly)
{
    NormalizedRect united;
    bool first = true;
    for (const Tile &tile : tiles) {
        if (invalidOnly && tile.isValid())
            continue;
        // The first rect is assigned rather than united, so the null starting value has no part in
        // the result.
        if (first) {
            united = tile.rect();
            first = false;
        } else {
            united |= tile.rect();
        }
    }
    return united;
}

// "<what><page> (<width>x<height> px);", the tail of the tiling and memory
// messages.
QString pageSizeMessage(const char *what, int page, int width, int height)
{
    return QLatin1String(what) + QString::number(page) + QLatin1String(" (") + QString::number(width) + QLatin1Char('x')
           + QString::number(height) + QLatin1String(" px);");
}

QString observerName(const DocumentObserver *observer)
{
    return QStringLiteral("0x") + QString::number(quintptr(observer), 16);
}

}

// Completion of a render, called for a request that dispatchNextPixmapRequest put on the running
// list. It replaces the ledger entry, tells the observer, deletes the request and asks for the
// next one. The caller must not touch the request afterwards, nor hold requestListsMutex, which is
// locked here.
void DocumentPrivate::requestDone(PixmapRequest *request)
{
    if (!request)
        return;

    // Only a request handed to the back-end and not completed yet is
    // finished here; anything else is left alone rather than freed twice.
    requestListsMutex.lock();
    // Only the pointer value is compared, so a request that was already deleted is not
    // dereferenced.
    const bool running = runningPixmapRequests.contains(request);
    requestListsMutex.unlock();
    if (!running) {
        vDebug(Perusa::DebugArea) << "Ignoring the completion of a request that is not running";
        return;
    }

    // With the document closing or its back-end gone, the result is neither recorded nor announced
    // and no further request is started. Leaving closeWaitLoop lets the code that waits in it go
    // on.
    if (!generator || closeWaitLoop) {
        requestListsMutex.lock();
        runningPixmapRequests.removeAll(request);
        requestListsMutex.unlock();
        delete request;
        if (closeWaitLoop)
            closeWaitLoop->exit();
        return;
    }

    DocumentObserver *observer = request->observer();
    const int pageNumber = request->pageNumber();
    // There is one entry per page and observer, so the old one goes before the new one is added.
    // If an image of 6,000,000 bytes is replaced by one of 24,000,000, the total rises by
    // 18,000,000, not by 24,000,000.
    for (auto it = heldPixmaps.begin(); it != heldPixmaps.end(); ++it) {
        AllocatedPixmap *held = *it;
        if (held->page == pageNumber && held->observer == observer) {
            heldPixmapsMemory -= held->memory;
            heldPixmaps.erase(it);
            delete held;
            break;
        }
    }

    if (observers.contains(observer)) {
        TilesManager *tiles = PixmapRequestPrivate::get(request)->tilesManager();
        // A tiled page is accounted with what its tiles really occupy, not with the size of the
        // full page, of which only a part may be rendered.
        const qulonglong memoryBytes = tiles ? tiles->totalMemory() : imageBytes(request->width(), request->height());
        heldPixmaps.append(new AllocatedPixmap(observer, pageNumber, memoryBytes));
        heldPixmapsMemory += memoryBytes;
        observer->notifyPageChanged(pageNumber, DocumentObserver::PixmapChanged);
    } else if (Page *page = request->page()) {
        // The back-end has given the page the image already; with nobody left
        // to show it or to account for it, it would stay under an address
        // that a new observer may get.
        page->deletePixmap(observer);
    }

    requestListsMutex.lock();
    runningPixmapRequests.removeAll(request);
    // Read under the lock, but acted on after it is released, because sendGeneratorPixmapRequest
    // leads to code that takes the same mutex.
    const bool more = !queuedPixmapRequests.isEmpty();
    requestListsMutex.unlock();
    delete request;

    if (more)
        sendGeneratorPixmapRequest();
}

void DocumentPrivate::sendGeneratorPixmapRequest()
{
    // A back-end that renders synchronously completes inside
    // generatePixmap, and the completion asks for the next request: that
    // is served by this loop rather than one stack frame deeper each time.
    if (dispatching) {
        // Reached from a completion inside generatePixmap. The flag makes the outer loop go round
        // once more, so a queue of many synchronous requests runs at constant stack depth.
        dispatchAgain = true;
        return;
    }
    dispatching = true;
    do {
        // Cleared before the call, since a synchronous completion sets it during the call;
        // clearing it afterwards would lose that wish and leave the queue standing.
        dispatchAgain = false;
        dispatchNextPixmapRequest();
    } while (dispatchAgain);
    dispatching = false;
}

// Switches a page from one image to tiles for the request's observer and marks the request as a
// tile request. The new manager is handed to the page; the returned pointer is for the caller's
// immediate use.
TilesManager *DocumentPrivate::startTiling(PixmapRequest *request)
{
    DocumentObserver *observer = request->observer();
    Page *page = request->page();
    const int width = request->width();
    const int height = request->height();
    vDebug(Perusa::DebugArea).noquote() << pageSizeMessage("Start using tiles on page ", request->pageNumber(), width,
                                                           height);
    // What the page shows already stays on screen until the tiles
    // are rendered.
    TilesManager *created = nullptr;
    if (QPixmap *existing = page->_o_nearestPixmap(observer, width, height)) {
        // The manager is created at the size of the existing image, takes that image as covering
        // the whole page, and only then is set to the requested size.
        created = new TilesManager(request->pageNumber(), existing->width(), existing->height(), page->rotation());
        created->setPixmap(existing, NormalizedRect(0.0, 0.0, 1.0, 1.0));
        created->setSize(width, height);
    } else {
        created = new TilesManager(request->pageNumber(), width, height, page->rotation());
    }
    created->setRequest(request->normalizedRect(), width, height);
    // This has to wait until the existing image has been passed to the manager, as the pointer was
    // obtained from the page.
    page->deletePixmap(observer);
    PagePrivate::get(page)->setTilesManager(observer, created);
    request->setTile(true);
    return created;
}

// Looks at the back of the queue until a request is worth rendering, deleting those that are not.
// The caller holds requestListsMutex. The chosen request stays in the queue, so that it is not
// lost if the back-end turns out to be busy; null means the queue has run empty. chosenRect
// receives the area in pixels and is meaningful only with a result.
PixmapRequest *DocumentPrivate::takeNextPixmapRequest(int currentPage, int keepDistance, QRect *chosenRect)
{
    PixmapRequest *chosen = nullptr;
    QRect &pixelRect = *chosenRect;
    while (!chosen && !queuedPixmapRequests.isEmpty()) {
        PixmapRequest *request = queuedPixmapRequests.last();
        if (!request) {
            queuedPixmapRequests.removeLast();
            continue;
        }
        PixmapRequestPrivate *rp = PixmapRequestPrivate::get(request);
        DocumentObserver *observer = request->observer();
        Page *page = request->page();
        const int width = request->width();
        const int height = request->height();
        // Widened before multiplying, as the product of two ints could overflow.
        const qint64 pixels = qint64(width) * qint64(height);
        pixelRect = request->isTile() ? request->normalizedRect().geometry(width, height) : QRect(0, 0, width, height);
        TilesManager *tm = rp->tilesManager();

        bool drop = false;
        // The order of the tests matters: useless requests are dropped before the tiling branches,
        // which change the page's images. A back-end that does not render in a thread would block
        // the interface for pages nobody is looking at, so its preloads go first.
        if (request->preload() && !generator->hasFeature(Generator::RendersInThread)) {
            // mForce, which refreshPixmaps sets, gets a request past the "already there" and
            // distance tests, but not past the test for a departed observer.
            drop = true;
        } else if (!observers.contains(observer)
                   || (!rp->mForce && page->hasPixmap(observer, width, height, request->normalizedRect()))) {
            // With page 10 current and a keepDistance of 4, preloads of pages 6 and 14 are dropped
            // while 7 to 13 stay. Rendering the farther ones would only displace images at least
            // as near.
            drop = true;
        } else if (!rp->mForce && request->preload() && qAbs(request->pageNumber() - currentPage) >= keepDistance) {
            drop = true;
        } else if (tm && tm->isRequesting(request->normalizedRect(), width, height)) {
            drop = true;
        } else if (tm && pixels < tilesStopPixels) {
            vDebug(Perusa::DebugArea).noquote()
                << pageSizeMessage("Stop using tiles on page ", request->pageNumber(), width, height);
            // Removes the tiles, so that the request is rendered and accounted as one image from
            // here on.
            page->deletePixmap(observer);
            request->setTile(false);
            chosen = request;
        } else if (!tm && generator->hasFeature(Generator::RendersTiles) && pixels > tilesStartPixels) {
            TilesManager *created = startTiling(request);
            // The request is dropped, but the tiles manager stays with the page, so a later
            // request for a visible part finds the page already tiled.
            if (request->normalizedRect().isNull()) {
                // A preload of a page that is not visible.
                drop = true;
            } else {
                // The area is widened to the bounds of the leaf tiles it touches, so that those
                // tiles are rendered completely.
                request->setNormalizedRect(
                    unitedRect(created->tilesAt(request->normalizedRect(), TilesManager::LeafTiles), false));
                pixelRect = request->normalizedRect().geometry(width, height);
                chosen = request;
            }
        } else if (qint64(pixelRect.width()) * qint64(pixelRect.height()) > maxImagePixels) {
            // The limit applies to the area asked for, not to the page, so a small part of a huge
            // tiled page passes. A single image of 5000 x 5000, or 25,000,000 pixels, is refused
            // on a back-end without tiles.
            drop = true;
            if (!lowMemoryWarned) {
                vWarning(Perusa::DebugArea).noquote()
                    << pageSizeMessage("Running out of memory on page ", request->pageNumber(), width, height);
                vWarning(Perusa::DebugArea).noquote() << QStringLiteral("this message will be reported only once.");
                lowMemoryWarned = true;
            }
        } else {
            chosen = request;
        }

        if (drop) {
            queuedPixmapRequests.removeLast();
            delete request;
        }
    }

    return chosen;
}

// Hands at most one request to the back-end. The choice, the cleanup and the move from queued to
// running happen under requestListsMutex; the rendering itself starts after its release.
void DocumentPrivate::dispatchNextPixmapRequest()
{
    if (!generator)
        return;

    const qulonglong memoryToFree = calculateMemoryToFree();
    const int currentPage = historyCursor->pageNumber;
    // Preloads are kept at any distance unless memory is short.
    int keepDistance = std::numeric_limits<int>::max();
    if (memoryToFree > 0) {
        // Only looked up, not removed: the farthest image that may be unloaded marks the distance
        // from which preloading is pointless. Without such an image the limit stays at the
        // maximum.
        if (const AllocatedPixmap *candidate = searchLowestPriorityPixmap(true, false))
            keepDistance = qAbs(candidate->page - currentPage);
    }

    requestListsMutex.lock();
    QRect pixelRect;
    PixmapRequest *chosen = takeNextPixmapRequest(currentPage, keepDistance, &pixelRect);
    if (!chosen) {
        requestListsMutex.unlock();
        return;
    }

    TilesManager *tm = PixmapRequestPrivate::get(chosen)->tilesManager();
    // For a single image of 512 x 512 this is 1,048,576 bytes, which does not exceed the
    // threshold, so no cleanup runs; 600 x 800 gives 1,920,000 and does run it.
    const qulonglong bytesNeeded = tm ? tm->totalMemory() : imageBytes(chosen->width(), chosen->height());
    if (bytesNeeded > cleanupThresholdBytes)
        cleanupPixmapMemory(memoryToFree);

    // The request is still in the queue and is examined afresh on the retry. pixmapRetryPending
    // keeps repeated calls from piling up timers. With `owner` as context, the timer does not fire
    // into a destroyed document.
    if (!generator->canGeneratePixmap()) {
        requestListsMutex.unlock();
        if (!pixmapRetryPending) {
            pixmapRetryPending = true;
            QTimer::singleShot(busyRetryMs, owner, [this] {
                pixmapRetryPending = false;
                sendGeneratorPixmapRequest();
            });
        }
        return;
    }

    vDebug(Perusa::DebugArea).noquote() << QStringLiteral("Request observer=%1 %2x%3@%4 async=%5 tile=%6")
                                               .arg(observerName(chosen->observer()))
                                               .arg(pixelRect.width())
                                               .arg(pixelRect.height())
                                               .arg(chosen->pageNumber())
                                               .arg(int(chosen->asynchronous()))
                                               .arg(int(chosen->isTile()));

    queuedPixmapRequests.removeAll(chosen);
    // Fetched again, because cleanupPixmapMemory may have removed images and tiles since the first
    // look.
    tm = PixmapRequestPrivate::get(chosen)->tilesManager();
    // Recorded in the coordinates of the rotated page, the ones the isRequesting test in
    // takeNextPixmapRequest uses, hence before the conversion below.
    if (tm)
        tm->setRequest(chosen->normalizedRect(), chosen->width(), chosen->height());

    // Back-ends render the unrotated page.
    if (rotation % 2)
        PixmapRequestPrivate::get(chosen)->swap();
    // A null rect is left alone, as it stands for no particular area.
    if (rotation != 0 && !chosen->normalizedRect().isNull())
        chosen->setNormalizedRect(TilesManager::fromRotatedRect(chosen->normalizedRect(), Rotation(rotation)));

    // The request must be on the running list before generatePixmap, or requestDone would ignore
    // its completion. The mutex must be free by then, since a synchronous back-end calls
    // requestDone from inside the call. The request may already be deleted when generatePixmap
    // returns.
    runningPixmapRequests.append(chosen);
    requestListsMutex.unlock();
    generator->generatePixmap(chosen);
}

// Keeps the pages with text in order of arrival and drops the oldest page's text when the limit is
// reached. With a limit of 2 and pages 4 and 7 held, the text of page 9 pushes out that of page 4.
void DocumentPrivate::textGenerationDone(Page *page)
{
    if (!pageController || !page)
        return;
    if (heldTextPages.count() == textPageLimit && !heldTextPages.isEmpty()) {
        const int first = heldTextPages.takeFirst();
        // If the oldest entry is this very page, its text has just been made and must not be
        // thrown away.
        if (first != page->number() && first >= 0 && first < pages.count())
            pages.at(first)->setTextPage(nullptr);
    }
    heldTextPages.append(page->number());
}

void DocumentPrivate::setPageBoundingBox(int page, const NormalizedRect &boundingBox)
{
    if (!generator || page < 0 || page >= pages.count())
        return;
    Page *perusaPage = pages.at(page);
    // An unchanged box ends here, sparing observers a pointless update.
    if (perusaPage->boundingBox() == boundingBox)
        return;
    perusaPage->setBoundingBox(boundingBox);
    for (DocumentObserver *observer : qAsConst(observers))
        observer->notifyPageChanged(page, DocumentObserver::BoundingBoxChanged);
}

qulonglong DocumentPrivate::getTotalMemory()
{
    return VMemoryInfo::totalMemory();
}

// freeSwap may be null when the caller does not need that figure.
qulonglong DocumentPrivate::getFreeMemory(qulonglong *freeSwap)
{
    const VMemoryInfo::Figures figures = VMemoryInfo::current();
    if (freeSwap)
        *freeSwap = figures.freeSwap;
    return figures.freeMemory;
}

// Tells how many bytes the ledger should shed, 0 for none. With 900 MB held, 2400 MB in total, 500
// MB free and 300 MB of free swap, Normal gives max(900 - 800, 400 / 2) = 200 MB, Aggressive 200
// MB and Greedy (900 - 800) / 2 = 50 MB. Low asks for everything held.
qulonglong DocumentPrivate::calculateMemoryToFree()
{
    const qulonglong held = heldPixmapsMemory;
    // The figures are unsigned, so a plain subtraction would wrap round to a huge amount whenever
    // less is held than allowed.
    auto minus = [](qulonglong a, qulonglong b) { return a > b ? a - b : 0; };
    switch (currentMemoryLevel()) {
    case SettingsCore::EnumMemoryLevel::Low:
        return held;
    case SettingsCore::EnumMemoryLevel::Normal: {
        const qulonglong total = getTotalMemory();
        const qulonglong free = getFreeMemory();
        return qMax(minus(held, total / 3), minus(held, free) / 2);
    }
    case SettingsCore::EnumMemoryLevel::Aggressive:
        return minus(held, getFreeMemory()) / 2;
    case SettingsCore::EnumMemoryLevel::Greedy: {
        qulonglong freeSwap = 0;
        const qulonglong free = getFreeMemory(&freeSwap);
        // Greedy may fill half of the total memory even when less is free, but not more than free
        // memory and free swap together.
        const qulonglong limit = qMin(qMax(free, getTotalMemory() / 2), free + freeSwap);
        return minus(held, limit) / 2;
    }
    }
    return 0;
}

void DocumentPrivate::cleanupPixmapMemory()
{
    cleanupPixmapMemory(calculateMemoryToFree());
}

// Frees memory in two rounds and keeps heldPixmapsMemory in step with each removal. It may stop
// short of the amount when nothing more can go, or exceed it: to free 10 MB from images of 6 MB,
// two are evicted.
void DocumentPrivate::cleanupPixmapMemory(qulonglong memoryToFree)
{
    if (memoryToFree == 0)
        return;

    const int currentPage = historyCursor->pageNumber;
    QHash<int, NormalizedRect> visibleByPage;
    for (const VisiblePageRect *visible : qAsConst(visibleRects)) {
        // For a page listed more than once the first rect counts.
        if (!visibleByPage.contains(visible->pageNumber))
            visibleByPage.insert(visible->pageNumber, visible->rect);
    }

    // Whole images first, the farthest from the current page first.
    while (memoryToFree > 0) {
        // The search takes the entry out of the ledger, so this loop owns it and has to subtract
        // its memory and delete it.
        AllocatedPixmap *held = searchLowestPriorityPixmap(true, true);
        if (!held)
            break;
        vDebug(Perusa::DebugArea).noquote() << QStringLiteral("Evicting cache pixmap observer=%1 page=%2")
                                                   .arg(observerName(held->observer))
                                                   .arg(held->page);
        heldPixmapsMemory -= held->memory;
        if (held->page >= 0 && held->page < pages.count())
            pages.at(held->page)->deletePixmap(held->observer);
        const qulonglong freed = held->memory;
        delete held;
        // Clamped to 0, as the unsigned remainder would otherwise wrap and the loop would evict
        // everything.
        memoryToFree = freed >= memoryToFree ? 0 : memoryToFree - freed;
    }

    // Then tiles, of pages whose observers keep them: each pass has every
    // observer's farthest tiled page shed what is least useful.
    QLinkedList<AllocatedPixmap *> keptAside;
    bool found = true;
    while (found && memoryToFree > 0) {
        found = false;
        for (DocumentObserver *observer : qAsConst(observers)) {
            // Here canUnloadPixmap is not asked: the page keeps its manager, which is given the
            // visible rect and the current page to choose the tiles to shed.
            AllocatedPixmap *held = searchLowestPriorityPixmap(false, true, observer);
            if (!held)
                continue;
            found = true;
            Page *page = pages.value(held->page);
            TilesManager *tm = page ? PagePrivate::get(page)->tilesManager(observer) : nullptr;
            if (tm && tm->totalMemory() > 0) {
                const qulonglong before = tm->totalMemory();
                tm->cleanupPixmapMemory(memoryToFree, visibleByPage.value(held->page), currentPage);
                const qulonglong after = tm->totalMemory();
                const qulonglong freed = before > after ? before - after : 0;
                // Subtracting the recorded figure rather than `before` keeps the total equal to
                // the sum of the entries, even if the tiles changed since they were recorded.
                heldPixmapsMemory = heldPixmapsMemory - held->memory + after;
                held->memory = after;
                memoryToFree = freed >= memoryToFree ? 0 : memoryToFree - freed;
                if (after == 0) {
                    delete held;
                    continue;
                }
            }
            // Entries that still hold something wait outside the ledger. Put back at once, the
            // same entry would be found again in the next pass; this way each pass takes up new
            // ones until none are left.
            keptAside.append(held);
        }
    }
    // Their memory was never taken out of heldPixmapsMemory, so only the entries return.
    heldPixmaps += keptAside;
}

// Finds the entry farthest from the current page, for one observer or, with null, for all of them.
// With page 10 current and pages 8, 12 and 11 held in that order, it is page 8. With thenRemoveIt
// the entry leaves the list and belongs to the caller, who must also correct heldPixmapsMemory.
AllocatedPixmap *DocumentPrivate::searchLowestPriorityPixmap(bool unloadableOnly, bool thenRemoveIt,
                                                             DocumentObserver *observer)
{
    const int currentPage = historyCursor->pageNumber;
    auto candidate = heldPixmaps.end();
    int maxDistance = -1;
    for (auto it = heldPixmaps.begin(); it != heldPixmaps.end(); ++it) {
        AllocatedPixmap *held = *it;
        if (observer && held->observer != observer)
            continue;
        // Strictly farther: among equally far entries the oldest goes.
        const int distance = qAbs(held->page - currentPage);
        if (distance > maxDistance && (!unloadableOnly || held->observer->canUnloadPixmap(held->page))) {
            maxDistance = distance;
            candidate = it;
        }
    }
    if (candidate == heldPixmaps.end())
        return nullptr;
    AllocatedPixmap *result = *candidate;
    if (thenRemoveIt)
        heldPixmaps.erase(candidate);
    return result;
}

void DocumentPrivate::calculateMaxTextPages()
{
    textPageLimit = textPageLimitFor(currentMemoryLevel(), textPageLimit);
}

// Low is left out because calculateMemoryToFree returns all that is held at that level, so a
// periodic check would evict images again and again with no shortage.
void DocumentPrivate::slotTimedMemoryCheck()
{
    if (currentMemoryLevel() != SettingsCore::EnumMemoryLevel::Low && heldPixmapsMemory > cleanupThresholdBytes)
        cleanupPixmapMemory();
}

void DocumentPrivate::_o_configChanged()
{
    calculateMaxTextPages();
    // A lowered limit can leave many pages too many, whereas textGenerationDone drops one at a
    // time and relies on the count not being above the limit.
    while (heldTextPages.count() > textPageLimit) {
        const int first = heldTextPages.takeFirst();
        if (first >= 0 && first < pages.count())
            pages.at(first)->setTextPage(nullptr);
    }
}

// Renders again what is held of a page, at the sizes it already has. The requests are collected
// first and sent together, since sending may start a render that changes the very containers
// walked here.
void DocumentPrivate::refreshPixmaps(int pageNumber)
{
    if (pageNumber < 0 || pageNumber >= pages.count())
        return;
    Page *page = pages.at(pageNumber);
    PagePrivate *pp = PagePrivate::get(page);

    QLinkedList<PixmapRequest *> requests;
    for (auto it = pp->m_pixmaps.constBegin(); it != pp->m_pixmaps.constEnd(); ++it) {
        const QPixmap *pixmap = it.value().m_pixmap;
        auto *request = new PixmapRequest(it.key(), pageNumber, pixmap->width(), pixmap->height(), 1,
                                          PixmapRequest::RequestAsynchronous);
        // Without it the request would be dropped, as the page still has an image of this size.
        PixmapRequestPrivate::get(request)->mForce = true;
        requests.append(request);
    }

    NormalizedRect visibleRect;
    for (const VisiblePageRect *visible : qAsConst(visibleRects)) {
        if (visible->pageNumber == pageNumber) {
            visibleRect = visible->rect;
            break;
        }
    }
    for (DocumentObserver *observer : qAsConst(observers)) {
        TilesManager *tm = pp->tilesManager(observer);
        if (!tm)
            continue;
        // Tiles of a page that is not visible are only marked; they are rendered when a later
        // request covers them.
        tm->markDirty();
        if (visibleRect.isNull())
            continue;
        auto *request = new PixmapRequest(observer, pageNumber, tm->width(), tm->height(), 1,
                                          PixmapRequest::RequestAsynchronous);
        request->setNormalizedRect(visibleRect);
        request->setTile(true);
        PixmapRequestPrivate::get(request)->mForce = true;
        requests.append(request);
    }

    if (!requests.isEmpty())
        owner->requestPixmaps(requests, Document::NoRequestFlags);
}

void Document::requestPixmaps(const QLinkedList<PixmapRequest *> &requests)
{
    requestPixmaps(requests, RemoveEarlierRequests);
}

// Takes ownership of the requests: each is either queued or deleted here. Requests already running
// are not recalled.
void Document::requestPixmaps(const QLinkedList<PixmapRequest *> &requests, PixmapRequestFlags flags)
{
    if (requests.isEmpty())
        return;
    if (!d->pageController) {
        // No document: nothing to render them for.
        qDeleteAll(requests);
        return;
    }

    DocumentObserver *requester = requests.first()->observer();
    QSet<int> requestedPages;
    for (const PixmapRequest *request : requests)
        requestedPages.insert(request->pageNumber());

    d->requestListsMutex.lock();
    for (auto it = d->queuedPixmapRequests.begin(); it != d->queuedPixmapRequests.end();) {
        PixmapRequest *queued = *it;
        // With RemoveEarlierRequests all queued requests of this observer give way; without it,
        // only those for pages asked for again.
        if (queued->observer() == requester
            && ((flags & RemoveEarlierRequests) || requestedPages.contains(queued->pageNumber()))) {
            delete queued;
            it = d->queuedPixmapRequests.erase(it);
        } else {
            ++it;
        }
    }

    for (PixmapRequest *request : requests) {
        const int number = request->pageNumber();
        // Refused before mPage is set, as the code that serves the queue uses observer and page
        // without checking.
        if (!request->observer() || number < 0 || number >= d->pages.count() || !d->pages.at(number)) {
            delete request;
            continue;
        }
        PixmapRequestPrivate *rp = PixmapRequestPrivate::get(request);
        rp->mPage = d->pages.at(number);

        if (request->isTile()) {
            // Only the tiles still missing or out of date are rendered.
            if (TilesManager *tm = rp->tilesManager())
                request->setNormalizedRect(
                    unitedRect(tm->tilesAt(request->normalizedRect(), TilesManager::LeafTiles), true));
            else
                request->setTile(false);
        }

        // A synchronous request is wanted at once, so it goes ahead of the asynchronous ones with
        // a higher value.
        if (!request->asynchronous())
            rp->mPriority = 0;

        // The back of the queue is served first: the lowest priority value
        // there, and a new 0 before older ones; equal other values keep
        // their order of arrival.
        if (rp->mPriority == 0) {
            d->queuedPixmapRequests.append(request);
        } else {
            // With priorities 4, 2, 1 from front to back, a new 2 goes in before the old 2, giving
            // 4, 2 (new), 2 (old), 1; served from the back, the older one still comes first.
            auto it = d->queuedPixmapRequests.begin();
            while (it != d->queuedPixmapRequests.end() && (*it)->priority() > rp->mPriority)
                ++it;
            d->queuedPixmapRequests.insert(it, request);
        }
    }
    d->requestListsMutex.unlock();

    // Called with the mutex released, because dispatching locks it again.
    d->sendGeneratorPixmapRequest();
}

}

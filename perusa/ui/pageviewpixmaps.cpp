/*
 * Works out which page images to request for a viewport, which parts of pages are on show and
 * which page lies nearest the centre. collect runs addVisible for each visible item that meets the
 * viewport, and then addPreloads, which spreads outwards from the first and last of those items.
 * Rectangles are cut out in content coordinates, moved to the page's own origin and normalized by
 * the uncropped size, because images are requested for the whole page even when its margins are
 * trimmed. A request is made only when the page does not report the image as present.
 */
#include "pageviewpixmaps.h"

#include "area.h"
#include "page.h"
#include "pageviewitem.h"
#include "pixmaprequest.h"
#include "settingscore.h"
#include "visiblepagerect.h"

#include <cmath>

using namespace Perusa;

namespace
{
// Around the visible part of a tiled page, what is asked for too, so that
// a short scroll finds its tiles ready.
const int tileMarginPixels = 512;
// How far above and below the viewport preloads reach.
const int preloadBandPixels = 512;
// Visible images come first, preloads after them.
const int visiblePriority = 1;
const int preloadPriority = 4;
}

// Does not look at isVisible, so pages hidden outside continuous mode are preloaded too. An
// untiled page outside the band is requested with the default region.
void slotRequestPreloadPixmap(DocumentObserver *observer, const PageViewItem *item, const QRect &band,
                              QLinkedList<PixmapRequest *> *requests)
{
    NormalizedRect region;
    const QRect inside = band & item->croppedGeometry();
    if (!inside.isEmpty()) {
        region = NormalizedRect(inside.translated(-item->uncroppedGeometry().topLeft()), item->uncroppedWidth(),
                                item->uncroppedHeight());
    }
    const Page *page = item->page();
    // An item without a width has no image to ask for.
    if (item->uncroppedWidth() <= 0
        || page->hasPixmap(observer, item->uncroppedWidth(), item->uncroppedHeight(), region)) {
        return;
    }
    const bool tiled = page->hasTilesManager(observer);
    // None of the tiled page lies in the band, so there are no tiles to name.
    if (tiled && region.isNull()) {
        return;
    }
    auto *request = new PixmapRequest(observer, item->pageNumber(), item->uncroppedWidth(), item->uncroppedHeight(),
                                      preloadPriority,
                                      PixmapRequest::RequestAsynchronous | PixmapRequest::RequestPreload);
    request->setNormalizedRect(region);
    request->setTile(tiled);
    requests->append(request);
}

PageViewPixmaps PageViewPixmaps::collect(DocumentObserver *observer, const QVector<PageViewItem *> &items,
                                         const QRect &visible, int preloadPages, bool findFocus)
{
    PageViewPixmaps wanted;
    for (PageViewItem *item : items) {
        if (item->isVisible() && !(visible & item->croppedGeometry()).isEmpty()) {
            wanted.addVisible(observer, item, visible, findFocus);
        }
    }
    // addPreloads takes the first and last shown item, so it must not run with an empty list. At
    // the low memory level nothing is preloaded.
    if (!wanted.shownItems.isEmpty() && SettingsCore::memoryLevel() != SettingsCore::EnumMemoryLevel::Low) {
        wanted.addPreloads(observer, items, visible, preloadPages);
    }
    return wanted;
}

void PageViewPixmaps::addVisible(DocumentObserver *observer, PageViewItem *item, const QRect &visible,
                                 bool findFocus)
{
    const QRect &uncropped = item->uncroppedGeometry();
    const QRect &cropped = item->croppedGeometry();
    const QRect intersection = visible & cropped;
    shownItems.append(item);

    const NormalizedRect visiblePart(intersection.translated(-uncropped.topLeft()), item->uncroppedWidth(),
                                     item->uncroppedHeight());
    // Recorded whether or not an image has to be requested, since it tells what is on show.
    visibleRects.append(new VisiblePageRect(item->pageNumber(), visiblePart));

    const Page *page = item->page();
    const bool tiled = page->hasTilesManager(observer);
    NormalizedRect region = visiblePart;
    if (tiled && SettingsCore::memoryLevel() != SettingsCore::EnumMemoryLevel::Low && item->uncroppedHeight() > 0) {
        // The margin is a fraction of the page: at a height of 2048 it is 0.25, so a visible part
        // from 0.4 to 0.6 asks for 0.15 to 0.85 vertically. Without a height there is nothing to
        // divide by and the region stays as it is.
        const double margin = double(tileMarginPixels) / double(item->uncroppedHeight());
        region = NormalizedRect(qMax(0.0, region.left - margin), qMax(0.0, region.top - margin),
                                qMin(1.0, region.right + margin), qMin(1.0, region.bottom + margin));
    }
    // Tests the region with its margin, so a tiled page is requested again as soon as tiles in the
    // margin are missing, before they scroll into view.
    if (!page->hasPixmap(observer, item->uncroppedWidth(), item->uncroppedHeight(), region)) {
        auto *request = new PixmapRequest(observer, item->pageNumber(), item->uncroppedWidth(),
                                          item->uncroppedHeight(), visiblePriority, PixmapRequest::RequestAsynchronous);
        if (tiled) {
            request->setNormalizedRect(region);
            request->setTile(true);
        } else {
            request->setNormalizedRect(visiblePart);
        }
        requests.append(request);
    }

    if (findFocus) {
        const double cx = (double(visible.left()) + double(visible.right())) / 2.0;
        const double cy = (double(visible.top()) + double(visible.bottom())) / 2.0;
        // Measuring from 4 pixels left of the centre favours the left one of two pages equally far
        // from it. The focus point below uses the true centre.
        const double distance = std::hypot(double((cropped.left() + cropped.right()) / 2) - (cx - 4.0),
                                           double((cropped.top() + cropped.bottom()) / 2) - cy);
        // The first shown item is taken whatever its distance; after that only a strictly smaller
        // distance replaces it, so the earlier item wins a tie.
        if (focusPage < 0 || distance < m_focusDistance) {
            focusPage = item->pageNumber();
            m_focusDistance = distance;
            if (cropped.width() > 0 && cropped.height() > 0) {
                // A fraction of the cropped rectangle: for one 600 wide at x = 100, a centre at
                // 400 gives 0.5. It falls outside 0 to 1 when the centre lies beside the page.
                focusX = (cx - double(cropped.left())) / double(cropped.width());
                focusY = (cy - double(cropped.top())) / double(cropped.height());
            }
        }
    }
}

// Uses page numbers as indexes, so items must hold the pages in order from page 0.
void PageViewPixmaps::addPreloads(DocumentObserver *observer, const QVector<PageViewItem *> &items,
                                  const QRect &visible, int preloadPages)
{
    const int itemCount = items.count();
    const int reach =
        SettingsCore::memoryLevel() == SettingsCore::EnumMemoryLevel::Greedy ? itemCount : preloadPages;
    const QRect band = visible.adjusted(0, -preloadBandPixels, 0, preloadBandPixels);
    const int firstShown = shownItems.first()->pageNumber();
    const int lastShown = shownItems.last()->pageNumber();
    // Alternates after and before the shown pages, so the nearest are requested first. With pages
    // 4 and 5 shown and a reach of 2, the order is 6, 3, 7, 2.
    for (int i = 0; i < reach; ++i) {
        const int tail = lastShown + i + 1;
        if (tail < itemCount) {
            slotRequestPreloadPixmap(observer, items[tail], band, &requests);
        }
        const int head = firstShown - i - 1;
        if (head >= 0) {
            slotRequestPreloadPixmap(observer, items[head], band, &requests);
        } else if (tail >= itemCount) {
            // Both ends of the document are passed, which ends the greedy reach early.
            break;
        }
    }
}

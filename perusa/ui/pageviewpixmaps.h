#ifndef PAGEVIEWPIXMAPS_H
#define PAGEVIEWPIXMAPS_H

// The page images a page view asks its document for after its viewport
// moved: the visible parts of the shown items (with a margin on pages that
// render in tiles), and the pages around them as the memory level allows;
// the parts it shows; and, when asked, the page nearest the viewport's
// centre with the point of it there. Made anew for each move; the page
// view hands the requests and rectangles on to the document, which owns
// them from then on.

#include <QLinkedList>
#include <QRect>
#include <QVector>

class PageViewItem;

namespace Perusa
{
class DocumentObserver;
class PixmapRequest;
class VisiblePageRect;
}

class PageViewPixmaps
{
public:
    // Collects for the viewport visible (content coordinates). A preload
    // reaches preloadPages pages before and after the shown ones, all of
    // them at the greedy memory level.
    static PageViewPixmaps collect(Perusa::DocumentObserver *observer, const QVector<PageViewItem *> &items,
                                   const QRect &visible, int preloadPages, bool findFocus);

    QLinkedList<PageViewItem *> shownItems;
    QLinkedList<Perusa::PixmapRequest *> requests;
    QVector<Perusa::VisiblePageRect *> visibleRects;
    // The page nearest the centre, -1 when not asked for or none is shown,
    // and the centre as a normalized point of it.
    int focusPage = -1;
    double focusX = 0.5;
    double focusY = 0.0;

private:
    void addVisible(Perusa::DocumentObserver *observer, PageViewItem *item, const QRect &visible, bool findFocus);
    void addPreloads(Perusa::DocumentObserver *observer, const QVector<PageViewItem *> &items, const QRect &visible,
                     int preloadPages);
    double m_focusDistance = -1.0;
};

// Appends a preload request for the part of the item inside the expanded
// viewport (content coordinates), unless the observer holds it already.
void slotRequestPreloadPixmap(Perusa::DocumentObserver *observer, const PageViewItem *item,
                              const QRect &expandedViewportRect, QLinkedList<Perusa::PixmapRequest *> *requests);

#endif

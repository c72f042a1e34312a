#ifndef PAGEVIEWLAYOUT_H
#define PAGEVIEWLAYOUT_H

// Where the items of a page view go and how large they are: the zoom mode
// and factor, the items' sizes for them, and the rows and columns of the
// view mode. Held by the page view's private part; it moves and sizes the
// items, the view scrolls to them.

#include "pageview.h"

#include <QSize>
#include <QVector>

class PageViewItem;

class PageViewLayout
{
public:
    // How the pages of a document stand in rows and columns in the view
    // mode of the settings.
    struct Grid {
        int columns = 1;
        int rows = 0;
        // The first page's column: the last one when it stands alone as a
        // cover.
        int startColumn = 0;
        bool centreFirst = false;
        bool centreLastAlone = false;
        // Two pages side by side at a spine.
        bool facing = false;

        int rowOf(int page) const { return (page + startColumn) / columns; }
    };
    static Grid grid(int pageCount);

    // Room kept around each item, in pixels.
    static const int itemHorizontalRoom = 6;
    static const int itemVerticalRoom = 12;

    // The factors of the zoom selector and of zooming in and out; the
    // largest ones only for documents that render in tiles.
    static QVector<float> zoomSteps(bool tiles);
    static float zoomLimit(bool tiles) { return tiles ? 16.0f : 4.0f; }
    static constexpr float zoomMinimum = 0.1f;

    int zoomMode = PageView::ZoomFitWidth;
    float zoomFactor = 1.0f;

    // Sizes every item for the zoom mode and places them: all of them in
    // continuous mode, otherwise those of the current page's row, the
    // others hidden. Returns the size of the content area. In the fit
    // modes the current page's item sets zoomFactor.
    QSize arrange(const QVector<PageViewItem *> &items, const QSize &viewport, int currentPage);

    // Sizes the item for the zoom mode within a column width and a row
    // height.
    void sizeItem(PageViewItem *item, int colWidth, int rowHeight, int currentPage);

    // The factor that fit width or fit page would give the current page; 0
    // without pages.
    double fitFactor(PageView::ZoomMode mode, const QVector<PageViewItem *> &items, const QSize &viewport,
                     int currentPage) const;

    // The zoom one step in or out from the current factor, among the steps
    // and the two fit factors: a fit mode, or ZoomFixed with *factor. False
    // when there is no step further that way.
    bool zoomStep(bool in, const QVector<PageViewItem *> &items, const QSize &viewport, int currentPage,
                  PageView::ZoomMode *mode, float *factor) const;

private:
    void placeItems(const QVector<PageViewItem *> &items, const Grid &grid, const QVector<int> &colWidth,
                    const QVector<int> &rowHeight, int onlyRow, int top, int fullWidth) const;
};

#endif

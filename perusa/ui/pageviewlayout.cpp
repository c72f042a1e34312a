/*
 * Turns the view mode, the zoom mode and the viewport size into rectangles for the page items, and
 * finds the next factor for zooming in or out. arrange takes rows and columns from grid, lets
 * sizeItem size the items while it grows its column and row tables, and then has placeItems
 * position them from those tables, so sizing must be complete before placing starts. In the fit
 * modes sizeItem writes the current page's factor back into zoomFactor, where zoomStep starts
 * from. View mode, column count and margin trimming are read from Settings as needed and not kept
 * here.
 */
#include "pageviewlayout.h"

#include "area.h"
#include "page.h"
#include "pageviewitem.h"
#include "settings.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Perusa;

// With a centred cover, startColumn leaves the cells before page 0 empty and rows counts them too.
// Four pages in FacingFirstCentered give startColumn 1 and ceil((4 + 1) / 2) = 3 rows: page 0,
// pages 1 and 2, then page 3 alone. Fewer than three pages in that mode fall back to one column.
PageViewLayout::Grid PageViewLayout::grid(int pageCount)
{
    const int viewMode = Settings::viewMode();
    Grid g;
    g.centreFirst = viewMode == PageView::FacingFirstCentered && pageCount >= 3;
    g.centreLastAlone = g.centreFirst && pageCount % 2 == 0;
    g.facing = (viewMode == PageView::Facing && pageCount > 1)
               || (viewMode == PageView::FacingFirstCentered && pageCount > 2);
    if (viewMode == PageView::Single || (viewMode == PageView::Facing && pageCount == 1)
        || (viewMode == PageView::FacingFirstCentered && pageCount < 3)) {
        g.columns = 1;
    } else if (viewMode == PageView::Facing || viewMode == PageView::FacingFirstCentered) {
        g.columns = 2;
    } else {
        g.columns = qMax(1, int(Settings::viewColumns()));
    }
    g.startColumn = g.centreFirst ? g.columns - 1 : 0;
    g.rows = int(std::ceil(float(g.centreFirst ? pageCount + g.columns - 1 : pageCount) / float(g.columns)));
    return g;
}

QVector<float> PageViewLayout::zoomSteps(bool tiles)
{
    QVector<float> steps{0.12f, 0.25f, 0.33f, 0.5f, 0.66f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 4.0f};
    if (tiles) {
        steps << 8.0f << 16.0f;
    }
    return steps;
}

// Needs at least one item, as items[0] stands in for a current page past the end. Every item is
// sized even when a single row is shown, so the content width does not change from row to row.
QSize PageViewLayout::arrange(const QVector<PageViewItem *> &items, const QSize &viewport, int currentPage)
{
    const int count = items.count();
    const Grid g = grid(count);
    const bool continuous = Settings::viewContinuous();

    // Each column is as wide as its widest item, each row as high as its
    // highest one, and never narrower than an even share of the viewport.
    QVector<int> colWidth(g.columns, viewport.width() / g.columns);
    QVector<int> rowHeight(g.rows, 0);
    int col = g.startColumn;
    int row = 0;
    for (PageViewItem *item : items) {
        // An earlier item may have widened this column already; later ones are then fitted to the
        // wider column. A fit-width item in a 606 pixel column gets 600 and adds the 6 back, which
        // leaves the column as it was.
        sizeItem(item, colWidth[col] - itemHorizontalRoom, viewport.height() - itemVerticalRoom, currentPage);
        colWidth[col] = qMax(colWidth[col], item->croppedWidth() + itemHorizontalRoom);
        rowHeight[row] = qMax(rowHeight[row], item->croppedHeight() + itemVerticalRoom);
        if (++col == g.columns) {
            col = 0;
            ++row;
        }
    }

    const int current = qMax(0, currentPage);
    const PageViewItem *currentItem = current < count ? items[current] : items[0];
    const int currentRow = g.rowOf(currentItem->pageNumber());
    const int fullWidth = std::accumulate(colWidth.cbegin(), colWidth.cend(), 0);
    const int fullHeight =
        continuous ? std::accumulate(rowHeight.cbegin(), rowHeight.cend(), 0) : rowHeight.value(currentRow);
    // Content lower than the viewport is centred in it: 600 pixels in 800 start at 100. The
    // returned height does not include this offset.
    const int top = qMax(0, (viewport.height() - fullHeight) / 2);
    placeItems(items, g, colWidth, rowHeight, continuous ? -1 : currentRow, top, fullWidth);
    return QSize(fullWidth, fullHeight);
}

// Walks the cells in the same order as arrange, so that col and row meet the table entries made
// for the item. An onlyRow of -1 places all rows.
void PageViewLayout::placeItems(const QVector<PageViewItem *> &items, const Grid &g, const QVector<int> &colWidth,
                                const QVector<int> &rowHeight, int onlyRow, int top, int fullWidth) const
{
    const int count = items.count();
    int insertX = std::accumulate(colWidth.cbegin(), colWidth.cbegin() + g.startColumn, 0);
    int insertY = top;
    int col = g.startColumn;
    int row = 0;
    for (PageViewItem *item : items) {
        const int cWidth = colWidth[col];
        const int rHeight = rowHeight[row];
        if (onlyRow < 0 || row == onlyRow) {
            const int page = item->pageNumber();
            int x;
            // A page alone in its row is centred on the whole content width, not within its
            // column.
            if ((g.centreFirst && page == 0) || (g.centreLastAlone && page == count - 1)) {
                x = (fullWidth - item->croppedWidth()) / 2;
            } else if (g.facing) {
                // Facing pages are set against the middle of the content, whatever their widths.
                // With a fullWidth of 800, a page 300 wide goes to x = 99 on the left and x = 401
                // on the right. A centred cover shifts the pairs by one page, which swaps the
                // parity.
                const bool rightOfSpine = g.centreFirst ? page % 2 == 0 : page % 2 == 1;
                x = rightOfSpine ? fullWidth / 2 + 1 : fullWidth / 2 - 1 - item->croppedWidth();
            } else {
                x = insertX + (cWidth - item->croppedWidth()) / 2;
            }
            const int y = (onlyRow < 0 ? insertY : top) + (rHeight - item->croppedHeight()) / 2;
            item->moveTo(x, y);
            item->setVisible(true);
        } else {
            item->moveTo(0, 0);
            item->setVisible(false);
        }

        // A new row starts at x = 0: the cells skipped through startColumn exist in the first row
        // only.
        if (++col == g.columns) {
            col = 0;
            insertX = 0;
            insertY += rHeight;
            ++row;
        } else {
            insertX += cWidth;
        }
    }
}

// Settles the crop first and reduces the page size to it, so the fit modes fit the part that is
// shown. Fixed zoom and pages without a size return before the end and leave zoomFactor alone.
void PageViewLayout::sizeItem(PageViewItem *item, int colWidth, int rowHeight, int currentPage)
{
    // A viewport narrower or lower than the room around an item leaves no
    // room at all, never a negative one.
    colWidth = qMax(0, colWidth);
    rowHeight = qMax(0, rowHeight);
    const Page *page = item->page();
    double width = page->width();
    double height = page->height();
    double zoom = zoomFactor;
    NormalizedRect crop(0.0, 0.0, 1.0, 1.0);

    if (Settings::trimMargins() && page->isBoundingBoxKnown() && !page->boundingBox().isNull()) {
        crop = page->boundingBox();
        // Each quarter turn takes a point (x, y) to (1 - y, x). A box from (0.1, 0.2) to (0.9,
        // 0.6) becomes one from (0.4, 0.1) to (0.8, 0.9).
        for (int turn = 0; turn < int(page->rotation()); ++turn) {
            crop = NormalizedRect(1.0 - crop.bottom, crop.left, 1.0 - crop.top, crop.right);
        }
        // The margin is 4% of the mean of the box's two sides: 0.024 for a box of 0.8 by 0.4.
        const double margin = 0.04 * 0.5 * ((crop.right - crop.left) + (crop.bottom - crop.top));
        crop = NormalizedRect(qMax(0.0, crop.left - margin), qMax(0.0, crop.top - margin),
                              qMin(1.0, crop.right + margin), qMin(1.0, crop.bottom + margin));
        // At least half the page stays in each direction, so trimming can at most double the
        // fit-width zoom. A box from 0.7 to 0.9 would start at 0.8 - 0.25 = 0.55, is bound to 0.5,
        // and ends up as 0.5 to 1.0.
        if (crop.right - crop.left < 0.5) {
            crop.left = qBound(0.0, (crop.left + crop.right) / 2.0 - 0.25, 0.5);
            crop.right = crop.left + 0.5;
        }
        if (crop.bottom - crop.top < 0.5) {
            crop.top = qBound(0.0, (crop.top + crop.bottom) / 2.0 - 0.25, 0.5);
            crop.bottom = crop.top + 0.5;
        }
        width *= crop.right - crop.left;
        height *= crop.bottom - crop.top;
    }

    // The fit modes below divide by both sizes.
    if (width <= 0.0 || height <= 0.0) {
        item->setWHZC(0, 0, zoom, crop);
        return;
    }

    switch (zoomMode) {
    case PageView::ZoomFixed:
        item->setWHZC(int(width * zoom), int(height * zoom), zoom, crop);
        return;
    case PageView::ZoomFitWidth:
        zoom = double(colWidth) / width;
        // The width is colWidth itself, since int(width * zoom) could round to a pixel less.
        item->setWHZC(colWidth, int(height / width * double(colWidth)), zoom, crop);
        break;
    case PageView::ZoomFitPage:
        zoom = qMin(double(colWidth) / width, double(rowHeight) / height);
        item->setWHZC(int(width * zoom), int(height * zoom), zoom, crop);
        break;
    case PageView::ZoomFitAuto: {
        // Above 1 the cell is relatively taller than the page. A page of 600 by 600 in a cell of
        // 600 by 900 has rel 1.5: outside continuous mode it fills the height at zoom 1.5 and
        // becomes 900 wide, more than its column. Below 0.8 it fills the width and may be higher
        // than the viewport; otherwise the whole page fits.
        const double rel = (double(rowHeight) / double(colWidth)) / (height / width);
        if (rel > 1.25 && !Settings::viewContinuous()) {
            zoom = double(rowHeight) / height;
        } else {
            zoom = double(colWidth) / width;
            if (rel >= 0.8) {
                zoom = qMin(zoom, double(rowHeight) / height);
            }
        }
        item->setWHZC(int(width * zoom), int(height * zoom), zoom, crop);
        break;
    }
    default:
        return;
    }
    if (item->pageNumber() == currentPage) {
        zoomFactor = float(zoom);
    }
}

// Measures against an even share of the viewport, before any column is widened. A viewport too
// small for the room around an item also gives 0, which zoomStep takes as no candidate.
double PageViewLayout::fitFactor(PageView::ZoomMode mode, const QVector<PageViewItem *> &items,
                                 const QSize &viewport, int currentPage) const
{
    const int count = items.count();
    if (count == 0) {
        return 0.0;
    }
    const int colWidth = viewport.width() / grid(count).columns - itemHorizontalRoom;
    const int rowHeight = viewport.height() - itemVerticalRoom;
    const int current = qMax(0, currentPage);
    if (current >= count) {
        return 0.0;
    }
    const Page *page = items[current]->page();
    if (page->width() <= 0.0 || page->height() <= 0.0) {
        return 0.0;
    }
    if (mode == PageView::ZoomFitPage) {
        return qMax(0.0, qMin(double(colWidth) / page->width(), double(rowHeight) / page->height()));
    }
    if (mode == PageView::ZoomFitWidth) {
        return qMax(0.0, double(colWidth) / page->width());
    }
    return 0.0;
}

bool PageViewLayout::zoomStep(bool in, const QVector<PageViewItem *> &items, const QSize &viewport, int currentPage,
                              PageView::ZoomMode *mode, float *factor) const
{
    const float fitWidth = float(fitFactor(PageView::ZoomFitWidth, items, viewport, currentPage));
    const float fitPage = float(fitFactor(PageView::ZoomFitPage, items, viewport, currentPage));
    // Every step, the tiled ones too: a factor above the document's limit
    // is cut to it afterwards.
    QVector<float> candidates = zoomSteps(true);
    // Without pages there is no fit factor to offer.
    if (fitWidth > 0.0f) {
        candidates << fitWidth;
    }
    if (fitPage > 0.0f) {
        candidates << fitPage;
    }
    std::sort(candidates.begin(), candidates.end());
    float target;
    if (in) {
        // These two checks guarantee that the search after them finds an element. When they return
        // false, *mode and *factor are untouched.
        if (zoomFactor >= candidates.last()) {
            return false;
        }
        // Both searches are strict, so a factor that equals a candidate moves past it: from 1.0,
        // with no fit factor in between, in gives 1.25 and out gives 0.75.
        target = *std::upper_bound(candidates.cbegin(), candidates.cend(), zoomFactor);
    } else {
        if (candidates.first() >= zoomFactor) {
            return false;
        }
        target = *(std::lower_bound(candidates.cbegin(), candidates.cend(), zoomFactor) - 1);
    }
    // Comparing floats exactly works because target is a copy of one of the candidates. A fit
    // factor that coincides with a plain step is reported as the fit mode, and fit width wins over
    // fit page.
    if (fitWidth > 0.0f && target == fitWidth) {
        *mode = PageView::ZoomFitWidth;
    } else if (fitPage > 0.0f && target == fitPage) {
        *mode = PageView::ZoomFitPage;
    } else {
        *mode = PageView::ZoomFixed;
        *factor = target;
    }
    return true;
}

// Stand-ins for the selection members until they land.
#include "pageview.h"
#include "pageview_p.h"

#include <QAction>
#include <QMouseEvent>

// The band begins as a single pixel at pos, after the previous selection has been cleared and
// before the mouse moves.
void PageView::selectionStart(const QPoint &pos, const QColor &color, bool aboveAll)
{
    Q_UNUSED(aboveAll);
    selectionClear();
    d->rubberBandActive = true;
    d->rubberBand = QRect(pos, pos);
    d->rubberBandColor = color;
    stopAutoScroll();
}

void PageView::updateSelection(const QPoint &pos)
{
    if (d->rubberBandActive) {
        scrollPosIntoView(pos);
        // Moving the bottom left corner leaves the top right one at the start point, so the band
        // can be inside out until it is normalized.
        d->rubberBand.setBottomLeft(pos);
    }
}

void PageView::textSelectionClear()
{
}

void PageView::tableDividerClick(const QPoint &contentPoint)
{
    Q_UNUSED(contentPoint);
}

void PageView::rectSelectionEnd(QMouseEvent *event, const QPoint &contentPoint)
{
    Q_UNUSED(event);
    Q_UNUSED(contentPoint);
    selectionClear();
    // The stored action is forgotten before it is triggered, since its slots run inside trigger().
    if (QAction *restore = d->previousMouseModeAction) {
        d->previousMouseModeAction = nullptr;
        restore->trigger();
    }
}

void PageView::textSelectionEnd(QMouseEvent *event, const QPoint &contentPoint)
{
    Q_UNUSED(event);
    Q_UNUSED(contentPoint);
    d->textDragActive = false;
}

void PageView::tableSelectionEnd(QMouseEvent *event, const QPoint &contentPoint)
{
    Q_UNUSED(event);
    Q_UNUSED(contentPoint);
}

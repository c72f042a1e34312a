// The page view's pointer, wheel, tablet and key-release input in the six
// mouse modes, its tool tips, and the magnifier's placement.

#include "pageview.h"
#include "pageview_p.h"
#include "pageviewlayout.h"

#include "action.h"
#include "annotationpopup.h"
#include "annotations.h"
#include "audioplayer.h"
#include "document.h"
#include "guiutils.h"
#include "magnifierview.h"
#include "movie.h"
#include "page.h"
#include "pageviewannotator.h"
#include "pageviewitem.h"
#include "settings.h"
#include "sourcereference.h"
#include "videowidget.h"

#include "vcursor.h"
#include "vglobalsettings.h"
#include "vicon.h"
#include "vlocalizedstring.h"
#include "vmenu.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabletEvent>
#include <QToolTip>
#include <QWheelEvent>

using namespace Perusa;

namespace
{

// Where the pointer jumps to at a screen edge during a drag: this far
// inside the other edge.
const int edgeWrapZone = 4;
// One more than the zone, so that a wrapped pointer does not land in the opposite zone and jump
// straight back. On a screen with rows 0 to 1079, a pointer at row 4 goes to 1074, while the lower
// zone begins at 1075.
const int edgeWrapInset = 5;
// A right-drag in Browse mode longer than this starts a rectangle.
const int rightDragThreshold = 5;
// A text drag starts once the pointer has come this far (Manhattan).
const int textDragThreshold = 6;
// Rectangles up to this size in both directions do not zoom.
const int zoomRectMinimum = 8;
// The share of the squared page diagonal within which a Shift-click still
// finds the nearest source reference.
const double sourceReferenceReach = 0.025;
// One wheel notch.
const int wheelStep = 120;

// A distance along one axis of a screen of the given extent: a step longer
// than half the screen came from a wrapped pointer and is the short way
// round.
int screenDelta(int delta, int extent)
{
    const int absDelta = qAbs(delta);
    if (absDelta > extent / 2) {
        return extent - absDelta;
    }
    return delta;
}

const ObjectRect *objectAt(const PageViewItem *item, ObjectRect::ObjectType type, const QPoint &contentPoint)
{
    // The lookup takes shares of the whole page together with its size in pixels. The uncropped
    // size has to be used, since page shares refer to the page before cropping.
    return item->page()->objectRect(type, item->absToPageX(contentPoint.x()), item->absToPageY(contentPoint.y()),
                                    item->uncroppedWidth(), item->uncroppedHeight());
}

Annotation *annotationAt(const PageViewItem *item, const QPoint &contentPoint)
{
    const ObjectRect *rect = objectAt(item, ObjectRect::OAnnotation, contentPoint);
    // The cast holds because objectAt was asked for annotation rectangles alone. Callers still
    // have to expect null when nothing lies under the point.
    return rect ? static_cast<const AnnotationObjectRect *>(rect)->annotation() : nullptr;
}

QColor highlightColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, QPalette::Highlight);
}

void setBothClipboards(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // The selection clipboard, pasted with the middle button on X11, does not exist on all
    // platforms.
    if (clipboard->supportsSelection()) {
        clipboard->setText(text, QClipboard::Selection);
    }
}

}

// Takes content coordinates and relies on the pages of a column being listed from top to bottom.
// If one page ends at y 500 and the next starts at 520, a point at 510 fails the first page's
// bottom test, passes the second's, and yields null because it lies above that page's top. Points
// exactly on a border belong to no page.
PageViewItem *PageView::pickItemOnPoint(int x, int y)
{
    for (PageViewItem *item : qAsConst(d->shownItems)) {
        const QRect &r = item->croppedGeometry();
        if (x > r.left() && x < r.right() && y < r.bottom()) {
            // The first item the point lies beside or above ends the walk.
            return y > r.top() ? item : nullptr;
        }
    }
    return nullptr;
}

void PageView::externalKeyPressEvent(QKeyEvent *event)
{
    keyPressEvent(event);
}

// --- mouse -------------------------------------------------------------------------

void PageView::mousePressEvent(QMouseEvent *e)
{
    // While a rectangle is being drawn, a press of another button is dropped, so it can neither
    // restart the rectangle nor trigger a mode's click action.
    if (d->pageItems.isEmpty() || d->smoothMoveRunning || d->rubberBandActive) {
        return;
    }
    // The middle button's zoom drag owns the pointer until it ends.
    if ((e->buttons() & Qt::MiddleButton) && e->button() != Qt::MiddleButton) {
        return;
    }
    const QPoint eventPos = contentAreaPoint(e->pos());

    stopAutoScroll();

    if (e->button() == Qt::MiddleButton) {
        // The drag is measured step by step from this row, in global coordinates, which stay
        // comparable when the zoom changes the content under the pointer.
        d->midDragLastY = e->globalPos().y();
        viewport()->setCursor(Qt::SizeVerCursor);
        return;
    }

    // An active tool comes before the side buttons and the mouse modes. The middle button is
    // handled above, so zooming by dragging still works while annotating.
    if (d->annotator && d->annotator->active()) {
        d->annotator->routeMouseEvent(e, pickItemOnPoint(eventPos.x(), eventPos.y()));
        return;
    }

    if (e->button() == Qt::XButton2) {
        emit mouseForwardButtonClick();
        return;
    }
    if (e->button() == Qt::XButton1) {
        emit mouseBackButtonClick();
        return;
    }

    // Kept in global coordinates and cleared at the end of a release. A null point therefore tells
    // the move handler that no press handled by a mouse mode is in progress.
    d->pressPoint = e->globalPos();
    const int mode = Settings::mouseMode();
    // Text mode clears its selection itself, and not for the right button, so that a right click
    // can still act on the selected text.
    if (mode != TextSelect) {
        textSelectionClear();
    }

    switch (mode) {
    case Browse:
        if (e->button() == Qt::LeftButton) {
            if (e->modifiers() & Qt::ControlModifier) {
                if (PageViewItem *item = pickItemOnPoint(eventPos.x(), eventPos.y())) {
                    Annotation *annotation = annotationAt(item, eventPos);
                    if (annotation && annotation->canBeMoved()) {
                        d->draggedAnnotation = annotation;
                        // The offset is taken from the corner of the uncropped page, the same
                        // origin that moveDraggedAnnotation uses for its steps.
                        d->annotationGrabOffset = eventPos - item->uncroppedGeometry().topLeft();
                        d->draggedAnnotationPage = item->pageNumber();
                        // The flag marks the annotation as in motion until the release clears it,
                        // so the steps in between can be told apart from the final one.
                        annotation->setFlags(annotation->flags() | Annotation::BeingMoved);
                    }
                }
            }
            if (!d->draggedAnnotation) {
                // A null grab point is how a press on a link or a playable annotation is kept from
                // dragging the page: the move handler calls dragPages just for a non-null one.
                d->grabPoint = d->overActiveRect ? QPoint() : d->pressPoint;
                if (!d->overActiveRect) {
                    // The wait is 10 ms longer than the double-click interval, and both a move
                    // with the left button and any release stop the timer, so a plain click or
                    // double click ends before it fires.
                    d->sizeAllCursorTimer.start(QApplication::doubleClickInterval() + 10);
                }
            }
        } else if (e->button() == Qt::RightButton) {
            PageViewItem *item = pickItemOnPoint(eventPos.x(), eventPos.y());
            if (!item) {
                break;
            }
            const QLinkedList<const ObjectRect *> rects = item->page()->objectRects(
                ObjectRect::OAnnotation, item->absToPageX(eventPos.x()), item->absToPageY(eventPos.y()),
                item->uncroppedWidth(), item->uncroppedHeight());
            if (rects.isEmpty()) {
                break;
            }
            AnnotationPopup popup(d->document, AnnotationPopup::PerAnnotationMode, this);
            for (const ObjectRect *rect : rects) {
                Annotation *annotation = static_cast<const AnnotationObjectRect *>(rect)->annotation();
                // Form fields are left out of the popup, here as in the tool tips and in the
                // double-click handler.
                if (annotation && annotation->subType() != Annotation::AWidget) {
                    popup.addAnnotation(annotation, item->pageNumber());
                }
            }
            connect(&popup, &AnnotationPopup::openAnnotationWindow, this, &PageView::openAnnotationWindow);
            // The popup runs its own event loop, during which the pages may change. Nothing of the
            // item or its rectangles is used once it returns.
            popup.exec(e->globalPos());
        }
        break;
    case Zoom:
        if (e->button() == Qt::LeftButton) {
            selectionStart(eventPos, highlightColor(this), false);
        } else if (e->button() == Qt::RightButton) {
            updateZoom(ZoomOut);
        }
        break;
    case RectSelect:
        if (e->button() == Qt::LeftButton) {
            selectionStart(eventPos, highlightColor(this).lighter(120), false);
        }
        break;
    case TextSelect:
        // The anchor is set for the right button too, although that press does not clear the
        // selection. The move handler measures the drag threshold from it.
        d->selectAnchor = eventPos;
        if (e->button() != Qt::RightButton) {
            textSelectionClear();
        }
        break;
    case TableSelect:
        if (e->button() == Qt::LeftButton) {
            // The first drag outlines the table. Once parts exist, a press acts on them instead of
            // starting another rectangle.
            if (d->tableParts.isEmpty()) {
                selectionStart(eventPos, highlightColor(this).lighter(120), false);
            } else {
                tableSelectionPress(eventPos);
            }
        }
        break;
    case Magnifier:
        // The magnifier is placed by the viewport position, while what it shows is looked up by
        // the content position; the two differ by the scroll offset.
        d->moveMagnifier(e->pos());
        d->magnifier->show();
        updateMagnifier(eventPos);
        break;
    }
}

void PageView::mouseMoveEvent(QMouseEvent *e)
{
    if (d->pageItems.isEmpty() || d->smoothMoveRunning) {
        return;
    }
    const QPoint eventPos = contentAreaPoint(e->pos());

    if (e->buttons() & Qt::MiddleButton) {
        // Zoom by dragging up and down, the pointer wrapping at the
        // screen's edges while there is room to zoom on.
        const QRect screen = VGlobalSettings::desktopGeometry(e->globalPos());
        int mouseY = e->globalPos().y();
        const int deltaY = screenDelta(d->midDragLastY - mouseY, screen.height());
        const float upperWrap = d->document->supportsTiles() ? 15.99f : 3.99f;
        // The upper edge stands for zooming in and the lower one for zooming out, so the pointer
        // wraps at an edge while the factor still has room in that direction. With tiles the room
        // reaches much further up.
        if (mouseY <= screen.top() + edgeWrapZone && d->layout.zoomFactor < upperWrap) {
            mouseY = screen.bottom() - edgeWrapInset;
            VCursor::setPos(QPoint(e->globalPos().x(), mouseY));
        } else if (mouseY >= screen.bottom() - edgeWrapZone && d->layout.zoomFactor > 0.101f) {
            mouseY = screen.top() + edgeWrapInset;
            VCursor::setPos(QPoint(e->globalPos().x(), mouseY));
        }
        // The wrapped row is stored, not the one reported by the event. Otherwise the next step
        // would count the jump across the screen as movement.
        d->midDragLastY = mouseY;
        if (deltaY != 0) {
            // One long step (a pen, a warped pointer) must not zoom to
            // nothing or below it.
            const float factor = d->layout.zoomFactor * (1.0f + float(deltaY) / 500.0f);
            // Moving up gives a positive delta and zooms in: from factor 1.0, 50 pixels up give
            // 1.1. On a screen 1080 rows high, 500 pixels down would give 0 and are held at 0.12.
            d->layout.zoomFactor = qBound(0.12f, factor, PageViewLayout::zoomLimit(d->document->supportsTiles()));
            updateZoom(ZoomRefreshCurrent);
            // Paints at once instead of waiting for the event loop, so the page follows the
            // pointer during a quick run of moves.
            viewport()->repaint();
        }
        return;
    }

    if (d->annotator && d->annotator->active()) {
        updateCursor(eventPos);
        d->annotator->routeMouseEvent(e, pickItemOnPoint(eventPos.x(), eventPos.y()));
        return;
    }

    switch (Settings::mouseMode()) {
    case Browse:
        if (e->buttons() & Qt::LeftButton) {
            // Once the pointer moves with the button down, the drag sets its own cursor and the
            // delayed change is no longer wanted.
            d->sizeAllCursorTimer.stop();
            if (d->draggedAnnotation) {
                moveDraggedAnnotation(eventPos);
            } else if (!d->grabPoint.isNull()) {
                dragPages(e->globalPos());
            }
        } else if (e->buttons() & Qt::RightButton) {
            if (d->pressPoint.isNull() || !d->aMouseSelect) {
                break;
            }
            const QPoint moved = e->globalPos() - d->pressPoint;
            // Both axes have to stay within the limit for the press to remain a click: a move of
            // (5, 5) is still one, a move of (6, 0) starts the rectangle.
            if (qAbs(moved.x()) <= rightDragThreshold && qAbs(moved.y()) <= rightDragThreshold) {
                break;
            }
            // A right-drag draws a rectangle with the selection tool,
            // which gives way to browsing again when it ends.
            d->previousMouseModeAction = d->aMouseNormal;
            // The action to return to is stored before the mode is switched. Later moves of this
            // drag are handled in whatever mode the trigger has set, no longer in this branch.
            d->aMouseSelect->trigger();
            // Takes the pointer's travel off the current content position, so the rectangle begins
            // where the button went down. With a press at global (100, 100), the pointer now at
            // (110, 104) and a content position of (310, 504), it starts at (300, 500).
            const QPoint start = eventPos + d->pressPoint - e->globalPos();
            selectionClear();
            selectionStart(start, highlightColor(this).lighter(120), false);
            stopAutoScroll();
            updateSelection(eventPos);
        } else {
            updateCursor(eventPos);
        }
        break;
    case Zoom:
    case RectSelect:
    case TableSelect:
        if (d->rubberBandActive) {
            updateSelection(eventPos);
        }
        break;
    case TextSelect:
        // The drag flag needs a press still in progress, a document that can be searched, and
        // enough distance: 3 pixels across and 3 down add up to 6 and start it. Smaller movements
        // are left as a click.
        if (!d->textDragActive && !d->pressPoint.isNull() && d->document->supportsSearching()
            && (eventPos - d->selectAnchor).manhattanLength() >= textDragThreshold) {
            d->textDragActive = true;
        }
        updateSelection(eventPos);
        updateCursor(eventPos);
        break;
    case Magnifier:
        if (e->buttons() != Qt::NoButton) {
            d->moveMagnifier(e->pos());
            updateMagnifier(eventPos);
        }
        break;
    }
}

void PageView::moveDraggedAnnotation(const QPoint &contentPoint)
{
    PageViewItem *item = pickItemOnPoint(contentPoint.x(), contentPoint.y());
    // A zero width or height would end up as a divisor below. Beside the pages the step is
    // skipped, and since the stored offset is left alone, the next valid step makes up for it.
    if (!item || item->uncroppedWidth() <= 0 || item->uncroppedHeight() <= 0) {
        return;
    }
    const QPoint newOffset = contentPoint - item->uncroppedGeometry().topLeft();
    const QPoint delta = newOffset - d->annotationGrabOffset;
    // The annotation lives in the unrotated page.
    double dx = delta.x();
    double dy = delta.y();
    double width = item->uncroppedWidth();
    double height = item->uncroppedHeight();
    switch (item->page()->rotation()) {
    // On a page turned by 90 degrees, down on the screen is right on the unrotated page. Shown at
    // 800 by 600, the page measures 600 by 800 unrotated, so 60 pixels down become a step of 60 /
    // 600 = 0.1 to the right.
    case Rotation90:
        std::swap(width, height);
        dx = delta.y();
        dy = -delta.x();
        break;
    // Upside down, both axes change sign, but width and height keep their places.
    case Rotation180:
        dx = -delta.x();
        dy = -delta.y();
        break;
    // The mirror case of 90 degrees: up on the screen is right on the unrotated page, hence the
    // opposite signs.
    case Rotation270:
        std::swap(width, height);
        dx = -delta.y();
        dy = delta.x();
        break;
    default:
        break;
    }
    d->document->translatePageAnnotation(d->draggedAnnotationPage, d->draggedAnnotation,
                                         NormalizedPoint(dx / width, dy / height));
    // Each step is measured from the last one, so this has to follow the translation. Leaving it
    // out would add the whole distance from the press again on every move.
    d->annotationGrabOffset = newOffset;
}

void PageView::dragPages(const QPoint &globalPos)
{
    viewport()->setCursor(Qt::ClosedHandCursor);
    const QRect screen = VGlobalSettings::desktopGeometry(globalPos);
    // The difference runs from the new position back to the old one, so the page follows the hand.
    // With a grab at row 500 and the pointer at 480, dy is 20; the view scrolls down by 20 and the
    // page moves up with the pointer. Both deltas are taken before the pointer may be wrapped.
    const int dx = screenDelta(d->grabPoint.x() - globalPos.x(), screen.width());
    const int dy = screenDelta(d->grabPoint.y() - globalPos.y(), screen.height());
    // The pointer wraps at the top and bottom of the screen while there is
    // room to scroll on.
    QPoint grab = globalPos;
    QScrollBar *bar = verticalScrollBar();
    if (grab.y() <= screen.top() + edgeWrapZone && bar->value() < bar->maximum() - 10) {
        grab.setY(screen.bottom() - edgeWrapInset);
        VCursor::setPos(grab);
    } else if (grab.y() >= screen.bottom() - edgeWrapZone && bar->value() > 10) {
        grab.setY(screen.top() + edgeWrapInset);
        VCursor::setPos(grab);
    }
    // Holds the wrapped position if there was a jump, so that the jump itself does not scroll the
    // view on the next move.
    d->grabPoint = grab;
    d->scrollTo(horizontalScrollBar()->value() + dx, bar->value() + dy);
}

void PageView::mouseReleaseEvent(QMouseEvent *e)
{
    // Both timers are stopped ahead of the early returns, so neither keeps running after the
    // button is up, whatever state the view is in.
    d->dragScrollTimer.stop();
    d->sizeAllCursorTimer.stop();

    if (d->smoothMoveRunning) {
        return;
    }
    if (d->pageItems.isEmpty()) {
        if (e->button() == Qt::RightButton) {
            // A right click on an empty view is still reported, with a null page; receivers have
            // to be ready for that.
            emit rightClick(nullptr, e->globalPos());
        }
        return;
    }

    const QPoint eventPos = contentAreaPoint(e->pos());

    if (e->button() == Qt::MiddleButton) {
        // The zoom drag ends here. Its release does not reach the mouse modes, which did not see
        // its press either.
        slotRequestVisiblePixmaps(-1);
        updateCursor(eventPos);
        return;
    }

    if (d->annotator && d->annotator->active()) {
        d->annotator->routeMouseEvent(e, pickItemOnPoint(eventPos.x(), eventPos.y()));
        return;
    }

    if (d->draggedAnnotation) {
        Annotation *annotation = d->draggedAnnotation;
        d->draggedAnnotation = nullptr;
        // The flag goes before the zero step below, which makes that step the first one the
        // document sees with the annotation at rest. Control then runs on into the mode switch, so
        // a Ctrl-click that hardly moved still counts as a click in Browse mode.
        annotation->setFlags(annotation->flags() & ~Annotation::BeingMoved);
        // A last zero step ends the move as one edit.
        d->document->translatePageAnnotation(d->draggedAnnotationPage, annotation, NormalizedPoint(0.0, 0.0));
        viewport()->setCursor(Qt::ArrowCursor);
    }

    switch (Settings::mouseMode()) {
    case Browse:
        browseRelease(e, eventPos);
        break;
    case Zoom:
        if (e->button() == Qt::LeftButton && d->rubberBandActive) {
            // The drag may have run up or to the left, which gives negative sizes; normalizing
            // makes the size test work in all directions. One long side is enough: 40 by 3 zooms,
            // while 8 by 8 is discarded.
            const QRect rect = d->rubberBand.normalized();
            if (rect.width() > zoomRectMinimum || rect.height() > zoomRectMinimum) {
                d->zoomToRect(rect);
            } else {
                selectionClear();
            }
        }
        break;
    case RectSelect:
        rectSelectionEnd(e);
        break;
    case TextSelect:
        textSelectionEnd(e);
        break;
    case TableSelect:
        tableSelectionEnd(e);
        break;
    case Magnifier:
        d->magnifier->hide();
        break;
    }

    // Cleared last, because browseRelease compares the release with the press position to
    // recognise a click.
    d->pressPoint = QPoint();
}

void PageView::browseRelease(QMouseEvent *e, const QPoint &eventPos)
{
    // A closed hand is left over from dragging the page and is replaced even when the release
    // turns out not to be a click.
    if (viewport()->cursor().shape() == Qt::ClosedHandCursor) {
        updateCursor(eventPos);
    }
    PageViewItem *item = pickItemOnPoint(eventPos.x(), eventPos.y());
    const QPoint pressPos = contentAreaPoint(viewport()->mapFromGlobal(d->pressPoint));
    const PageViewItem *pressItem = pickItemOnPoint(pressPos.x(), pressPos.y());
    // A click needs a page under both ends, the same page for both, and less travel than the
    // platform's drag distance. Anything else on the left button was a drag whose work is already
    // done.
    const bool isClick = item && item == pressItem
                         && (d->pressPoint - e->globalPos()).manhattanLength() < VGlobalSettings::dndEventDelay();

    if (!isClick) {
        // A right release that is no click is still passed on, with a null page when it ended
        // beside the pages.
        if (e->button() == Qt::RightButton) {
            emit rightClick(item ? item->page() : nullptr, e->globalPos());
        }
        return;
    }

    const Page *page = item->page();
    const double nX = item->absToPageX(eventPos.x());
    const double nY = item->absToPageY(eventPos.y());
    const int width = item->uncroppedWidth();
    const int height = item->uncroppedHeight();

    if (e->button() == Qt::LeftButton) {
        // Links come first: a click on one follows it even with Shift held or with an annotation
        // at the same spot.
        if (const ObjectRect *link = page->objectRect(ObjectRect::Action, nX, nY, width, height)) {
            // The action may replace the document and with it every item:
            // nothing of the page is touched after it.
            d->document->processAction(static_cast<const Action *>(link->object()));
            return;
        }
        // An exact comparison, so Shift together with Ctrl or another modifier is not a source
        // reference click and falls through to the annotations.
        if (e->modifiers() == Qt::ShiftModifier) {
            const ObjectRect *reference = page->objectRect(ObjectRect::SourceRef, nX, nY, width, height);
            if (!reference) {
                double distance = 0.0;
                reference = page->nearestObjectRect(ObjectRect::SourceRef, nX, nY, width, height, &distance);
                const double diagonal = double(width) * double(width) + double(height) * double(height);
                // The value named diagonal is the squared length. For a page of 600 by 800 it is
                // 1,000,000, so a reported distance above 25,000 rejects the reference. A page
                // without size is rejected first, which avoids the division by zero.
                if (reference && (diagonal <= 0.0 || distance / diagonal > sourceReferenceReach)) {
                    reference = nullptr;
                }
            }
            if (reference) {
                d->document->processSourceReference(static_cast<const SourceReference *>(reference->object()));
            } else if (const SourceReference *dynamic = d->document->dynamicSourceReference(
                           item->pageNumber(), nX * page->width(), nY * page->height())) {
                d->document->processSourceReference(dynamic);
                // A dynamic reference is made for this one call and belongs to the caller. The
                // references found through object rectangles are not deleted here.
                delete dynamic;
            }
            // A Shift-click ends here even when no reference was found, so it does not start a
            // movie or a screen action.
            return;
        }
        Annotation *annotation = annotationAt(item, eventPos);
        if (!annotation) {
            return;
        }
        if (annotation->subType() == Annotation::AMovie) {
            Movie *movie = static_cast<MovieAnnotation *>(annotation)->movie();
            // The lookup gives null for a movie that has no widget on this item, in which case the
            // click does nothing.
            if (VideoWidget *video = item->videoWidgets().value(movie)) {
                video->show();
                video->play();
            }
        } else if (annotation->subType() == Annotation::AScreen) {
            if (const Action *action = static_cast<ScreenAnnotation *>(annotation)->action()) {
                d->document->processAction(action);
            }
        }
        return;
    }

    if (e->button() != Qt::RightButton) {
        return;
    }
    if (const ObjectRect *rect = page->objectRect(ObjectRect::Action, nX, nY, width, height)) {
        const Action *link = static_cast<const Action *>(rect->object());
        VMenu menu(this);
        QAction *follow = menu.addAction(i18n("Follow This Link"));
        QAction *stopSound = nullptr;
        if (link->actionType() == Action::KindSound) {
            stopSound = menu.addAction(i18n("Stop Sound"));
        }
        QAction *copyAddress = nullptr;
        if (link->actionType() == Action::KindBrowse) {
            copyAddress = menu.addAction(VIcon(QStringLiteral("edit-copy")), i18n("Copy Link Address"));
        }
        QAction *chosen = menu.exec(e->globalPos());
        // This test has to precede the comparisons. stopSound and copyAddress are null when their
        // entries were not added, so a dismissed menu, also null, would match the first of them.
        if (!chosen) {
            return;
        }
        if (chosen == follow) {
            d->document->processAction(link);
        } else if (chosen == stopSound) {
            AudioPlayer::instance()->stopPlaybacks();
        } else if (chosen == copyAddress) {
            // The cast holds because the copy entry exists for browse actions alone.
            setBothClipboards(static_cast<const BrowseAction *>(link)->url());
        }
        return;
    }
    // Images have menus of their own elsewhere; nothing for them here.
    if (!page->objectRect(ObjectRect::Image, nX, nY, width, height)) {
        emit rightClick(page, e->globalPos());
    }
}

void PageViewPrivate::zoomToRect(const QRect &rect)
{
    const int w = owner->viewport()->width();
    const int h = owner->viewport()->height();
    // An empty rectangle or viewport would lead to divisions by zero below, so the selection is
    // dropped and the view stays as it is.
    if (rect.width() <= 0 || rect.height() <= 0 || w <= 0 || h <= 0) {
        owner->selectionClear();
        return;
    }
    // The smaller ratio lets the whole rectangle fit. For a viewport of 800 by 600 and a rectangle
    // of 200 by 100 the ratios are 4 and 6, and the zoom grows by 4.
    const double ratio = qMin(double(w) / double(rect.width()), double(h) / double(rect.height()));
    // The rectangle's centre, as a share of the whole content.
    const double cx = double(rect.left() + rect.right()) / (2.0 * double(owner->horizontalScrollBar()->maximum() + w));
    const double cy = double(rect.top() + rect.bottom()) / (2.0 * double(owner->verticalScrollBar()->maximum() + h));
    const float limit = PageViewLayout::zoomLimit(document->supportsTiles());
    // A factor already over the limit is not raised any further; the view is then just centred on
    // the rectangle.
    if (!(layout.zoomFactor > limit && ratio > 1.0)) {
        layout.zoomFactor = float(double(layout.zoomFactor) * ratio);
        // Painting is held back while the zoom changes, so the resized pages are not shown at the
        // old scroll position first.
        owner->viewport()->setUpdatesEnabled(false);
        owner->updateZoom(PageView::ZoomRefreshCurrent);
        owner->viewport()->setUpdatesEnabled(true);
    }
    // The maxima are read again because the zoom has changed them. A centre at a quarter of the
    // content that was 2000 pixels wide lies at 2000 once it is 8000 wide; less half of an 800
    // pixel viewport, the view scrolls to 1600.
    scrollTo(int(cx * double(owner->horizontalScrollBar()->maximum() + w)) - w / 2,
             int(cy * double(owner->verticalScrollBar()->maximum() + h)) - h / 2);
    owner->viewport()->update();
    owner->selectionClear();
}

void PageView::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || d->pageItems.isEmpty()) {
        return;
    }
    const QPoint eventPos = contentAreaPoint(e->pos());
    PageViewItem *item = pickItemOnPoint(eventPos.x(), eventPos.y());
    if (!item) {
        return;
    }
    if (Settings::mouseMode() == TextSelect) {
        textSelectionClear();
        const NormalizedPoint point(item->absToPageX(eventPos.x()), item->absToPageY(eventPos.y()));
        // Where there is no word under the pointer, the double click goes on to the annotations
        // below, as in the other modes.
        if (RegularAreaRect *word = item->page()->wordAt(point)) {
            d->document->setPageTextSelection(item->pageNumber(), word, highlightColor(this));
            d->pagesWithTextSelection.insert(item->pageNumber());
            QClipboard *clipboard = QApplication::clipboard();
            const QString text = d->selectedText();
            // Fills just the selection clipboard, as marking text does on X11; what the user
            // copied to the ordinary clipboard stays. An empty text does not replace the earlier
            // selection.
            if (clipboard->supportsSelection() && !text.isEmpty()) {
                clipboard->setText(text, QClipboard::Selection);
            }
            return;
        }
    }
    Annotation *annotation = annotationAt(item, eventPos);
    if (annotation && annotation->subType() != Annotation::AWidget) {
        openAnnotationWindow(annotation, item->pageNumber());
    }
}

// --- wheel, tablet and keys ----------------------------------------------------------

void PageView::wheelEvent(QWheelEvent *e)
{
    if (d->smoothMoveRunning) {
        return;
    }
    if (!d->document->isOpened()) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // Turning a page takes a full notch and a scroll bar already at its end. Smaller steps, such
    // as -30 from a touchpad, go to the base class and merely scroll.
    const int delta = e->angleDelta().y();
    QScrollBar *bar = verticalScrollBar();
    e->accept();
    const int lastPage = d->pageItems.count() - 1;
    const int current = d->document->currentPage();
    if (e->modifiers() & Qt::ControlModifier) {
        updateZoom(delta < 0 ? ZoomOut : ZoomIn);
    } else if (delta <= -wheelStep && !Settings::viewContinuous() && bar->value() == bar->maximum()) {
        // Turns to the top of the next row.
        if (current < lastPage) {
            DocumentViewport viewport = d->document->viewport();
            // Moves on by a whole row, held at the last page: with two columns, going on from page
            // 8 when the last is 9 gives 9, not 10.
            viewport.pageNumber = qMin(viewport.pageNumber + viewColumns(), lastPage);
            viewport.position.enabled = true;
            viewport.position.y = 0.0;
            d->document->setViewport(viewport);
        }
    } else if (delta >= wheelStep && !Settings::viewContinuous() && bar->value() == bar->minimum()) {
        // Turns to the bottom of the row before.
        if (current > 0) {
            DocumentViewport viewport = d->document->viewport();
            viewport.pageNumber = qMax(viewport.pageNumber - viewColumns(), 0);
            viewport.position.enabled = true;
            // A share of 1.0 is the page's bottom, so reading backwards continues where the page
            // before ends.
            viewport.position.y = 1.0;
            d->document->setViewport(viewport);
        }
    } else {
        QAbstractScrollArea::wheelEvent(e);
    }
    // The content has moved beneath a pointer that stayed still, so what lies under it may be
    // different now.
    updateCursor();
}

void PageView::tabletEvent(QTabletEvent *e)
{
    const bool release = e->type() == QEvent::TabletRelease;
    if (e->type() == QEvent::TabletPress) {
        d->penDown = true;
    } else if (release) {
        d->penDown = false;
    }
    // Movements of a hovering pen are kept from the tool. The release needs a test of its own,
    // since penDown has already been cleared by then and the engine would otherwise not learn that
    // the stroke has ended.
    if (d->annotator && d->annotator->active() && (d->penDown || release)) {
        const QPoint eventPos = contentAreaPoint(e->pos());
        d->annotator->routeTabletEvent(e, pickItemOnPoint(eventPos.x(), eventPos.y()), mapToGlobal(QPoint(0, 0)));
        return;
    }
    // Left to the platform, which may send the same as mouse events.
    e->ignore();
}

void PageView::keyReleaseEvent(QKeyEvent *e)
{
    e->accept();
    // Escape goes to an active tool first and ends there, so leaving the tool and stopping the
    // automatic scrolling take two separate key strokes.
    if (d->annotator && d->annotator->active() && d->annotator->routeKeyEvent(e)) {
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        stopAutoScroll();
    }
}

void PageView::inputMethodEvent(QInputMethodEvent *event)
{
    // The view takes no text: composed input ends here.
    Q_UNUSED(event);
}

bool PageView::viewportEvent(QEvent *e)
{
    // Tool tips are made in Browse mode alone; in the other modes they go the ordinary way with
    // all other events.
    if (e->type() != QEvent::ToolTip || Settings::mouseMode() != Browse) {
        return QAbstractScrollArea::viewportEvent(e);
    }
    auto *help = static_cast<QHelpEvent *>(e);
    const QPoint eventPos = contentAreaPoint(help->pos());
    PageViewItem *item = pickItemOnPoint(eventPos.x(), eventPos.y());
    if (item) {
        const int width = item->uncroppedWidth();
        const int height = item->uncroppedHeight();
        // The page's corner in viewport coordinates. The objects' rectangles are relative to the
        // page, and shifted by this they tell QToolTip which area the pointer has to leave before
        // the tip goes away.
        const QPoint origin = item->uncroppedGeometry().topLeft() - contentAreaPosition();
        if (const ObjectRect *rect = objectAt(item, ObjectRect::OAnnotation, eventPos)) {
            const Annotation *annotation = static_cast<const AnnotationObjectRect *>(rect)->annotation();
            // A form field shows no tip, and it also hides the tip of a link beneath it, because
            // the link branch is tried just when no annotation was found.
            if (annotation && annotation->subType() != Annotation::AWidget) {
                QToolTip::showText(help->globalPos(), GuiUtils::prettyToolTip(annotation), viewport(),
                                   rect->boundingRect(width, height).translated(origin));
            }
        } else if (const ObjectRect *rect = objectAt(item, ObjectRect::Action, eventPos)) {
            const QString tip = static_cast<const Action *>(rect->object())->actionTip();
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, viewport(),
                                   rect->boundingRect(width, height).translated(origin));
            }
        }
    }
    e->accept();
    return true;
}

// --- cursor and magnifier ---------------------------------------------------------------

void PageView::updateCursor(const QPoint &contentPoint)
{
    PageViewItem *item = pickItemOnPoint(contentPoint.x(), contentPoint.y());
    if (d->annotator && d->annotator->active()) {
        // Outside the pages a new drawing cannot begin, which the forbidden cursor tells. One
        // already bound to a page may go on there, so it keeps the tool's cursor.
        viewport()->setCursor(item || d->annotator->annotating() ? d->annotator->cursor()
                                                                 : QCursor(Qt::ForbiddenCursor));
        return;
    }
    if (!item) {
        // This flag is more than a matter of looks: the next left press in Browse mode reads it to
        // decide whether the page may be grabbed. A branch that shows the pointing hand has to set
        // it too.
        d->overActiveRect = false;
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const int mode = Settings::mouseMode();
    if (mode == TextSelect) {
        viewport()->setCursor(Qt::IBeamCursor);
        return;
    }
    if (mode == Magnifier || mode == RectSelect) {
        viewport()->setCursor(Qt::CrossCursor);
        return;
    }
    if (d->draggedAnnotation) {
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    // Zoom and table selection end here with the plain arrow; what follows applies to Browse mode.
    if (mode != Browse) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const ObjectRect *link = objectAt(item, ObjectRect::Action, contentPoint);
    const Annotation *annotation = annotationAt(item, contentPoint);
    // A link covered by an annotation gets no pointing hand from this branch; the annotation
    // beneath the pointer decides the cursor further down.
    if (link && !annotation) {
        d->overActiveRect = true;
        viewport()->setCursor(Qt::PointingHandCursor);
        return;
    }
    d->overActiveRect = false;
    if (!annotation) {
        viewport()->setCursor(Qt::OpenHandCursor);
        return;
    }
    // With Ctrl held a movable annotation can be dragged, so this test precedes the movie and
    // screen cases and offers the open hand for them too.
    if ((QApplication::keyboardModifiers() & Qt::ControlModifier) && annotation->canBeMoved()) {
        viewport()->setCursor(Qt::OpenHandCursor);
    } else if (annotation->subType() == Annotation::AMovie) {
        // Setting the flag keeps the press that starts the movie from also grabbing the page.
        d->overActiveRect = true;
        viewport()->setCursor(Qt::PointingHandCursor);
    } else if (annotation->subType() == Annotation::AScreen) {
        // A screen without a movie to play keeps whatever cursor it had.
        if (GuiUtils::renditionMovieFromScreenAnnotation(static_cast<const ScreenAnnotation *>(annotation))) {
            d->overActiveRect = true;
            viewport()->setCursor(Qt::PointingHandCursor);
        }
    } else {
        viewport()->setCursor(Qt::OpenHandCursor);
    }
}

void PageViewPrivate::moveMagnifier(const QPoint &p)
{
    const int mw = magnifier->width();
    const int mh = magnifier->height();
    const int a = int(mw * 0.5);
    const int b = int(mh * 0.5);
    const int w = owner->viewport()->width();
    const int h = owner->viewport()->height();
    const int hValue = owner->horizontalScrollBar()->value();
    const int vValue = owner->verticalScrollBar()->value();

    // Centres the magnifier on the pointer; the four tests below push it back inside the viewport
    // and work out how far the page should scroll.
    int x = p.x() - a;
    int y = p.y() - b;
    int scrollX = 0;
    int scrollY = 0;
    if (x < 0) {
        // The scroll target lies half a magnifier beyond the edge. With a 400 pixel wide magnifier
        // and the pointer at 100, x is -100 and scrollX -300, which aims at -200 in the viewport.
        // At the start of the scroll range there is nothing to reveal, and the offset stays 0.
        scrollX = hValue > 0 ? x - a : 0;
        x = 0;
    }
    if (y < 0) {
        scrollY = vValue > 0 ? y - b : 0;
        y = 0;
    }
    if (p.x() + a > w) {
        if (hValue < owner->horizontalScrollBar()->maximum()) {
            // The same reach on the other side: in an 800 pixel wide viewport with the pointer at
            // 700, the offset is 400 - 800 + 700 = 300, which aims at 1000, again 200 past the
            // edge. The magnifier itself stops at 399.
            scrollX = 2 * a - w + p.x();
        }
        x = w - mw - 1;
    }
    if (p.y() + b > h) {
        if (vValue < owner->verticalScrollBar()->maximum()) {
            scrollY = 2 * b - h + p.y();
        }
        y = h - mh - 1;
    }
    if (scrollX != 0 || scrollY != 0) {
        // Adding the scroll values turns the viewport position into a content position, which is
        // what has to be brought into view.
        scrollPosIntoView(QPoint(p.x() + scrollX + hValue, p.y() + scrollY + vValue));
    }
    magnifier->move(x, y);
}

void PageView::updateMagnifier(const QPoint &p)
{
    // Between the pages nothing is updated, so the magnifier goes on showing the last spot it was
    // given.
    if (PageViewItem *item = pickItemOnPoint(p.x(), p.y())) {
        d->magnifier->updateView(NormalizedPoint(item->absToPageX(p.x()), item->absToPageY(p.y())), item->page());
    }
}

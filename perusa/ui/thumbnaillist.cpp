/*
 * Lays out one thumbnail per listed page in a tall inner widget, which a scroll area moves behind
 * its viewport. Document notifications rebuild the list, move the selection and update the frames,
 * while scrolling and a one-shot timer decide when images are requested. Requesting and painting
 * are separate paths: slotRequestVisiblePixmaps() records the thumbnails in view and asks the
 * document for missing images, and painting draws what is there. Mouse and key input changes the
 * document's viewport, and the selection and frames follow from its notifications. rebuild()
 * deletes the thumbnails, so no pointer to one may be kept across it.
 */
#include "thumbnaillist.h"

#include "area.h"
#include "bookmarkmanager.h"
#include "document.h"
#include "page.h"
#include "pagepainter.h"
#include "pixmaprequest.h"
#include "settings.h"
#include "visiblepagerect.h"

#include "vcursor.h"
#include "vdialog.h"
#include "vglobalsettings.h"
#include "viconloader.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLinkedList>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace
{

// Thumbnails come after what the page view shows and preloads.
const int ThumbnailsPriority = 2;
// The id of the thumbnail filter bar's search.
const int ThumbnailSearchId = 3;
// Changes of a page that show on its thumbnail: image, bookmark,
// highlights, annotations.
const int ThumbnailChanges = Perusa::DocumentObserver::PixmapChanged | Perusa::DocumentObserver::BookmarkChanged
                             | Perusa::DocumentObserver::HighlightsChanged
                             | Perusa::DocumentObserver::AnnotationsChanged;
// The bookmark emblem would be smaller than this is worth.
const int MinimumOverlayViewport = 44;

}

class ThumbnailWidget;

// The scrolled widget. It owns the thumbnails and the bookmark emblem, while ThumbnailList is the
// observer and uses these members directly. Points and rectangles count from the top of the whole
// stack, not of the visible part.
class ThumbnailListPrivate : public QWidget
{
public:
    // The side of the page past which a drag step would carry the position. TrackNone means the
    // step stayed on the page and has been applied.
    enum ChangePageDirection {
        TrackNone = 0,
        TrackLeft = 1,
        TrackRight = 2,
        TrackUp = 3,
        TrackDown = 4,
    };

    ThumbnailListPrivate(ThumbnailList *q, Perusa::Document *document);
    ~ThumbnailListPrivate() override;

    void rebuild(const QVector<const Perusa::Page *> &pages, int setupFlags);
    void viewportResizeEvent(QResizeEvent *event);
    void delayedRequestVisiblePixmaps(int delayMs);
    void deleteBookmarkOverlay();
    // The first thumbnail whose rectangle holds the point, or null.
    ThumbnailWidget *itemFor(const QPoint &p) const;
    // Whether the point, in this widget's coordinates, lies in the frame
    // the thumbnail draws over the part the page view shows.
    bool insideFrame(const ThumbnailWidget *item, const QPoint &p) const;
    ChangePageDirection forwardTrack(const QPoint &delta, const QSize &size);
    int getNewPageOffset(int n, ChangePageDirection dir) const;
    ThumbnailWidget *getThumbnailbyOffset(int current, int offset) const;
    void goToPage(int page, QKeyEvent *keyEvent);

    ThumbnailList *q;
    Perusa::Document *document;
    // Points into thumbnails, or is null when the current page has no thumbnail, for instance
    // because a filter leaves it out.
    ThumbnailWidget *selected = nullptr;
    QTimer *delayTimer = nullptr;
    QPixmap *bookmarkOverlay = nullptr;
    QVector<ThumbnailWidget *> thumbnails;
    // The thumbnails in view at the last request pass, not owned. Repaints and canUnloadPixmap()
    // go by this list, so it must be emptied whenever the thumbnails are deleted.
    QList<ThumbnailWidget *> visibleThumbnails;
    // The index of selected in thumbnails; it has a meaning only while selected is not null.
    int vectorIndex = 0;
    // The pointer's last position in a drag. Null means that the next move only sets a new
    // starting point.
    QPoint mouseGrabPos;
    ThumbnailWidget *mouseGrabItem = nullptr;
    int pageCurrentlyGrabbed = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

// One thumbnail: where it stands in the panel and how it paints. A plain
// record; the panel owns it.
class ThumbnailWidget
{
public:
    ThumbnailWidget(ThumbnailListPrivate *parent, const Perusa::Page *page)
        : m_parent(parent)
        , m_page(page)
        , m_labelHeight(parent->fontMetrics().height())
        , m_labelNumber(page->number() + 1)
    {
    }

    // The panel's width W: the image is W - 16 wide and as tall as the
    // page's ratio makes it, halves rounded up.
    void resizeFitWidth(int panelWidth)
    {
        // Eight pixels on each side are margin. A panel 116 wide and a page ratio of 1.414 give an
        // image 100 wide and 141 high; with a label 15 high the whole thumbnail takes 172.
        m_pixmapWidth = panelWidth - 16;
        m_pixmapHeight = int(std::floor(m_pixmapWidth * m_page->ratio() + 0.5));
        m_rect.setSize(QSize(panelWidth, m_pixmapHeight + m_labelHeight + 16));
    }

    void move(int x, int y) { m_rect.moveTopLeft(QPoint(x, y)); }

    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }

    // True when it changed.
    bool setVisibleRect(const Perusa::NormalizedRect &rect)
    {
        if (rect == m_visibleRect)
            return false;
        m_visibleRect = rect;
        update();
        return true;
    }

    void update() { m_parent->update(m_rect); }
    void paint(QPainter &p, const QRect &clipRect);

    const Perusa::Page *page() const { return m_page; }
    int pageNumber() const { return m_page->number(); }
    const QRect &rect() const { return m_rect; }
    int pixmapWidth() const { return m_pixmapWidth; }
    int pixmapHeight() const { return m_pixmapHeight; }
    const Perusa::NormalizedRect &visibleRect() const { return m_visibleRect; }
    QRect visibleRectGeometry() const { return m_visibleRect.geometry(m_pixmapWidth, m_pixmapHeight); }

private:
    ThumbnailListPrivate *m_parent;
    const Perusa::Page *m_page;
    bool m_selected = false;
    int m_pixmapWidth = 10;
    int m_pixmapHeight = 10;
    int m_labelHeight;
    int m_labelNumber;
    Perusa::NormalizedRect m_visibleRect;
    QRect m_rect;
};

// The painter's origin is the thumbnail's top left corner, and the clip rectangle uses the same
// coordinates. Background and number come first, then border, image, frame and emblem, with an
// early return when the area to repaint does not reach the image.
void ThumbnailWidget::paint(QPainter &p, const QRect &_clipRect)
{
    const int width = m_pixmapWidth + 16;
    QRect clipRect = _clipRect;
    const QPalette pal = m_parent->palette();

    p.fillRect(clipRect, pal.color(QPalette::Active, m_selected ? QPalette::Highlight : QPalette::Base));
    p.setPen(pal.color(QPalette::Active, m_selected ? QPalette::HighlightedText : QPalette::Text));
    p.drawText(0, m_pixmapHeight + 13, width, m_labelHeight, Qt::AlignCenter, QString::number(m_labelNumber));

    if (clipRect.top() >= m_pixmapHeight + 16)
        return;

    const bool isBookmarked = m_parent->document->bookmarkManager()->isBookmarked(m_page->number());
    p.setPen(isBookmarked ? QColor(0xFF8000) : Qt::black);
    // With a one pixel pen drawRect() covers one pixel more than the size it is given. The outline
    // thus runs from 7 to m_pixmapWidth + 8 and encloses the image, which takes 8 to m_pixmapWidth
    // + 7.
    p.drawRect(7, 7, m_pixmapWidth + 1, m_pixmapHeight + 1);
    if (!isBookmarked) {
        p.setPen(Qt::gray);
        p.drawLine(9, m_pixmapHeight + 9, m_pixmapWidth + 9, m_pixmapHeight + 9);
        p.drawLine(m_pixmapWidth + 9, 9, m_pixmapWidth + 9, m_pixmapHeight + 9);
    }

    // From here the origin is the image's corner, and the clip has to move along. For a thumbnail
    // of 116 by 172 with an image of 100 by 141, a full repaint becomes (-8, -8, 116, 172) and
    // then (0, 0, 100, 141).
    p.translate(8, 8);
    clipRect.translate(-8, -8);
    clipRect = clipRect.intersected(QRect(0, 0, m_pixmapWidth, m_pixmapHeight));
    if (clipRect.isEmpty())
        return;

    // Painting copies the image the panel asked for; it never renders.
    const int flags = PagePainter::Accessibility | PagePainter::Highlights | PagePainter::Annotations;
    PagePainter::paintPageOnPainter(&p, m_page, m_parent->q, flags, m_pixmapWidth, m_pixmapHeight, clipRect);

    if (!m_visibleRect.isNull()) {
        p.save();
        p.setPen(QColor(255, 255, 0, 200));
        p.setBrush(QColor(0, 0, 0, 100));
        p.drawRect(m_visibleRect.geometry(m_pixmapWidth, m_pixmapHeight).adjusted(0, 0, -1, -1));
        p.restore();
    }

    const QPixmap *overlay = m_parent->bookmarkOverlay;
    if (isBookmarked && overlay) {
        const int overlayWidth = overlay->width();
        if (!clipRect.intersected(QRect(m_pixmapWidth - overlayWidth, 0, overlayWidth, overlay->height())).isEmpty())
            p.drawPixmap(m_pixmapWidth - overlayWidth, -overlay->height() / 8, *overlay);
    }
}

ThumbnailListPrivate::ThumbnailListPrivate(ThumbnailList *q, Perusa::Document *document)
    : QWidget()
    , q(q)
    , document(document)
{
    setMouseTracking(true);
}

ThumbnailListPrivate::~ThumbnailListPrivate()
{
    qDeleteAll(thumbnails);
    delete bookmarkOverlay;
}

// Replaces the thumbnails and scrolls so that the page selected before stands in the middle again.
// The pages must come in ascending order, because the centre for a page that is filtered out
// depends on it.
void ThumbnailListPrivate::rebuild(const QVector<const Perusa::Page *> &pages, int setupFlags)
{
    // Read before the deletion below, which would leave selected dangling. For a new document the
    // old selection says nothing, so the document's own viewport decides.
    int prevPage = -1;
    if ((setupFlags & Perusa::DocumentObserver::NewDocument) || !selected)
        prevPage = document->viewport().pageNumber;
    else
        prevPage = selected->pageNumber();

    qDeleteAll(thumbnails);
    thumbnails.clear();
    // These still refer to the deleted thumbnails and must be reset before the next paint, mouse
    // event or unload query uses them.
    visibleThumbnails.clear();
    selected = nullptr;
    mouseGrabItem = nullptr;
    vectorIndex = 0;

    if (pages.isEmpty()) {
        resize(0, 0);
        return;
    }

    // The thumbnail filter's matches, when it has any, else every page;
    // with the bookmark filter on, only bookmarked ones among them.
    bool allPages = true;
    for (const Perusa::Page *page : pages) {
        if (page->hasHighlights(ThumbnailSearchId)) {
            allPages = false;
            break;
        }
    }
    const bool bookmarkedOnly = Perusa::Settings::filterBookmarks();
    const Perusa::BookmarkManager *bookmarks = document->bookmarkManager();

    const int width = q->viewport()->width();
    const int spacing = VDialog::spacingHint();
    int height = 0;
    int centerHeight = 0;
    for (const Perusa::Page *page : pages) {
        if (!allPages && !page->hasHighlights(ThumbnailSearchId))
            continue;
        if (bookmarkedOnly && !bookmarks->isBookmarked(page->number()))
            continue;
        auto *t = new ThumbnailWidget(this, page);
        t->move(0, height);
        t->resizeFitWidth(width);
        thumbnails.append(t);
        // If the wanted page has no thumbnail, the gap after the last one before it becomes the
        // centre. With pages 2, 5 and 9 listed, each 172 high with a spacing of 6, and page 7
        // wanted, page 5 starts at 178 and the centre is 178 + 172 + 3 = 353. An exact match
        // replaces this value.
        if (page->number() < prevPage) {
            centerHeight = height + t->rect().height() + spacing / 2;
        } else if (page->number() == prevPage) {
            selected = t;
            vectorIndex = thumbnails.count() - 1;
            selected->setSelected(true);
            centerHeight = height + t->rect().height() / 2;
        }
        height += t->rect().height() + spacing;
    }

    // The loop adds spacing after the last thumbnail too: three of 172 with a spacing of 6 add up
    // to 534, and 528 remain. With no thumbnails the difference would be negative, hence the lower
    // bound.
    const int contentsHeight = qMax(0, height - spacing);
    resize(width, contentsHeight);
    q->verticalScrollBar()->setEnabled(q->viewport()->height() < contentsHeight);
    q->verticalScrollBar()->setValue(centerHeight - q->viewport()->height() / 2);

    delayedRequestVisiblePixmaps(200);
}

// Fits the thumbnails to a new width and keeps the same part of the stack in the middle. A
// viewport that only lost height uncovers nothing and needs no work, while one that grew may show
// thumbnails without images.
void ThumbnailListPrivate::viewportResizeEvent(QResizeEvent *e)
{
    if (thumbnails.isEmpty() || width() < 1)
        return;

    if (e->size().width() != e->oldSize().width()) {
        // The delay runs from here: the scrolling below asks for nothing
        // at a size still settling.
        delayedRequestVisiblePixmaps(500);
        const int newWidth = q->viewport()->width();
        const int spacing = VDialog::spacingHint();
        int newHeight = 0;
        for (ThumbnailWidget *t : qAsConst(thumbnails)) {
            t->move(0, newHeight);
            t->resizeFitWidth(newWidth);
            newHeight += t->rect().height() + spacing;
        }

        // The old height and centre must be read before resize(), which changes the height and can
        // move the scroll bar.
        const int oldHeight = height();
        const int oldCenter = q->verticalScrollBar()->value() + q->viewport()->height() / 2;
        const int contentsHeight = qMax(0, newHeight - spacing);
        resize(newWidth, contentsHeight);
        q->verticalScrollBar()->setEnabled(q->viewport()->height() < contentsHeight);
        // The centre scales with the contents: 1000 of 4000 becomes 1500 of 6000. The product is
        // taken in 64 bits because position times height can exceed an int in a long document.
        const int newCenter = oldHeight > 0 ? int(qint64(oldCenter) * height() / oldHeight) : 0;
        // A margin of half the viewport makes ensureVisible() centre the point instead of just
        // bringing it into view.
        q->ensureVisible(0, newCenter, 0, q->viewport()->height() / 2);
    } else if (e->size().height() <= e->oldSize().height()) {
        return;
    }

    // The emblem's size depends on the viewport's width, so it goes now and slotDelayTimeout()
    // makes a new one.
    deleteBookmarkOverlay();
    delayedRequestVisiblePixmaps(500);
}

// Starting a running timer sets it back, so a burst of resizes or rebuilds ends in one request
// pass after the last of them. Until then slotRequestVisiblePixmaps() returns at once.
void ThumbnailListPrivate::delayedRequestVisiblePixmaps(int delayMs)
{
    if (!delayTimer) {
        delayTimer = new QTimer(q);
        delayTimer->setSingleShot(true);
        QObject::connect(delayTimer, &QTimer::timeout, q, &ThumbnailList::slotDelayTimeout);
    }
    delayTimer->start(delayMs);
}

void ThumbnailListPrivate::deleteBookmarkOverlay()
{
    delete bookmarkOverlay;
    bookmarkOverlay = nullptr;
}

ThumbnailWidget *ThumbnailListPrivate::itemFor(const QPoint &p) const
{
    // The rectangles take in margin and label, so a click on the number counts as well; the
    // spacing between two thumbnails belongs to neither.
    for (ThumbnailWidget *t : thumbnails) {
        if (t->rect().contains(p))
            return t;
    }
    return nullptr;
}

bool ThumbnailListPrivate::insideFrame(const ThumbnailWidget *item, const QPoint &p) const
{
    if (item->visibleRect().isNull())
        return false;
    // Takes off the thumbnail's position and the 8 pixel margin that paint() uses. For a thumbnail
    // at (0, 178) the point (30, 200) becomes (22, 14) on the image.
    return item->visibleRectGeometry().contains(p - item->rect().topLeft() - QPoint(8, 8));
}

// The delta is the old pointer position minus the new one, so moving down 10 pixels on a size 200
// high gives -10 and adds 0.05 to y. A step that would leave the range 0 to 1 is not applied; the
// side it crosses is returned instead, with the vertical sides tested first.
ThumbnailListPrivate::ChangePageDirection ThumbnailListPrivate::forwardTrack(const QPoint &delta, const QSize &size)
{
    Perusa::DocumentViewport vp = document->viewport();
    const double dx = double(delta.x()) / size.width();
    const double dy = double(delta.y()) / size.height();
    vp.position.x -= dx;
    vp.position.y -= dy;
    if (vp.position.y > 1.0)
        return TrackDown;
    if (vp.position.y < 0.0)
        return TrackUp;
    if (vp.position.x > 1.0)
        return TrackRight;
    if (vp.position.x < 0.0)
        return TrackLeft;
    vp.position.enabled = true;
    document->setViewport(vp);
    return TrackNone;
}

// Gives the distance to the neighbour in that direction, counted in thumbnails, or 0 when the row
// has no page on that side. Facing pairs pages 0 and 1, so left from page 1 gives -1 and left from
// page 0 gives 0.
int ThumbnailListPrivate::getNewPageOffset(int n, ChangePageDirection dir) const
{
    int reason = 1;
    int facingFirst = 0;
    switch (Perusa::Settings::viewMode()) {
    case Perusa::Settings::EnumViewMode::Facing:
        reason = 2;
        break;
    case Perusa::Settings::EnumViewMode::FacingFirstCentered:
        // Page 0 stands alone here, which shifts the pairs to 1 and 2, 3 and 4. Left from page 2
        // gives (2 + 1) % 2 = 1 and so -1; left from page 1 gives 0.
        facingFirst = 1;
        reason = 2;
        break;
    case Perusa::Settings::EnumViewMode::Summary:
        reason = 3;
        break;
    case Perusa::Settings::EnumViewMode::Single:
    default:
        break;
    }
    if (dir == TrackDown)
        return reason;
    // Above page 1 there is only page 0, one step back instead of two.
    if (dir == TrackUp)
        return facingFirst && n == 1 ? -1 : -reason;
    if (dir == TrackLeft && reason > 1)
        return (n + facingFirst) % reason ? -1 : 0;
    if (dir == TrackRight && reason > 1)
        return (n + facingFirst + 1) % reason ? 1 : 0;
    return 0;
}

// The offset counts entries in the list, not page numbers: with pages 2, 5 and 9 listed, page 5
// and offset 1 give page 9. Offset 0 is a plain lookup. The result is null when the page is not
// listed or the step leaves the list.
ThumbnailWidget *ThumbnailListPrivate::getThumbnailbyOffset(int current, int offset) const
{
    int idx = -1;
    for (int i = 0; i < thumbnails.count(); ++i) {
        if (thumbnails.at(i)->pageNumber() == current) {
            idx = i;
            break;
        }
    }
    if (idx < 0)
        return nullptr;
    idx += offset;
    if (idx < 0 || idx >= thumbnails.count())
        return nullptr;
    return thumbnails.at(idx);
}

// The selection is dropped before the document hears of the change, so that
// notifyCurrentPageChanged() cannot return early and looks the thumbnail up afresh.
void ThumbnailListPrivate::goToPage(int page, QKeyEvent *keyEvent)
{
    keyEvent->accept();
    if (selected) {
        selected->setSelected(false);
        selected = nullptr;
    }
    document->setViewportPage(page);
}

void ThumbnailListPrivate::paintEvent(QPaintEvent *e)
{
    QPainter painter(this);
    const QRect area = e->rect();
    for (ThumbnailWidget *t : qAsConst(thumbnails)) {
        const QRect rect = t->rect();
        if (rect.top() > area.bottom())
            break;
        if (!area.intersects(rect))
            continue;
        // paint() moves the origin again and changes pens, so each thumbnail needs the painter's
        // state restored before the next is placed.
        painter.save();
        painter.translate(rect.topLeft());
        t->paint(painter, area.intersected(rect).translated(-rect.topLeft()));
        painter.restore();
    }
}

// Only notes what was grabbed; a click changes the page on release. The right button grabs
// nothing, so moving with it held does not drag the view.
void ThumbnailListPrivate::mousePressEvent(QMouseEvent *e)
{
    ThumbnailWidget *item = itemFor(e->pos());
    mouseGrabPos = QPoint();
    if (!item) {
        e->ignore();
        return;
    }
    if (e->button() != Qt::RightButton && insideFrame(item, e->pos())) {
        mouseGrabItem = item;
        pageCurrentlyGrabbed = item->pageNumber();
    } else {
        mouseGrabItem = nullptr;
    }
}

void ThumbnailListPrivate::mouseReleaseEvent(QMouseEvent *e)
{
    ThumbnailWidget *item = itemFor(e->pos());
    mouseGrabItem = item;
    if (!item) {
        e->ignore();
        return;
    }

    if (insideFrame(item, e->pos())) {
        setCursor(Qt::OpenHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
        if (mouseGrabPos.isNull() && document->currentPage() != item->pageNumber()) {
            // Copied because item would dangle if the page change below led to rebuild().
            const int page = item->pageNumber();
            // How tall the page view is, in thumbnail pixels: the parts of
            // the pages it shows now. The clicked page's own visible part is
            // of no use here: the page view applies the page change later,
            // so that part still describes the view before it.
            // Pages side by side share their rows: each row counts once,
            // by its tallest visible part.
            int columns = 1;
            int firstRowGap = 0;
            switch (Perusa::Settings::viewMode()) {
            case Perusa::Settings::EnumViewMode::Facing:
                columns = 2;
                break;
            case Perusa::Settings::EnumViewMode::FacingFirstCentered:
                columns = 2;
                firstRowGap = 1;
                break;
            case Perusa::Settings::EnumViewMode::Summary:
                columns = qMax(1, int(Perusa::Settings::viewColumns()));
                break;
            default:
                break;
            }
            QHash<int, double> rowHeights;
            for (const ThumbnailWidget *t : qAsConst(thumbnails)) {
                if (t->visibleRect().isNull())
                    continue;
                // In Facing mode pages 4 and 5 both give row 2. With the first page alone, page 0
                // gives (0 + 1) / 2 = 0, and pages 1 and 2 share row 1.
                const int row = (t->pageNumber() + firstRowGap) / columns;
                const double shown = (t->visibleRect().bottom - t->visibleRect().top) * t->pixmapHeight();
                rowHeights[row] = qMax(rowHeights.value(row), shown);
            }
            double viewHeight = 0.0;
            for (const double height : qAsConst(rowHeights))
                viewHeight += height;
            document->setViewportPage(page);
            // The page change may have moved the panel's thumbnails.
            if (ThumbnailWidget *now = getThumbnailbyOffset(page, 0)) {
                // The page's top at the top of the view: its centre line is
                // half a view below the top.
                Perusa::DocumentViewport vp(page);
                vp.position.enabled = true;
                vp.position.anchor = Perusa::DocumentViewport::AnchorCentre;
                vp.position.x = 0.5;
                // If the rows show 100 and 50 thumbnail pixels, the view is 150 high. On an image
                // 200 high the centre then goes to 150 * 0.5 / 200 = 0.375 of the page.
                vp.position.y = now->pixmapHeight() > 0 ? viewHeight * 0.5 / now->pixmapHeight() : 0.0;
                document->setViewport(vp);
            }
        }
    }
    mouseGrabPos = QPoint();
}

// Measures each move from the one before. forwardTrack() applies a step that stays on the page; a
// step that would leave it becomes a jump to the neighbouring page, and the grab passes to that
// page's thumbnail.
void ThumbnailListPrivate::mouseMoveEvent(QMouseEvent *e)
{
    if (e->buttons() == Qt::NoButton || !mouseGrabItem) {
        e->ignore();
        return;
    }
    if (mouseGrabPos.isNull()) {
        setCursor(Qt::ClosedHandCursor);
        mouseGrabPos = e->pos();
        return;
    }

    const QPoint mousePos = e->pos();
    const QPoint delta = mouseGrabPos - mousePos;
    mouseGrabPos = mousePos;

    const ChangePageDirection direction = forwardTrack(delta, mouseGrabItem->rect().size());
    if (direction != TrackNone) {
        const int offset = getNewPageOffset(pageCurrentlyGrabbed, direction);
        const ThumbnailWidget *target = getThumbnailbyOffset(pageCurrentlyGrabbed, offset);
        if (!target)
            return;
        int newPage = target->pageNumber();
        if (newPage == pageCurrentlyGrabbed || newPage < 0 || newPage >= int(document->pages()))
            return;

        const Perusa::DocumentViewport current = document->viewport();
        const float oldX = float(current.position.x);
        const float oldY = float(current.position.y);
        const bool facingFirstCentered = Perusa::Settings::viewMode()
                                         == Perusa::Settings::EnumViewMode::FacingFirstCentered;
        Perusa::DocumentViewport vp(newPage);
        vp.position.x = oldX;
        vp.position.y = oldY;
        switch (direction) {
        case TrackDown:
            vp.position.y = 0.0;
            // Page 0 is centred above pages 1 and 2, so its left half lies over page 1 and its
            // right half over page 2. The offset of 2 has picked page 2: an x of 0.7 becomes 0.2
            // there, while 0.3 goes to page 1 at 0.8.
            if (facingFirstCentered && pageCurrentlyGrabbed == 0) {
                if (oldX < 0.5) {
                    vp = Perusa::DocumentViewport(newPage - 1);
                    vp.position.x = oldX + 0.5;
                } else {
                    vp.position.x = oldX - 0.5;
                }
                vp.position.x = qBound(0.0, vp.position.x, 1.0);
            }
            break;
        case TrackUp:
            vp.position.y = 1.0;
            // The same mapping backwards: page 1 at 0.8 returns to 0.3, and page 2 at 0.2 to 0.7.
            // The outer halves have nothing above them, so page 1 at 0.2 would give -0.3 and is
            // held at 0.
            if (facingFirstCentered && newPage == 0) {
                vp.position.x = pageCurrentlyGrabbed == 1 ? oldX - 0.5 : oldX + 0.5;
                vp.position.x = qBound(0.0, vp.position.x, 1.0);
            }
            break;
        case TrackLeft:
        case TrackRight:
            if (Perusa::Settings::viewMode() != Perusa::Settings::EnumViewMode::Single)
                vp.position.x = direction == TrackLeft ? 1.0 : 0.0;
            break;
        case TrackNone:
            break;
        }
        vp.position.anchor = Perusa::DocumentViewport::AnchorCentre;
        vp.position.enabled = true;
        document->setViewport(vp);
        mouseGrabPos = QPoint();
        // Taken from vp because the page before newPage may have been chosen above. The thumbnail
        // is looked up after setViewport(), which may have led to new ones; if there is none, the
        // null pointer ends the drag.
        pageCurrentlyGrabbed = vp.pageNumber;
        mouseGrabItem = getThumbnailbyOffset(pageCurrentlyGrabbed, 0);
    }

    // At the top or bottom edge of the desktop the pointer jumps to the
    // other one, so that a drag can go on as far as the document does.
    const QRect desktop = VGlobalSettings::desktopGeometry(q);
    const QPoint global = e->globalPos();
    // The pointer lands just outside the opposite zone, or it would be sent straight back. On a
    // desktop from 0 to 1079 a pointer at 4 goes to 1074, and the lower zone begins at 1075.
    // Clearing mouseGrabPos keeps the jump from counting as a drag step.
    if (global.y() <= desktop.top() + 4) {
        VCursor::setPos(QPoint(global.x(), desktop.bottom() - 5));
        mouseGrabPos = QPoint();
    } else if (global.y() >= desktop.bottom() - 4) {
        VCursor::setPos(QPoint(global.x(), desktop.top() + 5));
        mouseGrabPos = QPoint();
    }
}

void ThumbnailListPrivate::wheelEvent(QWheelEvent *e)
{
    const ThumbnailWidget *item = itemFor(e->pos());
    const QPoint angle = e->angleDelta();
    const bool vertical = angle.y() != 0 && qAbs(angle.y()) >= qAbs(angle.x());
    // The modifiers must be Ctrl alone; Ctrl with Shift does not zoom. Events not used here are
    // ignored, so that they pass on to the scroll area and scroll the panel.
    if (item && insideFrame(item, e->pos()) && vertical && e->modifiers() == Qt::ControlModifier) {
        document->setZoom(angle.y());
        e->accept();
        return;
    }
    e->ignore();
}

void ThumbnailListPrivate::contextMenuEvent(QContextMenuEvent *e)
{
    if (const ThumbnailWidget *item = itemFor(e->pos()))
        emit q->rightClick(item->page(), e->globalPos());
}

ThumbnailList::ThumbnailList(QWidget *parent, Perusa::Document *document)
    : QScrollArea(parent)
    , d(new ThumbnailListPrivate(this, document))
{
    setObjectName(QStringLiteral("perusa::Thumbnails"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar stays in place and is disabled when the contents fit. If it came and went, the
    // viewport's width would change with it, and so would the height of the thumbnails.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setEnabled(false);
    setAttribute(Qt::WA_StaticContents);

    viewport()->setBackgroundRole(QPalette::Base);
    // The scroll area takes ownership of d here, which is why the destructor does not delete it.
    setWidget(d);
    widget()->setBackgroundRole(QPalette::Base);
    d->setFocusPolicy(Qt::ClickFocus);
    d->show();

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ThumbnailList::slotRequestVisiblePixmaps);
}

ThumbnailList::~ThumbnailList()
{
    // Done while d still exists, since the notifications and canUnloadPixmap() read it.
    d->document->removeObserver(this);
}

void ThumbnailList::notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags)
{
    QVector<const Perusa::Page *> shown;
    shown.reserve(pages.count());
    for (const Perusa::Page *page : pages)
        shown.append(page);
    d->rebuild(shown, setupFlags);
}

void ThumbnailList::notifyCurrentPageChanged(int, int current)
{
    if (d->selected && d->selected->pageNumber() == current)
        return;

    if (d->selected)
        d->selected->setSelected(false);
    d->selected = nullptr;
    d->vectorIndex = 0;
    for (ThumbnailWidget *t : qAsConst(d->thumbnails)) {
        if (t->pageNumber() == current) {
            d->selected = t;
            t->setSelected(true);
            if (Perusa::Settings::syncThumbnailsViewport()) {
                // The margin around the thumbnail's centre is the larger of a quarter of the
                // viewport and half the thumbnail. A viewport 400 high and a thumbnail of 172 give
                // 100 rather than 86, so some of the neighbours shows too.
                const int yOffset = qMax(viewport()->height() / 4, t->rect().height() / 2);
                ensureVisible(0, t->rect().top() + t->rect().height() / 2, 0, yOffset);
            }
            break;
        }
        ++d->vectorIndex;
    }
}

void ThumbnailList::notifyPageChanged(int pageNumber, int changedFlags)
{
    // With only bookmarked pages shown, a bookmark decides whether the page
    // has a thumbnail at all.
    if ((changedFlags & BookmarkChanged) && Perusa::Settings::filterBookmarks()) {
        QVector<const Perusa::Page *> pages;
        const int count = int(d->document->pages());
        pages.reserve(count);
        for (int i = 0; i < count; ++i)
            pages.append(d->document->page(i));
        // With flags of 0 rebuild() keeps the selected page as its centre. The thumbnails are all
        // new afterwards, so there is no single one left to repaint.
        d->rebuild(pages, 0);
        return;
    }
    if (!(changedFlags & ThumbnailChanges))
        return;
    for (ThumbnailWidget *t : qAsConst(d->visibleThumbnails)) {
        if (t->pageNumber() == pageNumber) {
            t->update();
            break;
        }
    }
}

void ThumbnailList::notifyContentsCleared(int changedFlags)
{
    if (changedFlags & PixmapChanged)
        slotRequestVisiblePixmaps();
}

// A page can have several rectangles, and the first one counts. A page without any gets a null
// rectangle, which removes the frame it had before.
void ThumbnailList::notifyVisibleRectsChanged()
{
    QHash<int, const Perusa::VisiblePageRect *> firstOfPage;
    for (const Perusa::VisiblePageRect *rect : d->document->visiblePageRects()) {
        if (!firstOfPage.contains(rect->pageNumber))
            firstOfPage.insert(rect->pageNumber, rect);
    }
    for (ThumbnailWidget *t : qAsConst(d->thumbnails)) {
        const Perusa::VisiblePageRect *rect = firstOfPage.value(t->pageNumber());
        t->setVisibleRect(rect ? rect->rect : Perusa::NormalizedRect());
    }
}

// Keeps the images of the thumbnails found in view by the last request pass; dropping one would
// leave its thumbnail without an image until another request.
bool ThumbnailList::canUnloadPixmap(int pageNumber) const
{
    for (const ThumbnailWidget *t : qAsConst(d->visibleThumbnails)) {
        if (t->pageNumber() == pageNumber)
            return false;
    }
    return true;
}

void ThumbnailList::updateWidgets()
{
    for (ThumbnailWidget *t : qAsConst(d->visibleThumbnails))
        t->update();
}

void ThumbnailList::slotFilterBookmarks(bool filterOn)
{
    Perusa::Settings::setFilterBookmarks(filterOn);
    Perusa::Settings::self()->writeConfig();
    // The setting is stored first, so that a setup sent on registering again reads the new choice.
    // Nothing here calls rebuild() directly.
    d->document->removeObserver(this);
    d->document->addObserver(this);
}

// Home, End and the arrows go by the list of thumbnails, so filtered pages are skipped. An arrow
// at the end of the list is ignored and left to the parent, and without a selection either arrow
// goes to page 0.
void ThumbnailList::keyPressEvent(QKeyEvent *keyEvent)
{
    if (d->thumbnails.isEmpty()) {
        keyEvent->ignore();
        return;
    }

    switch (keyEvent->key()) {
    case Qt::Key_Home:
        d->goToPage(d->thumbnails.first()->pageNumber(), keyEvent);
        return;
    case Qt::Key_End:
        d->goToPage(d->thumbnails.last()->pageNumber(), keyEvent);
        return;
    case Qt::Key_Up:
        if (!d->selected)
            d->goToPage(0, keyEvent);
        else if (d->vectorIndex > 0)
            d->goToPage(d->thumbnails.at(d->vectorIndex - 1)->pageNumber(), keyEvent);
        else
            keyEvent->ignore();
        return;
    case Qt::Key_Down:
        if (!d->selected)
            d->goToPage(0, keyEvent);
        else if (d->vectorIndex < d->thumbnails.count() - 1)
            d->goToPage(d->thumbnails.at(d->vectorIndex + 1)->pageNumber(), keyEvent);
        else
            keyEvent->ignore();
        return;
    case Qt::Key_PageUp:
        verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepSub);
        keyEvent->ignore();
        return;
    case Qt::Key_PageDown:
        verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
        keyEvent->ignore();
        return;
    default:
        keyEvent->ignore();
        return;
    }
}

bool ThumbnailList::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::Resize)
        d->viewportResizeEvent(static_cast<QResizeEvent *>(e));
    return QScrollArea::viewportEvent(e);
}

void ThumbnailList::slotRequestVisiblePixmaps(int)
{
    // A single-shot timer is no longer active when it fires, so the call from slotDelayTimeout()
    // gets past this test.
    if (!isVisible() || (d->delayTimer && d->delayTimer->isActive()))
        return;

    d->visibleThumbnails.clear();
    QLinkedList<Perusa::PixmapRequest *> requestedPixmaps;
    const QRect viewportRect(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                             viewport()->height());
    for (ThumbnailWidget *t : qAsConst(d->thumbnails)) {
        const QRect &rect = t->rect();
        // Thumbnails stack downwards: none after this one is in view.
        if (rect.top() > viewportRect.bottom())
            break;
        if (!viewportRect.intersects(rect))
            continue;
        // Added before the size test, so that the list covers thumbnails with no image to ask for.
        // A panel 16 pixels wide leaves an image width of 0.
        d->visibleThumbnails.append(t);
        const int width = t->pixmapWidth();
        const int height = t->pixmapHeight();
        if (width <= 0 || height <= 0)
            continue;
        if (!t->page()->hasPixmap(this, width, height)) {
            requestedPixmaps.append(new Perusa::PixmapRequest(this, t->pageNumber(), width, height, ThumbnailsPriority,
                                                              Perusa::PixmapRequest::RequestAsynchronous));
        }
    }

    if (!requestedPixmaps.isEmpty())
        d->document->requestPixmaps(requestedPixmaps);
}

void ThumbnailList::slotDelayTimeout()
{
    d->deleteBookmarkOverlay();
    const int expectedWidth = viewport()->width() / 4;
    // The emblem is a quarter of the viewport's width: 50 for a width of 200, and 11 at the
    // smallest width that still gets one.
    if (viewport()->width() >= MinimumOverlayViewport)
        d->bookmarkOverlay = new QPixmap(DesktopIcon(QStringLiteral("bookmarks"), expectedWidth));
    slotRequestVisiblePixmaps();
}

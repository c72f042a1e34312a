/*
 * Shows one page through a delayed redraw: a new page, size or document starts a single-shot
 * timer, its timeout sets a flag and schedules a paint, and that paint asks the document for an
 * image of the item's size. A pixmap change reported by the observer then repaints without asking
 * again. Movements of the flickable are stored in the viewport as a position, which new bookmarks
 * take over. The page pointer belongs to the document, so it is read through livePage() and
 * dropped whenever the document item or its path changes.
 */
#include "pageitem.h"

#include "documentitem.h"

#include <bookmarkmanager.h>
#include <document.h>
#include <page.h>
#include <pagepainter.h>
#include <pixmaprequest.h>

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace
{

// Milliseconds between the last change and the request for a new image. Starting the timer again
// begins the wait anew, so a run of quick size changes leads to one request.
const int RedrawDelay = 250;

// The painter flags of a page item: recolouring, search highlights and
// annotations, no outlines and no text selection.
const int PagePainterFlags = 0x29;

// Which part of the page is in view along one axis: 0 while the page is not
// larger than the flickable, else within 0..1.
double trackedPosition(double content, double itemSize, double flickableSize)
{
    const double room = itemSize - flickableSize;
    // The negated test also catches a NaN, and rules out a division by zero. For an item of 1000
    // in a flickable of 400 the room is 600: content at 150 gives 0.25, and an overshoot to 700 is
    // held at 1.
    if (!(room > 0))
        return 0;
    return qBound(0.0, content / room, 1.0);
}

// The viewport of a bookmark URL's fragment; page -1 unless the fragment
// starts with a page number.
Perusa::DocumentViewport bookmarkViewport(const QString &bookmark)
{
    const QString fragment = VUrl(bookmark).htmlRef();
    bool isNumber = false;
    // Only the text before the first semicolon has to be a number; an empty fragment fails here
    // too.
    fragment.section(QLatin1Char(';'), 0, 0).toInt(&isNumber);
    return isNumber ? Perusa::DocumentViewport(fragment) : Perusa::DocumentViewport();
}

bool hasContentProperties(const QObject *object)
{
    // A property the object does not have reads as an invalid QVariant, so any item with both
    // properties will do, whatever its class.
    return object->property("contentX").isValid() && object->property("contentY").isValid();
}

}

PageItem::PageItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , Perusa::View(QStringLiteral("PageView"))
{
    setFlag(QQuickItem::ItemHasContents, true);
    // Until a flickable reports a movement, the position is half the page's width and its top
    // edge.
    m_viewport.position.enabled = true;
    m_viewport.position.x = 0.5;
    m_viewport.position.y = 0.0;
    m_viewport.position.anchor = Perusa::DocumentViewport::AnchorCentre;

    m_redrawTimer = new QTimer(this);
    m_redrawTimer->setInterval(RedrawDelay);
    m_redrawTimer->setSingleShot(true);
    connect(m_redrawTimer, &QTimer::timeout, this, &PageItem::delayedRedraw);
}

PageItem::~PageItem() = default;

void PageItem::setFlickable(QQuickItem *flickable)
{
    if (m_flickable.data() == flickable)
        return;
    // An item that cannot tell its content position is no flickable.
    if (flickable && !hasContentProperties(flickable))
        return;

    if (m_flickable)
        disconnect(m_flickable.data(), nullptr, this, nullptr);

    m_flickable = flickable;
    if (flickable) {
        // Connected by name because QQuickItem itself does not declare these signals. The current
        // position is not read here, so the viewport keeps its old one until the first movement.
        connect(flickable, SIGNAL(contentXChanged()), this, SLOT(contentXChanged()));
        connect(flickable, SIGNAL(contentYChanged()), this, SLOT(contentYChanged()));
    }
    emit flickableChanged();
}

QQuickItem *PageItem::flickable() const
{
    return m_flickable.data();
}

DocumentItem *PageItem::document() const
{
    return m_documentItem.data();
}

// Undoes what setDocument() connected: the document item, its observers and its bookmark manager.
// It must run while m_documentItem still points to the old item.
void PageItem::disconnectDocument()
{
    DocumentItem *old = m_documentItem.data();
    if (!old)
        return;
    disconnect(old, nullptr, this, nullptr);
    // Only the observers already made: asking would create them.
    for (Observer *observer : old->findChildren<Observer *>(QString(), Qt::FindDirectChildrenOnly))
        disconnect(observer, nullptr, this, nullptr);
    disconnect(old->document()->bookmarkManager(), nullptr, this, nullptr);
}

void PageItem::setDocument(DocumentItem *doc)
{
    // Null is ignored, so a document can be replaced but not taken away by this call.
    if (!doc || doc == m_documentItem.data())
        return;

    disconnectDocument();
    // Must come before setPageNumber(0) below: livePage() only checks that some document item is
    // set, so the old page would pass as live, and with number 0 already shown the call would
    // return early and keep it.
    forgetPage();
    m_documentItem = doc;
    // The observer is picked once here, but paint() picks it on each run. setIsThumbnail()
    // therefore has to be called before the document is set, or images are requested under one
    // observer and changes heard from the other.
    Observer *observer = m_isThumbnail ? doc->thumbnailObserver() : doc->pageviewObserver();
    connect(observer, &Observer::pageChanged, this, &PageItem::pageHasChanged);
    connect(doc->document()->bookmarkManager(), &Perusa::BookmarkManager::bookmarksChanged, this,
            &PageItem::checkBookmarksChanged);
    connect(doc, &QObject::destroyed, this, &PageItem::documentDestroyed);
    // Does nothing while the document is not open; documentPathChanged() sets the first page once
    // a file has been opened.
    setPageNumber(0);
    emit documentChanged();
    m_redrawTimer->start();
    connect(doc, &DocumentItem::pathChanged, this, &PageItem::documentPathChanged);
}

// By now the document item's own destructor has run, so nothing here may reach through it. The
// repaint finds no page and draws nothing.
void PageItem::documentDestroyed()
{
    // Its pages went with it.
    forgetPage();
    m_intentionalDraw = false;
    update();
}

void PageItem::forgetPage()
{
    m_page = nullptr;
    // Without a page the item has no size of its own; the next page, if
    // any, sets it again.
    setImplicitWidth(0);
    setImplicitHeight(0);
}

const Perusa::Page *PageItem::livePage() const
{
    // This covers only the destruction of the document item. It cannot tell that a new path has
    // replaced the pages, which is why documentPathChanged() forgets the page itself.
    return m_documentItem ? m_page : nullptr;
}

int PageItem::pageNumber() const
{
    return m_viewport.pageNumber;
}

void PageItem::setPageNumber(int number)
{
    // The same number counts as no change only while a page is live, so page 0 can be set again
    // after forgetPage(). Numbers outside the document are ignored: with 5 pages, 0 to 4 are
    // accepted.
    if ((livePage() && m_viewport.pageNumber == number) || !m_documentItem || !m_documentItem->document()->isOpened()
        || number < 0 || number >= int(m_documentItem->document()->pages()))
        return;

    m_viewport.pageNumber = number;
    m_page = m_documentItem->document()->page(number);
    emit pageNumberChanged();
    // The page's size as displayed, in its own units.
    setImplicitWidth(int(m_page->width()));
    setImplicitHeight(int(m_page->height()));
    // The bookmarked state belongs to the page number, so it is read again for the new page.
    checkBookmarksChanged();
    m_redrawTimer->start();
}

bool PageItem::smooth() const
{
    return m_smooth;
}

void PageItem::setSmooth(bool smooth)
{
    if (smooth == m_smooth)
        return;
    m_smooth = smooth;
    update();
}

bool PageItem::isBookmarked() const
{
    return m_bookmarked;
}

void PageItem::setBookmarked(bool bookmarked)
{
    if (!m_documentItem || bookmarked == m_bookmarked)
        return;
    Perusa::BookmarkManager *manager = m_documentItem->document()->bookmarkManager();
    if (bookmarked) {
        // The bookmark gets the position last tracked from the flickable, not just the page.
        manager->addBookmark(m_viewport);
    } else {
        // The manager takes one bookmark of the page per call.
        for (int left = manager->bookmarks(m_viewport.pageNumber).size(); left > 0; --left)
            manager->removeBookmark(m_viewport.pageNumber);
    }
    m_bookmarked = bookmarked;
    emit bookmarkedChanged();
}

QStringList PageItem::bookmarks() const
{
    QStringList list;
    if (!m_documentItem)
        return list;
    const VBookmark::List bookmarks = m_documentItem->document()->bookmarkManager()->bookmarks(m_viewport.pageNumber);
    for (const VBookmark &bookmark : bookmarks)
        list << bookmark.url().prettyUrl();
    return list;
}

void PageItem::goToBookmark(const QString &bookmark)
{
    const Perusa::DocumentViewport viewport = bookmarkViewport(bookmark);
    // A fragment that is no viewport leads nowhere.
    if (viewport.pageNumber < 0)
        return;
    setPageNumber(viewport.pageNumber);

    if (m_flickable) {
        // The reverse of trackedPosition(): the position is a share of the room by which the page
        // exceeds the flickable. With a width of 1000 in 400, 0.25 scrolls to 150; a page that
        // fits stays at 0.
        m_flickable->setProperty("contentX", qMax(0.0, width() - m_flickable->width()) * viewport.position.x);
        m_flickable->setProperty("contentY", qMax(0.0, height() - m_flickable->height()) * viewport.position.y);
    }
}

QPointF PageItem::bookmarkPosition(const QString &bookmark) const
{
    const Perusa::DocumentViewport viewport = bookmarkViewport(bookmark);
    if (viewport.pageNumber != m_viewport.pageNumber || viewport.pageNumber < 0 || !m_flickable)
        return QPointF(-1, -1);
    return QPointF(qMax(0.0, width() - m_flickable->width()) * viewport.position.x,
                   qMax(0.0, height() - m_flickable->height()) * viewport.position.y);
}

Perusa::DocumentViewport PageItem::viewportAt(qreal x, qreal y) const
{
    // Copying the item's viewport carries over the page number, the anchor and the enabled flag;
    // only the position differs.
    Perusa::DocumentViewport viewport(m_viewport);
    viewport.position.x = x;
    viewport.position.y = y;
    return viewport;
}

void PageItem::setBookmarkAtPos(qreal x, qreal y)
{
    if (!m_documentItem)
        return;
    m_documentItem->document()->bookmarkManager()->addBookmark(viewportAt(x, y));
    if (!m_bookmarked) {
        m_bookmarked = true;
        emit bookmarkedChanged();
    }
    emit bookmarksChanged();
}

void PageItem::removeBookmarkAtPos(qreal x, qreal y)
{
    if (!m_documentItem)
        return;
    Perusa::BookmarkManager *manager = m_documentItem->document()->bookmarkManager();
    manager->removeBookmark(viewportAt(x, y));
    // Other positions on the page may still hold bookmarks, so the flag drops only when the
    // manager has none left for this page.
    if (m_bookmarked && !manager->isBookmarked(m_viewport.pageNumber)) {
        m_bookmarked = false;
        emit bookmarkedChanged();
    }
    emit bookmarksChanged();
}

void PageItem::removeBookmark(const QString &bookmark)
{
    if (!m_documentItem)
        return;
    // The bookmarked flag is not touched here; it follows through checkBookmarksChanged() when the
    // manager reports a change.
    m_documentItem->document()->bookmarkManager()->removeBookmark(Perusa::DocumentViewport(bookmark));
    emit bookmarksChanged();
}

void PageItem::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    if (newGeometry.width() <= 0 || newGeometry.height() <= 0)
        return;

    // A mere move leaves the image usable; only a new size calls for another one.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())
        || !qFuzzyCompare(newGeometry.height(), oldGeometry.height()))
        m_redrawTimer->start();

    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
}

void PageItem::paint(QPainter *painter)
{
    const Perusa::Page *page = livePage();
    if (!page)
        return;

    // The painter's state is saved only when the hint really has to be switched on, and the same
    // flag decides on the restore at the end.
    const bool setAA = m_smooth && !(painter->renderHints() & QPainter::Antialiasing);
    if (setAA) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
    }

    Observer *observer = m_isThumbnail ? m_documentItem->thumbnailObserver() : m_documentItem->pageviewObserver();
    // Fractions are cut off, 300.7 becoming 300, and the request and the painting share the same
    // whole numbers.
    const int w = int(width());
    const int h = int(height());
    // Requests are made only in the paint that follows delayedRedraw(). Asking in every paint
    // would go round in circles, since an arriving image causes a paint itself.
    if (m_intentionalDraw) {
        QLinkedList<Perusa::PixmapRequest *> requestedPixmaps;
        requestedPixmaps.push_back(new Perusa::PixmapRequest(
            observer, m_viewport.pageNumber, w, h, m_isThumbnail ? 2 : 1, Perusa::PixmapRequest::RequestAsynchronous));
        // Only this item's earlier request for the same page is dropped:
        // dropping them all would starve the other page items, which have
        // already cleared their flag and would never get their image.
        m_documentItem->document()->requestPixmaps(requestedPixmaps, Perusa::Document::NoRequestFlags);
        m_intentionalDraw = false;
    }
    // Qt Quick gives no exposed rectangle: the limits are the whole item.
    PagePainter::paintPageOnPainter(painter, page, observer, PagePainterFlags, w, h, QRect(0, 0, w, h));

    if (setAA)
        painter->restore();
}

void PageItem::delayedRedraw()
{
    // The page may have gone while the timer was running. The flag is set ahead of update() so
    // that the coming paint makes the request.
    if (livePage()) {
        m_intentionalDraw = true;
        update();
    }
}

void PageItem::documentPathChanged()
{
    // Without this, an item already at page 0 would keep its pointer to a page of the previous
    // file. If the new file failed to open, the item stays without a page and without an implicit
    // size.
    forgetPage();
    setPageNumber(0);
    m_redrawTimer->start();
}

void PageItem::pageHasChanged(int page, int flags)
{
    if (!livePage() || page != m_viewport.pageNumber)
        return;
    if (flags == Perusa::DocumentObserver::BoundingBoxChanged)
        return;
    // The flags are compared as a whole, not bit by bit: a pixmap change alone just repaints,
    // while one combined with another change goes through the timer and requests a new image.
    if (flags == Perusa::DocumentObserver::PixmapChanged)
        update();
    else
        m_redrawTimer->start();
}

void PageItem::checkBookmarksChanged()
{
    if (!m_documentItem)
        return;
    const bool newBookmarked = m_documentItem->document()->bookmarkManager()->isBookmarked(m_viewport.pageNumber);
    if (m_bookmarked != newBookmarked) {
        m_bookmarked = newBookmarked;
        emit bookmarkedChanged();
    }
    // Sent even if the flag stayed the same: a second bookmark on a page changes the list but not
    // the flag.
    emit bookmarksChanged();
}

void PageItem::contentXChanged()
{
    if (!m_flickable || !m_flickable->property("contentX").isValid())
        return;
    // Only the position is recorded; no repaint is needed, as the item always paints its whole
    // page.
    m_viewport.position.x = trackedPosition(m_flickable->property("contentX").toReal(), width(), m_flickable->width());
}

void PageItem::contentYChanged()
{
    if (!m_flickable || !m_flickable->property("contentY").isValid())
        return;
    m_viewport.position.y = trackedPosition(m_flickable->property("contentY").toReal(), height(),
                                            m_flickable->height());
}

void PageItem::setIsThumbnail(bool thumbnail)
{
    if (thumbnail == m_isThumbnail)
        return;
    m_isThumbnail = thumbnail;
    // Becoming a thumbnail switches smoothing off; going back does not switch it on again.
    if (thumbnail)
        m_smooth = false;
}

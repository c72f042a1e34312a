/*
 * Draws a window of a page at ten times its size and asks the document for just the image tiles
 * that window needs. The page and its number are set together, either by updateView() or by a
 * change of the current page, and normalizedView() turns them, the view point and the widget size
 * into the region that both requestPixmap() and paintEvent() use. Painting never requests an
 * image. While the window is hidden, updateView() only stores its arguments, so a later move() or
 * updateView() has to fetch the image.
 */
#include "magnifierview.h"

#include "document.h"
#include "page.h"
#include "pagepainter.h"
#include "pixmaprequest.h"

#include <QPainter>

using namespace Perusa;

namespace
{

// The magnification against the page's natural size.
const double magnification = 10.0;
const int tickSpacing = 50;
const int tickLength = 10;

}

MagnifierView::MagnifierView(Document *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
}

// The constructor does not register the observer, but the destructor removes it, so the document
// must still exist here unless the pointer is null.
MagnifierView::~MagnifierView()
{
    if (m_document) {
        m_document->removeObserver(this);
    }
}

void MagnifierView::notifySetup(const QVector<Page *> &pages, int setupFlags)
{
    if (!(setupFlags & DocumentObserver::NewDocument)) {
        return;
    }
    m_pages = pages;
    // The page pointer belongs to the previous page list, so it is dropped until a page is set
    // again.
    m_page = nullptr;
    m_pageNumber = -1;
}

void MagnifierView::notifyPageChanged(int pageNumber, int changedFlags)
{
    Q_UNUSED(pageNumber);
    Q_UNUSED(changedFlags);
    if (isVisible()) {
        update();
    }
}

bool MagnifierView::canUnloadPixmap(int pageNumber) const
{
    // With no page shown the number is -1, which matches no real page, so every image may go.
    return pageNumber != m_pageNumber;
}

void MagnifierView::notifyCurrentPageChanged(int previous, int current)
{
    Q_UNUSED(previous);
    if (current == m_pageNumber) {
        return;
    }
    // Covers an empty page list too. The view point is kept, so a new page shows the same relative
    // spot.
    if (current < 0 || current >= m_pages.count()) {
        m_page = nullptr;
        m_pageNumber = -1;
        return;
    }
    m_page = m_pages.at(current);
    m_pageNumber = current;
    if (isVisible()) {
        requestPixmap();
        update();
    }
}

void MagnifierView::updateView(const NormalizedPoint &point, const Page *page)
{
    m_viewPoint = point;
    if (page != m_page) {
        m_page = page;
        m_pageNumber = page ? page->number() : -1;
    }
    if (isVisible()) {
        requestPixmap();
        update();
    }
}

void MagnifierView::move(int x, int y)
{
    // QWidget::move() is not virtual: a call through a QWidget pointer moves the window without
    // requesting an image. The request is made even while hidden, so it can precede showing.
    QWidget::move(x, y);
    requestPixmap();
}

NormalizedRect MagnifierView::normalizedView() const
{
    if (!m_page || m_page->width() <= 0.0 || m_page->height() <= 0.0) {
        return NormalizedRect(m_viewPoint.x, m_viewPoint.y, m_viewPoint.x, m_viewPoint.y);
    }
    // For a page 600 wide and a widget 300 wide this gives 300 / (600 * 10 * 2) = 0.025, so a
    // twentieth of the page width is visible. At x = 0 the left edge becomes -0.025.
    const double halfWidth = double(width()) / (m_page->width() * magnification * 2.0);
    const double halfHeight = double(height()) / (m_page->height() * magnification * 2.0);
    return NormalizedRect(m_viewPoint.x - halfWidth, m_viewPoint.y - halfHeight, m_viewPoint.x + halfWidth,
                          m_viewPoint.y + halfHeight);
}

void MagnifierView::requestPixmap()
{
    if (!m_page || !m_document) {
        return;
    }
    const int fullWidth = int(m_page->width() * magnification);
    const int fullHeight = int(m_page->height() * magnification);
    if (fullWidth <= 0 || fullHeight <= 0) {
        return;
    }
    const NormalizedRect view = normalizedView();
    // Tests only the visible region, while the request below covers a larger one; moves within
    // that margin end here.
    if (m_page->hasPixmap(this, fullWidth, fullHeight, view)) {
        return;
    }
    // Half the shown size again on every side, so that small moves find
    // their image ready; never more than the page.
    const double growX = (view.right - view.left) / 2.0;
    // A view from 0.475 to 0.525 grows by 0.025 on each side, to 0.45 to 0.55.
    const double growY = (view.bottom - view.top) / 2.0;
    const NormalizedRect wanted(qBound(0.0, view.left - growX, 1.0), qBound(0.0, view.top - growY, 1.0),
                                qBound(0.0, view.right + growX, 1.0), qBound(0.0, view.bottom + growY, 1.0));
    auto *request = new PixmapRequest(this, m_pageNumber, fullWidth, fullHeight, 1, PixmapRequest::RequestAsynchronous);
    request->setTile(m_page->hasTilesManager(this));
    request->setNormalizedRect(wanted);
    m_document->requestPixmaps(QLinkedList<PixmapRequest *>() << request);
}

void MagnifierView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    if (m_page) {
        // Must truncate to the same full size as requestPixmap(), since images are looked up by
        // size.
        const int fullWidth = int(m_page->width() * magnification);
        const int fullHeight = int(m_page->height() * magnification);
        PagePainter::paintCroppedPageOnPainter(&painter, m_page, this, 0, fullWidth, fullHeight, rect(),
                                               normalizedView(), nullptr);
    }
    drawTicks(&painter);
}

void MagnifierView::drawTicks(QPainter *painter)
{
    painter->save();
    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int w = width();
    const int h = height();

    painter->drawLine(w / 2, 0, w / 2, h - 1);
    painter->drawLine(0, h / 2, w - 1, h / 2);

    painter->drawLine(0, 0, w - 1, 0);
    painter->drawLine(w - 1, 0, w - 1, h - 1);
    painter->drawLine(0, h - 1, w - 1, h - 1);
    painter->drawLine(0, h - 1, 0, 0);

    // Ticks start one pixel inside the frame; a width of 200 gives them at 0, 50, 100 and 150.
    for (int t = 0; t < w; t += tickSpacing) {
        painter->drawLine(t, 1, t, tickLength);
        painter->drawLine(t, h - 1, t, h - 1 - tickLength);
        painter->drawLine(1, t, tickLength, t);
        painter->drawLine(w - 1, t, w - 1 - tickLength, t);
    }
    painter->restore();
}

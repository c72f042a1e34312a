/*
 * Keeps the pixel geometry of one document page in a view, as two rectangles: the part left after
 * cropping and the whole page it is cut from. setWHZC() sets the sizes and moveTo() the positions;
 * moveTo() relies on the uncropped size and crop stored by setWHZC(), so sizes come first. Both
 * also pass the result on to the form and video widgets held in the two hashes.
 */
#include "pageviewitem.h"

#include "formwidgetiface.h"
#include "page.h"
#include "videowidget.h"

#include <cmath>

namespace
{

// The nearest int, halves away from zero.
int nearest(double d)
{
    // The cast truncates toward zero, so negatives are mirrored first: -2.5 gives -int(3.0), which
    // is -3. The result must fit in an int.
    return d >= 0.0 ? int(d + 0.5) : -int(0.5 - d);
}

}

PageViewItem::PageViewItem(const Perusa::Page *page)
    : m_page(page)
    , m_zoomFactor(1.0)
    , m_visible(true)
    , m_formsVisible(false)
    , m_crop(0.0, 0.0, 1.0, 1.0)
{
}

PageViewItem::~PageViewItem()
{
    // qDeleteAll() deletes the hash values only, so the movies used as keys survive, as does
    // m_page. A widget deleted elsewhere must first leave its hash.
    qDeleteAll(m_formWidgets);
    qDeleteAll(m_videoWidgets);
}

const Perusa::Page *PageViewItem::page() const
{
    return m_page;
}

int PageViewItem::pageNumber() const
{
    return m_page->number();
}

double PageViewItem::zoomFactor() const
{
    return m_zoomFactor;
}

bool PageViewItem::isVisible() const
{
    return m_visible;
}

const QRect &PageViewItem::croppedGeometry() const
{
    return m_croppedGeometry;
}

int PageViewItem::croppedWidth() const
{
    return m_croppedGeometry.width();
}

int PageViewItem::croppedHeight() const
{
    return m_croppedGeometry.height();
}

const QRect &PageViewItem::uncroppedGeometry() const
{
    return m_uncroppedGeometry;
}

int PageViewItem::uncroppedWidth() const
{
    return m_uncroppedGeometry.width();
}

int PageViewItem::uncroppedHeight() const
{
    return m_uncroppedGeometry.height();
}

const Perusa::NormalizedRect &PageViewItem::crop() const
{
    return m_crop;
}

QHash<int, FormWidgetIface *> &PageViewItem::formWidgets()
{
    return m_formWidgets;
}

QHash<Perusa::Movie *, VideoWidget *> &PageViewItem::videoWidgets()
{
    return m_videoWidgets;
}

// Maps a pixel position to a fraction of the whole page, not of the crop: with left 100 and width
// 400, 200 gives 0.25. Points outside the page fall outside 0..1, and the width must not be zero,
// as it is after invalidate().
double PageViewItem::absToPageX(double absX) const
{
    return (absX - m_uncroppedGeometry.left()) / m_uncroppedGeometry.width();
}

double PageViewItem::absToPageY(double absY) const
{
    return (absY - m_uncroppedGeometry.top()) / m_uncroppedGeometry.height();
}

void PageViewItem::setWHZC(int width, int height, double zoom, const Perusa::NormalizedRect &crop)
{
    m_croppedGeometry.setWidth(width);
    m_croppedGeometry.setHeight(height);
    m_zoomFactor = zoom;
    m_crop = crop;
    // An empty or inverted crop (or one that is not a number) would divide
    // by zero below: that axis shows the whole page.
    if (!(m_crop.right - m_crop.left > 0.0)) {
        m_crop.left = 0.0;
        m_crop.right = 1.0;
    }
    if (!(m_crop.bottom - m_crop.top > 0.0)) {
        m_crop.top = 0.0;
        m_crop.bottom = 1.0;
    }
    // Scales the cropped size up to the full page: 300 pixels showing 0.25 to 0.75 make it 600
    // wide.
    const int uncroppedWidth = nearest(width / (m_crop.right - m_crop.left));
    const int uncroppedHeight = nearest(height / (m_crop.bottom - m_crop.top));
    m_uncroppedGeometry.setWidth(uncroppedWidth);
    m_uncroppedGeometry.setHeight(uncroppedHeight);
    for (FormWidgetIface *widget : qAsConst(m_formWidgets)) {
        const Perusa::NormalizedRect r = widget->rect();
        widget->setWidthHeight(nearest(std::fabs(r.right - r.left) * uncroppedWidth),
                               nearest(std::fabs(r.bottom - r.top) * uncroppedHeight));
    }
    for (VideoWidget *widget : qAsConst(m_videoWidgets)) {
        const Perusa::NormalizedRect r = widget->normGeometry();
        widget->resize(nearest(std::fabs(r.right - r.left) * uncroppedWidth),
                       nearest(std::fabs(r.bottom - r.top) * uncroppedHeight));
    }
}

void PageViewItem::moveTo(int x, int y)
{
    m_croppedGeometry.moveLeft(x);
    m_croppedGeometry.moveTop(y);
    const int uncroppedWidth = m_uncroppedGeometry.width();
    const int uncroppedHeight = m_uncroppedGeometry.height();
    // The page origin lies left of the visible part: x 50, width 600 and crop left 0.25 give -100.
    m_uncroppedGeometry.moveLeft(nearest(x - uncroppedWidth * m_crop.left));
    m_uncroppedGeometry.moveTop(nearest(y - uncroppedHeight * m_crop.top));
    // Widgets sit one pixel inside their field's corner.
    for (FormWidgetIface *widget : qAsConst(m_formWidgets)) {
        const Perusa::NormalizedRect r = widget->rect();
        widget->moveTo(nearest(x + uncroppedWidth * r.left) + 1, nearest(y + uncroppedHeight * r.top) + 1);
    }
    for (VideoWidget *widget : qAsConst(m_videoWidgets)) {
        const Perusa::NormalizedRect r = widget->normGeometry();
        widget->move(nearest(x + uncroppedWidth * r.left) + 1, nearest(y + uncroppedHeight * r.top) + 1);
    }
}

void PageViewItem::setVisible(bool visible)
{
    // Hiding has to reach the widgets while m_visible is still true, since setFormWidgetsVisible()
    // returns early once it is false.
    setFormWidgetsVisible(visible && m_formsVisible);
    m_visible = visible;
}

bool PageViewItem::setFormWidgetsVisible(bool visible)
{
    m_formsVisible = visible;
    if (!m_visible)
        return false;
    bool hadFocus = false;
    // No early exit on the first true, because the remaining widgets still need the new state.
    for (FormWidgetIface *widget : qAsConst(m_formWidgets)) {
        if (widget->setVisibility(visible))
            hadFocus = true;
    }
    return hadFocus;
}

// Resets both rectangles to zero size at the origin; zoom, crop and widgets keep their state.
void PageViewItem::invalidate()
{
    m_croppedGeometry = QRect();
    m_uncroppedGeometry = QRect();
}

#ifndef PAGEVIEWITEM_H
#define PAGEVIEWITEM_H

#include "area.h"

#include <QHash>
#include <QRect>

class FormWidgetIface;
class VideoWidget;

namespace Perusa
{
class Movie;
class Page;
}

// The page view's record of one page: where it lies in the view's content
// area, at which zoom and crop, whether it is laid out, and the form and
// movie widgets over it, which it owns. The page view owns the items.
class PageViewItem
{
public:
    explicit PageViewItem(const Perusa::Page *page);
    ~PageViewItem();

    PageViewItem(const PageViewItem &) = delete;
    PageViewItem &operator=(const PageViewItem &) = delete;

    const Perusa::Page *page() const;
    int pageNumber() const;
    double zoomFactor() const;
    bool isVisible() const;

    // The shown part of the page, and the whole page at the same zoom and
    // position, in content coordinates.
    const QRect &croppedGeometry() const;
    int croppedWidth() const;
    int croppedHeight() const;
    const QRect &uncroppedGeometry() const;
    int uncroppedWidth() const;
    int uncroppedHeight() const;
    const Perusa::NormalizedRect &crop() const;

    // The widgets over the page, by form field id and by movie.
    QHash<int, FormWidgetIface *> &formWidgets();
    QHash<Perusa::Movie *, VideoWidget *> &videoWidgets();

    // A content coordinate as a normalized coordinate of the whole page.
    double absToPageX(double absX) const;
    double absToPageY(double absY) const;

    // Size, zoom and crop; the position stays. A crop axis that is empty or
    // inverted counts as uncropped.
    void setWHZC(int width, int height, double zoom, const Perusa::NormalizedRect &crop);
    // Puts the cropped rectangle's top-left corner at (x, y), with the page
    // and its widgets around it.
    void moveTo(int x, int y);
    void setVisible(bool visible);
    // Records whether the form widgets are meant to be shown and, when the
    // item is visible, shows or hides them; true when one of them gave up
    // the keyboard focus.
    bool setFormWidgetsVisible(bool visible);
    // Back to the null rectangles; zoom, crop and flags stay.
    void invalidate();

private:
    const Perusa::Page *m_page;
    double m_zoomFactor;
    bool m_visible;
    bool m_formsVisible;
    QRect m_croppedGeometry;
    QRect m_uncroppedGeometry;
    Perusa::NormalizedRect m_crop;
    QHash<int, FormWidgetIface *> m_formWidgets;
    QHash<Perusa::Movie *, VideoWidget *> m_videoWidgets;
};

#endif

#ifndef PAGEPAINTER_H
#define PAGEPAINTER_H

// Puts one page of a document on a caller's painter: the image the document
// rendered for an observer (one pixmap or the tiles), recoloured for
// accessibility, with search highlights and the text selection blended in,
// the annotations drawn on top and the outlines of links and images. It
// never asks for images: when the right one is missing it draws a
// placeholder, and the caller requests an image and repaints. Static
// operations only; the one state is the placeholder pixmap.

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPen>
#include <QRect>

class QPainter;
class QPixmap;

namespace Perusa
{
class DocumentObserver;
class NormalizedPoint;
class NormalizedRect;
class Page;
}

class PagePainter
{
public:
    // What is drawn besides the image; the page view passes all of them,
    // thumbnails and the presentation 41, the magnifier none.
    enum PaintFlag {
        Accessibility = 1,
        OutlineLinks = 2,
        OutlineImages = 4,
        Highlights = 8,
        TextSelection = 16,
        Annotations = 32
    };

    // How a shape meets the page below: painted over, or multiplied so
    // that the page shows through the colour.
    enum RasterOperation { Normal = 0, Multiply = 1 };

    // The painter's origin is the top-left pixel of the page drawn
    // scaledWidth by scaledHeight pixels; limits (inclusive edges) is the
    // part to repaint.
    static void paintPageOnPainter(QPainter *destPainter, const Perusa::Page *page, Perusa::DocumentObserver *observer,
                                   int flags, int scaledWidth, int scaledHeight, const QRect &limits);
    // The same for the crop of the page (its origin at the crop's top-left),
    // with a marker line at the viewport point's height when one is given.
    static void paintCroppedPageOnPainter(QPainter *destPainter, const Perusa::Page *page,
                                          Perusa::DocumentObserver *observer, int flags, int scaledWidth,
                                          int scaledHeight, const QRect &limits, const Perusa::NormalizedRect &crop,
                                          Perusa::NormalizedPoint *viewPortPoint);

    // dest becomes the part rect of the source, premultiplied ARGB.
    static void cropPixmapOnImage(QImage &dest, const QPixmap *src, const QRect &rect);
    // dest becomes the part rect of the source scaled (nearest neighbour)
    // to scaledWidth by scaledHeight, in format; pixels outside the scaled
    // image stay transparent.
    static void scalePixmapOnImage(QImage &dest, const QPixmap *src, int scaledWidth, int scaledHeight,
                                   const QRect &rect, QImage::Format format = QImage::Format_ARGB32_Premultiplied);
    // Draws a path of points given as fractions of the image; fewer than two
    // points draw nothing. The pen's width is scaled by penWidthMultiplier.
    static void drawShapeOnImage(QImage &image, const QList<Perusa::NormalizedPoint> &normPath, bool closed,
                                 const QPen &pen, const QBrush &brush = QBrush(), double penWidthMultiplier = 1.0,
                                 RasterOperation op = Normal);
    // Scales the alpha of a straight (not premultiplied) ARGB image by
    // opacity (0..255); opaque pixels take opacity itself.
    static void changeImageAlpha(QImage &image, unsigned int opacity);
};

#endif

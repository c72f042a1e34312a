#ifndef PAGEPAINTER_P_H
#define PAGEPAINTER_P_H

// The pixel steps of the page painter, on the raw 32-bit words of a
// premultiplied ARGB image: the accessibility modes and the multiply blend
// of highlights. Kept apart so that their cost can be measured alone.

#include <QColor>
#include <QImage>
#include <QRect>

class PagePainterPrivate
{
public:
    // Red, green and blue inverted, alpha kept.
    static void invert(QImage &image);
    // Opaque grey by the intensity, stretched around 255 - threshold and
    // sharpened by contrast (from 3 on).
    static void blackWhite(QImage &image, int contrast, int threshold);
    // Multiplies the pixels of rect (in the image, edges inclusive) by the
    // colour, making them opaque. With hasAlpha, fully transparent pixels
    // count as paper white.
    static void multiply(QImage &image, const QRect &rect, const QColor &color, bool hasAlpha);
};

#endif

/*
 * Recolours an image in place in two passes. The first finds the range of intensities, from which
 * a table of 256 colours is built; the second replaces each pixel through that table and keeps its
 * alpha. Both passes weigh straight colours, so premultiplied pixels are converted for reading and
 * back for writing.
 */
#include "glint.h"

#include <QColor>
#include <QImage>

namespace
{

// The weights add up to 32, so the result stays within 0..255 and can index the ramp; a grey pixel
// gives its own grey value.
inline int intensity(QRgb pixel)
{
    return (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
}

}

namespace Glint
{

void flatten(QImage &image, const QColor &foreground, const QColor &background)
{
    if (image.isNull())
        return;
    const QImage::Format format = image.format();
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    // The loops below read each pixel as one QRgb, which these three formats allow.
    if (!premultiplied && format != QImage::Format_ARGB32 && format != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);

    const int width = image.width();
    const int height = image.height();

    // The range of intensities the image spans, read on straight colours.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = premultiplied ? qUnpremultiply(line[x]) : line[x];
            const int v = intensity(pixel);
            darkest = qMin(darkest, v);
            lightest = qMax(lightest, v);
        }
    }
    int low = darkest;
    int span = lightest - darkest;
    // Avoids a division by zero in the ramp.
    if (span == 0) {
        low = 0;
        span = 255;
    }

    // One colour per intensity, so the pixel loop only looks it up.
    QRgb ramp[256];
    const int fr = foreground.red(), fg = foreground.green(), fb = foreground.blue();
    const int br = background.red(), bg = background.green(), bb = background.blue();
    for (int v = 0; v < 256; ++v) {
        // With intensities 40 to 240, v = 140 gives t = 100 of span 200, half way. Entries outside
        // the range are clamped to its ends.
        const int t = qBound(0, v - low, span);
        ramp[v] = qRgb(fr + (br - fr) * t / span, fg + (bg - fg) * t / span, fb + (bb - fb) * t / span);
    }

    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = premultiplied ? qUnpremultiply(line[x]) : line[x];
            const QRgb colour = ramp[intensity(pixel)];
            const QRgb result = qRgba(qRed(colour), qGreen(colour), qBlue(colour), qAlpha(pixel));
            line[x] = premultiplied ? qPremultiply(result) : result;
        }
    }
}

}

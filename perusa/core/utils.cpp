#include "utils.h"
#include "utils_p.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace Perusa
{

namespace Utils
{

namespace
{

DisplayMeasurement measureMainScreen()
{
    DisplayMeasurement measurement;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return measurement;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return measurement;
    measurement.valid = true;
    measurement.pixels = screen->size();
    measurement.millimetres = screen->physicalSize();
    return measurement;
}

DisplayMeasurer &measurer()
{
    static DisplayMeasurer current;
    return current;
}

// One resolution per direction; 72 where the display gives nothing usable.
QSizeF resolution()
{
    const DisplayMeasurement m = measurer() ? measurer()() : measureMainScreen();
    QSizeF dpi(72.0, 72.0);
    if (!m.valid)
        return dpi;
    if (m.millimetres.width() > 0.0 && m.pixels.width() > 0)
        dpi.setWidth(m.pixels.width() / (m.millimetres.width() / 25.4));
    if (m.millimetres.height() > 0.0 && m.pixels.height() > 0)
        dpi.setHeight(m.pixels.height() / (m.millimetres.height() / 25.4));
    return dpi;
}

inline bool isWhite(QRgb pixel)
{
    return (pixel & 0x00ffffff) == 0x00ffffff;
}

// The first column in [from, to) whose pixel is not white, or to. Blocks of
// eight pixels are tested at once (the AND of white pixels stays white),
// which the compiler turns into vector code: an all-white page is the case
// that reads every pixel.
int firstNonWhite(const QRgb *line, int from, int to)
{
    int col = from;
    for (; col + 8 <= to; col += 8) {
        QRgb all = line[col];
        for (int i = 1; i < 8; ++i)
            all &= line[col + i];
        if (!isWhite(all))
            break;
    }
    for (; col < to; ++col) {
        if (!isWhite(line[col]))
            return col;
    }
    return to;
}

// The last column in [from, to) whose pixel is not white, or from - 1.
int lastNonWhite(const QRgb *line, int from, int to)
{
    int col = to;
    for (; col - 8 >= from; col -= 8) {
        QRgb all = line[col - 1];
        for (int i = 2; i <= 8; ++i)
            all &= line[col - i];
        if (!isWhite(all))
            break;
    }
    for (; col > from; --col) {
        if (!isWhite(line[col - 1]))
            return col - 1;
    }
    return from - 1;
}

}

void setDisplayMeasurer(const DisplayMeasurer &newMeasurer)
{
    measurer() = newMeasurer;
}

double dpiX()
{
    return resolution().width();
}

double dpiY()
{
    return resolution().height();
}

double realDpiX()
{
    return dpiX();
}

double realDpiY()
{
    return dpiY();
}

QSizeF realDpi(QWidget *widget)
{
    Q_UNUSED(widget);
    return resolution();
}

QRect rotateRect(const QRect &source, int width, int height, int orientation)
{
    const int x = source.x();
    const int y = source.y();
    const int w = source.width();
    const int h = source.height();
    switch (orientation) {
    case 1:
        return QRect(width - y - h, x, h, w);
    case 2:
        return QRect(width - x - w, height - y - h, w, h);
    case 3:
        return QRect(y, height - x - w, h, w);
    default:
        return source;
    }
}

NormalizedRect imageBoundingBox(const QImage *image)
{
    if (!image || image->isNull())
        return NormalizedRect();

    // Work on 32-bit pixels so each row is a plain array; the common
    // formats of rendered pages need no conversion.
    QImage converted;
    const QImage *img = image;
    if (image->format() != QImage::Format_ARGB32 && image->format() != QImage::Format_RGB32
        && image->format() != QImage::Format_ARGB32_Premultiplied) {
        converted = image->convertToFormat(QImage::Format_ARGB32);
        img = &converted;
    }
    const int width = img->width();
    const int height = img->height();
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;

    for (int row = 0; row < height; ++row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img->constScanLine(row));
        const int col = firstNonWhite(line, 0, width);
        if (col < width) {
            top = row;
            left = right = col;
            break;
        }
    }
    if (top < 0)
        return NormalizedRect();

    for (int row = height - 1; row >= top; --row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img->constScanLine(row));
        const int col = lastNonWhite(line, 0, width);
        if (col >= 0) {
            bottom = row;
            left = qMin(left, col);
            right = qMax(right, col);
            break;
        }
    }

    // Between the first and last content rows only the columns outside the
    // box so far are looked at, and not at all once it spans the width.
    for (int row = top; row <= bottom && (left > 0 || right < width - 1); ++row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img->constScanLine(row));
        const int l = firstNonWhite(line, 0, left);
        if (l < left)
            left = l;
        const int r = lastNonWhite(line, right + 1, width);
        if (r > right)
            right = r;
    }

    return NormalizedRect(QRect(QPoint(left, top), QPoint(right, bottom)), width, height);
}

}

}

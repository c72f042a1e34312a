#ifndef PERUSA_UTILS_H
#define PERUSA_UTILS_H

#include "area.h"

#include <QRect>
#include <QSizeF>

class QImage;
class QWidget;

namespace Perusa
{

// Stateless helpers of the viewer core: the display's resolution, turning
// pixel rects, and the content box of a rendered page image.
namespace Utils
{

// Resolution of the main display in dots per inch, 72 when it cannot be
// measured. Measured afresh on every call.
double dpiX();
double dpiY();
double realDpiX();
double realDpiY();
// The main display's resolution; the widget is not looked at.
QSizeF realDpi(QWidget *widget);

// The source rect turned orientation quarter turns clockwise inside an area
// that is width x height pixels after the turn.
QRect rotateRect(const QRect &source, int width, int height, int orientation);

// The box of the image's non-white pixels relative to its size; the null
// rect for no image or an all-white one.
NormalizedRect imageBoundingBox(const QImage *image);

}

}

#endif

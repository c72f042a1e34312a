#ifndef PERUSA_UTILS_P_H
#define PERUSA_UTILS_P_H

#include <QSize>
#include <QSizeF>

#include <functional>

namespace Perusa
{

namespace Utils
{

// What the resolution is computed from: the display's size in pixels and its
// visible image size in millimetres. invalid when there is no display.
struct DisplayMeasurement {
    bool valid = false;
    QSize pixels;
    QSizeF millimetres;
};

using DisplayMeasurer = std::function<DisplayMeasurement()>;

// Replaces the source of the measurement (the main screen); an empty
// function restores it. Lets tests feed sizes of their own.
void setDisplayMeasurer(const DisplayMeasurer &measurer);

}

}

#endif

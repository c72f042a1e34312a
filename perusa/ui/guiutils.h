#ifndef GUIUTILS_H
#define GUIUTILS_H

// Picture helpers of the viewer's annotation user interface.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace GuiUtils {

// The stamp of that name from the stamps picture, else the icon of that
// name at iconSize pixels (the smaller side of size when below 1).
QPixmap loadStamp(const QString &name, const QSize &size, int iconSize = 0);
// Tints a grey image in place with the colour, at the opacity (0-255).
void colorizeImage(QImage &grayImage, const QColor &color, unsigned int opacity = 255);

}

#endif

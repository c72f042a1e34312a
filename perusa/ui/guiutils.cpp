#include "guiutils.h"

#include <viconloader.h>
#include <vstandarddirs.h>

#include <QPainter>
#include <QSvgRenderer>

namespace {

QSvgRenderer *svgStamps()
{
    static QSvgRenderer *renderer = nullptr;
    if (renderer)
        return renderer;
    const QString path = VStandardDirs::locate("data", QStringLiteral("perusa/pics/stamps.svg"));
    if (path.isEmpty())
        return nullptr;
    renderer = new QSvgRenderer(path);
    if (!renderer->isValid()) {
        delete renderer;
        renderer = nullptr;
    }
    return renderer;
}

inline int scaled(int t)
{
    return (t + t / 256 + 128) / 256;
}

}

namespace GuiUtils {

QPixmap loadStamp(const QString &name, const QSize &size, int iconSize)
{
    const QString id = name.toLower();
    if (QSvgRenderer *r = svgStamps()) {
        if (r->elementExists(id)) {
            const QRectF bounds = r->boundsOnElement(id);
            const QSize pixmapSize = size.isValid()
                ? size
                : QSize(qRound(bounds.width()), qRound(bounds.height()));
            QPixmap pixmap(pixmapSize);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            r->render(&p, id);
            p.end();
            return pixmap;
        }
    }
    if (iconSize < 1)
        iconSize = qMin(size.width(), size.height());
    return VIconLoader::global()->loadIcon(id, VIconLoader::NoGroup, iconSize);
}

void colorizeImage(QImage &grayImage, const QColor &color, unsigned int destAlpha)
{
    if (grayImage.format() != QImage::Format_ARGB32_Premultiplied)
        grayImage = grayImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto *data = reinterpret_cast<unsigned int *>(grayImage.bits());
    const unsigned int pixels = grayImage.width() * grayImage.height();
    const int red = color.red(), green = color.green(), blue = color.blue();
    for (unsigned int i = 0; i < pixels; ++i) {
        const int source = qRed(data[i]);
        int alpha = qAlpha(data[i]);
        if (alpha == 255)
            alpha = destAlpha;
        else if (destAlpha < 255)
            alpha = scaled(alpha * destAlpha);
        data[i] = qRgba(scaled(red * source), scaled(green * source), scaled(blue * source), alpha);
    }
}

}

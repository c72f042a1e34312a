/*
 * Looks icons up in the current theme and can paint small emblems over their corners. The overlay
 * constructor renders the base icon at five sizes, draws the emblems on each and replaces the icon
 * with the result.
 */
#include "vicon.h"

#include <QPainter>
#include <QPixmap>

VIcon::VIcon() = default;

VIcon::VIcon(const QString &iconName)
    : QIcon(iconName.isEmpty() ? QIcon() : QIcon::fromTheme(iconName))
{
}

VIcon::VIcon(const QIcon &copy)
    : QIcon(copy)
{
}

QString VIcon::iconName() const
{
    return name();
}

VIcon::VIcon(const QString &iconName, VIconLoader *loader, const QStringList &overlays)
    : VIcon(iconName)
{
    Q_UNUSED(loader);
    if (overlays.isEmpty() || isNull()) {
        return;
    }
    const QIcon base = *this;
    QIcon composed;
    const int sizes[] = {16, 22, 32, 48, 64};
    for (int wanted : sizes) {
        QPixmap pixmap(base.pixmap(wanted, wanted));
        if (pixmap.isNull()) {
            continue;
        }
        // Measured from the real pixmap, which can differ from the size asked for. Emblems take
        // half of a small icon and a third from 32 up: 22 gives 11, 48 gives 16, with the first
        // emblem then at (32, 32).
        const int size = qMin(pixmap.width(), pixmap.height());
        const int overlaySize = size < 32 ? size / 2 : size / 3;
        QPainter painter(&pixmap);
        const QPoint corners[] = {QPoint(size - overlaySize, size - overlaySize), QPoint(0, size - overlaySize),
                                  QPoint(0, 0), QPoint(size - overlaySize, 0)};
        // An empty or unknown name leaves its corner bare and does not move later emblems up;
        // names past the fourth are ignored.
        for (int i = 0; i < overlays.count() && i < 4; ++i) {
            if (overlays.at(i).isEmpty()) {
                continue;
            }
            const QIcon overlay = QIcon::fromTheme(overlays.at(i));
            if (!overlay.isNull()) {
                painter.drawPixmap(corners[i], overlay.pixmap(overlaySize, overlaySize));
            }
        }
        // Painting has to end before the pixmap is copied into the icon.
        painter.end();
        composed.addPixmap(pixmap);
    }
    QIcon::operator=(composed);
}

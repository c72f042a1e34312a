/*
 * Keeps the all-desktops request as a widget property; a null window or an unset property reads as
 * false.
 */
#include "vwindowsystem.h"

#include <QVariant>
#include <QWidget>

namespace VWindowSystem
{
void setOnAllDesktops(QWidget *window, bool onAllDesktops)
{
    if (!window) {
        return;
    }
    window->setProperty("vexaOnAllDesktops", onAllDesktops);
}

bool isOnAllDesktops(const QWidget *window)
{
    return window && window->property("vexaOnAllDesktops").toBool();
}
}

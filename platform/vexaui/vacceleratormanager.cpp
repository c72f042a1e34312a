/*
 * Stores the mark as a dynamic property on the widget itself, so it lasts as long as the widget.
 */
#include "vacceleratormanager.h"

#include <QVariant>
#include <QWidget>

namespace
{
const char noAccelProperty[] = "vaccelerator_manager_no_accel";
}

void VAcceleratorManager::setNoAccel(QWidget *widget)
{
    if (widget)
        widget->setProperty(noAccelProperty, true);
}

bool VAcceleratorManager::hasNoAccel(const QWidget *widget)
{
    return widget && widget->property(noAccelProperty).toBool();
}

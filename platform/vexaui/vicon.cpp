#include "vicon.h"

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

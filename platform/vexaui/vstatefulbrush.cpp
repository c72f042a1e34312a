#include "vstatefulbrush.h"

#include <QWidget>

namespace
{
int slot(QPalette::ColorGroup group)
{
    switch (group) {
    case QPalette::Inactive:
        return 1;
    case QPalette::Disabled:
        return 2;
    default:
        return 0;
    }
}

const QPalette::ColorGroup groups[3] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
}

VStatefulBrush::VStatefulBrush()
{
    for (QBrush &brush : m_brushes)
        brush = QBrush(Qt::black);
}

VStatefulBrush::VStatefulBrush(VColorScheme::ColorSet set, VColorScheme::ForegroundRole role)
{
    for (int i = 0; i < 3; ++i)
        m_brushes[i] = VColorScheme(groups[i], set).foreground(role);
}

VStatefulBrush::VStatefulBrush(VColorScheme::ColorSet set, VColorScheme::BackgroundRole role)
{
    for (int i = 0; i < 3; ++i)
        m_brushes[i] = VColorScheme(groups[i], set).background(role);
}

VStatefulBrush::VStatefulBrush(VColorScheme::ColorSet set, VColorScheme::DecorationRole role)
{
    for (int i = 0; i < 3; ++i)
        m_brushes[i] = VColorScheme(groups[i], set).decoration(role);
}

QBrush VStatefulBrush::brush(QPalette::ColorGroup group) const
{
    return m_brushes[slot(group)];
}

QBrush VStatefulBrush::brush(const QPalette &palette) const
{
    return brush(palette.currentColorGroup());
}

QBrush VStatefulBrush::brush(const QWidget *widget) const
{
    if (!widget)
        return brush(QPalette::Active);
    if (!widget->isEnabled())
        return brush(QPalette::Disabled);
    return brush(widget->isActiveWindow() ? QPalette::Active : QPalette::Inactive);
}

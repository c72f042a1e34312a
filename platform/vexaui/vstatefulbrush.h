#ifndef VSTATEFULBRUSH_H
#define VSTATEFULBRUSH_H

// One colour-scheme role as a brush per colour group (active, inactive,
// disabled), taken from the platform's colours when it is made, so that a
// painter can pick the brush of the state it paints.

#include "vcolorscheme.h"

#include <QBrush>
#include <QPalette>

class QWidget;

class VStatefulBrush
{
public:
    // Black brushes in every group.
    VStatefulBrush();
    VStatefulBrush(VColorScheme::ColorSet set, VColorScheme::ForegroundRole role);
    VStatefulBrush(VColorScheme::ColorSet set, VColorScheme::BackgroundRole role);
    VStatefulBrush(VColorScheme::ColorSet set, VColorScheme::DecorationRole role);

    // Normal is the active group; All and others give the active brush.
    QBrush brush(QPalette::ColorGroup group) const;
    // The brush of the palette's current group.
    QBrush brush(const QPalette &palette) const;
    // The brush of the widget's state: disabled, active window or not.
    QBrush brush(const QWidget *widget) const;

private:
    QBrush m_brushes[3];
};

#endif

/*
 * Draws a stroke as straight lines between neighbouring points, scaled to pixels only when
 * painting.
 */
#include "smoothpath.h"

#include <QPainter>

SmoothPath::SmoothPath(const QLinkedList<Perusa::NormalizedPoint> &points, const QPen &pen)
    : m_points(points)
    , m_pen(pen)
{
}

void SmoothPath::paint(QPainter *painter, double xScale, double yScale) const
{
    if (m_points.count() < 2)
        return;
    painter->setPen(m_pen);
    auto it = m_points.constBegin();
    Perusa::NormalizedPoint previous = *it;
    for (++it; it != m_points.constEnd(); ++it) {
        const Perusa::NormalizedPoint point = *it;
        // The cast drops the fraction: x 0.25 at a scale of 850 is 212.5 and becomes pixel 212.
        painter->drawLine(int(previous.x * xScale), int(previous.y * yScale), int(point.x * xScale),
                          int(point.y * yScale));
        previous = point;
    }
}

#ifndef PERUSA_SMOOTHPATH_H
#define PERUSA_SMOOTHPATH_H

#include "area.h"

#include <QLinkedList>
#include <QPen>

class QPainter;

// A finished freehand stroke in page-normalized points with its pen, as the
// presentation's pencil keeps them per page.
class SmoothPath
{
public:
    SmoothPath(const QLinkedList<Perusa::NormalizedPoint> &points, const QPen &pen);

    // The stroke at the page's size in pixels; nothing for under two points.
    void paint(QPainter *painter, double xScale, double yScale) const;

private:
    QLinkedList<Perusa::NormalizedPoint> m_points;
    QPen m_pen;
};

#endif

/*
 * Builds lines, polylines and polygons out of single clicks. event() collects points as page
 * fractions and, beside them, a pixel rectangle for repainting, until the wanted number is reached
 * or, when no number is set, a click lands near the first point. paint() shows the collected
 * segments plus one to the pointer, and end() copies the points and bounds into one annotation.
 */
#include "polylineengine.h"

#include "annotations.h"

#include <QPainter>

#include <cmath>

namespace
{

// Adds the horizontal and vertical offsets instead of taking the straight line: 0.006 across and
// 0.005 down make 0.011, which is over the 0.01 limit used below.
double distance(const Perusa::NormalizedPoint &a, const Perusa::NormalizedPoint &b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

}

PolyLineEngine::PolyLineEngine(const QDomElement &engineElement)
    : AnnotatorEngine(engineElement)
{
    m_block = engineElement.attribute(QStringLiteral("block")) == QLatin1String("true");
    bool ok = false;
    m_numberOfPoints = engineElement.attribute(QStringLiteral("points")).toInt(&ok);
    // A missing or unreadable count becomes -1, which stands for a shape the user closes by
    // clicking its start.
    if (!ok)
        m_numberOfPoints = -1;
}

PolyLineEngine::~PolyLineEngine() = default;

QRect PolyLineEngine::event(EventType type, Button, double nX, double nY, double xScale, double yScale,
                            const Perusa::Page *)
{
    // Right presses and releases never come here: the annotator keeps them.
    if (type == Press) {
        // Only noted here; the point is added on release, so that a drag can still be told from a
        // click and discarded.
        m_newPoint = Perusa::NormalizedPoint(nX, nY);
        return m_rect;
    }
    if (type == Move) {
        m_movingPoint = Perusa::NormalizedPoint(nX, nY);
        const QRect oldEditRect = m_editRect;
        m_editRect = m_rect.united(QRect(int(nX * xScale), int(nY * yScale), 1, 1));
        // Joins the old and new areas, so the previous line to the pointer is erased as the new
        // one is drawn.
        return oldEditRect.united(m_editRect);
    }

    const Perusa::NormalizedPoint releasePoint(nX, nY);
    if (distance(releasePoint, m_newPoint) > 0.01)
        return m_rect; // a drag, not a click

    // The closing click adds no point of its own. With two or more points and the first at (0.200,
    // 0.200), a press at (0.204, 0.203) is 0.007 away and ends the shape.
    if (m_numberOfPoints == -1 && m_points.count() >= 2 && distance(m_newPoint, m_points.first()) < 0.01) {
        m_last = true;
    } else {
        m_points.append(m_newPoint);
        m_rect = m_rect.united(QRect(int(m_newPoint.x * xScale), int(m_newPoint.y * yScale), 1, 1));
    }

    if (m_last || m_points.count() == m_numberOfPoints) {
        m_creationCompleted = true;
        m_last = false;
        // Turns the pixel box around the clicked points into the page fractions that end() uses as
        // bounds.
        m_normRect = Perusa::NormalizedRect(m_rect, xScale, yScale);
    }
    return m_rect;
}

void PolyLineEngine::paint(QPainter *painter, double xScale, double yScale, const QRect &)
{
    if (m_points.isEmpty())
        return;

    // In block mode two points are shown as the opposite corners of a filled rectangle instead of
    // a line.
    if (m_block && m_points.count() == 2) {
        const Perusa::NormalizedPoint &first = m_points.at(0);
        const Perusa::NormalizedPoint &second = m_points.at(1);
        painter->setPen(m_engineColor);
        painter->setBrush(QBrush(m_engineColor.lighter(150), Qt::Dense4Pattern));
        painter->drawRect(int(first.x * xScale), int(first.y * yScale), int((second.x - first.x) * xScale),
                          int((second.y - first.y) * yScale));
        return;
    }

    painter->setPen(QPen(m_engineColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    Perusa::NormalizedPoint previous = m_points.first();
    for (int i = 1; i < m_points.count(); ++i) {
        const Perusa::NormalizedPoint &point = m_points.at(i);
        painter->drawLine(int(previous.x * xScale), int(previous.y * yScale), int(point.x * xScale),
                          int(point.y * yScale));
        previous = point;
    }
    // After the first click the loop has nothing to draw, and this segment is the whole preview.
    painter->drawLine(int(previous.x * xScale), int(previous.y * yScale), int(m_movingPoint.x * xScale),
                      int(m_movingPoint.y * yScale));
}

QList<Perusa::Annotation *> PolyLineEngine::end()
{
    m_creationCompleted = false;
    if (m_annotElement.isNull())
        return QList<Perusa::Annotation *>();

    const QString typeString = m_annotElement.attribute(QStringLiteral("type"));
    if (typeString != QLatin1String("Line") && typeString != QLatin1String("Polyline")
        && typeString != QLatin1String("Polygon"))
        return QList<Perusa::Annotation *>();
    // A single point makes no line, so nothing is created.
    if (m_points.count() < 2)
        return QList<Perusa::Annotation *>();

    auto *line = new Perusa::LineAnnotation;
    QLinkedList<Perusa::NormalizedPoint> points;
    for (const Perusa::NormalizedPoint &point : qAsConst(m_points))
        points.append(point);
    line->setLinePoints(points);
    // The count, not the type name, decides the extras: two points may have leader lengths, an
    // unset count gives a closed shape with an optional fill, and a count such as 3 gets neither
    // and is not closed here.
    if (m_numberOfPoints == 2) {
        if (m_annotElement.hasAttribute(QStringLiteral("leadFwd")))
            line->setLineLeadingForwardPoint(m_annotElement.attribute(QStringLiteral("leadFwd")).toDouble());
        if (m_annotElement.hasAttribute(QStringLiteral("leadBack")))
            line->setLineLeadingBackwardPoint(m_annotElement.attribute(QStringLiteral("leadBack")).toDouble());
    } else if (m_numberOfPoints == -1) {
        line->setLineClosed(true);
        if (m_annotElement.hasAttribute(QStringLiteral("innerColor")))
            line->setLineInnerColor(QColor(m_annotElement.attribute(QStringLiteral("innerColor"))));
    }
    line->setBoundingRectangle(m_normRect);

    if (m_annotElement.hasAttribute(QStringLiteral("width")))
        line->style().setWidth(m_annotElement.attribute(QStringLiteral("width")).toDouble());
    applyStyle(line, m_annotElement, m_engineColor);
    return QList<Perusa::Annotation *>() << line;
}

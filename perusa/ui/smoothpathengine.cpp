/*
 * A left press starts the stroke, each move adds a point, and the release marks it complete if it
 * has at least two. After that end or endSmoothPath builds the result from the collected points
 * and resets the completed mark, but leaves the points in place. Each event returns the pixel area
 * to repaint, empty when nothing changed on screen.
 */
#include "smoothpathengine.h"

#include "annotations.h"

#include <QPainter>

#include <algorithm>

SmoothPathEngine::SmoothPathEngine(const QDomElement &engineElement)
    : AnnotatorEngine(engineElement)
{
}

QRect SmoothPathEngine::event(EventType type, Button button, double nX, double nY, double xScale, double yScale,
                              const Perusa::Page *)
{
    if (button != Left)
        return QRect();

    if (type == Press) {
        // A further press while points exist is ignored, so it neither restarts the stroke nor
        // adds to it.
        if (m_points.isEmpty()) {
            m_lastPoint.x = nX;
            m_lastPoint.y = nY;
            m_totalRect = Perusa::NormalizedRect(nX, nY, nX, nY);
            m_points.append(m_lastPoint);
        }
        return QRect();
    }

    if (type == Move) {
        if (m_points.isEmpty())
            return QRect();
        Perusa::NormalizedPoint point;
        point.x = nX;
        point.y = nY;
        m_points.append(point);
        // A margin of two pixels in normalized units, which leaves room for the pen's width: at a
        // scale of 800 it is 0.0025.
        const double dX = 2.0 / xScale;
        const double dY = 2.0 / yScale;
        m_totalRect.left = std::min(m_totalRect.left, nX - dX);
        m_totalRect.top = std::min(m_totalRect.top, nY - dY);
        m_totalRect.right = std::max(m_totalRect.right, nX + dX);
        m_totalRect.bottom = std::max(m_totalRect.bottom, nY + dY);
        // Only the newest segment needs repainting, so the area spans the last point and this one.
        // It must be worked out before m_lastPoint is overwritten.
        const Perusa::NormalizedRect area(std::min(m_lastPoint.x, nX) - dX, std::min(m_lastPoint.y, nY) - dY,
                                          std::max(m_lastPoint.x, nX) + dX, std::max(m_lastPoint.y, nY) + dY);
        m_lastPoint = point;
        return area.geometry(int(xScale), int(yScale));
    }

    // Event types other than Press and Move end the stroke here; without a press before them there
    // is nothing to end.
    if (m_points.isEmpty())
        return QRect();
    if (m_points.count() > 1)
        m_creationCompleted = true;
    else
        m_points.clear(); // a click alone makes no stroke
    return m_totalRect.geometry(int(xScale), int(yScale));
}

void SmoothPathEngine::paint(QPainter *painter, double xScale, double yScale, const QRect &)
{
    const SmoothPath path(m_points, QPen(m_engineColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    path.paint(painter, xScale, yScale);
}

QList<Perusa::Annotation *> SmoothPathEngine::end()
{
    m_creationCompleted = false;
    // Without an annotation element, or with one of a type other than Ink, the stroke yields no
    // annotation.
    if (m_annotElement.isNull())
        return QList<Perusa::Annotation *>();
    if (m_annotElement.attribute(QStringLiteral("type")) != QLatin1String("Ink"))
        return QList<Perusa::Annotation *>();

    auto *ink = new Perusa::InkAnnotation;
    if (m_annotElement.hasAttribute(QStringLiteral("width")))
        ink->style().setWidth(m_annotElement.attribute(QStringLiteral("width")).toDouble());
    QList<QLinkedList<Perusa::NormalizedPoint>> paths = ink->inkPaths();
    paths.append(m_points);
    ink->setInkPaths(paths);
    // The rectangle includes the two pixel margin added on each move, so it is a little larger
    // than the points themselves.
    ink->setBoundingRectangle(m_totalRect);
    applyStyle(ink, m_annotElement, m_engineColor);
    // The engine keeps no pointer to the annotation, so it passes to the caller.
    return QList<Perusa::Annotation *>() << ink;
}

SmoothPath SmoothPathEngine::endSmoothPath()
{
    m_creationCompleted = false;
    // The element's own width and colour win; the fallbacks are a width of 1 and the engine's
    // colour, as in the preview.
    const double width = m_annotElement.hasAttribute(QStringLiteral("width"))
                             ? m_annotElement.attribute(QStringLiteral("width")).toDouble()
                             : 1.0;
    const QColor color = m_annotElement.hasAttribute(QStringLiteral("color"))
                             ? QColor(m_annotElement.attribute(QStringLiteral("color")))
                             : m_engineColor;
    return SmoothPath(m_points, QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

#ifndef PERUSA_POLYLINEENGINE_H
#define PERUSA_POLYLINEENGINE_H

#include "annotatorengine.h"
#include "area.h"

#include <QList>

// The engine of straight lines and polygons: collects clicked points until
// the tool's count is reached or a polygon is closed on its first point.
class PolyLineEngine : public AnnotatorEngine
{
public:
    explicit PolyLineEngine(const QDomElement &engineElement);
    ~PolyLineEngine() override;

    QRect event(EventType type, Button button, double nX, double nY, double xScale, double yScale,
                const Perusa::Page *page) override;
    void paint(QPainter *painter, double xScale, double yScale, const QRect &clipRect) override;
    QList<Perusa::Annotation *> end() override;

    const QList<Perusa::NormalizedPoint> &points() const { return m_points; }
    int numberOfPoints() const { return m_numberOfPoints; }
    bool block() const { return m_block; }

private:
    QList<Perusa::NormalizedPoint> m_points;
    Perusa::NormalizedPoint m_newPoint;
    Perusa::NormalizedPoint m_movingPoint;
    QRect m_rect;
    QRect m_editRect;
    Perusa::NormalizedRect m_normRect;
    bool m_block = false;
    bool m_last = false;
    int m_numberOfPoints = -1;
};

#endif

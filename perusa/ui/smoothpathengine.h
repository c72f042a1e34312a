#ifndef PERUSA_SMOOTHPATHENGINE_H
#define PERUSA_SMOOTHPATHENGINE_H

#include "annotatorengine.h"
#include "area.h"
#include "smoothpath.h"

#include <QLinkedList>

// The freehand engine: collects the points of one left-button stroke and
// gives it back as an ink annotation or, for the presentation's pencil, as
// a SmoothPath. Used for one stroke only.
class SmoothPathEngine : public AnnotatorEngine
{
public:
    explicit SmoothPathEngine(const QDomElement &engineElement);

    QRect event(EventType type, Button button, double nX, double nY, double xScale, double yScale,
                const Perusa::Page *page) override;
    // The stroke so far, one pixel wide in the engine's colour.
    void paint(QPainter *painter, double xScale, double yScale, const QRect &clipRect) override;
    QList<Perusa::Annotation *> end() override;

    // The finished stroke with the annotation's colour and width; the engine
    // keeps its points.
    SmoothPath endSmoothPath();

private:
    QLinkedList<Perusa::NormalizedPoint> m_points;
    Perusa::NormalizedRect m_totalRect;
    Perusa::NormalizedPoint m_lastPoint;
};

#endif

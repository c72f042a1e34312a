#ifndef PERUSA_ANNOTATIONS_P_H
#define PERUSA_ANNOTATIONS_P_H

#include "annotations.h"
#include "area.h"

#include <QString>
#include <QTransform>

namespace Perusa {

class PagePrivate;

// The data every annotation shares; subtypes derive their own private part.
class AnnotationPrivate
{
public:
    AnnotationPrivate();
    virtual ~AnnotationPrivate();

    // Derives the rotated geometry afresh from the unrotated one.
    void annotationTransform(const QTransform &matrix);

    virtual void transform(const QTransform &matrix);
    virtual void baseTransform(const QTransform &matrix);
    virtual void resetTransformation();
    virtual void translate(const NormalizedPoint &delta);
    virtual double distanceSqr(double x, double y, double xScale, double yScale) const;

    PagePrivate *m_page;
    QString m_uniqueName;
    int m_flags;
    NormalizedRect m_boundary;
    NormalizedRect m_transformedBoundary;

    Q_DISABLE_COPY(AnnotationPrivate)
};

}

#endif

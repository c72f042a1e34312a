#include "annotations.h"
#include "annotations_p.h"

#include "page_p.h"

namespace Perusa {

AnnotationPrivate::AnnotationPrivate()
    : m_page(nullptr)
    , m_flags(0)
{
}

AnnotationPrivate::~AnnotationPrivate() = default;

void AnnotationPrivate::annotationTransform(const QTransform &matrix)
{
    resetTransformation();
    transform(matrix);
}

void AnnotationPrivate::transform(const QTransform &matrix)
{
    m_transformedBoundary.transform(matrix);
}

void AnnotationPrivate::baseTransform(const QTransform &matrix)
{
    m_boundary.transform(matrix);
}

void AnnotationPrivate::resetTransformation()
{
    m_transformedBoundary = m_boundary;
}

void AnnotationPrivate::translate(const NormalizedPoint &delta)
{
    m_boundary.left += delta.x;
    m_boundary.right += delta.x;
    m_boundary.top += delta.y;
    m_boundary.bottom += delta.y;
}

double AnnotationPrivate::distanceSqr(double x, double y, double xScale, double yScale) const
{
    const NormalizedRect &r = m_transformedBoundary;
    double dx = 0.0;
    double dy = 0.0;
    // A NaN coordinate must not land inside (see ObjectRect::distanceSqr).
    if (!(x >= r.left))
        dx = r.left - x;
    else if (x > r.right)
        dx = x - r.right;
    if (!(y >= r.top))
        dy = r.top - y;
    else if (y > r.bottom)
        dy = y - r.bottom;
    return dx * xScale * dx * xScale + dy * yScale * dy * yScale;
}

Annotation::Annotation(AnnotationPrivate &dd)
    : d_ptr(&dd)
{
}

Annotation::~Annotation()
{
    delete d_ptr;
}

QString Annotation::uniqueName() const
{
    Q_D(const Annotation);
    return d->m_uniqueName;
}

void Annotation::setUniqueName(const QString &name)
{
    Q_D(Annotation);
    d->m_uniqueName = name;
}

int Annotation::flags() const
{
    Q_D(const Annotation);
    return d->m_flags;
}

void Annotation::setFlags(int flags)
{
    Q_D(Annotation);
    d->m_flags = flags;
}

NormalizedRect Annotation::boundingRectangle() const
{
    Q_D(const Annotation);
    return d->m_boundary;
}

void Annotation::setBoundingRectangle(const NormalizedRect &rectangle)
{
    Q_D(Annotation);
    d->m_boundary = rectangle;
    d->resetTransformation();
    if (d->m_page)
        d->transform(d->m_page->rotationMatrix());
}

NormalizedRect Annotation::transformedBoundingRectangle() const
{
    Q_D(const Annotation);
    return d->m_transformedBoundary;
}

void Annotation::translate(const NormalizedPoint &delta)
{
    Q_D(Annotation);
    d->translate(delta);
    d->resetTransformation();
    if (d->m_page)
        d->transform(d->m_page->rotationMatrix());
}

}

/*
 * Computes with points, rects and hit areas whose coordinates run from 0 to 1 across the page, and
 * turns them into pixels when a caller passes the size the page is drawn at. Doubles become pixel
 * ints through truncatedToInt(), so NaN or huge input stays defined. A hit area keeps its original
 * path beside a transformed copy with cached bounds; a transform rebuilds the copy, and hit tests
 * and distances read it. Annotation and source reference areas answer from their annotation or
 * anchor point instead. Distances are squared pixels, which spares the square root when they are
 * compared.
 */
#include "area.h"
#include "area_p.h"
#include "debugarea_p.h"

#include "annotations.h"
#include "annotations_p.h"
#include "annotationutils.h"
#include "action.h"
#include "sourcereference.h"

#include <vdebug.h>

#include <QDebug>
#include <QRectF>

#include <cmath>

namespace Perusa
{

namespace
{

double squared(double value)
{
    return value * value;
}

}

// ---- NormalizedPoint

NormalizedPoint::NormalizedPoint()
    : x(0.0)
    , y(0.0)
{
}

NormalizedPoint::NormalizedPoint(double dX, double dY)
    : x(dX)
    , y(dY)
{
}

// The casts come before the division, since int division would lose the fraction: pixel 50 of 200
// gives 0.25, not 0. Width and height must not be zero.
NormalizedPoint::NormalizedPoint(int px, int py, int width, int height)
    : x(double(px) / double(width))
    , y(double(py) / double(height))
{
}

void NormalizedPoint::transform(const QTransform &matrix)
{
    qreal tmpX = qreal(x);
    qreal tmpY = qreal(y);
    // map() writes through qreal pointers, and Qt can be built with qreal as float, so the double
    // members go through locals. It takes its inputs by value, so the same locals can receive the
    // result.
    matrix.map(tmpX, tmpY, &tmpX, &tmpY);
    x = tmpX;
    y = tmpY;
}

double NormalizedPoint::distanceSqr(double px, double py, double xScale, double yScale) const
{
    return squared((x - px) * xScale) + squared((y - py) * yScale);
}

double NormalizedPoint::distanceSqr(double px, double py, double xScale, double yScale, const NormalizedPoint &start,
                                    const NormalizedPoint &end)
{
    const NormalizedPoint d = end - start;
    const double lengthSqr = d.x * d.x + d.y * d.y;
    // A segment of no length has no direction to project on; dividing by its zero length would
    // make t NaN, which passes both range checks below.
    if (lengthSqr == 0.0)
        return end.distanceSqr(px, py, xScale, yScale);
    // t is where the point's projection falls along the segment, 0 at start and 1 at end. For
    // (0.25, 0.5) and a segment from (0, 0) to (1, 0), t is 0.25 and the nearest point (0.25, 0);
    // at a scale of 100 by 100 the result is 50 squared, 2500.
    const double t = float(((px - start.x) * d.x + (py - start.y) * d.y) / lengthSqr);
    if (t < 0.0)
        return start.distanceSqr(px, py, xScale, yScale);
    if (t > 1.0)
        return end.distanceSqr(px, py, xScale, yScale);
    const NormalizedPoint onSegment(start.x + t * d.x, start.y + t * d.y);
    return onSegment.distanceSqr(px, py, xScale, yScale);
}

NormalizedPoint operator-(const NormalizedPoint &a, const NormalizedPoint &b)
{
    return NormalizedPoint(a.x - b.x, a.y - b.y);
}

// ---- NormalizedRect

NormalizedRect::NormalizedRect()
    : left(0.0)
    , top(0.0)
    , right(0.0)
    , bottom(0.0)
{
}

// Stores the edges as given, without ordering them. With left greater than right, contains() is
// false for every point.
NormalizedRect::NormalizedRect(double l, double t, double r, double b)
    : left(l)
    , top(t)
    , right(r)
    , bottom(b)
{
}

// QRect::right() is left + width - 1, so a rect at 10 that is 20 pixels wide, on a page 100 wide,
// ends at 0.29 and not 0.3.
NormalizedRect::NormalizedRect(const QRect &rect, double xScale, double yScale)
    : left(double(rect.left()) / xScale)
    , top(double(rect.top()) / yScale)
    , right(double(rect.right()) / xScale)
    , bottom(double(rect.bottom()) / yScale)
{
}

NormalizedRect NormalizedRect::fromQRectF(const QRectF &rect)
{
    // A QRectF may have a negative width or height; normalizing first keeps left <= right and top
    // <= bottom.
    const QRectF nrect = rect.normalized();
    return NormalizedRect(nrect.x(), nrect.y(), nrect.x() + nrect.width(), nrect.y() + nrect.height());
}

bool NormalizedRect::isNull() const
{
    return left == 0.0 && top == 0.0 && right == 0.0 && bottom == 0.0;
}

bool NormalizedRect::contains(double x, double y) const
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

bool NormalizedRect::intersects(const NormalizedRect &r) const
{
    return intersects(r.left, r.top, r.right, r.bottom);
}

bool NormalizedRect::intersects(const NormalizedRect *r) const
{
    return intersects(r->left, r->top, r->right, r->bottom);
}

// Edges count as inside, so rects that merely touch intersect, and RegularArea::simplify() joins
// them. The arguments are edges, not a position and a size.
bool NormalizedRect::intersects(double l, double t, double r, double b) const
{
    return l <= right && r >= left && b >= top && t <= bottom;
}

NormalizedRect NormalizedRect::operator|(const NormalizedRect &r) const
{
    NormalizedRect ret(*this);
    ret |= r;
    return ret;
}

// A null rect is not skipped but counts as the point (0, 0): uniting it with (0.5, 0.5, 0.75,
// 0.75) gives (0, 0, 0.75, 0.75). Start a running union from the first real rect, as appendShape()
// does.
NormalizedRect &NormalizedRect::operator|=(const NormalizedRect &r)
{
    left = qMin(left, r.left);
    top = qMin(top, r.top);
    bottom = qMax(bottom, r.bottom);
    right = qMax(right, r.right);
    return *this;
}

NormalizedRect NormalizedRect::operator&(const NormalizedRect &r) const
{
    // Keeps "nothing" null: without this, null and (0.5, 0.5, 0.75, 0.75) would give left 0.5 and
    // right 0. Two disjoint rects that are not null still give such inverted edges, so isNull() on
    // the result does not tell whether they overlap.
    if (isNull() || r.isNull())
        return NormalizedRect();
    NormalizedRect ret;
    ret.left = qMax(left, r.left);
    ret.top = qMax(top, r.top);
    ret.bottom = qMin(bottom, r.bottom);
    ret.right = qMin(right, r.right);
    return ret;
}

bool NormalizedRect::operator==(const NormalizedRect &r) const
{
    // The tolerance absorbs rounding from scaling and transforms; on a page 1000 pixels wide it is
    // a tenth of a pixel. Equality is therefore not transitive, and unsuited to hashing or
    // sorting.
    return (isNull() && r.isNull())
           || (std::fabs(left - r.left) < 1e-4 && std::fabs(right - r.right) < 1e-4 && std::fabs(top - r.top) < 1e-4
               && std::fabs(bottom - r.bottom) < 1e-4);
}

NormalizedPoint NormalizedRect::center() const
{
    return NormalizedPoint((left + right) / 2.0, (top + bottom) / 2.0);
}

QRect NormalizedRect::geometry(int width, int height) const
{
    const int l = truncatedToInt(left * width);
    const int t = truncatedToInt(top * height);
    const int r = truncatedToInt(right * width);
    const int b = truncatedToInt(bottom * height);
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Adding 0.5 before truncating recovers pixels that lost a little in the division: 0.29 * 100 is
// slightly below 29 in doubles, so geometry() gives 28 and this gives 29.
QRect NormalizedRect::roundedGeometry(int width, int height) const
{
    const int l = truncatedToInt(left * width + 0.5);
    const int t = truncatedToInt(top * height + 0.5);
    const int r = truncatedToInt(right * width + 0.5);
    const int b = truncatedToInt(bottom * height + 0.5);
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Works in place, so repeated calls accumulate. mapRect() returns the upright box around the
// mapped corners: quarter turns keep the edges ordered, while other angles enlarge the rect.
void NormalizedRect::transform(const QTransform &matrix)
{
    const QRectF rect(left, top, right - left, bottom - top);
    const QRectF mapped = matrix.mapRect(rect);
    left = mapped.left();
    top = mapped.top();
    right = mapped.right();
    bottom = mapped.bottom();
}

// ---- RegularAreaRect

class RegularAreaRectPrivate
{
};

RegularAreaRect::RegularAreaRect()
    : d(nullptr)
{
}

RegularAreaRect::RegularAreaRect(const RegularAreaRect &other)
    : RegularArea<NormalizedRect, QRect>(other)
    , d(nullptr)
{
}

RegularAreaRect::~RegularAreaRect() = default;

// Written by hand because the const pointer d rules out a generated assignment; only the list of
// rects is copied.
RegularAreaRect &RegularAreaRect::operator=(const RegularAreaRect &other)
{
    RegularArea<NormalizedRect, QRect>::operator=(other);
    return *this;
}

// Copies the rects and keeps no link to area; a null area gives an empty highlight.
HighlightAreaRect::HighlightAreaRect(const RegularAreaRect *area)
    : s_id(-1)
{
    if (area) {
        for (const NormalizedRect &rect : *area)
            append(rect);
    }
}

// ---- ObjectRect

ObjectRect::ObjectRect(double left, double top, double right, double bottom, bool ellipse, ObjectType type,
                       void *object)
    : m_objectType(type)
    , m_object(object)
{
    // Corners may come in any order: left 0.75 and right 0.25 give x 0.25 and width 0.5.
    const QRectF rect(qMin(left, right), qMin(top, bottom), std::fabs(right - left), std::fabs(bottom - top));
    if (ellipse)
        m_path.addEllipse(rect);
    else
        m_path.addRect(rect);
    setTransformedPath(m_path);
}

// The rect's own corners, which may come in any order as above.
ObjectRect::ObjectRect(const NormalizedRect &r, bool ellipse, ObjectType type, void *object)
    : ObjectRect(r.left, r.top, r.left + std::fabs(r.right - r.left), r.top + std::fabs(r.bottom - r.top), ellipse,
                 type, object)
{
}

ObjectRect::ObjectRect(const QPolygonF &poly, ObjectType type, void *object)
    : m_objectType(type)
    , m_object(object)
{
    m_path.addPolygon(poly);
    setTransformedPath(m_path);
}

// The object is held as void *, so the type tag must match what was passed in, as it picks the
// class to delete. Images and annotations are not deleted here; a non-null one is only logged.
ObjectRect::~ObjectRect()
{
    if (!m_object)
        return;
    if (m_objectType == Action)
        delete static_cast<Perusa::Action *>(m_object);
    else if (m_objectType == SourceRef)
        delete static_cast<Perusa::SourceReference *>(m_object);
    else
        vDebug(Perusa::DebugArea).nospace()
            << "Object deletion not implemented for type '" << int(m_objectType) << "'.";
}

QRect ObjectRect::boundingRect(double xScale, double yScale) const
{
    const QRectF &br = m_transformedBounds;
    // Takes a size, not a last corner: bounds from 0.25 to 0.5 at scale 100 cover pixels 25 to 49,
    // where NormalizedRect::geometry() would also include 50.
    return QRect(truncatedToInt(br.left() * xScale), truncatedToInt(br.top() * yScale),
                 truncatedToInt(br.width() * xScale), truncatedToInt(br.height() * yScale));
}

// Tests the shape itself, so the corners around an ellipse or polygon are outside. The path is in
// page coordinates, hence the unused scales.
bool ObjectRect::contains(double x, double y, double, double) const
{
    return m_transformedPath.contains(QPointF(x, y));
}

void ObjectRect::setTransformedPath(const QPainterPath &path)
{
    m_transformedPath = path;
    m_transformedBounds = path.boundingRect();
}

// Starts from the untouched m_path, so a new matrix replaces the previous one instead of adding to
// it.
void ObjectRect::transform(const QTransform &matrix)
{
    setTransformedPath(matrix.map(m_path));
}

double ObjectRect::distanceSqr(double x, double y, double xScale, double yScale) const
{
    // Not virtual: the casts below rely on the type tag, so only an AnnotationObjectRect may carry
    // OAnnotation and only a SourceRefObjectRect may carry SourceRef.
    switch (m_objectType) {
    case Action:
    case Image: {
        const QRectF &br = m_transformedBounds;
        const double bx = br.x();
        const double by = br.y();
        const double bw = br.width();
        const double bh = br.height();
        double dx = 0.0;
        double dy = 0.0;
        // Written so that a NaN coordinate gives a NaN distance (near
        // nothing) rather than 0 (inside everything).
        if (!(x >= bx))
            dx = bx - x;
        else if (x > bx + bw)
            dx = x - (bx + bw);
        if (!(y >= by))
            dy = by - y;
        else if (y > by + bh)
            dy = y - (by + bh);
        return squared(dx * xScale) + squared(dy * yScale);
    }
    case OAnnotation:
        return static_cast<const AnnotationObjectRect *>(this)->annotation()->d_ptr->distanceSqr(x, y, xScale, yScale);
    case SourceRef: {
        const NormalizedPoint &anchor = static_cast<const SourceRefObjectRect *>(this)->m_point;
        if (anchor.x == -1.0)
            return squared((y - anchor.y) * yScale);
        if (anchor.y == -1.0)
            return squared((x - anchor.x) * xScale);
        return squared((x - anchor.x) * xScale) + squared((y - anchor.y) * yScale);
    }
    }
    return 0.0;
}

// ---- AnnotationObjectRect

AnnotationObjectRect::AnnotationObjectRect(Annotation *annotation)
    : ObjectRect(QPolygonF(), OAnnotation, annotation)
    , m_annotation(annotation)
{
}

AnnotationObjectRect::~AnnotationObjectRect()
{
    // The page owns its annotations; the base must not touch this one.
    m_object = nullptr;
}

QRect AnnotationObjectRect::boundingRect(double xScale, double yScale) const
{
    const QRect geometry = AnnotationUtils::annotationGeometry(m_annotation, xScale, yScale);
    const QPoint centre((geometry.left() + geometry.right()) / 2, (geometry.top() + geometry.bottom()) / 2);
    // Unites with a 14 pixel square around the centre, so that tiny annotations can still be hit:
    // a single pixel at (100, 50) becomes 93 to 106 by 43 to 56.
    return geometry | QRect(centre.x() - 7, centre.y() - 7, 14, 14);
}

bool AnnotationObjectRect::contains(double x, double y, double xScale, double yScale) const
{
    return boundingRect(xScale, yScale).contains(truncatedToInt(x * xScale), truncatedToInt(y * yScale), false);
}

void AnnotationObjectRect::transform(const QTransform &matrix)
{
    // The base path stays the empty polygon from the constructor; the annotation takes the matrix,
    // and the bounds and distance are asked of it.
    m_annotation->d_func()->annotationTransform(matrix);
}

// ---- SourceRefObjectRect

SourceRefObjectRect::SourceRefObjectRect(const NormalizedPoint &point, void *sourceReference)
    : ObjectRect(point.x, point.y, point.x, point.y, false, SourceRef, sourceReference)
    , m_point(point)
{
    const double x = m_point.x < 0.0 ? 0.5 : m_point.x;
    const double y = m_point.y < 0.0 ? 0.5 : m_point.y;
    const QRectF rect(x - 2, y - 2, 5, 5);
    m_path.addRect(rect);
    setTransformedPath(m_path);
}

QRect SourceRefObjectRect::boundingRect(double xScale, double yScale) const
{
    // An unknown coordinate is placed mid-page: an anchor of (-1, 0.25) on a 200 by 400 page gives
    // pixel (100, 100).
    const double x = m_point.x < 0.0 ? 0.5 : m_point.x;
    const double y = m_point.y < 0.0 ? 0.5 : m_point.y;
    return QRect(truncatedToInt(x * xScale), truncatedToInt(y * yScale), 1, 1);
}

bool SourceRefObjectRect::contains(double x, double y, double xScale, double yScale) const
{
    return distanceSqr(x, y, xScale, yScale) < squared(7.0 / xScale) + squared(7.0 / yScale);
}

// ---- rotation

QTransform buildRotationMatrix(Rotation rotation)
{
    QTransform matrix;
    // Turning about the origin moves the page out of the 0 to 1 range. QTransform applies the
    // later translate() to points first, which brings it back: for Rotation90, (x, y) becomes (x,
    // y - 1) and then (1 - y, x), so the top left corner lands at the top right.
    matrix.rotate(int(rotation) * 90);
    switch (rotation) {
    case Rotation90:
        matrix.translate(0, -1);
        break;
    case Rotation180:
        matrix.translate(-1, -1);
        break;
    case Rotation270:
        matrix.translate(-1, 0);
        break;
    default:
        break;
    }
    return matrix;
}

}

QDebug operator<<(QDebug debug, const Perusa::NormalizedPoint &point)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "NormPt(" << point.x << "," << point.y << ")";
    return debug;
}

QDebug operator<<(QDebug debug, const Perusa::NormalizedRect &rect)
{
    // Restores the caller's spacing on return, which nospace() would otherwise change for the rest
    // of the stream. The second pair printed is width and height, not the right and bottom edges.
    QDebugStateSaver saver(debug);
    debug.nospace() << "NormRect(" << rect.left << "," << rect.top << " x " << (rect.right - rect.left) << "+"
                    << (rect.bottom - rect.top) << ")";
    return debug;
}

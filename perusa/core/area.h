#ifndef PERUSA_AREA_H
#define PERUSA_AREA_H

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QTransform>

class QDebug;

namespace Perusa
{

class Annotation;

// Clockwise quarter turns of a page, an image or a movie.
enum Rotation : int { Rotation0 = 0, Rotation90 = 1, Rotation180 = 2, Rotation270 = 3 };

// Tells RegularArea::appendShape when a new rect joins the last one: 0 to 3
// are the page's total orientation (the direction text runs in), 4 merges on
// any overlap.
enum MergeSide : int { MergeRight = 0, MergeBottom = 1, MergeLeft = 2, MergeTop = 3, MergeAll = 4 };

// A point in page-normalized coordinates: 0 is the left (top) edge, 1 the
// right (bottom) edge of the page.
class NormalizedPoint
{
public:
    NormalizedPoint();
    NormalizedPoint(double x, double y);
    NormalizedPoint(int px, int py, int width, int height);

    void transform(const QTransform &matrix);

    // Squared distance in pixels to (x, y) on a page drawn xScale by yScale.
    double distanceSqr(double x, double y, double xScale, double yScale) const;

    // Squared pixel distance from (x, y) to the segment start-end.
    static double distanceSqr(double x, double y, double xScale, double yScale, const NormalizedPoint &start,
                              const NormalizedPoint &end);

    double x;
    double y;
};

NormalizedPoint operator-(const NormalizedPoint &a, const NormalizedPoint &b);

// A rectangle in page-normalized coordinates. The one with four zero edges is
// the null rect, which several operations return for "nothing".
class NormalizedRect
{
public:
    NormalizedRect();
    NormalizedRect(double left, double top, double right, double bottom);
    // From a pixel rect of a page drawn xScale by yScale pixels; the right and
    // bottom edges are the last pixel column and row.
    NormalizedRect(const QRect &rect, double xScale, double yScale);
    NormalizedRect(const NormalizedRect &other) = default;
    NormalizedRect &operator=(const NormalizedRect &other) = default;

    static NormalizedRect fromQRectF(const QRectF &rect);

    bool isNull() const;
    bool contains(double x, double y) const;
    bool intersects(const NormalizedRect &other) const;
    bool intersects(const NormalizedRect *other) const;
    bool intersects(double l, double t, double r, double b) const;

    NormalizedRect operator|(const NormalizedRect &other) const;
    NormalizedRect &operator|=(const NormalizedRect &other);
    NormalizedRect operator&(const NormalizedRect &other) const;
    bool operator==(const NormalizedRect &other) const;
    bool operator!=(const NormalizedRect &other) const { return !(*this == other); }

    NormalizedPoint center() const;

    // The pixel rect on a page drawn width x height pixels, truncated (or
    // rounded) toward zero; its last corner is the last pixel inside.
    QRect geometry(int width, int height) const;
    QRect roundedGeometry(int width, int height) const;

    void transform(const QTransform &matrix);

    double left;
    double top;
    double right;
    double bottom;
};

}

Q_DECLARE_TYPEINFO(Perusa::NormalizedPoint, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(Perusa::NormalizedRect, Q_PRIMITIVE_TYPE);

namespace Perusa
{

// An ordered list of normalized shapes, for text selections, search results
// and word areas.
template <class NormalizedShape, class Shape> class RegularArea : public QList<NormalizedShape>
{
public:
    void appendShape(const NormalizedShape &shape, MergeSide side = MergeAll);
    void simplify();
    QList<Shape> geometry(int xScale, int yScale, int dx = 0, int dy = 0) const;
};

template <class NormalizedShape, class Shape>
void RegularArea<NormalizedShape, Shape>::appendShape(const NormalizedShape &shape, MergeSide side)
{
    if (this->isEmpty()) {
        this->append(shape);
        return;
    }
    NormalizedShape &last = this->last();
    bool merge = false;
    switch (side) {
    case MergeRight:
    case MergeLeft:
        merge = last.right >= shape.left && shape.right >= last.left
                && ((shape.top >= last.top && shape.bottom <= last.bottom)
                    || (shape.top <= last.top && shape.bottom >= last.bottom));
        break;
    case MergeBottom:
    case MergeTop:
        merge = last.bottom >= shape.top && shape.bottom >= last.top
                && ((last.right <= shape.right && last.left >= shape.left)
                    || (last.right >= shape.right && last.left <= shape.left));
        break;
    case MergeAll:
        merge = last.intersects(shape);
        break;
    }
    if (merge)
        last |= shape;
    else
        this->append(shape);
}

template <class NormalizedShape, class Shape> void RegularArea<NormalizedShape, Shape>::simplify()
{
    if (this->count() < 2)
        return;
    int k = 0;
    int i = 0;
    while (i + 1 < this->count()) {
        if ((*this)[k].intersects((*this)[i + 1])) {
            (*this)[k] |= (*this)[i + 1];
            this->removeAt(i + 1);
        } else {
            k = i + 1;
            ++i;
        }
    }
}

template <class NormalizedShape, class Shape>
QList<Shape> RegularArea<NormalizedShape, Shape>::geometry(int xScale, int yScale, int dx, int dy) const
{
    QList<Shape> result;
    result.reserve(this->count());
    for (const NormalizedShape &shape : *this)
        result.append(shape.geometry(xScale, yScale).translated(dx, dy));
    return result;
}

class RegularAreaRectPrivate;

class RegularAreaRect : public RegularArea<NormalizedRect, QRect>
{
public:
    RegularAreaRect();
    RegularAreaRect(const RegularAreaRect &other);
    ~RegularAreaRect();
    RegularAreaRect &operator=(const RegularAreaRect &other);

private:
    RegularAreaRectPrivate *const d;
};

// A search highlight or the text selection of a page: the rects of an area
// with the search that found them (-1 for the selection) and a colour.
class HighlightAreaRect : public RegularAreaRect
{
public:
    explicit HighlightAreaRect(const RegularAreaRect *area = nullptr);

    int s_id;
    QColor color;
};

// An area of a page that stands for a link, an image, an annotation or a
// source reference; the page owns it, and it owns its object by type.
class ObjectRect
{
public:
    enum ObjectType : int { Action = 0, Image = 1, OAnnotation = 2, SourceRef = 3 };

    ObjectRect(double left, double top, double right, double bottom, bool ellipse, ObjectType type, void *object);
    ObjectRect(const NormalizedRect &rect, bool ellipse, ObjectType type, void *object);
    ObjectRect(const QPolygonF &poly, ObjectType type, void *object);
    virtual ~ObjectRect();

    virtual QRect boundingRect(double xScale, double yScale) const;
    virtual bool contains(double x, double y, double xScale, double yScale) const;
    virtual void transform(const QTransform &matrix);

    ObjectType objectType() const { return m_objectType; }
    const void *object() const { return m_object; }
    const QPainterPath &region() const { return m_transformedPath; }

    double distanceSqr(double x, double y, double xScale, double yScale) const;

protected:
    // Keeps the bounds of the transformed path with it: hit tests read them
    // for every area of a page.
    void setTransformedPath(const QPainterPath &path);

    ObjectType m_objectType;
    void *m_object;
    QPainterPath m_path;
    QPainterPath m_transformedPath;
    QRectF m_transformedBounds;
};

// The hit area of an annotation; the annotation itself is owned by the page.
class AnnotationObjectRect : public ObjectRect
{
public:
    explicit AnnotationObjectRect(Annotation *annotation);
    ~AnnotationObjectRect() override;

    Annotation *annotation() const { return m_annotation; }

    QRect boundingRect(double xScale, double yScale) const override;
    bool contains(double x, double y, double xScale, double yScale) const override;
    void transform(const QTransform &matrix) override;

private:
    Annotation *m_annotation;
};

// The hit area of a source reference around its anchor point; a negative
// anchor coordinate means that coordinate is not known.
class SourceRefObjectRect : public ObjectRect
{
    friend class ObjectRect;

public:
    SourceRefObjectRect(const NormalizedPoint &point, void *sourceReference);

    QRect boundingRect(double xScale, double yScale) const override;
    bool contains(double x, double y, double xScale, double yScale) const override;

private:
    NormalizedPoint m_point;
};

// Maps unrotated normalized page coordinates to those of the page turned
// the given number of quarter turns clockwise.
QTransform buildRotationMatrix(Rotation rotation);

}

QDebug operator<<(QDebug debug, const Perusa::NormalizedPoint &point);
QDebug operator<<(QDebug debug, const Perusa::NormalizedRect &rect);

#endif

/*
 * Tests page geometry in normalized coordinates, where 0 to 1 spans the page, and its conversion
 * to pixels for a given page size. It starts with single rectangles and points, goes on to lists
 * of rectangles that merge, then to rotation and squared pixel distances, and ends with the object
 * rectangles that attach links, source references and annotations to a page area. Rectangles that
 * come out of arithmetic are mostly compared with a local helper, because the class's own equality
 * is much looser. The local annotation and action classes exist only to give the object rectangles
 * something to point at.
 */
#include "annotations.h"
#include "annotations_p.h"
#include "action.h"
#include "area.h"
#include "sourcereference.h"
#include "tilesmanager.h"

#include <messagecapture.h>

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Perusa;

// Both types are used as test data columns, which need a declared meta type.
Q_DECLARE_METATYPE(Perusa::NormalizedRect)
Q_DECLARE_METATYPE(Perusa::NormalizedPoint)

namespace
{

// Adds no data of its own; the override hands out a new blank private object of the same class,
// not a copy of this one.
class PlainAnnotationPrivate : public AnnotationPrivate
{
public:
    AnnotationPrivate *getNewAnnotationPrivate() override { return new PlainAnnotationPrivate; }
};

// The smallest concrete annotation: the base data and nothing else.
class PlainAnnotation : public Annotation
{
public:
    PlainAnnotation()
        : Annotation(*new PlainAnnotationPrivate)
    {
    }
    // Some subtype has to be returned to make the class concrete; the tests here never read it.
    SubType subType() const override { return AGeom; }
};

// Adds one to the caller's counter when destroyed, which lets objectDeletion() see that a
// rectangle deleted its action. The counter is not owned and must outlive the action.
class CountingAction : public Action
{
public:
    explicit CountingAction(int *deleted)
        : Action(*new ActionPrivate)
        , m_deleted(deleted)
    {
    }
    ~CountingAction() override { ++*m_deleted; }
    ActionKind actionType() const override { return KindBrowse; }

private:
    int *m_deleted;
};

// Used for failure messages only. arg() prints six significant digits by default, so two
// rectangles that differ by 1e-9 look the same in the output.
QString describe(const NormalizedRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

bool sameRect(const NormalizedRect &a, const NormalizedRect &b, double tolerance = 1e-9)
{
    return std::fabs(a.left - b.left) < tolerance && std::fabs(a.top - b.top) < tolerance
           && std::fabs(a.right - b.right) < tolerance && std::fabs(a.bottom - b.bottom) < tolerance;
}

}

class AreaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nullRect();
    void equality_data();
    void equality();
    void geometry_data();
    void geometry();
    void fromPixelRect();
    void containsAndIntersects_data();
    void containsAndIntersects();
    void unionAndIntersection();
    void hostileCoordinates_data();
    void hostileCoordinates();
    void appendShape_data();
    void appendShape();
    void simplify();
    void areaGeometry();
    void highlightCopiesArea();
    void rotationMatrix_data();
    void rotationMatrix();
    void toRotatedRectAgreesWithMatrix();
    void segmentDistance_data();
    void segmentDistance();
    void objectRectDistance_data();
    void objectRectDistance();
    void sourceReferenceArea();
    void annotationArea();
    void objectDeletion();
    void debugOutput();
};

void AreaTest::nullRect()
{
    const NormalizedRect null;
    QVERIFY(null.isNull());
    QVERIFY2(null == NormalizedRect(0, 0, 0, 0), qPrintable(describe(null)));
    // A null operand needs its own handling: taking the larger left and top and the smaller right
    // and bottom would give (0.1, 0.1, 0, 0), which is inverted rather than null.
    QVERIFY((null & NormalizedRect(0.1, 0.1, 0.5, 0.5)).isNull());
    QVERIFY((NormalizedRect(0.1, 0.1, 0.5, 0.5) & null).isNull());
    // isNull() has no tolerance, so even a bottom edge of 1e-9 makes the rectangle non-null.
    QVERIFY(!NormalizedRect(0, 0, 0, 1e-9).isNull());
}

// The rows put the tolerance for an edge between 0.00005 and 0.0002. Such an equality is not
// transitive: small steps, each within the tolerance, can add up to a difference beyond it.
void AreaTest::equality_data()
{
    QTest::addColumn<NormalizedRect>("a");
    QTest::addColumn<NormalizedRect>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("within the tolerance")
        << NormalizedRect(0.1, 0.1, 0.2, 0.2) << NormalizedRect(0.10005, 0.1, 0.2, 0.2) << true;
    QTest::newRow("beyond the tolerance")
        << NormalizedRect(0.1, 0.1, 0.2, 0.2) << NormalizedRect(0.1002, 0.1, 0.2, 0.2) << false;
    QTest::newRow("bottom differs") << NormalizedRect(0.1, 0.1, 0.2, 0.2) << NormalizedRect(0.1, 0.1, 0.2, 0.3)
                                    << false;
    QTest::newRow("both null") << NormalizedRect() << NormalizedRect(0, 0, 0, 0) << true;
    // Equal to a null rectangle does not mean null: this one compares equal, yet a nonzero edge
    // makes isNull() false. The two tests cannot replace each other.
    QTest::newRow("null and tiny") << NormalizedRect() << NormalizedRect(0, 0, 0, 0.00005) << true;
}

void AreaTest::equality()
{
    QFETCH(NormalizedRect, a);
    QFETCH(NormalizedRect, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    // Equality must not depend on the order of the operands, and != must be its exact opposite.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

// Expected values are for a page of 100 by 100 pixels, with inclusive corners.
void AreaTest::geometry_data()
{
    QTest::addColumn<NormalizedRect>("rect");
    QTest::addColumn<QRect>("truncated");
    QTest::addColumn<QRect>("rounded");
    // 0.999 * 100 is 99.9, which truncates to 99 but rounds to 100.
    QTest::newRow("last pixel inside") << NormalizedRect(0.5, 0.5, 0.999, 0.999)
                                       << QRect(QPoint(50, 50), QPoint(99, 99))
                                       << QRect(QPoint(50, 50), QPoint(100, 100));
    // The edge at 1 maps to pixel 100, not 99, so the whole page gives a QRect 101 pixels wide.
    QTest::newRow("whole page") << NormalizedRect(0, 0, 1, 1) << QRect(QPoint(0, 0), QPoint(100, 100))
                                << QRect(QPoint(0, 0), QPoint(100, 100));
    // -0.012 * 100 is -1.2. Truncation gives -1, where rounding down would give -2. The rounded
    // result matches adding a half and then truncating: -1.2 + 0.5 is -0.7, which becomes 0,
    // although the nearest integer is -1.
    QTest::newRow("negative truncates toward zero")
        << NormalizedRect(-0.012, 0, 0.5, 0.5) << QRect(QPoint(-1, 0), QPoint(50, 50))
        << QRect(QPoint(0, 0), QPoint(50, 50));
}

void AreaTest::geometry()
{
    QFETCH(NormalizedRect, rect);
    QFETCH(QRect, truncated);
    QFETCH(QRect, rounded);
    QCOMPARE(rect.geometry(100, 100), truncated);
    QCOMPARE(rect.roundedGeometry(100, 100), rounded);
}

void AreaTest::fromPixelRect()
{
    // The right and bottom edges are the inclusive pixel numbers divided by the page size: 29
    // becomes 0.29, not 0.30, although the QRect is 20 pixels wide.
    const NormalizedRect r(QRect(QPoint(10, 20), QPoint(29, 39)), 100, 100);
    QVERIFY2(sameRect(r, NormalizedRect(0.1, 0.2, 0.29, 0.39)), qPrintable(describe(r)));

    // A negative size puts the opposite corner at 0.5 - 0.2 = 0.3 and 0.6 - 0.3 = 0.3. The edges
    // must be sorted so that left and top are the smaller ones.
    const NormalizedRect f = NormalizedRect::fromQRectF(QRectF(0.5, 0.6, -0.2, -0.3));
    QVERIFY2(sameRect(f, NormalizedRect(0.3, 0.3, 0.5, 0.6)), qPrintable(describe(f)));
}

// Rows are tested against (0.1, 0.1, 0.5, 0.5). Sharing an edge or a single corner counts as
// intersecting, while a gap of 0.0001 does not, so no tolerance is applied.
void AreaTest::containsAndIntersects_data()
{
    QTest::addColumn<NormalizedRect>("other");
    QTest::addColumn<bool>("intersects");
    QTest::newRow("shares the right edge") << NormalizedRect(0.5, 0.2, 0.7, 0.4) << true;
    QTest::newRow("shares the bottom edge") << NormalizedRect(0.2, 0.5, 0.4, 0.7) << true;
    QTest::newRow("shares a corner") << NormalizedRect(0.5, 0.5, 0.7, 0.7) << true;
    QTest::newRow("overlaps") << NormalizedRect(0.4, 0.4, 0.7, 0.7) << true;
    QTest::newRow("apart to the right") << NormalizedRect(0.5001, 0.2, 0.7, 0.4) << false;
    QTest::newRow("apart above") << NormalizedRect(0.2, 0.0, 0.4, 0.0999) << false;
}

void AreaTest::containsAndIntersects()
{
    const NormalizedRect r(0.1, 0.1, 0.5, 0.5);
    // All four edges belong to the rectangle. These checks do not depend on the row.
    QVERIFY(r.contains(0.1, 0.3));
    QVERIFY(r.contains(0.5, 0.3));
    QVERIFY(r.contains(0.3, 0.1));
    QVERIFY(r.contains(0.3, 0.5));
    QVERIFY(!r.contains(0.51, 0.3));

    QFETCH(NormalizedRect, other);
    QFETCH(bool, intersects);
    QCOMPARE(r.intersects(other), intersects);
    // The pointer and the four-coordinate overloads must agree with the reference one, and
    // swapping the two rectangles must not change the answer.
    QCOMPARE(r.intersects(&other), intersects);
    QCOMPARE(r.intersects(other.left, other.top, other.right, other.bottom), intersects);
    QCOMPARE(other.intersects(r), intersects);
}

void AreaTest::unionAndIntersection()
{
    // Union does not treat a null rectangle as empty: its zeros pull left and top to 0. An
    // accumulation should therefore start from the first real rectangle, as the next case does.
    const NormalizedRect u = NormalizedRect() | NormalizedRect(0.5, 0.5, 0.6, 0.6);
    QVERIFY2(sameRect(u, NormalizedRect(0, 0, 0.6, 0.6)), qPrintable(describe(u)));

    NormalizedRect acc(0.2, 0.3, 0.4, 0.5);
    acc |= NormalizedRect(0.1, 0.4, 0.3, 0.9);
    QVERIFY2(sameRect(acc, NormalizedRect(0.1, 0.3, 0.4, 0.9)), qPrintable(describe(acc)));

    // The result takes the larger left and top, 0.3 and 0.2, and the smaller right and bottom, 0.5
    // and 0.4.
    const NormalizedRect i = NormalizedRect(0.1, 0.1, 0.5, 0.5) & NormalizedRect(0.3, 0.2, 0.9, 0.4);
    QVERIFY2(sameRect(i, NormalizedRect(0.3, 0.2, 0.5, 0.4)), qPrintable(describe(i)));
    // Disjoint rects are not checked: the result is inverted.
    const NormalizedRect disjoint = NormalizedRect(0.1, 0.1, 0.2, 0.2) & NormalizedRect(0.5, 0.5, 0.6, 0.6);
    // Here left is 0.5 and right is 0.2. Such a result is not null either, so callers need
    // intersects() to learn whether there is an overlap.
    QVERIFY2(disjoint.left > disjoint.right, qPrintable(describe(disjoint)));

    const NormalizedPoint c = NormalizedRect(0.2, 0.4, 0.6, 1.0).center();
    QCOMPARE(c.x, 0.4);
    QCOMPARE(c.y, 0.7);
}

// Covers a value that fails every ordered comparison, both infinities and a finite number far too
// large for an int.
void AreaTest::hostileCoordinates_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    QTest::newRow("huge") << 1e300;
}

void AreaTest::hostileCoordinates()
{
    // Nothing here may convert an out-of-range double to int (the sanitizer
    // build checks it); the results only have to be some rect.
    QFETCH(double, value);
    // Only left and right take the bad value. Top and bottom stay ordinary, so their pixels can
    // still be checked: 0.1 * 1000 is 100 and 0.5 * 1000 is 500.
    const NormalizedRect r(value, 0.1, value, 0.5);
    const QRect g = r.geometry(1000, 1000);
    const QRect rg = r.roundedGeometry(1000, 1000);
    QCOMPARE(g.top(), 100);
    QCOMPARE(rg.bottom(), 500);

    ObjectRect link(NormalizedRect(0.1, 0.1, 0.2, 0.2), false, ObjectRect::Action, nullptr);
    // A point that is nowhere is near nothing.
    if (std::isnan(value)) {
        const double distance = link.distanceSqr(value, value, 100, 100);
        // Written as a negated comparison so that a NaN distance passes too: what must not happen
        // is that the distance reads as less than 25, that is, within 5 pixels.
        QVERIFY2(!(distance < 25), qPrintable(QString::number(distance, 'g', 17)));
    }
    // Here the bad value is the page width, not a coordinate. The result is dropped, since only
    // the conversion matters.
    link.boundingRect(value, 100);

    PlainAnnotation annotation;
    annotation.setBoundingRectangle(NormalizedRect(value, value, value, value));
    AnnotationObjectRect area(&annotation);
    area.boundingRect(100, 100);
    area.contains(value, value, 100, 100);
    // The reverse of the link case: the point is ordinary and the annotation's rectangle is NaN.
    if (std::isnan(value)) {
        const double distance = area.distanceSqr(0.5, 0.5, 100, 100);
        QVERIFY2(!(distance < 25), qPrintable(QString::number(distance, 'g', 17)));
    }
}

// Each row appends two rectangles with the same merge side and gives the resulting count and last
// rectangle. a and b share the line x = 0.2 and have the same top and bottom, so they are
// neighbours in a row.
void AreaTest::appendShape_data()
{
    QTest::addColumn<NormalizedRect>("first");
    QTest::addColumn<NormalizedRect>("second");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("count");
    QTest::addColumn<NormalizedRect>("last");
    const NormalizedRect a(0.1, 0.1, 0.2, 0.2);
    const NormalizedRect b(0.2, 0.1, 0.3, 0.2);
    QTest::newRow("side 0 touching on a line") << a << b << 0 << 1 << NormalizedRect(0.1, 0.1, 0.3, 0.2);
    QTest::newRow("side 2 is side 0") << a << b << 2 << 1 << NormalizedRect(0.1, 0.1, 0.3, 0.2);
    // Sides 1 and 3 do not join neighbours in a row; the stacked row further down shows side 1
    // joining rectangles one above the other.
    QTest::newRow("side 1 keeps them apart") << a << b << 1 << 2 << b;
    QTest::newRow("side 3 keeps them apart") << a << b << 3 << 2 << b;
    QTest::newRow("side 4 merges touching") << a << b << 4 << 1 << NormalizedRect(0.1, 0.1, 0.3, 0.2);
    // Side 4 needs no common edge length. The overlap from 0.15 to 0.2 is enough, and the union
    // reaches from 0.1 to 0.4 across and 0.1 to 0.5 down.
    QTest::newRow("side 4 merges any overlap")
        << a << NormalizedRect(0.15, 0.15, 0.4, 0.5) << 4 << 1 << NormalizedRect(0.1, 0.1, 0.4, 0.5);
    QTest::newRow("side 4 keeps disjoint")
        << a << NormalizedRect(0.3, 0.3, 0.4, 0.4) << 4 << 2 << NormalizedRect(0.3, 0.3, 0.4, 0.4);
    QTest::newRow("side 1 stacked column")
        << a << NormalizedRect(0.1, 0.2, 0.2, 0.3) << 1 << 1 << NormalizedRect(0.1, 0.1, 0.2, 0.3);
    // The rectangles meet at x = 0.2, but their tops are 0.1 and 0.15, so side 0 does not see one
    // row.
    QTest::newRow("side 0 misaligned rows")
        << a << NormalizedRect(0.2, 0.15, 0.3, 0.25) << 0 << 2 << NormalizedRect(0.2, 0.15, 0.3, 0.25);
    // Even two identical rectangles stay separate when the side is not a known value.
    QTest::newRow("unknown side never merges") << a << a << 7 << 2 << a;
}

void AreaTest::appendShape()
{
    QFETCH(NormalizedRect, first);
    QFETCH(NormalizedRect, second);
    QFETCH(int, side);
    QFETCH(int, count);
    QFETCH(NormalizedRect, last);
    RegularAreaRect area;
    area.appendShape(first, MergeSide(side));
    // The area holds just the first rectangle at this point, so only this call can merge. A count
    // of 1 means last() is the union; a count of 2 means it is the second rectangle unchanged.
    area.appendShape(second, MergeSide(side));
    QCOMPARE(area.count(), count);
    QVERIFY2(sameRect(area.last(), last), qPrintable(describe(area.last())));
}

void AreaTest::simplify()
{
    const NormalizedRect p(0.1, 0.1, 0.3, 0.2);
    const NormalizedRect q(0.25, 0.1, 0.5, 0.2);
    const NormalizedRect r(0.45, 0.1, 0.7, 0.2);
    // p ends at 0.3 and r starts at 0.45, so only q can link them.
    QVERIFY(!p.intersects(r));

    RegularAreaRect chain;
    chain << p << q << r;
    chain.simplify();
    // p and q join to span 0.1 to 0.5, and that union overlaps r. Comparing r with the grown
    // rectangle is what brings the chain down to one.
    QCOMPARE(chain.count(), 1);
    QVERIFY(sameRect(chain.first(), NormalizedRect(0.1, 0.1, 0.7, 0.2)));

    const NormalizedRect far(0.8, 0.5, 0.9, 0.6);
    RegularAreaRect separated;
    // p and q overlap from 0.25 to 0.3, but far stands between them in the list. Only neighbours
    // in the list are merged, so the order of appending matters and all three remain.
    separated << p << far << q;
    separated.simplify();
    QCOMPARE(separated.count(), 3);

    // A list of one has no neighbour to compare with and must come through unchanged.
    RegularAreaRect single;
    single << p;
    single.simplify();
    QCOMPARE(single.count(), 1);
}

void AreaTest::areaGeometry()
{
    RegularAreaRect area;
    QVERIFY(area.geometry(100, 100, 5, 5).isEmpty());
    area << NormalizedRect(0.1, 0.1, 0.2, 0.2) << NormalizedRect(0.5, 0.5, 0.6, 0.7);
    // The last two arguments are pixel offsets added after scaling: the left edge is 10 + 5 = 15
    // and the top is 10 - 5 = 5. An empty area gives an empty list whatever the offsets.
    const QList<QRect> rects = area.geometry(100, 100, 5, -5);
    QCOMPARE(rects.count(), 2);
    QCOMPARE(rects.at(0), QRect(QPoint(15, 5), QPoint(25, 15)));
    QCOMPARE(rects.at(1), QRect(QPoint(55, 45), QPoint(65, 65)));
}

void AreaTest::highlightCopiesArea()
{
    RegularAreaRect area;
    area << NormalizedRect(0.1, 0.1, 0.2, 0.2) << NormalizedRect(0.3, 0.3, 0.4, 0.4);
    HighlightAreaRect highlight(&area);
    QCOMPARE(highlight.count(), 2);
    // The id of -1 and the invalid colour are the values before anyone sets them; the source area
    // supplies the rectangles only.
    QCOMPARE(highlight.s_id, -1);
    QVERIFY(!highlight.color.isValid());
    QVERIFY(sameRect(highlight.at(1), area.at(1)));

    // A null source is allowed and gives an area without rectangles.
    HighlightAreaRect empty(nullptr);
    QVERIFY(empty.isEmpty());
}

// Rotations are quarter turns that keep the page on the unit square. 1 maps (x, y) to (1 - y, x),
// 2 to (1 - x, 1 - y) and 3 to (y, 1 - x). So (0.2, 0.7) becomes (0.3, 0.2), (0.8, 0.3) and (0.7,
// 0.8) in turn.
void AreaTest::rotationMatrix_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("0 keeps") << 0 << QPointF(0.2, 0.7) << QPointF(0.2, 0.7);
    QTest::newRow("1 origin") << 1 << QPointF(0, 0) << QPointF(1, 0);
    QTest::newRow("1 far corner") << 1 << QPointF(1, 1) << QPointF(0, 1);
    QTest::newRow("1 general") << 1 << QPointF(0.2, 0.7) << QPointF(0.3, 0.2);
    QTest::newRow("2 general") << 2 << QPointF(0.2, 0.7) << QPointF(0.8, 0.3);
    QTest::newRow("3 general") << 3 << QPointF(0.2, 0.7) << QPointF(0.7, 0.8);
}

void AreaTest::rotationMatrix()
{
    QFETCH(int, rotation);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    const QPointF mapped = buildRotationMatrix(Rotation(rotation)).map(from);
    QVERIFY2(std::fabs(mapped.x() - to.x()) < 1e-12 && std::fabs(mapped.y() - to.y()) < 1e-12,
             qPrintable(QStringLiteral("mapped to (%1, %2)").arg(mapped.x()).arg(mapped.y())));

    // The point's own transform() changes it in place and must give the same result as mapping
    // through the matrix directly.
    NormalizedPoint p(from.x(), from.y());
    p.transform(buildRotationMatrix(Rotation(rotation)));
    QVERIFY2(std::fabs(p.x - to.x()) < 1e-12 && std::fabs(p.y - to.y()) < 1e-12,
             qPrintable(QStringLiteral("transformed to (%1, %2)")
                            .arg(QString::number(p.x, 'g', 17), QString::number(p.y, 'g', 17))));
}

// Checks two ways of rotating a rectangle against each other. With rotation 1, (0.1, 0.2, 0.3,
// 0.4) becomes (0.6, 0.1, 0.8, 0.3): the new left comes from the old bottom, so edges must be
// reassigned and not just mapped one by one.
void AreaTest::toRotatedRectAgreesWithMatrix()
{
    // The fixed seed yields the same rectangles on every run, so a failure can be repeated.
    QRandomGenerator random(75);
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < 500; ++i) {
            const double x1 = random.generateDouble();
            const double x2 = random.generateDouble();
            const double y1 = random.generateDouble();
            const double y2 = random.generateDouble();
            // Sorting the random numbers keeps left below right and top below bottom, as a proper
            // rectangle needs.
            const NormalizedRect rect(qMin(x1, x2), qMin(y1, y2), qMax(x1, x2), qMax(y1, y2));
            NormalizedRect mapped = rect;
            mapped.transform(buildRotationMatrix(Rotation(r)));
            const NormalizedRect rotated = TilesManager::toRotatedRect(rect, Rotation(r));
            QVERIFY2(sameRect(mapped, rotated, 1e-12),
                     qPrintable(QStringLiteral("r=%1 %2: matrix %3, rotated %4")
                                    .arg(r)
                                    .arg(describe(rect), describe(mapped), describe(rotated))));
            // Rotating back must restore the original rectangle for each of the four rotations.
            QVERIFY(sameRect(TilesManager::fromRotatedRect(rotated, Rotation(r)), rect, 1e-12));
        }
    }
}

// Expected values are squared distances in pixels on a page of 100 by 100.
void AreaTest::segmentDistance_data()
{
    QTest::addColumn<NormalizedPoint>("start");
    QTest::addColumn<NormalizedPoint>("end");
    QTest::addColumn<NormalizedPoint>("point");
    QTest::addColumn<double>("expected");
    // A segment of no length has no direction to project onto, so the distance is the one to its
    // single point: 3 and 4 pixels, giving 25.
    QTest::newRow("degenerate segment") << NormalizedPoint(0.5, 0.5) << NormalizedPoint(0.5, 0.5)
                                        << NormalizedPoint(0.53, 0.54) << (3.0 * 3.0 + 4.0 * 4.0);
    QTest::newRow("beside the middle") << NormalizedPoint(0.1, 0.5) << NormalizedPoint(0.9, 0.5)
                                       << NormalizedPoint(0.5, 0.52) << 4.0;
    // The nearest point is the start, 3 pixels across and 4 down, so 9 + 16 = 25. Measuring to the
    // endless line through the segment would give 16.
    QTest::newRow("before the start") << NormalizedPoint(0.1, 0.5) << NormalizedPoint(0.9, 0.5)
                                      << NormalizedPoint(0.07, 0.54) << 25.0;
    QTest::newRow("past the end") << NormalizedPoint(0.1, 0.5) << NormalizedPoint(0.9, 0.5)
                                  << NormalizedPoint(0.94, 0.47) << 25.0;
}

void AreaTest::segmentDistance()
{
    QFETCH(NormalizedPoint, start);
    QFETCH(NormalizedPoint, end);
    QFETCH(NormalizedPoint, point);
    QFETCH(double, expected);
    const double d = NormalizedPoint::distanceSqr(point.x, point.y, 100, 100, start, end);
    QVERIFY2(std::fabs(d - expected) < 1e-3, qPrintable(QString::number(d)));
}

// The rectangle spans 0.2 to 0.4 both ways on a 100 by 100 page. Inside or on the edge the
// distance is 0; at x = 0.16 it is 4 pixels, squared 16. Diagonally off a corner both parts add
// up, 9 + 16.
void AreaTest::objectRectDistance_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside") << 0.3 << 0.3 << 0.0;
    QTest::newRow("on the edge") << 0.2 << 0.3 << 0.0;
    QTest::newRow("left") << 0.16 << 0.3 << 16.0;
    QTest::newRow("right") << 0.45 << 0.3 << 25.0;
    QTest::newRow("below right") << 0.43 << 0.44 << (9.0 + 16.0);
}

void AreaTest::objectRectDistance()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);
    // Corners given in any order.
    ObjectRect link(0.4, 0.4, 0.2, 0.2, false, ObjectRect::Action, nullptr);
    QVERIFY2(std::fabs(link.distanceSqr(x, y, 100, 100) - expected) < 1e-6,
             qPrintable(QString::number(link.distanceSqr(x, y, 100, 100))));
    // The same distances must come out with the flag set to true and another object type, so both
    // are measured to the rectangle.
    ObjectRect image(NormalizedRect(0.2, 0.2, 0.4, 0.4), true, ObjectRect::Image, nullptr);
    const double imageDistance = image.distanceSqr(x, y, 100, 100);
    QVERIFY2(std::fabs(imageDistance - expected) < 1e-6, qPrintable(QString::number(imageDistance, 'g', 17)));
}

void AreaTest::sourceReferenceArea()
{
    // A coordinate of -1 means unknown, and that axis is left out of the distance. The point at x
    // = 0.9 is therefore only 0.02 * 200 = 4 pixels away, squared 16.
    SourceRefObjectRect unknownX(NormalizedPoint(-1, 0.5), nullptr);
    QCOMPARE(unknownX.objectType(), ObjectRect::SourceRef);
    QCOMPARE(unknownX.distanceSqr(0.9, 0.52, 100, 200), (0.02 * 200) * (0.02 * 200));
    // With x unknown, the one-pixel rectangle sits at half the page width, 50 of 100.
    QCOMPARE(unknownX.boundingRect(100, 200), QRect(50, 100, 1, 1));

    SourceRefObjectRect unknownY(NormalizedPoint(0.3, -1), nullptr);
    const double unknownYDistance = unknownY.distanceSqr(0.32, 0.9, 100, 200);
    QVERIFY2(std::fabs(unknownYDistance - 4.0) < 1e-9, qPrintable(QString::number(unknownYDistance, 'g', 17)));

    SourceRefObjectRect known(NormalizedPoint(0.3, 0.5), nullptr);
    // With both coordinates known, the axes add up: 3 pixels across and 2 down give 9 + 4 = 13.
    const double knownDistance = known.distanceSqr(0.33, 0.52, 100, 100);
    QVERIFY2(std::fabs(knownDistance - 13.0) < 1e-9, qPrintable(QString::number(knownDistance, 'g', 17)));
    // contains: below (7 / xScale)^2 + (7 / yScale)^2 in normalized units scaled back.
    QVERIFY(known.contains(0.3, 0.5, 100, 100));
    // The squared offset is 0.1 * 0.1 = 0.01, just above the limit of 0.0049 + 0.0049 = 0.0098, so
    // the point is barely outside.
    QVERIFY(!known.contains(0.4, 0.5, 100, 100));
}

void AreaTest::annotationArea()
{
    PlainAnnotation annotation;
    annotation.setBoundingRectangle(NormalizedRect(0.5, 0.5, 0.51, 0.51));
    AnnotationObjectRect area(&annotation);
    QCOMPARE(area.objectType(), ObjectRect::OAnnotation);
    QCOMPARE(area.annotation(), &annotation);
    QCOMPARE(area.object(), static_cast<const void *>(&annotation));

    // A 2 x 2 pixel geometry at (50, 50)-(51, 51), centre (50, 50): the 14 x 14
    // square from (43, 43) is part of the bounds.
    const QRect bounds = area.boundingRect(100, 100);
    QCOMPARE(bounds, QRect(43, 43, 14, 14));
    // Hits are tested against the enlarged bounds, not the tiny annotation: pixel 43 is the first
    // one inside and 42 is outside.
    QVERIFY(area.contains(0.43, 0.43, 100, 100));
    QVERIFY(!area.contains(0.42, 0.5, 100, 100));

    area.transform(buildRotationMatrix(Rotation90));
    // The quarter turn maps x to 1 - y, so left is 1 - 0.51 = 0.49 and right is 1 - 0.5 = 0.5.
    // Only the annotation's transformed rectangle changes; the boundary itself stays as it was
    // set.
    const NormalizedRect turned = annotation.transformedBoundingRectangle();
    QVERIFY2(sameRect(turned, NormalizedRect(0.49, 0.5, 0.5, 0.51)), qPrintable(describe(turned)));
    QVERIFY(sameRect(annotation.boundingRectangle(), NormalizedRect(0.5, 0.5, 0.51, 0.51)));
    // Transforming again starts from the unrotated boundary.
    area.transform(buildRotationMatrix(Rotation90));
    QVERIFY(sameRect(annotation.transformedBoundingRectangle(), turned));
}

void AreaTest::objectDeletion()
{
    // The debug category has to be on, or the message expected at the end could not be captured
    // and the check for silence would prove nothing.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;

    int deletedActions = 0;
    // The rectangle owns its action and deletes it together with itself.
    delete new ObjectRect(NormalizedRect(0, 0, 1, 1), false, ObjectRect::Action, new CountingAction(&deletedActions));
    QCOMPARE(deletedActions, 1);
    // Source references are handed over in both forms, through the general class and through the
    // specialised one, and neither may log a message.
    delete new ObjectRect(NormalizedRect(0, 0, 1, 1), false, ObjectRect::SourceRef, new SourceReference("a.tex", 3));
    delete new SourceRefObjectRect(NormalizedPoint(0.1, 0.1), new SourceReference("b.tex", 4));

    // The annotation lives on the stack, so its rectangle must only refer to it and never delete
    // it.
    PlainAnnotation annotation;
    delete new AnnotationObjectRect(&annotation);
    QVERIFY2(capture.texts(QtDebugMsg).isEmpty(), qPrintable(capture.texts(QtDebugMsg).join('\n')));

    int backEndData = 0;
    // For an image the rectangle cannot know the type behind the pointer, so it logs the type
    // number and leaves the object alone. That is why the address of a local int can be passed
    // here.
    delete new ObjectRect(NormalizedRect(0, 0, 1, 1), false, ObjectRect::Image, &backEndData);
    const QStringList lines = capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700"));
    QVERIFY2(lines == QStringList(QStringLiteral("Object deletion not implemented for type '1'.")),
             qPrintable(lines.join('\n')));
    // Clears the filter rule so that later tests run without the extra debug output.
    QLoggingCategory::setFilterRules(QString());
}

void AreaTest::debugOutput()
{
    QString text;
    // The temporary QDebug ends with this statement, so its output is complete in text before the
    // comparison.
    QDebug(&text) << NormalizedPoint(0.5, 0.25) << NormalizedRect(0.1, 0.2, 0.5, 0.6);
    // A rectangle prints as its top-left corner and its size, not its far corner: 0.5 - 0.1 and
    // 0.6 - 0.2 both give 0.4. The trailing space comes from QDebug's automatic spacing.
    QCOMPARE(text, QStringLiteral("NormPt(0.5,0.25) NormRect(0.1,0.2 x 0.4+0.4) "));
}

// These tests need no window system, so they run with a core application only.
QTEST_GUILESS_MAIN(AreaTest)

#include "areatest.moc"

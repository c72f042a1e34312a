/*
 * Checks that annotation subtypes survive being stored as XML and read back, and that their hit
 * distances, moves and rotations come out right. Helpers turn annotations, points and elements
 * into text, so that most checks are string comparisons whose failure shows the differing field.
 * The XML tests go through AnnotationUtils or read literal XML, including incomplete and odd
 * input. The geometry tests put an annotation on a Page, which supplies size and rotation, and
 * then ask for the squared distance in pixels. Annotations keep two sets of coordinates, the
 * unrotated ones that are stored and the transformed ones that are shown, and many checks are
 * about when the second set follows the first.
 */
#include "annotations.h"
#include "annotations_p.h"
#include "annotationutils.h"
#include "annotationxmlhelpers.h"
#include "page.h"
#include "page_p.h"

#include <QApplication>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace Perusa;
using AnnotationXml::describe;
using AnnotationXml::parse;
using AnnotationXml::storedText;

// Rows carry a factory instead of an annotation: the whole table is built before its rows run, and
// the test can then own and delete the object it makes.
typedef std::function<Annotation *()> Maker;
// The test table stores its cells as QVariant, which needs these declarations, and they must stand
// outside any namespace. A QList of a declared type needs no declaration of its own, which
// lineDistance_data() relies on.
Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(Perusa::NormalizedPoint)
Q_DECLARE_METATYPE(Perusa::NormalizedRect)

namespace
{

// The distance reported when there is nothing to hit, such as a highlight without quads or ink
// without strokes.
constexpr double farAway = std::numeric_limits<double>::max();

// arg() prints a double with six significant digits, so 1.0 / 3 becomes 0.333333. Texts made here
// therefore hide smaller rounding differences; where those matter, compare the numbers.
QString pointText(const NormalizedPoint &p)
{
    return QStringLiteral("(%1,%2)").arg(p.x).arg(p.y);
}

// An empty list gives an empty string, so a line without points shows up in fields() as "points "
// with nothing behind it.
QString pointsText(const QLinkedList<NormalizedPoint> &points)
{
    QStringList texts;
    for (const NormalizedPoint &p : points)
        texts << pointText(p);
    return texts.join(QLatin1Char(' '));
}

// Every field of an annotation as text, revisions included, so that two
// annotations can be compared field by field.
QStringList fields(const Annotation *a)
{
    const Annotation::Style &s = a->style();
    const NormalizedRect r = a->boundingRectangle();
    // These twelve entries come first for any subtype, and missingElements() skips them by that
    // count, so the two must change together. An invalid color gets a word of its own because
    // QColor::name() would give "#000000" for it, the same as for black.
    QStringList f = {
        QStringLiteral("type %1").arg(int(a->subType())),
        QStringLiteral("author ") + a->author(),
        QStringLiteral("contents ") + a->contents(),
        QStringLiteral("name ") + a->uniqueName(),
        QStringLiteral("modified ") + a->modificationDate().toString(Qt::ISODate),
        QStringLiteral("created ") + a->creationDate().toString(Qt::ISODate),
        QStringLiteral("flags %1").arg(a->flags()),
        QStringLiteral("boundary %1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom),
        QStringLiteral("color ") + (s.color().isValid() ? s.color().name() : QStringLiteral("invalid")),
        QStringLiteral("opacity %1").arg(s.opacity()),
        AnnotationXml::penText(s),
        AnnotationXml::windowText(a->window()),
    };
    // The casts below rely on subType() naming the real class. A subtype without a case adds
    // nothing beyond the base fields.
    switch (a->subType()) {
    case Annotation::AText: {
        const TextAnnotation *t = static_cast<const TextAnnotation *>(a);
        // The font is compared by QFont::toString(), which covers family, size, weight and slant
        // in one string.
        f << QStringLiteral("text %1 %2 %3 %4 %5")
                 .arg(int(t->textType()))
                 .arg(t->textIcon())
                 .arg(t->textFont().toString())
                 .arg(t->inplaceAlignment())
                 .arg(int(t->inplaceIntent()));
        f << QStringLiteral("callout ") + pointText(t->inplaceCallout(0)) + pointText(t->inplaceCallout(1))
                 + pointText(t->inplaceCallout(2));
        break;
    }
    case Annotation::ALine: {
        const LineAnnotation *l = static_cast<const LineAnnotation *>(a);
        // Flags print as 0 or 1. The styles and the intent are cast to int, so the expected
        // strings in missingElements_data() hold bare numbers.
        f << QStringLiteral("line %1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(int(l->lineStartStyle()))
                 .arg(int(l->lineEndStyle()))
                 .arg(l->lineClosed())
                 .arg(l->showCaption())
                 .arg(l->lineInnerColor().isValid() ? l->lineInnerColor().name() : QStringLiteral("invalid"))
                 .arg(l->lineLeadingForwardPoint())
                 .arg(l->lineLeadingBackwardPoint())
                 .arg(int(l->lineIntent()));
        f << QStringLiteral("points ") + pointsText(l->linePoints());
        break;
    }
    case Annotation::AGeom: {
        const GeomAnnotation *g = static_cast<const GeomAnnotation *>(a);
        f << QStringLiteral("geom %1 %2")
                 .arg(int(g->geometricalType()))
                 .arg(g->geometricalInnerColor().isValid() ? g->geometricalInnerColor().name()
                                                           : QStringLiteral("invalid"));
        break;
    }
    case Annotation::AHighlight: {
        const HighlightAnnotation *h = static_cast<const HighlightAnnotation *>(a);
        f << QStringLiteral("highlight %1").arg(int(h->highlightType()));
        // One entry per quad, in list order, so that a lost, added or swapped quad changes the
        // result.
        for (const HighlightAnnotation::Quad &q : h->highlightQuads()) {
            f << QStringLiteral("quad ") + pointText(q.point(0)) + pointText(q.point(1)) + pointText(q.point(2))
                     + pointText(q.point(3))
                     + QStringLiteral(" %1 %2 %3").arg(q.capStart()).arg(q.capEnd()).arg(q.feather());
        }
        break;
    }
    case Annotation::AStamp:
        f << QStringLiteral("stamp ") + static_cast<const StampAnnotation *>(a)->stampIconName();
        break;
    case Annotation::AInk:
        // A path without points still adds a "path " entry, so the number of paths is compared
        // too.
        for (const QLinkedList<NormalizedPoint> &path : static_cast<const InkAnnotation *>(a)->inkPaths())
            f << QStringLiteral("path ") + pointsText(path);
        break;
    case Annotation::ACaret:
        f << QStringLiteral("caret %1").arg(int(static_cast<const CaretAnnotation *>(a)->caretSymbol()));
        break;
    default:
        break;
    }
    // Recurses into the annotation of the revision. Each level indents its entries by two more
    // spaces, so a field of a reply can't be taken for one of its parent; the recursion ends at an
    // annotation without revisions.
    for (const Annotation::Revision &revision : a->revisions()) {
        f << QStringLiteral("revision %1 %2").arg(int(revision.scope())).arg(int(revision.type()));
        for (const QString &field : fields(revision.annotation()))
            f << QStringLiteral("  ") + field;
    }
    return f;
}

// Base fields off their defaults, as every round trip carries them.
void setBase(Annotation *a)
{
    a->setAuthor(QStringLiteral("Ann"));
    // Holds a line break, angle brackets, an ampersand and quotes, which XML would change or
    // refuse if they were not escaped on writing.
    a->setContents(QStringLiteral("Line one\nline <two> & \"three\""));
    a->setUniqueName(QStringLiteral("perusa-42"));
    // One time is UTC and the other local on purpose. The ISO text ends in "Z" for UTC alone, so
    // fields() also notices when the kind of time is lost.
    a->setModificationDate(QDateTime(QDate(2021, 6, 7), QTime(8, 9, 10), Qt::UTC));
    a->setCreationDate(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::LocalTime));
    a->setFlags(Annotation::Hidden | Annotation::DenyDelete);
    // Fractions such as 0.125 and 0.375 are exact in binary, so printing and parsing them brings
    // in no rounding.
    a->setBoundingRectangle(NormalizedRect(0.125, 0.25, 0.375, 0.5));
    a->style().setColor(QColor(0x12, 0x34, 0x56));
    a->style().setOpacity(0.75);
    a->style().setWidth(2.5);
    a->style().setLineStyle(Annotation::Dashed);
    a->style().setXCorners(1.5);
    a->style().setYCorners(2);
    a->style().setMarks(4);
    a->style().setSpaces(2);
    a->style().setLineEffect(Annotation::Cloudy);
    a->style().setEffectIntensity(0.5);
    a->window().setFlags(3);
    a->window().setTopLeft(NormalizedPoint(0.25, 0.75));
    a->window().setWidth(300);
    a->window().setHeight(150);
    a->window().setTitle(QStringLiteral("Title"));
    a->window().setSummary(QStringLiteral("Summary"));
}

QLinkedList<NormalizedPoint> points(std::initializer_list<NormalizedPoint> list)
{
    QLinkedList<NormalizedPoint> result;
    for (const NormalizedPoint &p : list)
        result.append(p);
    return result;
}

// Sides are given as left, top, right, bottom, with y growing downwards. With the flag set the
// corners run bottom left, bottom right, top right, top left; without it they start at the top
// left and run the other way round. For example quad(0.1, 0.2, 0.3, 0.25) has point 0 at (0.1,
// 0.25) and point 2 at (0.3, 0.2).
HighlightAnnotation::Quad quad(double l, double t, double r, double b, bool clockwise = true)
{
    HighlightAnnotation::Quad q;
    if (clockwise) {
        q.setPoint(NormalizedPoint(l, b), 0);
        q.setPoint(NormalizedPoint(r, b), 1);
        q.setPoint(NormalizedPoint(r, t), 2);
        q.setPoint(NormalizedPoint(l, t), 3);
    } else {
        q.setPoint(NormalizedPoint(l, t), 0);
        q.setPoint(NormalizedPoint(r, t), 1);
        q.setPoint(NormalizedPoint(r, b), 2);
        q.setPoint(NormalizedPoint(l, b), 3);
    }
    // The identity makes the transformed corners equal to the ones just set, without a page being
    // involved.
    q.transform(QTransform());
    return q;
}

// The caller owns the annotation. The document is a local of this function so that the parsed tree
// lives until the annotation has been built from it.
Annotation *fromXml(const QString &xml)
{
    QDomDocument document;
    return AnnotationUtils::createAnnotation(parse(xml, document));
}

// The subtype's own element as store() writes it.
QString ownElement(const Annotation &annotation)
{
    QDomDocument document;
    const QDomElement element = AnnotationXml::stored(annotation, document);
    // Takes the last child, which relies on the subtype's element being written after the base.
    // The text has the form name(attributes)[children], with the attributes in alphabetical order,
    // as the expected strings in the tests show.
    return describe(element.lastChildElement());
}

// Hit distance from the annotation's own code, as the page's object area
// asks for it.
double distance(Annotation *annotation, double x, double y, double scale = 1024)
{
    // The scale stands for both the width and the height of the page in pixels, and the result is
    // squared. At the default 1024 an offset of 8.0 / 1024 is 8 pixels and counts 64, before any
    // allowance for the pen.
    AnnotationObjectRect area(annotation);
    return area.distanceSqr(x, y, scale, scale);
}

// Reaches the private part of a highlight, as the document model does when
// it maps a new annotation back to the unrotated page.
class MappedHighlight : public HighlightAnnotation
{
public:
    // Only passes the call on. The class adds no data, so the page handles the object like any
    // other highlight.
    void baseTransform(const QTransform &matrix) { d_ptr->baseTransform(matrix); }
};

}

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a test
// itself but is called to fill the table for the slot named without that ending.
class AnnotationSubtypesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void missingElements_data();
    void missingElements();
    void textXml_data();
    void textXml();
    void textReading();
    void textFont();
    void textCallout();
    void textGeometry();
    void lineXml_data();
    void lineXml();
    void lineReading();
    void lineDistance_data();
    void lineDistance();
    void geomXml();
    void geomDistance_data();
    void geomDistance();
    void highlightXml();
    void highlightDistance_data();
    void highlightDistance();
    void highlightOnRotatedPage();
    void stampXml();
    void inkXml();
    void inkDistance();
    void hugeInk();
    void caretXml_data();
    void caretXml();
};

void AnnotationSubtypesTest::roundTrip_data()
{
    QTest::addColumn<Maker>("make");

    QTest::newRow("linked note") << Maker([] {
        TextAnnotation *t = new TextAnnotation;
        setBase(t);
        t->setTextIcon(QStringLiteral("Key"));
        // The type stays at its default here while the intent changes, so the two must be stored
        // independently of each other.
        t->setInplaceIntent(TextAnnotation::Callout);
        return static_cast<Annotation *>(t);
    });
    QTest::newRow("in-place text") << Maker([] {
        TextAnnotation *t = new TextAnnotation;
        setBase(t);
        t->setTextType(TextAnnotation::InPlace);
        t->setTextFont(QFont(QStringLiteral("Serif"), 17, QFont::Bold, true));
        t->setInplaceAlignment(2);
        t->setInplaceCallout(NormalizedPoint(0.5, 0.25), 0);
        t->setInplaceCallout(NormalizedPoint(0.125, 0.75), 1);
        // 1.0 / 3 has no short decimal form, so this corner goes through the rounding that writing
        // a number as text brings. The comparison sees it as 0.333333.
        t->setInplaceCallout(NormalizedPoint(1.0 / 3, 0.1), 2);
        return static_cast<Annotation *>(t);
    });
    QTest::newRow("polygon") << Maker([] {
        LineAnnotation *l = new LineAnnotation;
        setBase(l);
        l->setLinePoints(points({NormalizedPoint(0.1, 0.2), NormalizedPoint(0.3, 0.4), NormalizedPoint(0.5, 0.125)}));
        l->setLineStartStyle(LineAnnotation::Square);
        l->setLineEndStyle(LineAnnotation::ClosedArrow);
        l->setLineClosed(true);
        l->setShowCaption(true);
        l->setLineInnerColor(QColor(0, 255, 0));
        l->setLineLeadingForwardPoint(1.5);
        // Negative on purpose: the sign has to survive as well.
        l->setLineLeadingBackwardPoint(-2.25);
        l->setLineIntent(LineAnnotation::Dimension);
        return static_cast<Annotation *>(l);
    });
    QTest::newRow("filled ellipse") << Maker([] {
        GeomAnnotation *g = new GeomAnnotation;
        setBase(g);
        g->setGeometricalType(GeomAnnotation::InscribedCircle);
        g->setGeometricalInnerColor(QColor(0xff, 0, 0));
        return static_cast<Annotation *>(g);
    });
    QTest::newRow("underline of two quads") << Maker([] {
        HighlightAnnotation *h = new HighlightAnnotation;
        setBase(h);
        h->setHighlightType(HighlightAnnotation::Underline);
        // The two quads differ in caps, feather and corner order, so a value carried over from one
        // to the other would be noticed.
        HighlightAnnotation::Quad first = quad(0.1, 0.2, 0.3, 0.25);
        first.setCapStart(true);
        first.setFeather(1.0);
        HighlightAnnotation::Quad second = quad(0.1, 0.3, 0.6, 0.35, false);
        second.setCapEnd(true);
        second.setFeather(0.5);
        h->highlightQuads() << first << second;
        return static_cast<Annotation *>(h);
    });
    QTest::newRow("approved stamp") << Maker([] {
        StampAnnotation *s = new StampAnnotation;
        setBase(s);
        s->setStampIconName(QStringLiteral("Approved"));
        return static_cast<Annotation *>(s);
    });
    QTest::newRow("two strokes") << Maker([] {
        InkAnnotation *i = new InkAnnotation;
        setBase(i);
        i->setInkPaths({points({NormalizedPoint(0.1, 0.1), NormalizedPoint(0.2, 0.3), NormalizedPoint(0.4, 0.2)}),
                        points({NormalizedPoint(0.5, 0.5), NormalizedPoint(0.75, 0.875)})});
        return static_cast<Annotation *>(i);
    });
    QTest::newRow("paragraph caret") << Maker([] {
        CaretAnnotation *c = new CaretAnnotation;
        setBase(c);
        c->setCaretSymbol(CaretAnnotation::Paragraph);
        return static_cast<Annotation *>(c);
    });
    QTest::newRow("shape with revisions") << Maker([] {
        GeomAnnotation *g = new GeomAnnotation;
        setBase(g);
        // Two levels of revisions: the shape holds the reply and the reply holds the caret, so
        // storing and reading have to recurse. The inner revision leaves its scope alone, and the
        // outer one sets both scope and type.
        TextAnnotation *reply = new TextAnnotation;
        reply->setAuthor(QStringLiteral("Bob"));
        reply->setContents(QStringLiteral("Done"));
        CaretAnnotation *nested = new CaretAnnotation;
        nested->setContents(QStringLiteral("deeper"));
        Annotation::Revision inner;
        inner.setAnnotation(nested);
        inner.setType(Annotation::Completed);
        reply->revisions().append(inner);
        Annotation::Revision outer;
        outer.setAnnotation(reply);
        outer.setScope(Annotation::Group);
        outer.setType(Annotation::Rejected);
        g->revisions().append(outer);
        return static_cast<Annotation *>(g);
    });
}

// Each subtype with every field off its default survives storing and
// rebuilding.
void AnnotationSubtypesTest::roundTrip()
{
    QFETCH(Maker, make);

    // A failing check returns from the function at once; the scoped pointers free the annotations
    // on that way out too.
    QScopedPointer<Annotation> original(make());
    QDomDocument document(QStringLiteral("documentInfo"));
    // storeAnnotation() fills an element that the caller has made. Here it is also the root of the
    // document, so that reread.documentElement() finds it below.
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    document.appendChild(element);
    AnnotationUtils::storeAnnotation(original.data(), element, document);

    // Through text, as the per-document data goes to disk and back.
    QDomDocument reread;
    QVERIFY(reread.setContent(document.toString()));
    QScopedPointer<Annotation> back(AnnotationUtils::createAnnotation(reread.documentElement()));
    QVERIFY(back);
    // Comparing lists of strings makes a failure report the first entry that differs.
    QCOMPARE(fields(back.data()), fields(original.data()));

    // A snapshot restores the same fields into a fresh annotation.
    QScopedPointer<Annotation> restored(AnnotationUtils::createAnnotation(reread.documentElement()));
    // The target was read from the same XML and so already holds the quads, paths and revisions.
    // The check therefore also fails if applying a snapshot appends to those lists instead of
    // replacing them.
    restored->setAnnotationProperties(original->getAnnotationPropertiesDomNode());
    QCOMPARE(fields(restored.data()), fields(original.data()));
}

void AnnotationSubtypesTest::missingElements_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("expected");

    // The type attribute of the outer element picks the subtype: 1 note, 2 line, 3 shape, 4
    // highlight, 5 stamp, 6 ink, 8 caret. The second column is the first entry that fields() adds
    // after the base ones.
    QTest::newRow("highlight without hl")
        << QStringLiteral("<a type=\"4\"><base/></a>") << QStringLiteral("highlight 0");
    // The comment node ends the search for the subtype's element, so the hl behind it is not read:
    // the type stays 0 instead of 2 and there is no quad.
    QTest::newRow("hl after a comment") << QStringLiteral(
        "<a type=\"4\"><base/><!-- x --><hl type=\"2\"><quad/></hl></a>")
                                        << QStringLiteral("highlight 0");
    QTest::newRow("ink without base") << QStringLiteral("<a type=\"6\"/>") << QString();
    // A path needs at least two points to be kept. One has a single point and the other none, so
    // no path is left and fields() adds no entry.
    QTest::newRow("ink element of short paths")
        << QStringLiteral("<a type=\"6\"><ink><path><point x=\"1\" y=\"1\"/></path><path/></ink></a>") << QString();
    // The expected font is built from QFont() at run time, because the default font depends on the
    // system.
    QTest::newRow("note without text") << QStringLiteral("<a type=\"1\"><base/></a>")
                                       << QStringLiteral("text 0 Comment %1 0 0").arg(QFont().toString());
    QTest::newRow("line without line") << QStringLiteral("<a type=\"2\"><base/></a>")
                                       << QStringLiteral("line 5 5 0 0 invalid 0 0 0");
    QTest::newRow("geom without geom") << QStringLiteral("<a type=\"3\"><base/></a>")
                                       << QStringLiteral("geom 0 invalid");
    // Even the base is absent here; the stamp still gets its default icon name.
    QTest::newRow("stamp without stamp") << QStringLiteral("<a type=\"5\"/>") << QStringLiteral("stamp Draft");
    QTest::newRow("caret without caret") << QStringLiteral("<a type=\"8\"/>") << QStringLiteral("caret 0");
}

// Without their element the subtypes keep their defaults: no quads, no
// paths, no points.
void AnnotationSubtypesTest::missingElements()
{
    QFETCH(QString, xml);
    QFETCH(QString, expected);

    // Missing elements are no error: createAnnotation() still returns an annotation, as the next
    // check demands.
    QScopedPointer<Annotation> a(fromXml(xml));
    QVERIFY(a);
    const QStringList all = fields(a.data());
    // What follows the twelve base fields is the subtype's own.
    const QStringList own = all.mid(12);
    // value() returns a null string when the index is out of range, so ink without paths, which
    // has no entries of its own, matches its expected QString() and needs no special case.
    QCOMPARE(own.value(0), expected);
    // For these two subtypes the number of entries matters as well: a highlight has its type entry
    // and no quad, ink has nothing.
    if (a->subType() == Annotation::AHighlight || a->subType() == Annotation::AInk)
        QCOMPARE(own.count(), expected.isEmpty() ? 0 : 1);
    if (a->subType() == Annotation::ALine)
        QCOMPARE(own.value(1), QStringLiteral("points "));
}

void AnnotationSubtypesTest::textXml_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("expected");

    // The icon is written even when it is the default "Comment", unlike the other fields, which
    // are left out at their defaults.
    QTest::newRow("defaults") << Maker([] { return static_cast<Annotation *>(new TextAnnotation); })
                              << QStringLiteral("text(icon=Comment)");
    QTest::newRow("empty icon") << Maker([] {
        TextAnnotation *t = new TextAnnotation;
        t->setTextIcon(QString());
        return static_cast<Annotation *>(t);
    }) << QStringLiteral("text");
    // Whether a callout is written hangs on the x of its first point. It is 0 here, so the other
    // two points are not written either, although they are not zero.
    QTest::newRow("callout starting at x 0") << Maker([] {
        TextAnnotation *t = new TextAnnotation;
        t->setInplaceCallout(NormalizedPoint(0, 0.5), 0);
        t->setInplaceCallout(NormalizedPoint(0.25, 0.5), 1);
        t->setInplaceCallout(NormalizedPoint(0.75, 0.25), 2);
        return static_cast<Annotation *>(t);
    }) << QStringLiteral("text(icon=Comment)");
    QTest::newRow("callout") << Maker([] {
        TextAnnotation *t = new TextAnnotation;
        t->setInplaceCallout(NormalizedPoint(0.5, 0), 0);
        return static_cast<Annotation *>(t);
    }) << QStringLiteral("text(icon=Comment)[callout(ax=0.5,ay=0,bx=0,by=0,cx=0,cy=0)]");
    // NaN compares unequal to everything, 0 included, so it counts as a callout that is present
    // and is written as "nan".
    QTest::newRow("NaN starts a callout") << Maker([] {
        TextAnnotation *t = new TextAnnotation;
        t->setInplaceCallout(NormalizedPoint(std::nan(""), 0), 0);
        return static_cast<Annotation *>(t);
    }) << QStringLiteral("text(icon=Comment)[callout(ax=nan,ay=0,bx=0,by=0,cx=0,cy=0)]");
    // The enumerations are written as numbers: InPlace is 1 and TypeWriter is 2.
    QTest::newRow("in place, aligned, intent") << Maker([] {
        TextAnnotation *t = new TextAnnotation;
        t->setTextType(TextAnnotation::InPlace);
        t->setInplaceAlignment(1);
        t->setInplaceIntent(TextAnnotation::TypeWriter);
        return static_cast<Annotation *>(t);
    }) << QStringLiteral("text(align=1,icon=Comment,intent=2,type=1)");
}

void AnnotationSubtypesTest::textXml()
{
    QFETCH(Maker, make);
    QFETCH(QString, expected);

    QScopedPointer<Annotation> a(make());
    QCOMPARE(ownElement(*a), expected);
}

void AnnotationSubtypesTest::textReading()
{
    // An absent icon reads as "Comment"; an empty icon is written as absent.
    TextAnnotation unnamed;
    unnamed.setTextIcon(QString());
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(&unnamed, element, document);
    QScopedPointer<Annotation> back(AnnotationUtils::createAnnotation(element));
    QCOMPARE(static_cast<TextAnnotation *>(back.data())->textIcon(), QStringLiteral("Comment"));

    // The escapedText element wins over the contents attribute of the base, so "plain" is
    // replaced. Inside a CDATA section the markup characters stand for themselves and come back
    // unchanged.
    QScopedPointer<TextAnnotation> escaped(static_cast<TextAnnotation *>(fromXml(
        QStringLiteral("<a type=\"1\"><base contents=\"plain\"/><text><escapedText><![CDATA[<b>rich</b> & more]]>"
                       "</escapedText></text></a>"))));
    QCOMPARE(escaped->contents(), QStringLiteral("<b>rich</b> & more"));

    // Not a CDATA section: the contents become empty.
    QScopedPointer<TextAnnotation> notCdata(static_cast<TextAnnotation *>(
        fromXml(QStringLiteral("<a type=\"1\"><base contents=\"plain\"/><text><escapedText>plain text</escapedText>"
                               "</text></a>"))));
    QCOMPARE(notCdata->contents(), QString());

    // Whether a dialog opens after creation follows from the text type: a linked note asks for
    // one, while an in-place note and a stamp do not.
    QScopedPointer<TextAnnotation> inPlace(
        static_cast<TextAnnotation *>(fromXml(QStringLiteral("<a type=\"1\"><text type=\"1\"/></a>"))));
    QCOMPARE(inPlace->textType(), TextAnnotation::InPlace);
    QVERIFY(!inPlace->openDialogAfterCreation());
    TextAnnotation linked;
    QVERIFY(linked.openDialogAfterCreation());
    StampAnnotation stamp;
    QVERIFY(!stamp.openDialogAfterCreation());

    // Only the first "text" counts; in it the last callout wins.
    QScopedPointer<TextAnnotation> twice(static_cast<TextAnnotation *>(fromXml(
        QStringLiteral("<a type=\"1\"><text icon=\"Help\"><callout ax=\"0.1\"/><callout ax=\"0.2\" cy=\"0.3\"/></text>"
                       "<text icon=\"Key\"/></a>"))));
    QCOMPARE(twice->textIcon(), QStringLiteral("Help"));
    // The first callout element would give 0.1 here; the second one gives 0.2.
    QCOMPARE(twice->inplaceCallout(0).x, 0.2);
    QCOMPARE(twice->inplaceCallout(2).y, 0.3);
    // Reading fills the shown points as well, and without a page rotation they equal the stored
    // ones.
    QCOMPARE(twice->transformedInplaceCallout(2).y, 0.3);
}

void AnnotationSubtypesTest::textFont()
{
    TextAnnotation plain;
    // A new note has the application's default font, and a font equal to that default is left out
    // of the XML. A reader without the attribute thus falls back to its own default.
    QCOMPARE(plain.textFont(), QFont());
    const QString plainElement = ownElement(plain);
    QVERIFY2(!plainElement.contains(QStringLiteral("font=")), qPrintable(plainElement));

    TextAnnotation serif;
    QFont font(QStringLiteral("Serif"), 23);
    font.setItalic(true);
    serif.setTextFont(font);
    QDomDocument document;
    const QDomElement element = AnnotationXml::stored(serif, document);
    QCOMPARE(element.firstChildElement(QStringLiteral("text")).attribute(QStringLiteral("font")), font.toString());

    // Once the application's font is the note's, it is not written.
    const QFont saved = QApplication::font();
    QApplication::setFont(font);
    const QString serifElement = ownElement(serif);
    QVERIFY2(!serifElement.contains(QStringLiteral("font=")), qPrintable(serifElement));
    QApplication::setFont(saved);
}

void AnnotationSubtypesTest::textCallout()
{
    TextAnnotation t;
    // A callout has the points 0 to 2. Setting 3 or -1 changes nothing, and reading outside the
    // range gives (0, 0).
    t.setInplaceCallout(NormalizedPoint(0.5, 0.5), 3);
    t.setInplaceCallout(NormalizedPoint(0.5, 0.5), -1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pointText(t.inplaceCallout(i)), QStringLiteral("(0,0)"));
    t.setInplaceCallout(NormalizedPoint(0.5, 0.25), 2);
    QCOMPARE(pointText(t.inplaceCallout(2)), QStringLiteral("(0.5,0.25)"));
    QCOMPARE(pointText(t.inplaceCallout(-1)), QStringLiteral("(0,0)"));
    QCOMPARE(pointText(t.inplaceCallout(3)), QStringLiteral("(0,0)"));
    QCOMPARE(pointText(t.transformedInplaceCallout(5)), QStringLiteral("(0,0)"));
    // Setting does not touch the shown copy.
    QCOMPARE(pointText(t.transformedInplaceCallout(2)), QStringLiteral("(0,0)"));

    // A callout with x 0 first is not written: reading gives three (0, 0).
    TextAnnotation zeroFirst;
    zeroFirst.setInplaceCallout(NormalizedPoint(0, 0.5), 0);
    // This point is lost on the way although it isn't zero, since the first point alone decides
    // whether the callout is written.
    zeroFirst.setInplaceCallout(NormalizedPoint(0.5, 0.5), 1);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(&zeroFirst, element, document);
    QScopedPointer<TextAnnotation> back(static_cast<TextAnnotation *>(AnnotationUtils::createAnnotation(element)));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pointText(back->inplaceCallout(i)), QStringLiteral("(0,0)"));
}

void AnnotationSubtypesTest::textGeometry()
{
    Page page(0, 100, 100, Rotation0);
    // The page is turned before the note is added, so adding has to apply the rotation that the
    // page already has.
    PagePrivate::get(&page)->rotateAt(Rotation90);
    TextAnnotation *t = new TextAnnotation;
    t->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    t->setInplaceCallout(NormalizedPoint(0.25, 0.5), 0);
    page.addAnnotation(t);
    // A quarter turn shows (x, y) at (1 - y, x).
    QCOMPARE(pointText(t->transformedInplaceCallout(0)), QStringLiteral("(0.5,0.25)"));

    // The offset is in unrotated coordinates: (0.25, 0.5) moves to (0.5, 0.625), which a quarter
    // turn shows at (1 - 0.625, 0.5) = (0.375, 0.5). Both sets of points have to follow the move.
    t->translate(NormalizedPoint(0.25, 0.125));
    QCOMPARE(pointText(t->inplaceCallout(0)), QStringLiteral("(0.5,0.625)"));
    QCOMPARE(pointText(t->transformedInplaceCallout(0)), QStringLiteral("(0.375,0.5)"));
    // Notes are hit by their boundary.
    QCOMPARE(distance(t, 0.7, 0.4, 100), 0.0);
    // The moved boundary spans 0.35 to 0.45 across and 0.225 to 0.325 down, and is shown from
    // 0.675 to 0.775 across and 0.35 to 0.45 down. The point at 0.85 is 0.075 to the right of it,
    // 7.5 pixels at scale 100, and 7.5² is 56.25.
    QCOMPARE(distance(t, 0.85, 0.4, 100), 56.25);
}

void AnnotationSubtypesTest::lineXml_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("expected");

    QTest::newRow("defaults") << Maker([] { return static_cast<Annotation *>(new LineAnnotation); })
                              << QStringLiteral("line");
    // A line needs two points. A single one is not written, so the element looks the same as that
    // of an empty line.
    QTest::newRow("one point") << Maker([] {
        LineAnnotation *l = new LineAnnotation;
        l->setLinePoints(points({NormalizedPoint(0.5, 0.5)}));
        return static_cast<Annotation *>(l);
    }) << QStringLiteral("line");
    QTest::newRow("two points") << Maker([] {
        LineAnnotation *l = new LineAnnotation;
        l->setLinePoints(points({NormalizedPoint(0.5, 0.25), NormalizedPoint(1, 0)}));
        return static_cast<Annotation *>(l);
    }) << QStringLiteral("line[point(x=0.5,y=0.25),point(x=1,y=0)]");
    // Style 0 is written because it is not the default: an untouched line has style 5 at both
    // ends.
    QTest::newRow("start style 0") << Maker([] {
        LineAnnotation *l = new LineAnnotation;
        l->setLineStartStyle(LineAnnotation::Square);
        return static_cast<Annotation *>(l);
    }) << QStringLiteral("line(startStyle=0)");
    // The color name comes out in lower case whatever was passed in. NaN is written because it
    // differs from the default 0, and the start style is absent because it was not changed.
    QTest::newRow("everything") << Maker([] {
        LineAnnotation *l = new LineAnnotation;
        l->setLineEndStyle(LineAnnotation::Slash);
        l->setLineClosed(true);
        l->setShowCaption(true);
        l->setLineInnerColor(QColor(QStringLiteral("#ABCDEF")));
        l->setLineLeadingForwardPoint(2);
        l->setLineLeadingBackwardPoint(std::nan(""));
        l->setLineIntent(LineAnnotation::Arrow);
        return static_cast<Annotation *>(l);
    }) << QStringLiteral("line(closed=1,endStyle=9,innerColor=#abcdef,intent=1,leadBack=nan,leadFwd=2,showCaption=1)");
}

void AnnotationSubtypesTest::lineXml()
{
    QFETCH(Maker, make);
    QFETCH(QString, expected);

    QScopedPointer<Annotation> a(make());
    QCOMPARE(ownElement(*a), expected);
}

void AnnotationSubtypesTest::lineReading()
{
    const auto line = [](const QString &attributes) {
        return static_cast<LineAnnotation *>(fromXml(QStringLiteral("<a type=\"2\"><line %1/></a>").arg(attributes)));
    };
    // Any whole number other than 0 turns a flag on, so 2 and -1 both do.
    QScopedPointer<LineAnnotation> closed2(line(QStringLiteral("closed=\"2\" showCaption=\"-1\"")));
    QVERIFY(closed2->lineClosed());
    QVERIFY(closed2->showCaption());
    QScopedPointer<LineAnnotation> closed0(line(QStringLiteral("closed=\"0\" showCaption=\"0\"")));
    QVERIFY(!closed0->lineClosed());
    QVERIFY(!closed0->showCaption());
    // Text that isn't a number reads as 0. The start style thus becomes Square, which is 0, and
    // not the default 5. A color with eight digits is not accepted and leaves the inner color
    // invalid.
    QScopedPointer<LineAnnotation> garbage(
        line(QStringLiteral("closed=\"yes\" startStyle=\"x\" innerColor=\"#80ff0000\" leadFwd=\"far\"")));
    QVERIFY(!garbage->lineClosed());
    QCOMPARE(garbage->lineStartStyle(), LineAnnotation::Square);
    QVERIFY(!garbage->lineInnerColor().isValid());
    QCOMPARE(garbage->lineLeadingForwardPoint(), 0.0);

    // Points: absent coordinates are 0; the walk stops at the first text.
    QScopedPointer<Annotation> pointsRead(
        fromXml(QStringLiteral("<a type=\"2\"><line><point x=\"0.5\"/><other/>"
                               "<point y=\"0.25\"/>x<point x=\"1\" y=\"1\"/></line></a>")));
    const LineAnnotation *l = static_cast<const LineAnnotation *>(pointsRead.data());
    // The unknown element between the points is passed over without ending the walk, unlike the
    // text "x", behind which the point (1, 1) is not read.
    QCOMPARE(pointsText(l->linePoints()), QStringLiteral("(0.5,0) (0,0.25)"));
    QCOMPARE(pointsText(l->transformedLinePoints()), pointsText(l->linePoints()));

    // One point is written as none and so reads back as none.
    LineAnnotation single;
    single.setLinePoints(points({NormalizedPoint(0.5, 0.5)}));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(&single, element, document);
    QScopedPointer<LineAnnotation> back(static_cast<LineAnnotation *>(AnnotationUtils::createAnnotation(element)));
    QCOMPARE(back->linePoints().size(), 0);

    // Setting points leaves the shown copy alone until the next transform.
    LineAnnotation fresh;
    fresh.setLinePoints(points({NormalizedPoint(0.5, 0.5), NormalizedPoint(1, 1)}));
    QCOMPARE(fresh.transformedLinePoints().size(), 0);
    // Setting the boundary transforms the annotation, and that refreshes the shown points too.
    fresh.setBoundingRectangle(NormalizedRect(0, 0, 1, 1));
    QCOMPARE(fresh.transformedLinePoints().count(), 2);
}

void AnnotationSubtypesTest::lineDistance_data()
{
    QTest::addColumn<QList<NormalizedPoint>>("vertices");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<NormalizedPoint>("point");
    QTest::addColumn<double>("expected");

    // On a page 128 units wide at 1024 pixels, a pen of width 1 is 8 pixels
    // wide: s = 4, s² = 16.
    const QList<NormalizedPoint> across = {NormalizedPoint(0, 0.5), NormalizedPoint(1, 0.5)};
    // Three points without a closing edge. In the filled rows below the inside still counts as a
    // hit, so a fill does not depend on the line being closed.
    const QList<NormalizedPoint> triangle = {NormalizedPoint(0.1, 0.1), NormalizedPoint(0.9, 0.1),
                                             NormalizedPoint(0.5, 0.9)};
    const QList<NormalizedPoint> square = {NormalizedPoint(0.25, 0.25), NormalizedPoint(0.75, 0.25),
                                           NormalizedPoint(0.75, 0.75), NormalizedPoint(0.25, 0.75)};

    // 0.0078125 is 8 / 1024, so the point is 8 pixels away: 64 - 16 = 48.
    QTest::newRow("8 pixels off a line") << across << false << false << NormalizedPoint(0.5, 0.5078125) << 48.0;
    // 2 pixels are less than half the pen, and 4 - 16 would be negative. The result stops at 0.
    QTest::newRow("within half the pen") << across << false << false << NormalizedPoint(0.5, 0.5 + 2.0 / 1024) << 0.0;
    QTest::newRow("open filled triangle, inside") << triangle << false << true << NormalizedPoint(0.5, 0.4) << 0.0;
    // Without a fill the inside is no hit: the nearest edge is the upper one, 16 pixels away, so
    // 256 - 16 = 240.
    QTest::newRow("open unfilled triangle, inside")
        << triangle << false << false << NormalizedPoint(0.5, 0.1 + 16.0 / 1024) << 256.0 - 16.0;
    QTest::newRow("closed filled square, inside") << square << true << true << NormalizedPoint(0.5, 0.5) << 0.0;
    // Nearest to the closing edge, x = 0.25, 8 pixels away.
    QTest::newRow("closed square, near the closing edge")
        << square << true << false << NormalizedPoint(0.25 + 8.0 / 1024, 0.5) << 48.0;
    // The same point as above, but without the edge at x = 0.25. The nearest edge is now a
    // horizontal one, a quarter of 1024 = 256 pixels away, and 256² is 65536.
    QTest::newRow("open square, no closing edge")
        << square << false << false << NormalizedPoint(0.25 + 8.0 / 1024, 0.5) << 65536.0 - 16.0;
    QTest::newRow("closed square, 1 pixel in")
        << square << true << false << NormalizedPoint(0.25 + 1.0 / 1024, 0.5) << 0.0;
    // With no points there is nothing to measure to, and the pen allowance is not taken off the
    // result. Being closed and filled does not change that.
    QTest::newRow("no points") << QList<NormalizedPoint>() << false << false << NormalizedPoint(0.5, 0.5) << farAway;
    QTest::newRow("no points, filled, closed")
        << QList<NormalizedPoint>() << true << true << NormalizedPoint(0.5, 0.5) << farAway;
    // One point makes no segment, so an open line is not hit even exactly at its point. When the
    // line is closed, the closing edge runs from the point to itself and can be hit: 8 pixels away
    // gives 64 - 16 = 48.
    QTest::newRow("one point, open") << QList<NormalizedPoint>{NormalizedPoint(0.5, 0.5)} << false << false
                                     << NormalizedPoint(0.5, 0.5) << farAway;
    QTest::newRow("one point, closed") << QList<NormalizedPoint>{NormalizedPoint(0.5, 0.5)} << true << false
                                       << NormalizedPoint(0.5 + 8.0 / 1024, 0.5) << 48.0;
}

void AnnotationSubtypesTest::lineDistance()
{
    QFETCH(QList<NormalizedPoint>, vertices);
    QFETCH(bool, closed);
    QFETCH(bool, filled);
    QFETCH(NormalizedPoint, point);
    QFETCH(double, expected);

    Page page(0, 128, 128, Rotation0);
    LineAnnotation *line = new LineAnnotation;
    QLinkedList<NormalizedPoint> list;
    for (const NormalizedPoint &p : vertices)
        list.append(p);
    line->setLinePoints(list);
    line->setLineClosed(closed);
    if (filled)
        line->setLineInnerColor(Qt::red);
    // The boundary covers the whole page, yet most rows expect a distance above 0, so the result
    // must come from the points. Setting it after the points also brings the shown points up to
    // date.
    line->setBoundingRectangle(NormalizedRect(0, 0, 1, 1));
    // The page supplies the width of 128 units by which the pen is scaled, so the line has to be
    // on it before the distance is asked for.
    page.addAnnotation(line);

    // QCOMPARE allows a small relative error, but none around 0, so the rows expecting 0.0 demand
    // an exact zero. Results cut off at 0 meet that.
    QCOMPARE(distance(line, point.x, point.y), expected);
}

void AnnotationSubtypesTest::geomXml()
{
    GeomAnnotation plain;
    // With both fields at their defaults the element is still written, but bare.
    QCOMPARE(ownElement(plain), QStringLiteral("geom"));
    GeomAnnotation red;
    red.setGeometricalType(GeomAnnotation::InscribedCircle);
    red.setGeometricalInnerColor(Qt::red);
    QCOMPARE(ownElement(red), QStringLiteral("geom(color=#ff0000,type=1)"));

    // "width" on "geom" is a whole number over the pen width of "penStyle".
    const QString xml = QStringLiteral(
        "<a type=\"3\"><base><penStyle width=\"5\" style=\"1\" xcr=\"0\" ycr=\"0\" marks=\"3\" "
        "spaces=\"0\"/></base><geom width=\"%1\"/></a>");
    // 3 on the shape's own element replaces the 5 read from the base, so that element has to be
    // read after the base.
    QScopedPointer<Annotation> three(fromXml(xml.arg(QStringLiteral("3"))));
    QCOMPARE(three->style().width(), 3.0);
    // "2.5" is not a whole number and reads as 0, and that 0 still replaces the 5.
    QScopedPointer<Annotation> half(fromXml(xml.arg(QStringLiteral("2.5"))));
    QCOMPARE(half->style().width(), 0.0);
    // Without the attribute the pen width from the base stays.
    QScopedPointer<Annotation> none(
        fromXml(QStringLiteral("<a type=\"3\"><base><penStyle width=\"5\"/></base><geom/></a>")));
    QCOMPARE(none->style().width(), 5.0);
}

void AnnotationSubtypesTest::geomDistance_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<NormalizedRect>("boundary");
    QTest::addColumn<NormalizedPoint>("point");
    QTest::addColumn<double>("expected");

    // Page 128 wide at 1024 pixels: the whole pen of width 1 is s = 8, s² = 64.
    const NormalizedRect box(0.25, 0.25, 0.75, 0.75);
    const NormalizedRect unit(0, 0, 1, 1);
    const double px = 1.0 / 1024;

    // With a fill the whole inside is a hit. Outside, filled or not, the distance runs to the edge
    // and the pen is not subtracted: 64 pixels give 4096.
    QTest::newRow("filled rectangle, inside") << 0 << true << box << NormalizedPoint(0.5, 0.5) << 0.0;
    QTest::newRow("filled rectangle, outside") << 0 << true << box << NormalizedPoint(0.75 + 64 * px, 0.5) << 4096.0;
    // The centre is 256 pixels from each side, so 256² - 8² is left. The next row is 2 pixels
    // inside, and 4 - 64 is cut off at 0.
    QTest::newRow("rectangle, centre") << 0 << false << box << NormalizedPoint(0.5, 0.5) << 65536.0 - 64.0;
    QTest::newRow("rectangle, just inside an edge") << 0 << false << box << NormalizedPoint(0.25 + 2 * px, 0.5) << 0.0;
    QTest::newRow("rectangle, on an edge") << 0 << false << box << NormalizedPoint(0.25, 0.5) << 0.0;
    QTest::newRow("rectangle, outside") << 0 << false << box << NormalizedPoint(0.75 + 64 * px, 0.5) << 4096.0;
    QTest::newRow("ellipse, outside") << 1 << false << unit << NormalizedPoint(1 + 64 * px, 0.5) << 4096.0;
    QTest::newRow("filled ellipse, outside") << 1 << true << unit << NormalizedPoint(0.5, -64 * px) << 4096.0;
    // The radius is 512 pixels and the point lies 256 from the centre, so 256 remain to the rim:
    // 65536 - 64.
    QTest::newRow("ellipse, inside") << 1 << false << unit << NormalizedPoint(0.75, 0.5) << 65536.0 - 64.0;
    QTest::newRow("ellipse, just inside") << 1 << false << unit << NormalizedPoint(1 - 4 * px, 0.5) << 0.0;
    QTest::newRow("filled ellipse, inside") << 1 << true << unit << NormalizedPoint(0.75, 0.5) << 0.0;
    // The exact centre gives 0 even without a fill, unlike the point halfway to the rim above.
    QTest::newRow("ellipse, centre") << 1 << false << unit << NormalizedPoint(0.5, 0.5) << 0.0;
    // The offset (0.6, 0.8) has length 1 and the radius is 0.5, so the point is 0.5 of the page
    // beyond the rim. That is 512 pixels, and 512² is 1048576 * 0.25.
    QTest::newRow("ellipse, diagonal outside")
        << 1 << false << unit << NormalizedPoint(0.5 + 0.6, 0.5 + 0.8) << 1048576.0 * 0.25;
    // With radius 0 the distance is that to the centre, 8 pixels, and the square is 64. A zero
    // size must not lead to a division by zero.
    QTest::newRow("ellipse of no size") << 1 << false << NormalizedRect(0.5, 0.5, 0.5, 0.5)
                                        << NormalizedPoint(0.5 + 8 * px, 0.5) << 64.0;
    // A type outside the known ones gives 0 wherever the point is, here even far off the page.
    QTest::newRow("type 7") << 7 << false << box << NormalizedPoint(5, 5) << 0.0;
}

void AnnotationSubtypesTest::geomDistance()
{
    QFETCH(int, type);
    QFETCH(bool, filled);
    QFETCH(NormalizedRect, boundary);
    QFETCH(NormalizedPoint, point);
    QFETCH(double, expected);

    Page page(0, 128, 128, Rotation0);
    GeomAnnotation *shape = new GeomAnnotation;
    shape->setGeometricalType(GeomAnnotation::GeomType(type));
    if (filled)
        shape->setGeometricalInnerColor(Qt::blue);
    shape->setBoundingRectangle(boundary);
    page.addAnnotation(shape);

    const double d = distance(shape, point.x, point.y);
    // The allowed error grows with the expected value, up to 262144 in the table, and is at least
    // 1e-6 so that rows expecting 0 have some room too.
    QVERIFY2(qAbs(d - expected) <= 1e-6 * qMax(1.0, expected),
             qPrintable(QStringLiteral("%1 != %2").arg(d).arg(expected)));
}

void AnnotationSubtypesTest::highlightXml()
{
    HighlightAnnotation h;
    HighlightAnnotation::Quad first = quad(0.1, 0.2, 0.3, 0.25);
    first.setCapStart(true);
    first.setFeather(1.0);
    HighlightAnnotation::Quad second = quad(0.5, 0.5, 0.75, 0.625);
    second.setCapEnd(true);
    h.highlightQuads() << first << second;
    // The letters a to d stand for the points 0 to 3. A cap is written when it is on, while the
    // feather is written even at its default 0.1, as the second quad shows. The highlight type 0
    // is left out.
    QCOMPARE(ownElement(h),
             QStringLiteral("hl[quad(ax=0.1,ay=0.25,bx=0.3,by=0.25,cx=0.3,cy=0.2,dx=0.1,dy=0.2,feather=1,start=1),"
                            "quad(ax=0.5,ay=0.625,bx=0.75,by=0.625,cx=0.75,cy=0.5,dx=0.5,dy=0.5,end=1,feather=0.1)]"));
    // The quads were compared above, so looking at the start of the text is enough for the type.
    h.setHighlightType(HighlightAnnotation::StrikeOut);
    const QString struckOut = ownElement(h);
    QVERIFY2(struckOut.startsWith(QStringLiteral("hl(type=3)[")), qPrintable(struckOut));

    // Present caps are on whatever they say; no feather reads 0.1.
    QScopedPointer<HighlightAnnotation> read(static_cast<HighlightAnnotation *>(fromXml(QStringLiteral(
        "<a type=\"4\"><hl type=\"1\"><quad ax=\"0.5\" start=\"0\"/><junk/><quad end=\"\" feather=\"2\"/>"
        "</hl></a>"))));
    QCOMPARE(read->highlightType(), HighlightAnnotation::Squiggly);
    // The unknown element between the quads is skipped without ending the walk, so the second quad
    // is still read.
    QCOMPARE(read->highlightQuads().count(), 2);
    const HighlightAnnotation::Quad &q0 = read->highlightQuads().at(0);
    QVERIFY(q0.capStart());
    QVERIFY(!q0.capEnd());
    QCOMPARE(q0.feather(), 0.1);
    QCOMPARE(pointText(q0.point(0)), QStringLiteral("(0.5,0)"));
    QCOMPARE(pointText(q0.transformedPoint(0)), QStringLiteral("(0.5,0)"));
    const HighlightAnnotation::Quad &q1 = read->highlightQuads().at(1);
    QVERIFY(!q1.capStart());
    QVERIFY(q1.capEnd());
    QCOMPARE(q1.feather(), 2.0);

    // Corner indexes outside 0..3 are ignored.
    HighlightAnnotation::Quad q;
    q.setPoint(NormalizedPoint(1, 1), 4);
    q.setPoint(NormalizedPoint(1, 1), -1);
    QCOMPARE(pointText(q.point(4)), QStringLiteral("(0,0)"));
    QCOMPARE(pointText(q.transformedPoint(-1)), QStringLiteral("(0,0)"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(pointText(q.point(i)), QStringLiteral("(0,0)"));
    // Copies are values of their own.
    HighlightAnnotation::Quad copy = first;
    copy.setPoint(NormalizedPoint(0.9, 0.9), 0);
    QCOMPARE(pointText(first.point(0)), QStringLiteral("(0.1,0.25)"));
}

void AnnotationSubtypesTest::highlightDistance_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<NormalizedPoint>("point");
    QTest::addColumn<double>("expected");

    const double px = 1.0 / 1024;
    // The same points are tested with both corner orders, since a check that assumed one direction
    // of turning would take the inside of the other for the outside.
    QTest::newRow("inside the first, clockwise") << true << NormalizedPoint(0.2, 0.22) << 0.0;
    QTest::newRow("inside the first, counter-clockwise") << false << NormalizedPoint(0.2, 0.22) << 0.0;
    QTest::newRow("inside the second") << true << NormalizedPoint(0.6, 0.6) << 0.0;
    QTest::newRow("inside the second, counter-clockwise") << false << NormalizedPoint(0.6, 0.6) << 0.0;
    // No pen-width term: 8 pixels give 64.
    QTest::newRow("8 pixels below the first") << true << NormalizedPoint(0.2, 0.25 + 8 * px) << 64.0;
    QTest::newRow("8 pixels right of the second") << false << NormalizedPoint(0.75 + 8 * px, 0.55) << 64.0;
}

void AnnotationSubtypesTest::highlightDistance()
{
    QFETCH(bool, clockwise);
    QFETCH(NormalizedPoint, point);
    QFETCH(double, expected);

    Page page(0, 128, 128, Rotation0);
    HighlightAnnotation *h = new HighlightAnnotation;
    h->highlightQuads() << quad(0.1, 0.2, 0.3, 0.25, clockwise) << quad(0.5, 0.5, 0.75, 0.625, clockwise);
    // This rectangle also covers the gap between the quads, yet points next to a quad are expected
    // at a distance: the quads are what is hit.
    h->setBoundingRectangle(NormalizedRect(0.1, 0.2, 0.75, 0.625));
    page.addAnnotation(h);
    const double quadDistance = distance(h, point.x, point.y);
    QVERIFY2(qAbs(quadDistance - expected) < 1e-6, qPrintable(QString::number(quadDistance, 'g', 17)));

    // It has the same boundary but no quads, so even a point inside the boundary is out of reach.
    HighlightAnnotation *empty = new HighlightAnnotation;
    empty->setBoundingRectangle(NormalizedRect(0.1, 0.2, 0.75, 0.625));
    page.addAnnotation(empty);
    QCOMPARE(distance(empty, point.x, point.y), farAway);
}

// A user marks text on a page turned a quarter: the document maps the new
// annotation back to the unrotated page, and the page shows it again where
// it was marked.
void AnnotationSubtypesTest::highlightOnRotatedPage()
{
    Page page(0, 100, 200, Rotation0);
    PagePrivate::get(&page)->rotateAt(Rotation90);
    // The turn shows (x, y) at (1 - y, x), so its inverse takes a shown point (x, y) to (y, 1 -
    // x).
    const QTransform rotation = buildRotationMatrix(Rotation90);

    MappedHighlight *h = new MappedHighlight;
    const NormalizedRect marked(0.1, 0.2, 0.4, 0.3);
    h->setBoundingRectangle(marked);
    h->highlightQuads() << quad(0.1, 0.2, 0.4, 0.3);
    // Must come before the highlight is added, because adding it applies the page's rotation to
    // the stored coordinates. The marked area, 0.1 to 0.4 across and 0.2 to 0.3 down, becomes 0.2
    // to 0.3 across and 0.6 to 0.9 down, and the page turns it back.
    h->baseTransform(rotation.inverted());
    page.addAnnotation(h);

    const NormalizedRect shown = h->transformedBoundingRectangle();
    // The way there and back goes through two matrices, so the values may differ by rounding. The
    // message prints 17 digits, enough to tell any two doubles apart.
    QVERIFY2(qAbs(shown.left - marked.left) < 1e-9 && qAbs(shown.top - marked.top) < 1e-9
                 && qAbs(shown.right - marked.right) < 1e-9 && qAbs(shown.bottom - marked.bottom) < 1e-9,
             qPrintable(QStringLiteral("shown at (%1, %2, %3, %4)")
                            .arg(QString::number(shown.left, 'g', 17), QString::number(shown.top, 'g', 17),
                                 QString::number(shown.right, 'g', 17), QString::number(shown.bottom, 'g', 17))));
    const HighlightAnnotation::Quad expected = quad(0.1, 0.2, 0.4, 0.3);
    const HighlightAnnotation::Quad &q = h->highlightQuads().first();
    // Corners are compared by index: the turns have to move the points and must not renumber them.
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(qAbs(q.transformedPoint(i).x - expected.point(i).x) < 1e-9
                     && qAbs(q.transformedPoint(i).y - expected.point(i).y) < 1e-9,
                 qPrintable(pointText(q.transformedPoint(i))));
    }
    QCOMPARE(distance(h, 0.25, 0.25), 0.0);
}

void AnnotationSubtypesTest::stampXml()
{
    StampAnnotation draft;
    QCOMPARE(draft.stampIconName(), QStringLiteral("Draft"));
    // The default "Draft" is not written.
    QCOMPARE(ownElement(draft), QStringLiteral("stamp"));
    StampAnnotation approved;
    approved.setStampIconName(QStringLiteral("Approved"));
    QCOMPARE(ownElement(approved), QStringLiteral("stamp(icon=Approved)"));
    StampAnnotation empty;
    empty.setStampIconName(QString());
    // An empty name is written, because it differs from the default. Leaving it out would turn it
    // into "Draft" on reading, as the reads below show: no attribute gives "Draft", an empty one
    // gives an empty name.
    QCOMPARE(ownElement(empty), QStringLiteral("stamp(icon=)"));

    QScopedPointer<StampAnnotation> read(
        static_cast<StampAnnotation *>(fromXml(QStringLiteral("<a type=\"5\"><stamp/></a>"))));
    QCOMPARE(read->stampIconName(), QStringLiteral("Draft"));
    QScopedPointer<StampAnnotation> named(
        static_cast<StampAnnotation *>(fromXml(QStringLiteral("<a type=\"5\"><stamp icon=\"\"/></a>"))));
    QCOMPARE(named->stampIconName(), QString());
}

void AnnotationSubtypesTest::inkXml()
{
    InkAnnotation ink;
    // Three paths of three, one and no points. Storing writes them all; dropping the short ones is
    // left to reading.
    ink.setInkPaths({points({NormalizedPoint(0.1, 0.1), NormalizedPoint(0.2, 0.2), NormalizedPoint(0.3, 0.1)}),
                     points({NormalizedPoint(0.5, 0.5)}), QLinkedList<NormalizedPoint>()});
    QCOMPARE(ownElement(ink), QStringLiteral("ink[path[point(x=0.1,y=0.1),point(x=0.2,y=0.2),point(x=0.3,y=0.1)],"
                                             "path[point(x=0.5,y=0.5)],path]"));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(&ink, element, document);
    QScopedPointer<InkAnnotation> back(static_cast<InkAnnotation *>(AnnotationUtils::createAnnotation(element)));
    // Of the three paths written, only the one with two or more points is kept, so one remains.
    QCOMPARE(back->inkPaths().count(), 1);
    QCOMPARE(pointsText(back->inkPaths().first()), QStringLiteral("(0.1,0.1) (0.2,0.2) (0.3,0.1)"));
    QCOMPARE(pointsText(back->transformedInkPaths().first()), pointsText(back->inkPaths().first()));

    // Points are gathered from "point" children only, up to the first text.
    QScopedPointer<InkAnnotation> odd(static_cast<InkAnnotation *>(
        fromXml(QStringLiteral("<a type=\"6\"><ink><path><point x=\"1\"/><dot x=\"5\"/><point y=\"1\"/>x<point/></path>"
                               "</ink></a>"))));
    QCOMPARE(odd->inkPaths().count(), 1);
    QCOMPARE(pointsText(odd->inkPaths().first()), QStringLiteral("(1,0) (0,1)"));

    // Moving and rotating touch every point.
    Page page(0, 100, 100, Rotation0);
    PagePrivate::get(&page)->rotateAt(Rotation180);
    InkAnnotation *moved = new InkAnnotation;
    moved->setInkPaths({points({NormalizedPoint(0.25, 0.25), NormalizedPoint(0.5, 0.5)})});
    page.addAnnotation(moved);
    // A half turn shows (x, y) at (1 - x, 1 - y), so (0.25, 0.25) appears at (0.75, 0.75).
    QCOMPARE(pointsText(moved->transformedInkPaths().first()), QStringLiteral("(0.75,0.75) (0.5,0.5)"));
    // The move is in unrotated coordinates. To the right there means to the left as shown: the
    // first point goes from 0.75 to 0.625.
    moved->translate(NormalizedPoint(0.125, 0));
    QCOMPARE(pointsText(moved->inkPaths().first()), QStringLiteral("(0.375,0.25) (0.625,0.5)"));
    QCOMPARE(pointsText(moved->transformedInkPaths().first()), QStringLiteral("(0.625,0.75) (0.375,0.5)"));
}

void AnnotationSubtypesTest::inkDistance()
{
    Page page(0, 128, 128, Rotation0);
    InkAnnotation *ink = new InkAnnotation;
    ink->setInkPaths({points({NormalizedPoint(0.9, 0.9)}),
                      points({NormalizedPoint(0, 0.5), NormalizedPoint(0.5, 0.5), NormalizedPoint(1, 0.5)})});
    page.addAnnotation(ink);
    // 8 pixels from the stroke less the half pen of 4 pixels.
    QCOMPARE(distance(ink, 0.75, 0.5078125), 48.0);
    // 3 pixels are within the half pen of 4, so 9 - 16 is cut off at 0.
    QCOMPARE(distance(ink, 0.75, 0.5 + 3.0 / 1024), 0.0);
    // A one-point path draws nothing, so it is not hit.
    const double onePoint = distance(ink, 0.9, 0.9);
    // The stroke at y = 0.5 is the nearest thing drawn, 0.4 * 1024 = 409.6 pixels away, so the
    // result is far above the limit.
    QVERIFY2(onePoint > 25.0, qPrintable(QString::number(onePoint, 'g', 17)));

    InkAnnotation *none = new InkAnnotation;
    page.addAnnotation(none);
    QCOMPARE(distance(none, 0.5, 0.5), farAway);
}

// A stroke of 100,000 points and a drawing of 1,000 strokes are stored,
// read and hit-tested like any other.
void AnnotationSubtypesTest::hugeInk()
{
    QLinkedList<NormalizedPoint> long_;
    // x runs from 0 to just below 1 and y swings between 0.25 and 0.75, so the stroke stays on the
    // page. The divisors are doubles; with whole numbers x would be 0 throughout.
    for (int i = 0; i < 100000; ++i)
        long_.append(NormalizedPoint(i / 100000.0, 0.5 + 0.25 * std::sin(i / 1000.0)));
    QList<QLinkedList<NormalizedPoint>> many;
    // Upright strokes from y = 0.1 to 0.2, a thousandth of the page apart, which puts them above
    // the long stroke.
    for (int i = 0; i < 1000; ++i)
        many.append(points({NormalizedPoint(i / 1000.0, 0.1), NormalizedPoint(i / 1000.0, 0.2)}));
    many.append(long_);

    InkAnnotation ink;
    ink.setInkPaths(many);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(&ink, element, document);
    QScopedPointer<InkAnnotation> back(static_cast<InkAnnotation *>(AnnotationUtils::createAnnotation(element)));
    // 1000 short strokes and the long one, which was added last and so has to come back last.
    QCOMPARE(back->inkPaths().count(), 1001);
    QCOMPARE(back->inkPaths().last().count(), 100000);

    Page page(0, 1000, 1000, Rotation0);
    // take() gives up the scoped pointer's ownership, which it must do before the page gets the
    // annotation, or the pointer would delete it as well.
    InkAnnotation *onPage = back.take();
    page.addAnnotation(onPage);
    // Halfway between the strokes at 0.500 and 0.501, so half a pixel from both at scale 1000. The
    // pen is one pixel wide here, and its half just covers that.
    QCOMPARE(distance(onPage, 0.5005, 0.15, 1000), 0.0);
    // No stroke goes below y = 0.75, so the point is at least 220 pixels away from all of them.
    const double belowPage = distance(onPage, 0.5, 0.97, 1000);
    QVERIFY2(belowPage > 25.0, qPrintable(QString::number(belowPage, 'g', 17)));
}

void AnnotationSubtypesTest::caretXml_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("written");

    // Symbol 0 is the default and is not written, 1 is written as the letter P, and a value
    // without a letter gives an empty attribute.
    QTest::newRow("none") << 0 << QStringLiteral("caret");
    QTest::newRow("paragraph") << 1 << QStringLiteral("caret(symbol=P)");
    QTest::newRow("unknown") << 5 << QStringLiteral("caret(symbol=)");
}

void AnnotationSubtypesTest::caretXml()
{
    QFETCH(int, symbol);
    QFETCH(QString, written);

    CaretAnnotation caret;
    caret.setCaretSymbol(CaretAnnotation::CaretSymbol(symbol));
    QCOMPARE(ownElement(caret), written);

    // Reading accepts the letter P in upper case. Other text gives 0, and so does the number 1,
    // although 1 is the value of the symbol itself.
    const auto read = [](const QString &text) {
        QScopedPointer<CaretAnnotation> c(static_cast<CaretAnnotation *>(
            fromXml(QStringLiteral("<a type=\"8\"><caret symbol=\"%1\"/></a>").arg(text))));
        return int(c->caretSymbol());
    };
    QCOMPARE(read(QStringLiteral("P")), 1);
    QCOMPARE(read(QStringLiteral("p")), 0);
    QCOMPARE(read(QStringLiteral("None")), 0);
    QCOMPARE(read(QStringLiteral("1")), 0);
}

// These tests use fonts and set the application font, so they need a full application object
// rather than one without a GUI.
QTEST_MAIN(AnnotationSubtypesTest)

#include "annotationsubtypestest.moc"

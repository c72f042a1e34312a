/*
 * Tests how AnnotationUtils turns XML elements into annotations and back, finds a child element by
 * tag name and computes the pixel rectangle an annotation covers. XML inputs are parsed from
 * strings, and XML results are flattened into one line of text, so a whole element is compared in
 * a single check. Most tests are table driven: a data function fills rows, and the function of the
 * same name runs once per row. No state is shared between tests, so each builds its own document
 * and annotations.
 */
#include "annotations.h"
#include "annotationutils.h"
#include "annotationxmlhelpers.h"

#include <QApplication>
#include <QtTest>

using namespace Perusa;
using AnnotationXml::describe;
using AnnotationXml::parse;

// Test data columns store their values by meta type, so NormalizedRect must be declared before the
// boundary column can use it. The macro specializes a Qt template and has to stay outside any
// namespace.
Q_DECLARE_METATYPE(Perusa::NormalizedRect)

class AnnotationUtilsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the slots by name: the one ending in _data runs first, then its partner runs
    // once per row. Renaming one without the other breaks the pair.
    void createAnnotation_data();
    void createAnnotation();
    void createReadsTheElement();
    void storeAnnotation();
    void findChildElement_data();
    void findChildElement();
    void annotationGeometry_data();
    void annotationGeometry();
};

// The column holds the whole attribute, not just its value, so the last row can leave it out: an
// empty string gives "<annotation ><base/></annotation>", which is still well-formed.
void AnnotationUtilsTest::createAnnotation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("expected");

    // Only the subtypes rebuilt from XML; 0 for none.
    QTest::newRow("text") << QStringLiteral("type=\"1\"") << 1;
    QTest::newRow("line") << QStringLiteral("type=\"2\"") << 2;
    QTest::newRow("shape") << QStringLiteral("type=\"3\"") << 3;
    QTest::newRow("highlight") << QStringLiteral("type=\"4\"") << 4;
    QTest::newRow("stamp") << QStringLiteral("type=\"5\"") << 5;
    QTest::newRow("ink") << QStringLiteral("type=\"6\"") << 6;
    QTest::newRow("caret") << QStringLiteral("type=\"8\"") << 8;
    // 7 lies between the accepted 6 and 8, so a plain range check from 1 to 8 would fail this row.
    QTest::newRow("7") << QStringLiteral("type=\"7\"") << 0;
    QTest::newRow("0") << QStringLiteral("type=\"0\"") << 0;
    QTest::newRow("file attachment") << QStringLiteral("type=\"9\"") << 0;
    QTest::newRow("sound") << QStringLiteral("type=\"10\"") << 0;
    QTest::newRow("movie") << QStringLiteral("type=\"11\"") << 0;
    QTest::newRow("screen") << QStringLiteral("type=\"12\"") << 0;
    QTest::newRow("widget") << QStringLiteral("type=\"13\"") << 0;
    QTest::newRow("negative") << QStringLiteral("type=\"-1\"") << 0;
    // Text that is no number, an empty value and a missing attribute must all end like an
    // unsupported number, with no annotation.
    QTest::newRow("not a number") << QStringLiteral("type=\"ink\"") << 0;
    QTest::newRow("empty") << QStringLiteral("type=\"\"") << 0;
    QTest::newRow("no type") << QString() << 0;
}

void AnnotationUtilsTest::createAnnotation()
{
    QFETCH(QString, type);
    QFETCH(int, expected);

    QDomDocument document;
    const QDomElement element = parse(QStringLiteral("<annotation %1><base/></annotation>").arg(type), document);
    // A parse failure would hand on a null element, which also yields no annotation, and the rows
    // expecting 0 would then pass for the wrong reason.
    QVERIFY(!element.isNull());
    // The test owns the returned object; the scoped pointer deletes it even when a failed check
    // returns early.
    QScopedPointer<Annotation> annotation(AnnotationUtils::createAnnotation(element));
    // A null pointer counts as 0, so one integer column covers both outcomes.
    QCOMPARE(annotation ? int(annotation->subType()) : 0, expected);
}

void AnnotationUtilsTest::createReadsTheElement()
{
    QDomDocument document;
    const QDomElement element = parse(
        QStringLiteral("<annotation type=\"3\"><base author=\"Ann\"><boundary l=\"0.1\" t=\"0.2\" "
                       "r=\"0.3\" b=\"0.4\"/></base><geom type=\"1\"/></annotation>"),
        document);
    QScopedPointer<Annotation> annotation(AnnotationUtils::createAnnotation(element));
    QVERIFY(annotation);
    QCOMPARE(annotation->subType(), Annotation::AGeom);
    QCOMPARE(annotation->boundingRectangle(), NormalizedRect(0.1, 0.2, 0.3, 0.4));
    // No rotation has been applied yet, so the transformed rectangle must equal the boundary.
    QCOMPARE(annotation->transformedBoundingRectangle(), NormalizedRect(0.1, 0.2, 0.3, 0.4));
    QCOMPARE(annotation->author(), QStringLiteral("Ann"));
    // The cast relies on the subtype check above, which leaves the function if the object is not
    // an AGeom.
    QCOMPARE(static_cast<GeomAnnotation *>(annotation.data())->geometricalType(), GeomAnnotation::InscribedCircle);

    // A null element has no type.
    QVERIFY(!AnnotationUtils::createAnnotation(QDomElement()));
}

void AnnotationUtilsTest::storeAnnotation()
{
    HighlightAnnotation highlight;
    HighlightAnnotation::Quad quad;
    // Feather is the only value set here; the quad's eight coordinates and the boundary are
    // expected to be written as 0.
    quad.setFeather(1);
    highlight.highlightQuads() << quad;

    QDomDocument document;
    // The element is never appended to the document. It is filled in place, and describe() can
    // read it detached.
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(&highlight, element, document);
    QCOMPARE(describe(element), QStringLiteral("annotation(type=4)[base[boundary(b=0,l=0,r=0,t=0)],"
                                               "hl[quad(ax=0,ay=0,bx=0,by=0,cx=0,cy=0,dx=0,dy=0,feather=1)]]"));

    // The caller names the element; the type goes on whatever it is.
    QDomElement revision = document.createElement(QStringLiteral("revision"));
    CaretAnnotation caret;
    AnnotationUtils::storeAnnotation(&caret, revision, document);
    // A default caret still writes its own child element, but without attributes, so describe()
    // prints the bare tag with no parentheses.
    QCOMPARE(describe(revision), QStringLiteral("revision(type=8)[base[boundary(b=0,l=0,r=0,t=0)],caret]"));
}

// The rows show that the search walks direct children and ends at the first node that is not an
// element: with a, a comment and then base, the base is not reached. An empty expected string
// means nothing was found.
void AnnotationUtilsTest::findChildElement_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("found");

    // The n attribute tells the two base elements apart, proving that the first one is returned.
    QTest::newRow("first") << QStringLiteral("<p><base n=\"1\"/><base n=\"2\"/></p>") << QStringLiteral("base(n=1)");
    QTest::newRow("after other elements")
        << QStringLiteral("<p><a/><b/><base n=\"3\"/></p>") << QStringLiteral("base(n=3)");
    QTest::newRow("comment first") << QStringLiteral("<p><!-- c --><base/></p>") << QString();
    QTest::newRow("text first") << QStringLiteral("<p>x<base/></p>") << QString();
    QTest::newRow("after a comment") << QStringLiteral("<p><a/><!-- c --><base/></p>") << QString();
    QTest::newRow("case matters") << QStringLiteral("<p><Base/></p>") << QString();
    QTest::newRow("not a grandchild") << QStringLiteral("<p><a><base/></a></p>") << QString();
    QTest::newRow("no children") << QStringLiteral("<p/>") << QString();
}

void AnnotationUtilsTest::findChildElement()
{
    QFETCH(QString, xml);
    QFETCH(QString, found);

    QDomDocument document;
    const QDomElement parent = parse(xml, document);
    QVERIFY(!parent.isNull());
    const QDomElement child = AnnotationUtils::findChildElement(parent, QStringLiteral("base"));
    QCOMPARE(child.isNull() ? QString() : describe(child), found);
}

// A textType of -1 selects a stamp; other values are cast to TextType for a text annotation.
void AnnotationUtilsTest::annotationGeometry_data()
{
    QTest::addColumn<int>("textType");
    QTest::addColumn<NormalizedRect>("boundary");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QRect>("expected");

    // A linked note adds its 24-pixel icon at the boundary's top-left.
    QTest::newRow("linked note of no size")
        << 0 << NormalizedRect(0.5, 0.5, 0.5, 0.5) << 200.0 << 100.0 << QRect(QPoint(100, 50), QPoint(123, 73));
    // The icon would cover 20 to 43 and 10 to 33, which lies inside the boundary's 20 to 180 and
    // 10 to 90, so the result does not grow.
    QTest::newRow("linked note larger than its icon")
        << 0 << NormalizedRect(0.1, 0.1, 0.9, 0.9) << 200.0 << 100.0 << QRect(QPoint(20, 10), QPoint(180, 90));
    // No icon is added here. Equal corners still make a QRect of one pixel, not an empty one.
    QTest::newRow("in-place text") << 1 << NormalizedRect(0.5, 0.5, 0.5, 0.5) << 200.0 << 100.0
                                   << QRect(QPoint(100, 50), QPoint(100, 50));
    // The expected value comes from geometry() itself, so the row states that a stamp gets exactly
    // its boundary, however the edges are converted to pixels.
    QTest::newRow("stamp") << -1 << NormalizedRect(0.1, 0.2, 0.3, 0.4) << 200.0 << 100.0
                           << NormalizedRect(0.1, 0.2, 0.3, 0.4).geometry(200, 100);
}

void AnnotationUtilsTest::annotationGeometry()
{
    QFETCH(int, textType);
    QFETCH(NormalizedRect, boundary);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QRect, expected);

    QScopedPointer<Annotation> annotation;
    if (textType < 0) {
        annotation.reset(new StampAnnotation);
    } else {
        // The typed pointer is kept until the text type is set; then the scoped pointer takes
        // ownership.
        TextAnnotation *note = new TextAnnotation;
        note->setTextType(TextAnnotation::TextType(textType));
        annotation.reset(note);
    }
    annotation->setBoundingRectangle(boundary);
    const QRect geometry = AnnotationUtils::annotationGeometry(annotation.data(), width, height);
    QCOMPARE(geometry, expected);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(AnnotationUtilsTest)

#include "annotationutilstest.moc"

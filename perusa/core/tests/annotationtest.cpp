/*
 * Checks how annotations are written to XML, read back from it, snapshotted and restored, disposed
 * of, rotated with their page and allowed to move. Writing tests turn the produced element into
 * one line of text and compare it with strings put together by baseText and stampText. Reading
 * tests send literal XML through fromXml and look at the annotation that comes out. Tests with a
 * table take their rows from the slot of the same name ending in _data. The dispose tests share
 * two counters in the unnamed namespace and have to reset the count before they use it.
 */
#include "annotations.h"
#include "annotations_p.h"
#include "annotationutils.h"
#include "annotationxmlhelpers.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "page_p.h"
#include "settingscore.h"
#include "vexatest.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using namespace Perusa;
using AnnotationXml::describe;
using AnnotationXml::parse;
using AnnotationXml::storedText;

// Brings a fresh annotation into the state that a table row wants to see written.
typedef std::function<void(Annotation *)> Setup;
// Columns of a test table are typed by metatype, so Setup has to be declared as one before it can
// be a column or be fetched.
Q_DECLARE_METATYPE(Setup)

namespace
{

// The default boundary as the writer gives it.
const QString zeroBoundary = QStringLiteral("boundary(b=0,l=0,r=0,t=0)");

// Builds the expected text of a "base" element: attributes in parentheses, children in brackets
// with the default boundary first. "flags=1" gives base(flags=1)[boundary(b=0,l=0,r=0,t=0)]. The
// expected strings here list attributes in alphabetical order, so text passed in has to do the
// same.
QString baseText(const QString &attributes, const QString &extraChildren = QString())
{
    QString text = QStringLiteral("base");
    // An element without attributes has no parentheses at all, not an empty pair.
    if (!attributes.isEmpty())
        text += QLatin1Char('(') + attributes + QLatin1Char(')');
    text += QLatin1Char('[') + zeroBoundary;
    // Further children come after the boundary. A row that changes the boundary itself cannot use
    // this helper and spells out its text.
    if (!extraChildren.isEmpty())
        text += QLatin1Char(',') + extraChildren;
    return text + QLatin1Char(']');
}

// A stamp carries the least of its own: only an empty "stamp" element.
QString stampText(const QString &base)
{
    return QStringLiteral("annotation[") + base + QStringLiteral(",stamp]");
}

// The annotation read from XML text, or null.
Annotation *fromXml(const QString &xml)
{
    // The parsed document lives only for this call. The annotation belongs to the caller, which is
    // why callers put it into a QScopedPointer.
    QDomDocument document;
    return AnnotationUtils::createAnnotation(parse(xml, document));
}

// Counts steps down the first revision of each level, so the top annotation counts as 0 and
// siblings do not add anything: a hundred revisions side by side give 1. Each first revision on
// the way must hold an annotation, since the loop goes on from it.
int revisionDepth(const Annotation *annotation)
{
    int depth = 0;
    while (!annotation->revisions().isEmpty()) {
        annotation = annotation->revisions().first().annotation();
        ++depth;
    }
    return depth;
}

// Shared by all tests that pass countDispose, and never reset by itself. A test sets it to 0
// before the part it wants to count.
int disposeCalls = 0;
// The annotation of the last call, kept for its address only. By the time a test looks at it the
// object may be destroyed, so it may be compared but not dereferenced.
const Annotation *disposed = nullptr;

// Given to setDisposeDataFunction. The count tells whether the function ran too early or twice,
// the pointer tells for which annotation.
void countDispose(const Annotation *annotation)
{
    ++disposeCalls;
    disposed = annotation;
}

}

// Qt Test calls the private slots in the order of their declaration, initTestCase before the
// others, and runs a test slot once for each row that its _data slot adds.
class AnnotationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void storeBase_data();
    void storeBase();
    void storeRevisions();
    void doubleEncoding_data();
    void doubleEncoding();
    void doublesInGermanLocale();
    void doublesFromText_data();
    void doublesFromText();
    void dateEncoding();
    void datesFromText_data();
    void datesFromText();
    void colorEncoding_data();
    void colorEncoding();
    void readBase_data();
    void readBase();
    void readRevisions_data();
    void readRevisions();
    void deepRevisionsAreCapped();
    void snapshot();
    void restoreKeepsRuntimeData();
    void disposeOnce();
    void translateOnRotatedPage();
    void canBeMoved();

private:
    // Holds the fixture file that canBeMoved writes. The directory is removed with the test
    // object, after the last test has run.
    QTemporaryDir m_dir;
};

void AnnotationTest::initTestCase()
{
    // Done before the first test, so that the settings are already set up under a name of this
    // test's own when annotations and documents come into play.
    SettingsCore::instance(QStringLiteral("annotationtestrc"));
}

// Each row pairs a setup with the whole text it should produce. The rows also fix what is left
// out: an attribute or child that still has its default is not written, except for the boundary,
// which is there even when it is all zero.
void AnnotationTest::storeBase_data()
{
    // The column names have to match the variable names given to QFETCH in storeBase.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("expected");

    QTest::newRow("defaults") << Setup([](Annotation *) { }) << stampText(baseText(QString()));
    QTest::newRow("opacity 0.5") << Setup([](Annotation *a) { a->style().setOpacity(0.5); })
                                 << stampText(baseText(QStringLiteral("opacity=0.5")));
    // The value at the time of writing decides, not whether a setter was called. 1.0 is the
    // default, so the attribute is gone again.
    QTest::newRow("opacity back to 1") << Setup([](Annotation *a) {
        a->style().setOpacity(0.3);
        a->style().setOpacity(1.0);
    }) << stampText(baseText(QString()));
    // Whether the attribute appears depends on the full value, but what it says has some bits
    // taken out. 0x80 is not zero, so flags is written, and without that bit the number is 0. The
    // row "flags 0" has no attribute.
    QTest::newRow("flags 0x80") << Setup([](Annotation *a) { a->setFlags(0x80); })
                                << stampText(baseText(QStringLiteral("flags=0")));
    QTest::newRow("flags 0x81") << Setup([](Annotation *a) { a->setFlags(0x81); })
                                << stampText(baseText(QStringLiteral("flags=1")));
    // 0x391 is 0x380 + 0x11. The three bits of 0x380 are not written, which leaves 0x11, or 17.
    QTest::newRow("flags 0x391") << Setup([](Annotation *a) { a->setFlags(0x391); })
                                 << stampText(baseText(QStringLiteral("flags=17")));
    QTest::newRow("flags 0") << Setup([](Annotation *a) { a->setFlags(0); }) << stampText(baseText(QString()));
    // Quotes and angle brackets are expected just as they were set, because the comparison is of
    // attribute values and not of escaped XML.
    QTest::newRow("texts") << Setup([](Annotation *a) {
        a->setAuthor(QStringLiteral("Ann"));
        a->setContents(QStringLiteral("Fix \"this\" <now>"));
        a->setUniqueName(QStringLiteral("perusa-1"));
    }) << stampText(baseText(QStringLiteral("author=Ann,contents=Fix \"this\" <now>,uniqueName=perusa-1")));
    QTest::newRow("colour drops alpha") << Setup([](Annotation *a) {
        a->style().setColor(QColor(0xAB, 0xCD, 0xEF, 0x80));
    }) << stampText(baseText(QStringLiteral("color=#abcdef")));
    // One changed value brings the whole penStyle element with all six attributes. The others show
    // their defaults: marks 3, spaces 0, style 1 and both radii 0.
    QTest::newRow("pen width 2") << Setup([](Annotation *a) {
        a->style().setWidth(2);
    }) << stampText(baseText(QString(), QStringLiteral("penStyle(marks=3,spaces=0,style=1,width=2,xcr=0,ycr=0)")));
    QTest::newRow("marks 0") << Setup([](Annotation *a) {
        a->style().setMarks(0);
    }) << stampText(baseText(QString(), QStringLiteral("penStyle(marks=0,spaces=0,style=1,width=1,xcr=0,ycr=0)")));
    QTest::newRow("dashed") << Setup([](Annotation *a) {
        a->style().setLineStyle(Annotation::Dashed);
    }) << stampText(baseText(QString(), QStringLiteral("penStyle(marks=3,spaces=0,style=2,width=1,xcr=0,ycr=0)")));
    // The effect has an element of its own, so changing it writes both effect attributes but no
    // penStyle.
    QTest::newRow("effect intensity") << Setup([](Annotation *a) {
        a->style().setEffectIntensity(0.5);
    }) << stampText(baseText(QString(), QStringLiteral("penEffect(effect=1,intensity=0.5)")));
    QTest::newRow("cloudy") << Setup([](Annotation *a) { a->style().setLineEffect(Annotation::Cloudy); })
                            << stampText(baseText(QString(), QStringLiteral("penEffect(effect=2,intensity=1)")));
    // A title alone is enough to write the window with all its attributes. The flags of an
    // untouched window are -1, which is why that value turns up here.
    QTest::newRow("window with a title only")
        << Setup([](Annotation *a) { a->window().setTitle(QStringLiteral("Note")); })
        << stampText(baseText(QString(), QStringLiteral("window(flags=-1,height=0,left=0,summary=,"
                                                        "title=Note,top=0,width=0)")));
    QTest::newRow("window top-left")
        << Setup([](Annotation *a) {
               a->window().setFlags(0);
               // The first value of the point, 0.25, is written as top and the second, 0.75, as
               // left.
               a->window().setTopLeft(NormalizedPoint(0.25, 0.75));
               a->window().setWidth(200);
               a->window().setHeight(100);
           })
        << stampText(baseText(
               QString(), QStringLiteral("window(flags=0,height=100,left=0.75,summary=,title=,top=0.25,width=200)")));
    QTest::newRow("window summary") << Setup([](Annotation *a) { a->window().setSummary(QStringLiteral("s")); })
                                    << stampText(
                                           baseText(QString(), QStringLiteral("window(flags=-1,height=0,left=0,"
                                                                              "summary=s,title=,top=0,width=0)")));
    // The sides are given as left, top, right, bottom. A third shows the rounding to six
    // significant digits, 0.333333.
    QTest::newRow("boundary") << Setup([](Annotation *a) {
        a->setBoundingRectangle(NormalizedRect(0.125, 0.25, 0.5, 1.0 / 3));
    }) << QStringLiteral("annotation[base[boundary(b=0.333333,l=0.125,r=0.5,t=0.25)],stamp]");
}

void AnnotationTest::storeBase()
{
    QFETCH(Setup, setup);
    QFETCH(QString, expected);

    StampAnnotation annotation;
    // The annotation is new for each row, so nothing a setup does can reach the next one.
    setup(&annotation);
    QCOMPARE(storedText(annotation), expected);
}

// Revisions are written between "base" and the annotation's own element, in the order they were
// appended. Each one holds a complete annotation, and the number of its kind goes into the type
// attribute of the revision: 1 for the text reply and 3 for the geometric one.
void AnnotationTest::storeRevisions()
{
    StampAnnotation annotation;
    // Not deleted here, since a revision's annotation is destroyed along with the annotation that
    // it hangs on.
    TextAnnotation *reply = new TextAnnotation;
    reply->setContents(QStringLiteral("agreed"));
    Annotation::Revision first;
    first.setAnnotation(reply);
    first.setScope(Annotation::Group);
    first.setType(Annotation::Accepted);
    annotation.revisions().append(first);
    GeomAnnotation *mark = new GeomAnnotation;
    Annotation::Revision second;
    // Scope and type stay unset on this revision, and the expected text shows the defaults, 1 for
    // both.
    second.setAnnotation(mark);
    annotation.revisions().append(second);
    // A revision without an annotation has nothing to write.
    annotation.revisions().append(Annotation::Revision());

    QCOMPARE(storedText(annotation),
             QStringLiteral("annotation[") + baseText(QString())
                 + QStringLiteral(",revision(revScope=2,revType=8,type=1)[base(contents=agreed)[") + zeroBoundary
                 + QStringLiteral("],text(icon=Comment)],revision(revScope=1,revType=1,type=3)[") + baseText(QString())
                 + QStringLiteral(",geom],stamp]"));
}

// The rows cover both sides of the rules of "%g": six significant digits, no trailing zeros, and
// an exponent when the number is below 0.0001 or needs more than six digits before the point.
void AnnotationTest::doubleEncoding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0.1") << 0.1 << QStringLiteral("0.1");
    QTest::newRow("1/3") << 1.0 / 3 << QStringLiteral("0.333333");
    QTest::newRow("1e-7") << 1e-7 << QStringLiteral("1e-07");
    // Only six digits survive. This value reads back as 123457000, not as 123456789.
    QTest::newRow("123456789") << 123456789.0 << QStringLiteral("1.23457e+08");
    // The decimal exponent is -4 here, the smallest that "%g" still writes without e notation.
    // 1e-7 above is past that limit.
    QTest::newRow("0.000123456") << 0.000123456 << QStringLiteral("0.000123456");
    QTest::newRow("negative") << -2.5 << QStringLiteral("-2.5");
    QTest::newRow("whole") << 42.0 << QStringLiteral("42");
    QTest::newRow("huge") << 1e300 << QStringLiteral("1e+300");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("inf");
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << QStringLiteral("-inf");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("nan");
}

// Doubles are written as printf's "%g" writes them, and read back as what
// that text says.
void AnnotationTest::doubleEncoding()
{
    QFETCH(double, value);
    QFETCH(QString, expected);

    // The C standard lets a library print infinity as "inf" or "infinity" and add characters to
    // "nan", so only finite rows are checked against the real printf.
    if (std::isfinite(value)) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%g", value);
        QCOMPARE(QString::fromLatin1(printed), expected);
    }

    StampAnnotation annotation;
    // The value goes into the left side alone, and that is the side leftText reads.
    annotation.setBoundingRectangle(NormalizedRect(value, 0, 0, 0));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(&annotation, element, document);
    // A missing child yields a null element with an empty attribute, so an incomplete result shows
    // up as a failed comparison and not as a crash.
    const auto leftText = [](const QDomElement &e) {
        return e.firstChildElement(QStringLiteral("base"))
            .firstChildElement(QStringLiteral("boundary"))
            .attribute(QStringLiteral("l"));
    };
    QCOMPARE(leftText(element), expected);

    QScopedPointer<Annotation> back(AnnotationUtils::createAnnotation(element));
    QVERIFY(back);
    // What comes back is the number in the text, not the double that was stored: 1/3 returns as
    // 0.333333. NaN is not equal even to itself and needs its own check.
    const double read = back->boundingRectangle().left;
    if (std::isnan(value))
        QVERIFY(std::isnan(read));
    else
        QCOMPARE(read, expected.toDouble());
    // Written again, it is the same text.
    QDomElement again = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(back.data(), again, document);
    QCOMPARE(leftText(again), expected);
}

// Writes and reads with German as both the Qt default and, if the system has it, the C locale. A
// comma in the output, or a point not understood on input, would mean that numbers in the XML
// depend on the user's language.
void AnnotationTest::doublesInGermanLocale()
{
    // A default constructed QLocale is the current default, so this remembers what to go back to.
    const QLocale saved;
    // Copied into a byte array because a later setlocale call may overwrite the string that this
    // one returns.
    const QByteArray savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Where the system has a German locale, printf-style formatting uses it too.
    const bool systemGerman = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");

    StampAnnotation annotation;
    // 1234.5 would give away a thousands separator as well as a decimal comma, and 1e-7 covers the
    // exponent form.
    annotation.setBoundingRectangle(NormalizedRect(0.5, 1.0 / 3, 1234.5, 1e-7));
    annotation.style().setOpacity(0.25);
    const QString text = storedText(annotation);

    QDomDocument document;
    const QDomElement element = parse(QStringLiteral("<annotation type=\"5\"><base opacity=\"0.75\">"
                                                     "<boundary l=\"0.125\" t=\"2.5\" r=\"3\" b=\"1e-07\"/>"
                                                     "</base></annotation>"),
                                      document);
    QScopedPointer<Annotation> read(AnnotationUtils::createAnnotation(element));

    // Both locales are put back before the first check. A failing QCOMPARE returns at once, and
    // the tests after this one would then run in German.
    QLocale::setDefault(saved);
    std::setlocale(LC_NUMERIC, savedNumeric.constData());

    QCOMPARE(text, QStringLiteral("annotation[base(opacity=0.25)[boundary(b=1e-07,l=0.5,r=1234.5,t=0.333333)],stamp]"));
    QVERIFY(read);
    QCOMPARE(read->style().opacity(), 0.75);
    QCOMPARE(read->boundingRectangle(), NormalizedRect(0.125, 2.5, 3, 1e-07));
    // The test passes without a German system locale too, so the message says that the C side was
    // not put to the test.
    if (!systemGerman)
        qInfo("no German system locale here: only the Qt default locale was German");
}

// The text has to be a number as a whole. "0.5px" gives 0 and not 0.5, and a comma is not a
// decimal point. Text that does not parse is no error, the side just becomes 0.
void AnnotationTest::doublesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("plain") << QStringLiteral("0.25") << 0.25;
    QTest::newRow("exponent") << QStringLiteral("1.5e-3") << 0.0015;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    QTest::newRow("decimal comma") << QStringLiteral("0,5") << 0.0;
    QTest::newRow("trailing junk") << QStringLiteral("0.5px") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("inf") << QStringLiteral("inf") << std::numeric_limits<double>::infinity();
}

void AnnotationTest::doublesFromText()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    // The row's text goes into the left side, escaped so that it cannot break the markup. The
    // other sides carry NaN and two numbers too large for a double in every row. The root may have
    // any name, as type 5 alone selects the stamp.
    QScopedPointer<Annotation> read(
        fromXml(QStringLiteral("<a type=\"5\"><base><boundary l=\"%1\" t=\"nan\" r=\"1e999\" "
                               "b=\"-1e999\"/></base></a>")
                    .arg(text.toHtmlEscaped())));
    QVERIFY(read);
    QCOMPARE(read->boundingRectangle().left, expected);
    // Neither NaN nor an exponent out of range breaks reading or writing.
    QVERIFY(std::isnan(read->boundingRectangle().top));
    // Only that something is written is checked, not how the odd values look.
    QVERIFY(!storedText(*read).isEmpty());
}

// Takes the three ways a date can state its zone through writing and reading: local time without a
// suffix, UTC with "Z", and a fixed offset such as "+02:00".
void AnnotationTest::dateEncoding()
{
    const QDate day(2024, 3, 5);
    const QTime time(6, 7, 8);
    struct Case {
        QDateTime date;
        QString text;
        QString offset; // what python reads as the zone, "None" for none
    };
    const QList<Case> cases = {
        {QDateTime(day, time, Qt::LocalTime), QStringLiteral("2024-03-05T06:07:08"), QStringLiteral("None")},
        {QDateTime(day, time, Qt::UTC), QStringLiteral("2024-03-05T06:07:08Z"), QStringLiteral("0:00:00")},
        {QDateTime(day, time, Qt::OffsetFromUTC, 2 * 3600), QStringLiteral("2024-03-05T06:07:08+02:00"),
         QStringLiteral("2:00:00")},
    };

    QStringList written;
    for (const Case &c : cases) {
        StampAnnotation annotation;
        // Both dates get the same value, so one expected text checks both attributes.
        annotation.setModificationDate(c.date);
        annotation.setCreationDate(c.date);
        QDomDocument document;
        QDomElement element = AnnotationXml::stored(annotation, document);
        const QDomElement base = element.firstChildElement(QStringLiteral("base"));
        QCOMPARE(base.attribute(QStringLiteral("modifyDate")), c.text);
        QCOMPARE(base.attribute(QStringLiteral("creationDate")), c.text);
        // The checks just above have shown that this is exactly what was written.
        written << c.text;

        // The element made by AnnotationXml::stored has no type, and createAnnotation needs one to
        // know what to build. 5 stands for a stamp.
        element.setAttribute(QStringLiteral("type"), 5);
        QScopedPointer<Annotation> back(AnnotationUtils::createAnnotation(element));
        QCOMPARE(back->modificationDate(), c.date);
        // Two dates are equal when they mean the same moment, even if one is in UTC and the other
        // has an offset. The kind of zone therefore has to be compared separately.
        QCOMPARE(back->modificationDate().timeSpec(), c.date.timeSpec());
        QCOMPARE(back->creationDate(), c.date);
    }

    // Another ISO 8601 reader takes them as they are meant.
    const QString script = QStringLiteral("import sys, datetime\n"
                                          "for line in sys.stdin.read().split():\n"
                                          "    d = datetime.datetime.fromisoformat(line)\n"
                                          "    print(d.strftime('%Y-%m-%d %H:%M:%S'), d.utcoffset())\n");
    QByteArray output;
    // One date goes on each line of the input and one result comes back on each line of the
    // output. This needs a python3 whose fromisoformat takes a trailing "Z".
    const int code = VexaTest::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script},
                                          written.join(QLatin1Char('\n')).toUtf8(), &output);
    QVERIFY2(code == 0, output.constData());
    QStringList expected;
    // The clock time is the same in all cases. Only the offset tells them apart, so a zone that
    // was lost or applied to the hours would show.
    for (const Case &c : cases)
        expected << QStringLiteral("2024-03-05 06:07:08 ") + c.offset;
    QCOMPARE(QString::fromUtf8(output).trimmed().split(QLatin1Char('\n')), expected);
}

void AnnotationTest::datesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("local") << QStringLiteral("2020-01-02T03:04:05")
                           << QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::LocalTime);
    QTest::newRow("utc") << QStringLiteral("2020-01-02T03:04:05Z")
                         << QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    // Text that is not a date, or names a month that does not exist, is expected to give an
    // invalid date and still leave a usable annotation.
    QTest::newRow("garbage") << QStringLiteral("yesterday") << QDateTime();
    QTest::newRow("month 13") << QStringLiteral("2020-13-02T03:04:05") << QDateTime();
    QTest::newRow("empty") << QString() << QDateTime();
}

void AnnotationTest::datesFromText()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);

    QScopedPointer<Annotation> read(fromXml(QStringLiteral("<a type=\"5\"><base modifyDate=\"%1\"/></a>").arg(text)));
    QVERIFY(read);
    // Validity is compared first, because an invalid result has no value worth comparing.
    QCOMPARE(read->modificationDate().isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(read->modificationDate(), expected);
    // An unreadable date is not written again.
    if (!expected.isValid())
        QCOMPARE(storedText(*read), stampText(baseText(QString())));
}

// Accepted are "#" with 3, 6, 9 or 12 hex digits and the SVG colour names. QColor on its own also
// knows "transparent" and eight digits with alpha, but both are expected to be refused here.
void AnnotationTest::colorEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");

    // Each single digit is doubled: f, 8, 0 become ff, 88, 00.
    QTest::newRow("3 digits") << QStringLiteral("#f80") << QColor(0xff, 0x88, 0x00);
    QTest::newRow("6 digits") << QStringLiteral("#FF8000") << QColor(0xff, 0x80, 0x00);
    // Three digits for each channel, of which the upper two count: fff, 800, 000 become ff, 80,
    // 00.
    QTest::newRow("9 digits") << QStringLiteral("#fff800000") << QColor(0xff, 0x80, 0x00);
    QTest::newRow("12 digits") << QStringLiteral("#ffff80000000") << QColor(0xff, 0x80, 0x00);
    QTest::newRow("red") << QStringLiteral("red") << QColor(0xff, 0, 0);
    // The SVG name means half intensity, 0x80, unlike Qt::green, which is 0xff.
    QTest::newRow("svg green") << QStringLiteral("green") << QColor(0, 0x80, 0);
    QTest::newRow("alpha form") << QStringLiteral("#80ff0000") << QColor();
    QTest::newRow("transparent") << QStringLiteral("transparent") << QColor();
    QTest::newRow("4 digits") << QStringLiteral("#ff00") << QColor();
    QTest::newRow("not hex") << QStringLiteral("#gg0000") << QColor();
    QTest::newRow("no such name") << QStringLiteral("reddish") << QColor();
    QTest::newRow("rgb function") << QStringLiteral("rgb(1,2,3)") << QColor();
    QTest::newRow("empty") << QString() << QColor();
}

void AnnotationTest::colorEncoding()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);

    QScopedPointer<Annotation> read(fromXml(QStringLiteral("<a type=\"5\"><base color=\"%1\"/></a>").arg(text)));
    QVERIFY(read);
    QCOMPARE(read->style().color().isValid(), expected.isValid());
    if (!expected.isValid())
        return;
    // Compared with eight bits for each channel, which is also the precision that gets written.
    QCOMPARE(read->style().color().rgb(), expected.rgb());
    // Written back as "#" and six lower-case digits.
    QCOMPARE(storedText(*read), stampText(baseText(QStringLiteral("color=") + expected.name())));
}

// Each row expects five strings, in the order readBase builds them: texts and dates, then flags,
// colour and opacity, then the boundary as left, top, right, bottom, then pen and effect, then the
// window.
void AnnotationTest::readBase_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("expected");

    // The fields as "name value", in a fixed order; see the test.
    const QString defaultStyle = QStringLiteral("pen 1 1 0 0 3 0|effect 1 1");
    // Flags, top, left, width and height, then the title before the bar and the summary after it.
    const QString defaultWindow = QStringLiteral("window -1 0 0 0 0 |");

    // A boundary outside "base" is not looked at, so the annotation keeps all its defaults.
    QTest::newRow("no base") << QStringLiteral("<a type=\"5\"><boundary l=\"1\" t=\"1\" r=\"1\" b=\"1\"/></a>")
                             << QStringList{QStringLiteral("||||"), QStringLiteral("0 invalid 1"),
                                            QStringLiteral("0 0 0 0"), defaultStyle, defaultWindow};
    QTest::newRow("absent attributes keep defaults")
        << QStringLiteral("<a type=\"5\"><base author=\"Ann\"/></a>")
        << QStringList{QStringLiteral("Ann||||"), QStringLiteral("0 invalid 1"), QStringLiteral("0 0 0 0"),
                       defaultStyle, defaultWindow};
    QTest::newRow("every base attribute")
        << QStringLiteral(
               "<a type=\"5\"><base author=\"Ann\" contents=\"c\" uniqueName=\"u\" modifyDate=\"2020-01-02T03:04:05Z\" "
               "creationDate=\"2019-01-02T03:04:05Z\" flags=\"17\" color=\"#102030\" opacity=\"0.5\">"
               "<boundary l=\"0.1\" t=\"0.2\" r=\"0.3\" b=\"0.4\"/></base></a>")
        << QStringList{QStringLiteral("Ann|c|u|2020-01-02T03:04:05Z|2019-01-02T03:04:05Z"),
                       QStringLiteral("17 #102030 0.5"), QStringLiteral("0.1 0.2 0.3 0.4"), defaultStyle,
                       defaultWindow};
    // Defaults hold only as long as the whole element is absent. Once penStyle is there, an
    // attribute missing from it reads as 0, so marks drops from 3 to 0. Attributes missing from
    // "base" itself keep their defaults, as the row with only an author shows.
    QTest::newRow("penStyle without marks")
        << QStringLiteral(
               "<a type=\"5\"><base><penStyle width=\"2\" style=\"2\" xcr=\"1\" ycr=\"1.5\" spaces=\"4\"/></base></a>")
        << QStringList{QStringLiteral("||||"), QStringLiteral("0 invalid 1"), QStringLiteral("0 0 0 0"),
                       QStringLiteral("pen 2 2 1 1.5 0 4|effect 1 1"), defaultWindow};
    // The same rule for the effect: an empty element turns "1 1" into "0 0".
    QTest::newRow("empty penEffect") << QStringLiteral("<a type=\"5\"><base><penEffect/></base></a>")
                                     << QStringList{QStringLiteral("||||"), QStringLiteral("0 invalid 1"),
                                                    QStringLiteral("0 0 0 0"),
                                                    QStringLiteral("pen 1 1 0 0 3 0|effect 0 0"), defaultWindow};
    // Here the missing flags turn from -1 into 0, and the missing height reads as 0.
    QTest::newRow("window top and left") << QStringLiteral(
        "<a type=\"5\"><base><window top=\"0.25\" left=\"0.75\" width=\"20\" title=\"T\"/></base></a>")
                                         << QStringList{QStringLiteral("||||"), QStringLiteral("0 invalid 1"),
                                                        QStringLiteral("0 0 0 0"), defaultStyle,
                                                        QStringLiteral("window 0 0.25 0.75 20 0 T|")};
    // Attributes of "base" do not depend on its children and are still read. The walk over the
    // children needs an element in first place, so the boundary after the comment stays at zero.
    QTest::newRow("comment first in base") << QStringLiteral(
        "<a type=\"5\"><base author=\"Ann\" flags=\"1\"><!-- c --><boundary l=\"0.1\" t=\"0.2\" r=\"0.3\" "
        "b=\"0.4\"/></base></a>")
                                           << QStringList{QStringLiteral("Ann||||"), QStringLiteral("1 invalid 1"),
                                                          QStringLiteral("0 0 0 0"), defaultStyle, defaultWindow};
    // The boundary comes before the stray text and is read. The penStyle after it is not, and the
    // width stays 1.
    QTest::newRow("walk stops at text") << QStringLiteral(
        "<a type=\"5\"><base><boundary l=\"0.1\" t=\"0.2\" r=\"0.3\" b=\"0.4\"/>x<penStyle width=\"5\"/>"
        "</base></a>")
                                        << QStringList{QStringLiteral("||||"), QStringLiteral("0 invalid 1"),
                                                       QStringLiteral("0.1 0.2 0.3 0.4"), defaultStyle, defaultWindow};
    // "base" is looked for as the first child only, so the author is not read either.
    QTest::newRow("base after a comment is not found")
        << QStringLiteral("<a type=\"5\"><!-- c --><base author=\"Ann\"/></a>")
        << QStringList{QStringLiteral("||||"), QStringLiteral("0 invalid 1"), QStringLiteral("0 0 0 0"), defaultStyle,
                       defaultWindow};
    // An unknown element, unlike a comment or text, does not end the walk. The bottom "x" is no
    // number and becomes 0.
    QTest::newRow("unknown children are skipped")
        << QStringLiteral("<a type=\"5\"><base><extra/><boundary l=\"0.5\" t=\"0\" r=\"1\" b=\"x\"/></base></a>")
        << QStringList{QStringLiteral("||||"), QStringLiteral("0 invalid 1"), QStringLiteral("0.5 0 1 0"), defaultStyle,
                       defaultWindow};
}

void AnnotationTest::readBase()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, expected);

    QScopedPointer<Annotation> a(fromXml(xml));
    QVERIFY(a);
    const Annotation::Style &s = a->style();
    const NormalizedRect r = a->boundingRectangle();
    // The name of an invalid colour is that of black, so the word "invalid" keeps the two apart.
    const QStringList fields = {
        QStringList{a->author(), a->contents(), a->uniqueName(), a->modificationDate().toString(Qt::ISODate),
                    a->creationDate().toString(Qt::ISODate)}
            .join(QLatin1Char('|')),
        QStringLiteral("%1 %2 %3")
            .arg(a->flags())
            .arg(s.color().isValid() ? s.color().name() : QStringLiteral("invalid"))
            .arg(s.opacity()),
        QStringLiteral("%1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom),
        AnnotationXml::penText(s),
        AnnotationXml::windowText(a->window()),
    };
    QCOMPARE(fields, expected);
    // Off a page there is no rotation, so reading has to leave both rectangles the same.
    QCOMPARE(a->transformedBoundingRectangle(), a->boundingRectangle());
}

// Each expected string is the kind of annotation, the scope, the revision type and the contents. A
// revision whose kind is missing, not a number or not known, such as 7 or 9, is dropped as a
// whole.
void AnnotationTest::readRevisions_data()
{
    QTest::addColumn<QString>("revisions");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one reply") << QStringLiteral(
        "<revision revScope=\"2\" revType=\"8\" type=\"1\"><base contents=\"ok\"/></revision>")
                               << QStringList{QStringLiteral("1 2 8 ok")};
    QTest::newRow("no type") << QStringLiteral(
        "<revision revScope=\"2\" revType=\"8\"><base contents=\"ok\"/></revision>")
                             << QStringList();
    QTest::newRow("type 7") << QStringLiteral("<revision type=\"7\"><base/></revision>") << QStringList();
    QTest::newRow("type 9") << QStringLiteral("<revision type=\"9\"><base/></revision>") << QStringList();
    // The one in the middle goes and its neighbours stay, in their order.
    QTest::newRow("dropped between kept")
        << QStringLiteral("<revision type=\"3\" revScope=\"1\" revType=\"1\"><base contents=\"a\"/></revision>"
                          "<revision type=\"x\"/>"
                          "<revision type=\"6\" revScope=\"4\" revType=\"2\"><base contents=\"b\"/></revision>")
        << QStringList{QStringLiteral("3 1 1 a"), QStringLiteral("6 4 2 b")};
    // Missing scope and type read as 0, although a revision made in code starts with 1 for both.
    // The trailing space stands before the empty contents.
    QTest::newRow("missing scope reads 0")
        << QStringLiteral("<revision type=\"5\"/>") << QStringList{QStringLiteral("5 0 0 ")};
    // As with the children of "base", a comment ends the walk and the second revision is lost.
    QTest::newRow("stops at a comment") << QStringLiteral("<revision type=\"5\"/><!-- c --><revision type=\"5\"/>")
                                        << QStringList{QStringLiteral("5 0 0 ")};
}

void AnnotationTest::readRevisions()
{
    QFETCH(QString, revisions);
    QFETCH(QStringList, expected);

    QScopedPointer<Annotation> a(
        fromXml(QStringLiteral("<a type=\"5\"><base/>") + revisions + QStringLiteral("<stamp/></a>")));
    QVERIFY(a);
    QStringList found;
    for (const Annotation::Revision &revision : a->revisions()) {
        // A revision that is kept must hold an annotation, and the lines below rely on that.
        QVERIFY(revision.annotation());
        found << QStringLiteral("%1 %2 %3 %4")
                     .arg(int(revision.annotation()->subType()))
                     .arg(int(revision.scope()))
                     .arg(int(revision.type()))
                     .arg(revision.annotation()->contents());
    }
    QCOMPARE(found, expected);
}

// Revisions nest whole annotations; a file from elsewhere could nest them
// without end. Past 64 levels they are dropped, and nothing overflows.
void AnnotationTest::deepRevisionsAreCapped()
{
    const int depth = 5000;
    QString xml;
    // A level takes 26 characters to open and 11 to close, 37 in all, so 40 for each level leaves
    // room for the root as well.
    xml.reserve(depth * 40);
    xml += QStringLiteral("<a type=\"5\"><base/>");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<revision type=\"1\"><base/>");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</revision>");
    xml += QStringLiteral("</a>");

    QScopedPointer<Annotation> a(fromXml(xml));
    QVERIFY(a);
    // The annotation at the top is not counted, so 65 annotations remain, each holding the next.
    // The levels below are gone with all they contained.
    QCOMPARE(revisionDepth(a.data()), 64);

    // What is kept writes and reads back whole.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    AnnotationUtils::storeAnnotation(a.data(), element, document);
    QScopedPointer<Annotation> back(AnnotationUtils::createAnnotation(element));
    QCOMPARE(revisionDepth(back.data()), 64);

    // The cap counts the nesting, not the revisions read so far.
    QScopedPointer<Annotation> wide(fromXml(QStringLiteral("<a type=\"5\"><base/>")
                                            + QStringLiteral("<revision type=\"1\"><base/></revision>").repeated(100)
                                            + QStringLiteral("</a>")));
    QCOMPARE(wide->revisions().count(), 100);
}

// A snapshot is the state of an annotation as a DOM element, apart from any document on disk. The
// first half looks at the element itself, the second uses two of them as undo and redo.
void AnnotationTest::snapshot()
{
    TextAnnotation annotation;
    annotation.setAuthor(QStringLiteral("Ann"));
    annotation.setFlags(0x81);

    const QDomNode node = annotation.getAnnotationPropertiesDomNode();
    QVERIFY(node.isElement());
    const QDomElement element = node.toElement();
    QCOMPARE(element.tagName(), QStringLiteral("annotation"));
    // A snapshot is applied to an annotation that already exists, so it does not have to say which
    // kind to create.
    QVERIFY(!element.hasAttribute(QStringLiteral("type")));
    // The document outlives the call that made the snapshot.
    QCOMPARE(element.ownerDocument().doctype().name(), QStringLiteral("documentInfo"));
    QVERIFY(element.parentNode().isNull());
    QCOMPARE(describe(element), QStringLiteral("annotation[base(author=Ann,flags=1)[") + zeroBoundary
                                    + QStringLiteral("],text(icon=Comment)]"));

    // Undo and redo: each snapshot gives back the annotation it was taken of.
    const QDomNode before = annotation.getAnnotationPropertiesDomNode();
    annotation.setContents(QStringLiteral("changed"));
    annotation.setTextType(TextAnnotation::InPlace);
    TextAnnotation *reply = new TextAnnotation;
    Annotation::Revision revision;
    revision.setAnnotation(reply);
    annotation.revisions().append(revision);
    const QDomNode after = annotation.getAnnotationPropertiesDomNode();

    // Restoring replaces the state and does not merge into it. Contents are absent from this
    // snapshot and have to become empty again, and the added revision has to go.
    annotation.setAnnotationProperties(before);
    QCOMPARE(annotation.contents(), QString());
    QCOMPARE(annotation.textType(), TextAnnotation::Linked);
    QCOMPARE(annotation.revisions().size(), 0);
    // The snapshot says only flags=1. The 0x80 bit is still there because it comes from the live
    // annotation, not from the XML.
    QCOMPARE(annotation.flags(), 0x81);
    annotation.setAnnotationProperties(after);
    QCOMPARE(annotation.contents(), QStringLiteral("changed"));
    QCOMPARE(annotation.textType(), TextAnnotation::InPlace);
    QCOMPARE(annotation.revisions().count(), 1);
}

// Applies a snapshot of one annotation to another that sits on a page. What a snapshot can hold is
// taken over, while the native id, the dispose function, some flags and the tie to the page have
// to stay.
void AnnotationTest::restoreKeepsRuntimeData()
{
    Page page(0, 100, 200, Rotation0);
    // The page is turned before the annotation is added, so the shown boundary can only be right
    // if the page's present rotation is taken into account.
    PagePrivate::get(&page)->rotateAt(Rotation90);

    GeomAnnotation source;
    source.setFlags(Annotation::DenyWrite);
    source.setAuthor(QStringLiteral("B"));
    source.setBoundingRectangle(NormalizedRect(0.1, 0.2, 0.3, 0.4));
    const QDomNode snapshot = source.getAnnotationPropertiesDomNode();

    disposeCalls = 0;
    GeomAnnotation *annotation = new GeomAnnotation;
    // Hidden should be lost to the snapshot, which does not have it. The other three should
    // survive.
    annotation->setFlags(Annotation::Hidden | Annotation::External | Annotation::ExternallyDrawn
                         | Annotation::BeingMoved);
    annotation->setNativeId(QStringLiteral("native-7"));
    annotation->setDisposeDataFunction(countDispose);
    page.addAnnotation(annotation);

    annotation->setAnnotationProperties(snapshot);
    // The annotation lives on and still needs its native data, so restoring must not run the
    // dispose function.
    QCOMPARE(disposeCalls, 0);
    QCOMPARE(annotation->flags(),
             Annotation::DenyWrite | Annotation::External | Annotation::ExternallyDrawn | Annotation::BeingMoved);
    QCOMPARE(annotation->nativeId(), QVariant(QStringLiteral("native-7")));
    QCOMPARE(annotation->author(), QStringLiteral("B"));
    QCOMPARE(annotation->boundingRectangle(), NormalizedRect(0.1, 0.2, 0.3, 0.4));
    // Still on the page: the page's quarter turn is applied again.
    const NormalizedRect shown = annotation->transformedBoundingRectangle();
    // (0.1, 0.2, 0.3, 0.4) is shown as (1 - 0.4, 0.1, 1 - 0.2, 0.3), which is (0.6, 0.1, 0.8,
    // 0.3). The sums are not exact in binary, hence the fuzzy comparison.
    QVERIFY(qFuzzyCompare(shown.left, 0.6) && qFuzzyCompare(shown.top, 0.1) && qFuzzyCompare(shown.right, 0.8)
            && qFuzzyCompare(shown.bottom, 0.3));

    // The page owns the annotation and destroys it here. From now on the pointer is good only for
    // comparing addresses.
    page.deleteAnnotations();
    QCOMPARE(disposeCalls, 1);
    QCOMPARE(disposed, static_cast<const Annotation *>(annotation));
}

void AnnotationTest::disposeOnce()
{
    disposeCalls = 0;
    {
        // The inner block ends the life of the annotation, so that the count can be checked right
        // after its destruction.
        StampAnnotation annotation;
        annotation.setDisposeDataFunction(countDispose);
        // Restoring from its own snapshot, and doing so twice, would show a dispose function that
        // is run or handed on along the way.
        annotation.setAnnotationProperties(annotation.getAnnotationPropertiesDomNode());
        annotation.setAnnotationProperties(annotation.getAnnotationPropertiesDomNode());
        QCOMPARE(disposeCalls, 0);
    }
    QCOMPARE(disposeCalls, 1);

    // Revisions are destroyed with their annotation, and run their own.
    disposeCalls = 0;
    {
        StampAnnotation annotation;
        StampAnnotation *reply = new StampAnnotation;
        reply->setDisposeDataFunction(countDispose);
        Annotation::Revision revision;
        revision.setAnnotation(reply);
        annotation.revisions().append(revision);
        // The copy points to the same reply as the entry in the list, and both go out of scope
        // below. The reply must still be disposed of once, not once for each revision.
        Annotation::Revision copy = annotation.revisions().first();
        QCOMPARE(copy.annotation(), static_cast<Annotation *>(reply));
    }
    QCOMPARE(disposeCalls, 1);
}

void AnnotationTest::translateOnRotatedPage()
{
    Page page(0, 100, 200, Rotation0);
    PagePrivate::get(&page)->rotateAt(Rotation90);
    GeomAnnotation *annotation = new GeomAnnotation;
    annotation->setBoundingRectangle(NormalizedRect(0.1, 0.2, 0.3, 0.4));
    // Off a page the shown boundary is the boundary.
    QCOMPARE(annotation->transformedBoundingRectangle(), NormalizedRect(0.1, 0.2, 0.3, 0.4));
    page.addAnnotation(annotation);

    // The shift is along the unrotated page: left and right move from 0.1 and 0.3 to 0.2 and 0.4.
    // On the turned page this shows as a move downwards, the top going from 0.1 to 0.2.
    annotation->translate(NormalizedPoint(0.1, 0));
    const NormalizedRect r = annotation->boundingRectangle();
    QVERIFY(qFuzzyCompare(r.left, 0.2) && qFuzzyCompare(r.right, 0.4));
    QCOMPARE(r.top, 0.2);
    QCOMPARE(r.bottom, 0.4);
    // A quarter turn shows (l, t, r, b) as (1 - b, l, 1 - t, r).
    NormalizedRect expected = r;
    expected.transform(buildRotationMatrix(Rotation90));
    QCOMPARE(annotation->transformedBoundingRectangle(), expected);
    // Literal numbers as well, so the test does not rest on the rotation matrix alone: (0.2, 0.2,
    // 0.4, 0.4) is shown as (0.6, 0.2, 0.8, 0.4).
    QVERIFY(qFuzzyCompare(expected.left, 0.6) && qFuzzyCompare(expected.top, 0.2));

    // Setting the boundary on the page has to update the shown one too: (0, 0, 0.5, 0.25) becomes
    // (1 - 0.25, 0, 1 - 0, 0.5).
    annotation->setBoundingRectangle(NormalizedRect(0, 0, 0.5, 0.25));
    const NormalizedRect shown = annotation->transformedBoundingRectangle();
    QVERIFY(qFuzzyCompare(shown.left, 0.75) && qFuzzyCompare(shown.right, 1.0));
    QCOMPARE(shown.top, 0.0);
    QCOMPARE(shown.bottom, 0.5);
}

// Goes from no page, to a page without a document, to a page in an open document. Only in the last
// case do the kind of annotation and its flags make a difference.
void AnnotationTest::canBeMoved()
{
    GeomAnnotation loose;
    QVERIFY(!loose.canBeMoved());

    // On a page that is not part of a document nobody can allow it.
    Page lonely(0, 100, 100, Rotation0);
    GeomAnnotation *alone = new GeomAnnotation;
    lonely.addAnnotation(alone);
    QVERIFY(!alone->canBeMoved());

    Document document(nullptr);
    const QString path = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("moves.pfixture"),
                                                    "pages 1 100 200\n");
    // The rest needs page 0 of an open document, so there is no point in going on if this fails.
    QCOMPARE(
        document.openDocument(path, VUrl(path), FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"))),
        Document::OpenSuccess);

    GeomAnnotation *shape = new GeomAnnotation;
    HighlightAnnotation *highlight = new HighlightAnnotation;
    GeomAnnotation *locked = new GeomAnnotation;
    locked->setFlags(Annotation::DenyWrite);
    CaretAnnotation *caret = new CaretAnnotation;
    // Without the note on where annotation changes are kept.
    CoreTestAccess::showLimitedAnnotSupportWarning(&document) = false;
    // All four go to the same page of the same document, so differing answers below can come only
    // from the annotations themselves.
    for (Annotation *a : std::initializer_list<Annotation *>{shape, highlight, locked, caret})
        CoreTestAccess::performAddPageAnnotation(&document, 0, a);

    // The plain shape shows that the document does allow moving. Without it, the three refusals
    // that follow would prove nothing. The locked one is the same kind of shape and differs only
    // in DenyWrite.
    QVERIFY(shape->canBeMoved());
    QVERIFY(!highlight->canBeMoved());
    QVERIFY(!locked->canBeMoved());
    // Users do not change carets.
    QVERIFY(!caret->canBeMoved());
    document.closeDocument();
}

// Written out because QTEST_MAIN would create the application first, while setUp is called here
// before it exists. The result is 0 only if no test failed, and it becomes the exit code.
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    AnnotationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "annotationtest.moc"

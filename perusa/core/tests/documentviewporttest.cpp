/*
 * Checks that a viewport's text form can be read, written back and compared. Data tables feed
 * strings to the string constructor and compare the parsed page, position and fit with expected
 * values; the written text must then read back as an equal viewport. Further tests build viewports
 * in code to pin the number format, exact equality and the sort order, and the last one feeds in
 * oversized and random text. The default locale is the one piece of state that tests could pass on
 * to each other, and cleanup() resets it.
 */
#include "documentviewport.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>

using Perusa::DocumentViewport;

class DocumentViewportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void readAndWrite_data();
    void readAndWrite();
    void numbers_data();
    void numbers();
    void numbersIgnoreTheLocale();
    void roundedNumberReadsBackUnequal();
    void equality();
    void ordering();
    void hostileText_data();
    void hostileText();
};

// Qt Test calls this after each test function and data row, even when a failed check returned
// early, so the German default locale set by one test cannot reach the next.
void DocumentViewportTest::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

// The x, y and anchor columns are compared only in rows with positioned set, and toWidth and
// toHeight only in rows with fitted set. In other rows they are fillers.
void DocumentViewportTest::readAndWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("positioned");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<bool>("toWidth");
    QTest::addColumn<bool>("toHeight");
    QTest::addColumn<QString>("written");

    QTest::newRow("page only") << "4" << 4 << false << 0.5 << 0.0 << 1 << false << false << false << "4";
    QTest::newRow("top-left position") << "3;C2:0.5:0.25:2" << 3 << true << 0.5 << 0.25 << 2 << false << false << false
                                       << "3;C2:0.5:0.25:2";
    QTest::newRow("fit width") << "0;AF1:T:F" << 0 << false << 0.5 << 0.0 << 1 << true << true << false << "0;AF1:T:F";
    QTest::newRow("position and fit") << "7;C2:0.1:0.9:1;AF1:F:T" << 7 << true << 0.1 << 0.9 << 1 << true << false
                                      << true << "7;C2:0.1:0.9:1;AF1:F:T";
    // Empty text gives page -1, which is invalid, while text that is not a number gives 0, which
    // counts as valid.
    QTest::newRow("empty") << "" << -1 << false << 0.5 << 0.0 << 1 << false << false << false << "-1";
    QTest::newRow("not a number") << "abc" << 0 << false << 0.5 << 0.0 << 1 << false << false << false << "0";
    QTest::newRow("plain number") << "12" << 12 << false << 0.5 << 0.0 << 1 << false << false << false << "12";
    QTest::newRow("empty page field") << ";C2:0.5:0.5:1" << -1 << false << 0.5 << 0.0 << 1 << false << false << false
                                      << "-1";
    // The two semicolons enclose an empty field and reading stops there, so the position behind it
    // is not taken.
    QTest::newRow("empty field ends the text")
        << "3;;C2:0.5:0.5:1" << 3 << false << 0.5 << 0.0 << 1 << false << false << false << "3";
    // C1 carries no anchor. It reads as anchor 1 and is written in the C2 form, with the anchor
    // spelled out.
    QTest::newRow("older form") << "5;C1:0.25:0.75" << 5 << true << 0.25 << 0.75 << 1 << false << false << false
                                << "5;C2:0.25:0.75:1";
    // An anchor of 7 falls back to 2, and so does a missing one in the next row.
    QTest::newRow("unknown anchor") << "5;C2:0.25:0.75:7" << 5 << true << 0.25 << 0.75 << 2 << false << false << false
                                    << "5;C2:0.25:0.75:2";
    QTest::newRow("missing anchor") << "5;C2:0.25:0.75" << 5 << true << 0.25 << 0.75 << 2 << false << false << false
                                    << "5;C2:0.25:0.75:2";
    QTest::newRow("fit flag not T") << "5;AF1:T:x" << 5 << false << 0.5 << 0.0 << 1 << true << true << false
                                    << "5;AF1:T:F";
    QTest::newRow("unknown field skipped")
        << "5;XY:1;AF1:F:F" << 5 << false << 0.5 << 0.0 << 1 << true << false << false << "5;AF1:F:F";
    QTest::newRow("later field wins") << "2;C2:0.1:0.2:1;C2:0.3:0.4:2" << 2 << true << 0.3 << 0.4 << 2 << false << false
                                      << false << "2;C2:0.3:0.4:2";
    // The bare prefix is enough to switch the position on, with both coordinates 0 and anchor 2.
    QTest::newRow("missing coordinates") << "1;C2" << 1 << true << 0.0 << 0.0 << 2 << false << false << false
                                         << "1;C2:0:0:2";
    QTest::newRow("lone colons") << "1;C2:::" << 1 << true << 0.0 << 0.0 << 2 << false << false << false
                                 << "1;C2:0:0:2";
    // The page does not fit an int, so it reads as 0 and the C2 field after it is dropped. In the
    // next row only a coordinate overflows: it becomes 0 and the position stays on.
    QTest::newRow("overflowing numbers") << "99999999999999999999;C2:1e999:x" << 0 << false << 0.5 << 0.0 << 1 << false
                                         << false << false << "0";
    QTest::newRow("overflowing coordinate")
        << "3;C2:1e999:x" << 3 << true << 0.0 << 0.0 << 2 << false << false << false << "3;C2:0:0:2";
    // A negative page is kept and written back, although isValid() is false for it.
    QTest::newRow("negative page") << "-4" << -4 << false << 0.5 << 0.0 << 1 << false << false << false << "-4";
    QTest::newRow("prefix case matters") << "6;c2:0.1:0.1:1;af1:T:T" << 6 << false << 0.5 << 0.0 << 1 << false << false
                                         << false << "6";
}

void DocumentViewportTest::readAndWrite()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(bool, positioned);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, anchor);
    QFETCH(bool, fitted);
    QFETCH(bool, toWidth);
    QFETCH(bool, toHeight);
    QFETCH(QString, written);

    const DocumentViewport viewport(text);
    QCOMPARE(viewport.pageNumber, page);
    QCOMPARE(viewport.isValid(), page >= 0);
    QCOMPARE(viewport.position.enabled, positioned);
    if (positioned) {
        QCOMPARE(viewport.position.x, x);
        QCOMPARE(viewport.position.y, y);
        QCOMPARE(int(viewport.position.anchor), anchor);
    }
    QCOMPARE(viewport.fit.enabled, fitted);
    if (fitted) {
        QCOMPARE(viewport.fit.toWidth, toWidth);
        QCOMPARE(viewport.fit.toHeight, toHeight);
    }
    QCOMPARE(viewport.toString(), written);
    // The expected text is read here, not the input, since the two differ in rows such as "older
    // form". Equality holds because no coordinate in the table needs more than six significant
    // digits.
    QCOMPARE(DocumentViewport(written), viewport);
}

void DocumentViewportTest::numbers_data()
{
    // What C's "%g" writes for each value (Python's '%g' % x).
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");

    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("third") << 1.0 / 3.0 << "0.333333";
    // Six significant digits are kept, so the seventh is rounded away: 0.1234567 becomes 0.123457.
    QTest::newRow("rounded") << 0.1234567 << "0.123457";
    QTest::newRow("tiny") << 0.0000001 << "1e-07";
    QTest::newRow("just below 1e-4") << 0.00001 << "1e-05";
    // The exponent form starts below 1e-4 and at 1e6. 0.0001 and 123456 are still written out,
    // 0.00001 and 1000000 are not.
    QTest::newRow("1e-4 is fixed") << 0.0001 << "0.0001";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("below 1e6") << 123456.0 << "123456";
    QTest::newRow("1e6 is exponent") << 1000000.0 << "1e+06";
    QTest::newRow("large") << 123456789.0 << "1.23457e+08";
    QTest::newRow("negative") << -0.25 << "-0.25";
}

void DocumentViewportTest::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, written);

    DocumentViewport viewport(2);
    viewport.position.enabled = true;
    viewport.position.x = value;
    viewport.position.y = value;
    viewport.position.anchor = DocumentViewport::AnchorTopLeft;
    // A single arg() call replaces both %1 marks, so x and y must be written alike. The final 2 is
    // the top-left anchor.
    QCOMPARE(viewport.toString(), QStringLiteral("2;C2:%1:%1:2").arg(written));
}

// German writes a decimal comma and groups digits with dots, so writing or reading through the
// default locale would change the separators and fail here.
void DocumentViewportTest::numbersIgnoreTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DocumentViewport viewport(1);
    viewport.position.enabled = true;
    viewport.position.x = 0.25;
    viewport.position.y = 1234567.5;
    QCOMPARE(viewport.toString(), QStringLiteral("1;C2:0.25:1.23457e+06:1"));
    const DocumentViewport read(QStringLiteral("1;C2:0.75:0.5:1"));
    QCOMPARE(read.position.x, 0.75);
    QCOMPARE(read.position.y, 0.5);
}

// Equality compares the stored doubles without tolerance. 0.1234567 is written as 0.123457, so the
// viewport read back differs from the one that was written.
void DocumentViewportTest::roundedNumberReadsBackUnequal()
{
    DocumentViewport viewport(0);
    viewport.position.enabled = true;
    viewport.position.x = 0.1234567;
    QCOMPARE(viewport.toString(), QStringLiteral("0;C2:0.123457:0:1"));
    QVERIFY2(DocumentViewport(viewport.toString()) != viewport,
             qPrintable(DocumentViewport(viewport.toString()).toString()));
}

void DocumentViewportTest::equality()
{
    DocumentViewport a(3);
    DocumentViewport b(3);
    // Contents of a disabled part never matter.
    a.position.x = 0.9;
    b.fit.toWidth = true;
    QVERIFY2(a == b, qPrintable(a.toString() + QStringLiteral(" against ") + b.toString()));
    a.position.enabled = true;
    QVERIFY2(a != b, qPrintable(a.toString() + QStringLiteral(" against ") + b.toString()));
    // With both positions on, x counts and must match. The toWidth flag of b still differs but
    // stays ignored, because its fit is disabled.
    b.position.enabled = true;
    b.position.x = 0.9;
    QVERIFY2(a == b, qPrintable(a.toString() + QStringLiteral(" against ") + b.toString()));
    b.position.anchor = DocumentViewport::AnchorTopLeft;
    QVERIFY2(a != b, qPrintable(a.toString() + QStringLiteral(" against ") + b.toString()));
    QVERIFY(DocumentViewport(3) != DocumentViewport(4));
}

// The order goes by page, then no position before a position, then y, then x. high (y 0.1, x 0.9)
// sorts before low (y 0.6, x 0.1), which comparing x first would reverse.
void DocumentViewportTest::ordering()
{
    DocumentViewport plain(2);
    DocumentViewport high(2);
    high.position.enabled = true;
    high.position.y = 0.1;
    high.position.x = 0.9;
    DocumentViewport low = high;
    low.position.y = 0.6;
    low.position.x = 0.1;
    DocumentViewport right = high;
    right.position.x = 0.95;

    QVERIFY(DocumentViewport(1) < plain);
    QVERIFY(!(plain < DocumentViewport(1)));
    QVERIFY(plain < high);
    QVERIFY(!(high < plain));
    QVERIFY(!(plain < DocumentViewport(2)));
    QVERIFY(high < low);
    QVERIFY(high < right);
    QVERIFY(!(right < high));
    DocumentViewport fitted = high;
    fitted.fit.enabled = true;
    fitted.position.anchor = DocumentViewport::AnchorTopLeft;
    // Anchor and fit take no part in the order. These two are unequal, yet neither is less, so a
    // container sorted with this operator would treat them as the same key.
    QVERIFY(!(high < fitted) && !(fitted < high));
}

void DocumentViewportTest::hostileText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("long") << QString(200000, QLatin1Char('9'));
    QTest::newRow("many fields") << QStringLiteral("1") + QStringLiteral(";C2:0.5:0.5:1").repeated(20000);
    QTest::newRow("colons") << QStringLiteral("1;") + QString(50000, QLatin1Char(':'));
    QTest::newRow("semicolons") << QString(50000, QLatin1Char(';'));
    QTest::newRow("nan and inf") << QStringLiteral("1;C2:nan:inf:1;AF1");
    QString noise;
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    QRandomGenerator random(4711);
    for (int i = 0; i < 20000; ++i)
        noise += QLatin1Char("0123456789;:.-eCAF12T"[random.bounded(21)]);
    QTest::newRow("noise") << noise;
}

void DocumentViewportTest::hostileText()
{
    QFETCH(QString, text);
    const DocumentViewport viewport(text);
    // Whatever the text, what is written reads back the same.
    const QString written = viewport.toString();
    // The texts are compared, not the viewports, because rounding on the first write may change a
    // coordinate. From the second write on the text must be stable.
    QCOMPARE(DocumentViewport(written).toString(), written);
}

// No GUI application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(DocumentViewportTest)
#include "documentviewporttest.moc"

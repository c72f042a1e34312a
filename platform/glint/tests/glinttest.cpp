/*
 * Checks Glint::flatten() on images of a few pixels whose results can be worked out by hand: the
 * mapping in each 32-bit format, kept alpha, images of one intensity, the null image and the
 * conversion of another format.
 */
#include "glint.h"

#include <QColor>
#include <QImage>
#include <QtTest>

class GlintTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void flattenMapsRangeToColours_data();
    void flattenMapsRangeToColours();
    void flattenKeepsAlpha();
    void flattenOfOneIntensity();
    void flattenConvertsOtherFormats();
};

void GlintTest::flattenMapsRangeToColours_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
    QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("RGB32") << int(QImage::Format_RGB32);
}

void GlintTest::flattenMapsRangeToColours()
{
    QFETCH(int, format);
    // Grey 40, 140 and 240: the darkest becomes the foreground, the lightest
    // the background, the middle one the colour half way.
    QImage image(3, 1, QImage::Format(format));
    // For a grey pixel the intensity equals the grey value, so the range here is exactly 40..240.
    image.setPixel(0, 0, qRgb(40, 40, 40));
    image.setPixel(1, 0, qRgb(140, 140, 140));
    image.setPixel(2, 0, qRgb(240, 240, 240));
    const QColor foreground(0x60, 0, 0);
    const QColor background(0xf0, 0xf0, 0xf0);
    Glint::flatten(image, foreground, background);
    // The three 32-bit formats are worked on directly, so the image must not come back converted.
    QCOMPARE(image.format(), QImage::Format(format));
    QCOMPARE(QColor(image.pixel(0, 0)), foreground);
    QCOMPARE(QColor(image.pixel(2, 0)), background);
    // Grey 140 lies 100 into a span of 200: red is 96 + 144 * 100 / 200 = 168, green and blue are
    // 240 * 100 / 200 = 120, or 0x78.
    QCOMPARE(QColor(image.pixel(1, 0)), QColor(0x60 + (0xf0 - 0x60) / 2, 0x78, 0x78));
}

void GlintTest::flattenKeepsAlpha()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 255));
    // Intensity is read from the colour alone: white at alpha 100 still counts as 255, becomes the
    // background colour and keeps its 100.
    image.setPixel(1, 0, qRgba(255, 255, 255, 100));
    Glint::flatten(image, Qt::blue, Qt::green);
    QCOMPARE(image.pixel(0, 0), qRgba(0, 0, 255, 255));
    QCOMPARE(image.pixel(1, 0), qRgba(0, 255, 0, 100));
}

void GlintTest::flattenOfOneIntensity()
{
    // Nothing to stretch: the grey keeps its place on 0..255.
    QImage image(2, 2, QImage::Format_ARGB32);
    // White is at 255 of 255 and takes the background exactly; black below is at 0 and takes the
    // foreground.
    image.fill(qRgb(255, 255, 255));
    Glint::flatten(image, Qt::black, QColor(200, 100, 50));
    QCOMPARE(QColor(image.pixel(1, 1)), QColor(200, 100, 50));
    image.fill(qRgb(0, 0, 0));
    Glint::flatten(image, QColor(10, 20, 30), Qt::white);
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(10, 20, 30));

    // A null image has no pixels to read and must come back null.
    QImage empty;
    Glint::flatten(empty, Qt::black, Qt::white);
    QVERIFY(empty.isNull());
}

void GlintTest::flattenConvertsOtherFormats()
{
    QImage image(2, 1, QImage::Format_Grayscale8);
    // Grey 10 and 200 are the ends of this image's range, so they become pure red and pure white.
    image.setPixel(0, 0, qRgb(10, 10, 10));
    image.setPixel(1, 0, qRgb(200, 200, 200));
    Glint::flatten(image, Qt::red, Qt::white);
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(1, 0)), QColor(Qt::white));
}

QTEST_GUILESS_MAIN(GlintTest)

#include "glinttest.moc"

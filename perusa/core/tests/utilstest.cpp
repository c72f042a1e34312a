/*
 * Checks the helpers that turn rects, find the part of an image that is not white and work out the
 * screen resolution. The first two are plain calls against tables of expected values. The
 * resolution tests share global state, the display measurer: resolution() installs a made-up
 * screen, the dpi functions read it, and cleanup() takes it out again.
 */
#include "utils.h"
#include "utils_p.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace Perusa;

Q_DECLARE_METATYPE(Perusa::NormalizedRect)

namespace
{

QImage whiteImage(const QSize &size, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(size, format);
    image.fill(Qt::white);
    return image;
}

}

class UtilsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void rotateRect_data();
    void rotateRect();
    void imageBoundingBox_data();
    void imageBoundingBox();
    void boundingBoxAlpha();
    void boundingBoxNothing();
    void resolution_data();
    void resolution();
    void resolutionOfRealScreen();
};

// QtTest calls this after each test function and each data row. The empty function brings back the
// built-in measuring, without which resolutionOfRealScreen() would still see the made-up screen.
void UtilsTest::cleanup()
{
    Utils::setDisplayMeasurer(Utils::DisplayMeasurer());
}

// 200 x 100 is the page after turning. One quarter swaps the sides and gives x = 200 - 20 - 40 =
// 140, y = 10; a half gives 200 - 10 - 30 = 160 and 100 - 20 - 40 = 40; three quarters give x =
// 20, y = 100 - 10 - 30 = 60. The rows 4 and -1 show that the orientation is not taken modulo 4.
void UtilsTest::rotateRect_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("0 unchanged") << 0 << QRect(10, 20, 30, 40);
    QTest::newRow("1 quarter") << 1 << QRect(140, 10, 40, 30);
    QTest::newRow("2 half") << 2 << QRect(160, 40, 30, 40);
    QTest::newRow("3 three quarters") << 3 << QRect(20, 60, 40, 30);
    QTest::newRow("4 unchanged") << 4 << QRect(10, 20, 30, 40);
    QTest::newRow("-1 unchanged") << -1 << QRect(10, 20, 30, 40);
}

void UtilsTest::rotateRect()
{
    QFETCH(int, orientation);
    QFETCH(QRect, expected);
    QCOMPARE(Utils::rotateRect(QRect(10, 20, 30, 40), 200, 100, orientation), expected);
}

// Edges are the first and last pixel index divided by the size, with nothing added on the right or
// below. One dot therefore gives a box without area, and a dot in the last of 20 columns gives 19
// / 20 = 0.95, not 1.
void UtilsTest::imageBoundingBox_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("dots");
    QTest::addColumn<NormalizedRect>("expected");
    QTest::newRow("one dot") << QSize(10, 10) << QList<QPoint>{QPoint(5, 7)} << NormalizedRect(0.5, 0.7, 0.5, 0.7);
    QTest::newRow("two dots") << QSize(100, 100) << QList<QPoint>{QPoint(10, 10), QPoint(90, 50)}
                              << NormalizedRect(0.1, 0.1, 0.9, 0.5);
    QTest::newRow("column right of the box")
        << QSize(100, 100) << QList<QPoint>{QPoint(10, 10), QPoint(10, 50), QPoint(11, 30)}
        << NormalizedRect(0.1, 0.1, 0.11, 0.5);
    QTest::newRow("left of the box in a middle row")
        << QSize(100, 100) << QList<QPoint>{QPoint(50, 10), QPoint(60, 80), QPoint(3, 40)}
        << NormalizedRect(0.03, 0.1, 0.6, 0.8);
    QTest::newRow("corners") << QSize(20, 10) << QList<QPoint>{QPoint(0, 0), QPoint(19, 9)}
                             << NormalizedRect(0, 0, 0.95, 0.9);
    // Blocks of eight cover x = 0 to 15 of the 19, so x = 17 falls among the pixels left over.
    QTest::newRow("in the tail after whole blocks")
        << QSize(19, 3) << QList<QPoint>{QPoint(17, 1)} << NormalizedRect(17.0 / 19, 1.0 / 3, 17.0 / 19, 1.0 / 3);
    QTest::newRow("on block edges") << QSize(24, 2) << QList<QPoint>{QPoint(8, 0), QPoint(15, 1)}
                                    << NormalizedRect(8.0 / 24, 0, 15.0 / 24, 0.5);
    // The first and last rows alone suggest x = 20 to 21; the row between them has to widen the
    // box to both ends of the image.
    QTest::newRow("widened in a middle row by blocks")
        << QSize(40, 3) << QList<QPoint>{QPoint(20, 0), QPoint(21, 2), QPoint(0, 1), QPoint(39, 1)}
        << NormalizedRect(0, 0, 39.0 / 40, 2.0 / 3);
    QTest::newRow("single row") << QSize(50, 1) << QList<QPoint>{QPoint(40, 0), QPoint(5, 0)}
                                << NormalizedRect(0.1, 0, 0.8, 0);
}

void UtilsTest::imageBoundingBox()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, dots);
    QFETCH(NormalizedRect, expected);
    const QList<QImage::Format> formats{QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888};
    // The box must not depend on the storage: with alpha, without it, or with three bytes a pixel
    // instead of four.
    for (QImage::Format format : formats) {
        QImage image = whiteImage(size, format);
        for (const QPoint &dot : dots)
            image.setPixelColor(dot, Qt::black);
        const NormalizedRect box = Utils::imageBoundingBox(&image);
        QVERIFY2(box == expected, qPrintable(QStringLiteral("format %1: (%2, %3, %4, %5)")
                                                 .arg(int(format))
                                                 .arg(box.left)
                                                 .arg(box.top)
                                                 .arg(box.right)
                                                 .arg(box.bottom)));
    }
}

// The colour decides, not the alpha. A fully transparent white pixel is background and leaves the
// box null, while a fully transparent black one counts as content and makes up the whole box.
void UtilsTest::boundingBoxAlpha()
{
    QImage image = whiteImage(QSize(10, 10));
    image.setPixel(2, 2, qRgba(255, 255, 255, 0));
    QVERIFY(Utils::imageBoundingBox(&image).isNull());
    image.setPixel(4, 6, qRgba(0, 0, 0, 0));
    const NormalizedRect box = Utils::imageBoundingBox(&image);
    QVERIFY2(box == NormalizedRect(0.4, 0.6, 0.4, 0.6),
             qPrintable(QStringLiteral("(%1, %2, %3, %4)")
                            .arg(QString::number(box.left, 'g', 17), QString::number(box.top, 'g', 17),
                                 QString::number(box.right, 'g', 17), QString::number(box.bottom, 'g', 17))));
}

void UtilsTest::boundingBoxNothing()
{
    QVERIFY(Utils::imageBoundingBox(nullptr).isNull());
    const QImage empty;
    QVERIFY(Utils::imageBoundingBox(&empty).isNull());
    const QImage white = whiteImage(QSize(30, 20));
    QVERIFY(Utils::imageBoundingBox(&white).isNull());
}

// Resolution is pixels over inches of 25.4 mm: 508 mm are 20 inches, so 1920 pixels give 96. Each
// direction falls back to 72 on its own, so 254 x 0 mm gives 1000 / 10 = 100 across and 72 down.
void UtilsTest::resolution_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("millimetres");
    QTest::addColumn<double>("dpiX");
    QTest::addColumn<double>("dpiY");
    QTest::newRow("measured") << true << QSize(1920, 1080) << QSizeF(508, 285.75) << 96.0 << 96.0;
    QTest::newRow("directions apart") << true << QSize(1000, 1000) << QSizeF(254, 127) << 100.0 << 200.0;
    QTest::newRow("no screen") << false << QSize() << QSizeF() << 72.0 << 72.0;
    QTest::newRow("zero millimetres") << true << QSize(1920, 1080) << QSizeF(0, 0) << 72.0 << 72.0;
    QTest::newRow("one direction zero") << true << QSize(1000, 1000) << QSizeF(254, 0) << 100.0 << 72.0;
}

void UtilsTest::resolution()
{
    QFETCH(bool, valid);
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, millimetres);
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    // Captured by value, since the measurer stays installed until cleanup(), when the locals of
    // this function are gone.
    Utils::setDisplayMeasurer([=] {
        Utils::DisplayMeasurement m;
        m.valid = valid;
        m.pixels = pixels;
        m.millimetres = millimetres;
        return m;
    });
    QCOMPARE(Utils::dpiX(), dpiX);
    QCOMPARE(Utils::dpiY(), dpiY);
    QCOMPARE(Utils::realDpiX(), dpiX);
    QCOMPARE(Utils::realDpiY(), dpiY);
    QWidget widget;
    QCOMPARE(Utils::realDpi(&widget), QSizeF(dpiX, dpiY));
    QCOMPARE(Utils::realDpi(nullptr), QSizeF(dpiX, dpiY));
}

void UtilsTest::resolutionOfRealScreen()
{
    // The offscreen screen has fixed values; whatever they are, the result
    // follows the formula or falls back to 72.
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // A screen may report no physical size, and the test on the width keeps that from becoming a
    // division by zero.
    const double expected = screen->physicalSize().width() > 0
                                ? screen->size().width() / (screen->physicalSize().width() / 25.4)
                                : 72.0;
    QCOMPARE(Utils::dpiX(), expected);
}

QTEST_MAIN(UtilsTest)

#include "utilstest.moc"

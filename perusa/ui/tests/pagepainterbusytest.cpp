// The placeholder of a page without image when the icon theme has no
// "perusa" icon. A program of its own: the placeholder is made once per
// process, and the painter test gives its process that icon.

#include "pagepainter.h"

#include "area.h"
#include "observer.h"
#include "page.h"
#include "settings.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QtTest>

using namespace Perusa;

class PagePainterBusyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void greyCrossWithoutIcon();
    void greyCrossOfTheCrop();
};

void PagePainterBusyTest::initTestCase()
{
    Settings::instance(QStringLiteral("perusapagepainterbusytestrc"));
    QIcon::setThemeSearchPaths({});
    QVERIFY(!QIcon::hasThemeIcon(QStringLiteral("perusa")));
}

void PagePainterBusyTest::greyCrossWithoutIcon()
{
    Page page(0, 100, 100, Rotation0);
    DocumentObserver observer;
    QImage canvas(101, 101, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    PagePainter::paintPageOnPainter(&painter, &page, &observer, 63, 100, 100, QRect(0, 0, 100, 100));
    painter.end();
    // The crop's geometry is (0, 0)-(100, 100): diagonals of 100 pixels.
    const QRgb grey = QColor(Qt::gray).rgb();
    for (int i : {0, 30, 99}) {
        QCOMPARE(canvas.pixel(i, i), grey);
        QCOMPARE(canvas.pixel(i, 100 - i), grey);
    }
    QCOMPARE(canvas.pixel(30, 50), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(100, 50), qRgb(0, 0, 0));
}

void PagePainterBusyTest::greyCrossOfTheCrop()
{
    Page page(0, 100, 100, Rotation0);
    DocumentObserver observer;
    QImage canvas(60, 60, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The right half of a page 100 wide: a cross 50 wide and 100 high.
    PagePainter::paintCroppedPageOnPainter(&painter, &page, &observer, 63, 100, 100, QRect(0, 0, 50, 60),
                                           NormalizedRect(0.5, 0, 1, 1), nullptr);
    painter.end();
    const QRgb grey = QColor(Qt::gray).rgb();
    QCOMPARE(canvas.pixel(0, 0), grey);
    QCOMPARE(canvas.pixel(25, 50), grey);
    QCOMPARE(canvas.pixel(25, 25), qRgb(255, 255, 255));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PagePainterBusyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pagepainterbusytest.moc"

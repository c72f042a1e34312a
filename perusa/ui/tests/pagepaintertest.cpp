/*
 * Paints pages of known colours through PagePainter into small canvases and compares single pixels
 * or pixel counts with values worked out by hand. A typical test calls newPage(), attaches a
 * pixmap or tiles for m_observer, adds highlights or annotations, and calls the helper paint().
 * initTestCase() sets up the icons once, before the first paint, and init() restores the common
 * settings before each data row. Paper and recolouring colours are not restored there, so the
 * tests that depend on them set them. Page size, pixmap size and scaled size are independent; many
 * tests use a page of 100 units at 200 pixels, a scale of 2.
 */
#include "pagepainter.h"
#include "pagepainter_p.h"

#include "action.h"
#include "annotations.h"
#include "area.h"
#include "glint.h"
#include "guiutils.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "settings.h"
#include "tilesmanager.h"
#include "utils.h"
#include "viconloader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Perusa;

namespace
{

// Pixels of the canvas the painter did not touch.
const QRgb untouched = qRgb(1, 2, 3);
// The colour of the busy icon. No page, highlight or annotation here uses it, so finding it proves
// that the placeholder was drawn.
const QColor busyGreen(0, 200, 0);
// Equal channels make a tint easy to predict: multiplied by red, this grey leaves (128, 0, 0).
const QColor noteGrey(128, 128, 128);

// The default format has an alpha channel, so translucent and transparent colours survive the
// fill.
QImage solidImage(int width, int height, const QColor &color, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

// Allocated with new because the callers pass the result straight to Page::setPixmap(); no test
// deletes it.
QPixmap *solidPixmap(int width, int height, const QColor &color)
{
    return new QPixmap(QPixmap::fromImage(solidImage(width, height, color)));
}

// Paints into a canvas of canvasSize, untouched pixels marked.
QImage paint(const Page *page, DocumentObserver *observer, int flags, int scaledWidth, int scaledHeight,
             const QRect &limits, const QSize &canvasSize = QSize(), NormalizedPoint *viewport = nullptr,
             const NormalizedRect &crop = NormalizedRect(0, 0, 1, 1))
{
    // Without an explicit size the canvas is as large as the scaled page, but at least 1 × 1,
    // since a QPainter cannot work on a null image.
    QImage canvas(canvasSize.isValid() ? canvasSize : QSize(qMax(scaledWidth, 1), qMax(scaledHeight, 1)),
                  QImage::Format_ARGB32_Premultiplied);
    // The marker is opaque, so the premultiplied canvas stores it exactly and tests can compare it
    // without tolerance.
    canvas.fill(untouched);
    QPainter painter(&canvas);
    PagePainter::paintCroppedPageOnPainter(&painter, page, observer, flags, scaledWidth, scaledHeight, limits, crop,
                                           viewport);
    // The painter has to let go of the canvas before its pixels are converted.
    painter.end();
    // Converted to straight alpha, so that the tests read plain colours instead of premultiplied
    // ones.
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

// fromRgba() keeps the alpha, which the QColor constructor taking a QRgb would drop. COMPARE_COLOR
// therefore compares alpha too. The position must lie inside the image.
QColor at(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

QString describe(const QColor &color)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: a mismatch
// ends the test itself and is reported at its line. The arguments are evaluated more than once, so
// they must have no side effects.
#define COMPARE_COLOR(actual, expected)                                                                                \
    QVERIFY2((actual) == (expected),                                                                                   \
             qPrintable(QStringLiteral("got %1, expected %2").arg(describe(actual), describe(expected))))

// The tolerance applies to each channel separately, alpha included. The default of 1 allows for
// rounding in a blend.
bool near(const QColor &a, const QColor &b, int tolerance = 1)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// The caller gets ownership: addHighlight() frees its area, while highlightsMultiply() passes one
// on to setTextSelections().
RegularAreaRect *area(const NormalizedRect &rect)
{
    RegularAreaRect *result = new RegularAreaRect;
    result->append(rect);
    return result;
}

// The area is freed on return, so this relies on setHighlight() taking what it needs during the
// call. The rectangle is in fractions of the page, not in pixels.
void addHighlight(Page *page, const NormalizedRect &rect, const QColor &color)
{
    std::unique_ptr<RegularAreaRect> highlight(area(rect));
    PagePrivate::get(page)->setHighlight(1, highlight.get(), color);
}

// Creates missing directories first. A failed save marks the running test as failed, but returns
// from this helper only, not from the test.
void writePng(const QString &path, const QImage &image)
{
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY2(image.save(path, "PNG"), qPrintable(path));
}

// Both ends are included: QRect(0, 0, 100, 100) covers 0 to 99 and gives up to 10000 pixels. An
// empty rectangle gives 0. The rectangle must lie inside the image, as at() does not check.
int countColor(const QImage &image, const QRect &rect, const QColor &color, int tolerance = 0)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (near(at(image, x, y), color, tolerance))
                ++count;
        }
    }
    return count;
}

}

// The tests share one page slot, one observer and one set of icons. The icons stay for the whole
// run, whereas page and settings start afresh with each data row.
class PagePainterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void backgroundColours_data();
    void backgroundColours();
    void placeholder_data();
    void placeholder();
    void placeholderDrawsNothingElse();
    void tiledPageWithoutPixmaps();
    void tiledPageDrawsTiles_data();
    void tiledPageDrawsTiles();
    void paperModeShowsPaperWhereTransparent();
    void blackWhite_data();
    void blackWhite();
    void invertedAndRecolor();
    void highlightsMultiply_data();
    void highlightsMultiply();
    void inkLines();
    void textMarkup_data();
    void textMarkup();
    void leaderLines_data();
    void leaderLines();
    void stampOpacity();
    void geometricShapes_data();
    void geometricShapes();
    void inplaceText_data();
    void inplaceText();
    void linkedNoteIcon();
    void skippedAnnotations_data();
    void skippedAnnotations();
    void outlines_data();
    void outlines();
    void viewportMarker();
    void croppedPage();
    void cropPixmapOnImage();
    void scalePixmapOnImage();
    void drawShapeOnImageNeedsTwoPoints();
    void changeImageAlpha_data();
    void changeImageAlpha();
    void badInput_data();
    void badInput();

private:
    Page *newPage(double width = 100, double height = 100);
    void setRenderMode(bool changeColors, int mode);

    // Holds the icon theme and the user icons. It is deleted with the test object, so the files
    // exist during all the tests.
    QTemporaryDir m_dir;
    // A child of the test object. GuiUtils is given the raw pointer, so it is taken back in
    // cleanupTestCase() while the loader still exists.
    VIconLoader *m_loader = nullptr;
    // The key under which pixmaps and tiles managers are stored with a page. Declared before
    // m_page, it is destroyed after the page.
    DocumentObserver m_observer;
    // The page under test. newPage() replaces it, which invalidates pointers to the previous page
    // and to whatever that page owns.
    std::unique_ptr<Page> m_page;
};

// Runs once before all tests; when a check in here fails, QtTest skips the tests.
void PagePainterTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Settings::instance(QStringLiteral("perusapagepaintertestrc"));

    // The busy icon comes from the icon theme.
    const QString themeDir = m_dir.filePath(QStringLiteral("icons/painter-test"));
    QDir().mkpath(themeDir + QStringLiteral("/32x32"));
    QFile index(themeDir + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // The smallest useful theme: the entry in Directories has to match both the section name and
    // the directory that holds the PNG. The fixed size of 32 is the one placeholder() reckons
    // with.
    index.write("[Icon Theme]\nName=painter-test\nDirectories=32x32\n\n[32x32]\nSize=32\nType=Fixed\n");
    index.close();
    writePng(themeDir + QStringLiteral("/32x32/perusa.png"), solidImage(32, 32, busyGreen));
    // Must happen before the first placeholder is painted, as its image is made once per process.
    QIcon::setThemeSearchPaths({m_dir.filePath(QStringLiteral("icons"))});
    QIcon::setThemeName(QStringLiteral("painter-test"));

    // Note and stamp icons come from the loader the component registers.
    const QString userDir = m_dir.filePath(QStringLiteral("user-icons"));
    // The files have lower-case names, while the annotations ask for "Note" and "RedStamp".
    // Finding them thus also covers the change of case.
    writePng(userDir + QStringLiteral("/note.png"), solidImage(32, 32, noteGrey));
    writePng(userDir + QStringLiteral("/redstamp.png"), solidImage(64, 64, Qt::red));
    m_loader = new VIconLoader(QStringLiteral("perusa"), this);
    m_loader->setUserIconDir(userDir);
    GuiUtils::addIconLoader(m_loader);
}

void PagePainterTest::cleanupTestCase()
{
    GuiUtils::removeIconLoader(m_loader);
}

// The mode set here has no effect while colour changing is off. Contrast 2 with threshold 127 is
// the neutral pair, which leaves greys as they are in blackWhite_data().
void PagePainterTest::init()
{
    m_page.reset();
    setRenderMode(false, SettingsCore::EnumRenderMode::Inverted);
    Settings::setHighlightLinks(false);
    Settings::setHighlightImages(false);
    Settings::setDebugDrawAnnotationRect(false);
    Settings::setBWContrast(2);
    Settings::setBWThreshold(127);
}

// The new page is built before the old one is deleted. The returned pointer stays valid until the
// next call or the next init().
Page *PagePainterTest::newPage(double width, double height)
{
    m_page.reset(new Page(0, width, height, Rotation0));
    return m_page.get();
}

// The two settings belong together: the mode counts only when changeColors is true, as the first
// row of backgroundColours_data() checks.
void PagePainterTest::setRenderMode(bool changeColors, int mode)
{
    SettingsCore::setChangeColors(changeColors);
    SettingsCore::setRenderMode(mode);
}

void PagePainterTest::backgroundColours_data()
{
    QTest::addColumn<bool>("changeColors");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("expected");
    // Set in the data function, which runs once before the rows. init() leaves these two colours
    // alone, so they still hold when the rows are painted.
    Settings::setRecolorBackground(QColor(0x10, 0x20, 0x30));
    SettingsCore::setPaperColor(QColor(0xee, 0xdd, 0xcc));
    QTest::newRow("colours unchanged") << false << int(SettingsCore::EnumRenderMode::Recolor) << QColor(Qt::white);
    QTest::newRow("recolor") << true << int(SettingsCore::EnumRenderMode::Recolor) << QColor(0x10, 0x20, 0x30);
    QTest::newRow("paper") << true << int(SettingsCore::EnumRenderMode::Paper) << QColor(0xee, 0xdd, 0xcc);
    QTest::newRow("inverted") << true << int(SettingsCore::EnumRenderMode::Inverted) << QColor(Qt::black);
    QTest::newRow("black-white") << true << int(SettingsCore::EnumRenderMode::BlackWhite) << QColor(Qt::white);
}

void PagePainterTest::backgroundColours()
{
    QFETCH(bool, changeColors);
    QFETCH(int, mode);
    QFETCH(QColor, expected);
    setRenderMode(changeColors, mode);
    // Without an image the fill shows around the busy icon.
    Page *page = newPage();
    const QImage image = paint(page, &m_observer, 63, 100, 100, QRect(0, 0, 100, 100));
    // Both points are clear of the busy icon, which covers 10 to 41 in each direction. The second
    // lies on the left edge in the bottom row, so the fill has to reach the border.
    COMPARE_COLOR(at(image, 80, 80), expected);
    COMPARE_COLOR(at(image, 0, 99), expected);
}

void PagePainterTest::placeholder_data()
{
    QTest::addColumn<QSize>("pixmapSize");
    QTest::addColumn<int>("scaledWidth");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("no pixmap") << QSize() << 100 << false;
    // The limits are tested from both sides: a factor of 2000 / 100 = 20 is still drawn and 2001 /
    // 100 is not; shrinking by 400 / 100 = 4 is drawn and 401 / 100 is not.
    QTest::newRow("20.01 times too small") << QSize(100, 100) << 2001 << false;
    QTest::newRow("20 times too small") << QSize(100, 100) << 2000 << true;
    QTest::newRow("4 times too large") << QSize(400, 400) << 100 << true;
    QTest::newRow("more than 4 times too large") << QSize(401, 401) << 100 << false;
    // The pixel limit concerns the pixmap and not the scaled page: 3000 × 2000 is drawn at 2999 ×
    // 2999, although that makes 8,994,001 pixels. It does not apply when the width needs no
    // scaling.
    QTest::newRow("6,003,000 pixels scaled") << QSize(3000, 2001) << 2999 << false;
    QTest::newRow("6,003,000 pixels at its size") << QSize(3000, 2001) << 3000 << true;
    QTest::newRow("6,000,000 pixels scaled") << QSize(3000, 2000) << 2999 << true;
    QTest::newRow("scaled width 0") << QSize(100, 100) << 0 << false;
}

void PagePainterTest::placeholder()
{
    QFETCH(QSize, pixmapSize);
    QFETCH(int, scaledWidth);
    QFETCH(bool, drawn);
    Page *page = newPage();
    if (pixmapSize.isValid())
        page->setPixmap(&m_observer, solidPixmap(pixmapSize.width(), pixmapSize.height(), Qt::blue));
    // Small limits and a small canvas keep the rows cheap, even where the scaled page is 3000
    // pixels wide.
    const QRect limits(0, 0, 60, 60);
    const QImage image = paint(page, &m_observer, 0, scaledWidth, scaledWidth, limits, QSize(60, 60));
    if (drawn) {
        // This point lies inside the square where the icon would be, so blue here rules the icon
        // out. The next one is the last pixel of the limits.
        COMPARE_COLOR(at(image, 20, 20), QColor(Qt::blue));
        COMPARE_COLOR(at(image, 59, 59), QColor(Qt::blue));
    } else {
        // The busy icon at (10, 10) on the white fill.
        COMPARE_COLOR(at(image, 10, 10), busyGreen);
        // The icon is 32 pixels wide from 10, so 41 is its last pixel in both directions.
        COMPARE_COLOR(at(image, 41, 41), busyGreen);
        COMPARE_COLOR(at(image, 9, 9), QColor(Qt::white));
        COMPARE_COLOR(at(image, 50, 50), QColor(Qt::white));
    }
}

// Highlight and annotation cover the entire page in red, so either would show anywhere if it were
// drawn over the placeholder.
void PagePainterTest::placeholderDrawsNothingElse()
{
    Page *page = newPage();
    addHighlight(page, NormalizedRect(0, 0, 1, 1), Qt::red);
    GeomAnnotation *geom = new GeomAnnotation;
    geom->setBoundingRectangle(NormalizedRect(0, 0, 1, 1));
    geom->style().setColor(Qt::red);
    geom->setGeometricalInnerColor(Qt::red);
    page->addAnnotation(geom);
    const QImage image = paint(page, &m_observer, 63, 100, 100, QRect(0, 0, 100, 100));
    COMPARE_COLOR(at(image, 20, 20), busyGreen);
    // 10000 pixels less the 1024 of the icon leave 8976 white ones. The count catches a stray
    // pixel that the single checks would miss.
    QCOMPARE(countColor(image, QRect(0, 0, 100, 100), Qt::white), 100 * 100 - 32 * 32);
}

void PagePainterTest::tiledPageWithoutPixmaps()
{
    // A tiled page waiting for its tiles: the fill, no busy icon, and what
    // lies over the page drawn all the same.
    Page *page = newPage();
    // The manager alone makes the page a tiled one; no pixmap is set, so no tile has an image to
    // show.
    PagePrivate::get(page)->setTilesManager(&m_observer, new TilesManager(0, 100, 100));
    addHighlight(page, NormalizedRect(0.5, 0.5, 1, 1), QColor(255, 255, 0));
    GeomAnnotation *geom = new GeomAnnotation;
    geom->setBoundingRectangle(NormalizedRect(0, 0, 0.3, 0.3));
    // Width 0 leaves out the outline, so that nothing but the blue fill is drawn.
    geom->style().setWidth(0);
    geom->setGeometricalInnerColor(Qt::blue);
    page->addAnnotation(geom);
    const QImage image = paint(page, &m_observer, 63, 100, 100, QRect(0, 0, 100, 100));
    // Inside the square of a busy icon (10 to 41) but below the annotation, which ends at 30.
    // White therefore means that no icon was drawn.
    COMPARE_COLOR(at(image, 20, 40), QColor(Qt::white));
    COMPARE_COLOR(at(image, 15, 15), QColor(Qt::blue));
    COMPARE_COLOR(at(image, 75, 75), QColor(255, 255, 0));
}

// Two independent choices give four rows: drawing directly or through a back buffer, and tiles
// that fit or have to be stretched from 200 to 400 pixels.
void PagePainterTest::tiledPageDrawsTiles_data()
{
    QTest::addColumn<bool>("backBuffer");
    QTest::addColumn<int>("imageWidth");
    QTest::newRow("direct, tile size") << false << 400;
    QTest::newRow("back buffer, tile size") << true << 400;
    QTest::newRow("direct, stretched") << false << 200;
    QTest::newRow("back buffer, stretched") << true << 200;
}

void PagePainterTest::tiledPageDrawsTiles()
{
    QFETCH(bool, backBuffer);
    QFETCH(int, imageWidth);
    Page *page = newPage();
    TilesManager *tiles = new TilesManager(0, imageWidth, imageWidth);
    PagePrivate::get(page)->setTilesManager(&m_observer, tiles);
    // Left half red, right half blue.
    QImage image = solidImage(imageWidth, imageWidth, Qt::red);
    // The temporary painter ends with this statement, so the image is complete when the pixmap is
    // made from it.
    QPainter(&image).fillRect(imageWidth / 2, 0, imageWidth / 2, imageWidth, Qt::blue);
    const QPixmap pixmap = QPixmap::fromImage(image);
    tiles->setPixmap(&pixmap, NormalizedRect(0, 0, 1, 1));
    // Resizing after setPixmap() leaves the manager with a 200 pixel image for a page of 400,
    // which is what forces the stretching. In the other order the image would be set for the new
    // size.
    if (imageWidth != 400)
        tiles->setSize(400, 400);
    // Something to blend selects the buffered path. The highlight starts at pixel 360, beyond the
    // limits, and multiplying by white changes nothing, so the expected colours are the same as
    // without it.
    if (backBuffer)
        addHighlight(page, NormalizedRect(0.9, 0.9, 1, 1), Qt::white);
    // Covers x from 150 to 269 and y from 100 to 199. The colours meet at x = 200, so both halves
    // are visible.
    const QRect limits(150, 100, 120, 100);
    const QImage painted = paint(page, &m_observer, 63, 400, 400, limits, QSize(400, 400));
    COMPARE_COLOR(at(painted, 160, 150), QColor(Qt::red));
    COMPARE_COLOR(at(painted, 260, 150), QColor(Qt::blue));
    // First and last pixel of the limits, then one pixel to the left and one row below, where the
    // canvas must still carry its marker.
    COMPARE_COLOR(at(painted, 150, 100), QColor(Qt::red));
    COMPARE_COLOR(at(painted, 269, 199), QColor(Qt::blue));
    COMPARE_COLOR(at(painted, 149, 150), QColor::fromRgb(untouched));
    COMPARE_COLOR(at(painted, 160, 200), QColor::fromRgb(untouched));
}

void PagePainterTest::paperModeShowsPaperWhereTransparent()
{
    const QColor paper(0xee, 0xdd, 0xcc);
    SettingsCore::setPaperColor(paper);
    setRenderMode(true, SettingsCore::EnumRenderMode::Paper);
    // Opaque grey on the left, transparent on the right.
    QImage image = solidImage(100, 100, Qt::transparent);
    // The opaque half checks that the paper colour does not tint what the page itself has painted.
    QPainter(&image).fillRect(0, 0, 50, 100, QColor(90, 90, 90));

    Page *page = newPage();
    page->setPixmap(&m_observer, new QPixmap(QPixmap::fromImage(image)));
    QImage painted = paint(page, &m_observer, 63, 100, 100, QRect(0, 0, 100, 100));
    COMPARE_COLOR(at(painted, 20, 50), QColor(90, 90, 90));
    COMPARE_COLOR(at(painted, 80, 50), paper);

    // A tiled page: the back image starts as paper.
    Page *tiledPage = newPage();
    // Asking for a new page has already freed the first one. The same image now comes in as a tile
    // covering the whole page.
    TilesManager *tiles = new TilesManager(0, 100, 100);
    PagePrivate::get(tiledPage)->setTilesManager(&m_observer, tiles);
    const QPixmap pixmap = QPixmap::fromImage(image);
    tiles->setPixmap(&pixmap, NormalizedRect(0, 0, 1, 1));
    // Brings in the back image without affecting the checks: the highlight ends at pixel 10, and
    // white leaves a product unchanged.
    addHighlight(tiledPage, NormalizedRect(0, 0, 0.1, 0.1), Qt::white);
    painted = paint(tiledPage, &m_observer, 63, 100, 100, QRect(0, 0, 100, 100));
    COMPARE_COLOR(at(painted, 20, 50), QColor(90, 90, 90));
    COMPARE_COLOR(at(painted, 80, 50), paper);
}

// The expected values fit a pivot of 255 - threshold: greys above it are spread over 128 to 255,
// those below over 0 to 128. A contrast above 2 then multiplies the distance from the pivot by
// contrast / 2.
void PagePainterTest::blackWhite_data()
{
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("expected");
    QTest::newRow("200 above the threshold") << 200 << 127 << 2 << 200;
    QTest::newRow("64 below it") << 64 << 127 << 2 << 64;
    QTest::newRow("128 at it") << 128 << 127 << 2 << 128;
    // The pivot is 128 here: 128 + 2 × 72 = 272, cut to 255. For grey 100 in the next row it is
    // 128 - 2 × 28 = 72.
    QTest::newRow("contrast 4 clamps 272") << 200 << 127 << 4 << 255;
    QTest::newRow("contrast 4 darkens 100") << 100 << 127 << 4 << 72;
    QTest::newRow("contrast 6 clamps at 0") << 10 << 127 << 6 << 0;
    // The pivot is 55: 128 + 127 × 145 / 200 = 220 in whole numbers, and for the dark row 128 × 30
    // / 55 = 69.
    QTest::newRow("threshold 200") << 200 << 200 << 2 << 220;
    QTest::newRow("threshold 200, dark") << 30 << 200 << 2 << 69;
}

// Both paints use the same page and settings and differ in the flag alone, so the second shows
// that the conversion depends on it.
void PagePainterTest::blackWhite()
{
    QFETCH(int, grey);
    QFETCH(int, threshold);
    QFETCH(int, contrast);
    QFETCH(int, expected);
    setRenderMode(true, SettingsCore::EnumRenderMode::BlackWhite);
    Settings::setBWThreshold(uint(threshold));
    Settings::setBWContrast(uint(contrast));
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(100, 100, QColor(grey, grey, grey)));
    const QImage painted = paint(page, &m_observer, PagePainter::Accessibility, 100, 100, QRect(0, 0, 100, 100));
    COMPARE_COLOR(at(painted, 50, 50), QColor(expected, expected, expected));
    // Without the accessibility flag the image stays as it is.
    const QImage plain = paint(page, &m_observer, 0, 100, 100, QRect(0, 0, 100, 100));
    COMPARE_COLOR(at(plain, 50, 50), QColor(grey, grey, grey));
}

void PagePainterTest::invertedAndRecolor()
{
    QImage image = solidImage(100, 100, QColor(10, 200, 30));
    // A light patch in the top left quarter gives the tests a second colour; (25, 25) lies in it
    // and (75, 75) outside.
    QPainter(&image).fillRect(0, 0, 50, 50, QColor(240, 240, 240));
    Page *page = newPage();
    page->setPixmap(&m_observer, new QPixmap(QPixmap::fromImage(image)));

    setRenderMode(true, SettingsCore::EnumRenderMode::Inverted);
    QImage painted = paint(page, &m_observer, 63, 100, 100, QRect(0, 0, 100, 100));
    // Each channel is taken from 255: 255 - 10 = 245, 255 - 200 = 55, 255 - 30 = 225. The patch
    // gives 255 - 240 = 15.
    COMPARE_COLOR(at(painted, 75, 75), QColor(245, 55, 225));
    COMPARE_COLOR(at(painted, 25, 25), QColor(15, 15, 15));

    // Inverting keeps alpha.
    QImage translucent = solidImage(2, 1, QColor(10, 200, 30, 128))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PagePainterPrivate::invert(translucent);
    const QColor inverted = QColor::fromRgba(translucent.convertToFormat(QImage::Format_ARGB32).pixel(0, 0));
    QCOMPARE(inverted.alpha(), 128);
    // Premultiplied storage loses precision: at alpha 128 the channel 10 is kept as 5, its inverse
    // as 123, which reads back as 245. The tolerance of 2 covers such rounding.
    QVERIFY2(near(inverted, QColor(245, 55, 225, 128), 2), qPrintable(describe(inverted)));

    // Recolouring is the two-colour flatten of the image.
    Settings::setRecolorForeground(QColor(0x60, 0, 0));
    Settings::setRecolorBackground(QColor(0xf0, 0xf0, 0xf0));
    setRenderMode(true, SettingsCore::EnumRenderMode::Recolor);
    painted = paint(page, &m_observer, 63, 100, 100, QRect(0, 0, 100, 100));
    // Follows the painter's route by hand: premultiplied for flatten(), then back to straight
    // alpha, the format that paint() returns.
    QImage expected = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Glint::flatten(expected, QColor(0x60, 0, 0), QColor(0xf0, 0xf0, 0xf0));
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    COMPARE_COLOR(at(painted, 75, 75), at(expected, 75, 75));
    COMPARE_COLOR(at(painted, 25, 25), QColor(0xf0, 0xf0, 0xf0));
}

void PagePainterTest::highlightsMultiply_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("imageHasAlpha");
    QTest::addColumn<QColor>("pageColor");
    QTest::addColumn<QColor>("expected");
    // The highlight turns (200, 100, 50) into (100, 100, 0): 200 × 128 / 255 = 100, 100 × 255 /
    // 255 = 100, and 0 for blue.
    const QColor colour(200, 100, 50);
    // Highlight (128, 255, 0), then the selection (255, 128, 255) over its right half.
    QTest::newRow("highlight") << 63 << false << colour << QColor(100, 100, 0);
    QTest::newRow("flags of the thumbnails") << 41 << false << colour << QColor(100, 100, 0);
    // With no flag set neither highlights nor selection are drawn, so the page's colour comes
    // through unchanged.
    QTest::newRow("flags of the magnifier") << 0 << false << colour << colour;
    QTest::newRow("opaque black without alpha") << 63 << false << QColor(Qt::black) << QColor(Qt::black);
    // Opaque black and full transparency share the same zero colour channels and differ in alpha
    // only. Black has to stay black, while a transparent pixel counts as white paper and takes on
    // the highlight's colour.
    QTest::newRow("opaque black with alpha stays black") << 63 << true << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("transparent with alpha is paper white")
        << 63 << true << QColor(Qt::transparent) << QColor(128, 255, 0);
}

void PagePainterTest::highlightsMultiply()
{
    QFETCH(int, flags);
    QFETCH(bool, imageHasAlpha);
    QFETCH(QColor, pageColor);
    QFETCH(QColor, expected);
    Page *page = newPage();
    QImage image = solidImage(100, 100, pageColor, imageHasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A pixmap has alpha only when a pixel is not opaque.
    if (imageHasAlpha)
        image.setPixel(99, 0, qRgba(0, 0, 0, 0));
    page->setPixmap(&m_observer, new QPixmap(QPixmap::fromImage(image)));
    // Checks the set-up: without the transparent pixel the pixmap would lose its alpha, and the
    // rows with alpha would test the same case as those without.
    QCOMPARE(page->_o_nearestPixmap(&m_observer, 100, 100)->hasAlpha(), imageHasAlpha);
    addHighlight(page, NormalizedRect(0.2, 0.2, 0.6, 0.6), QColor(128, 255, 0));
    PagePrivate::get(page)->setTextSelections(area(NormalizedRect(0.4, 0.2, 0.6, 0.6)), QColor(255, 128, 255));
    const QImage painted = paint(page, &m_observer, flags, 100, 100, QRect(0, 0, 100, 100));
    COMPARE_COLOR(at(painted, 30, 30), expected);
    COMPARE_COLOR(at(painted, 20, 20), expected);
    // 0.6 × 100 = 60, and that far edge still belongs to both rectangles. With selections drawn,
    // the pixel has to equal one from the middle of the overlap.
    COMPARE_COLOR(at(painted, 60, 60), (flags & PagePainter::TextSelection) ? at(painted, 50, 50) : expected);
    if (flags & PagePainter::TextSelection) {
        // Both blends, in order, on the overlap.
        const QColor first = expected;
        // For the first row this is (100, 100 × 128 / 255, 0) = (100, 50, 0), with integer
        // division rounding down.
        const QColor both(first.red() * 255 / 255, first.green() * 128 / 255, first.blue() * 255 / 255);
        COMPARE_COLOR(at(painted, 50, 50), both);
    }
    // Right of both rectangles the page is unblended, and a transparent one shows as white.
    const QColor outside = imageHasAlpha && pageColor.alpha() == 0 ? QColor(Qt::white) : pageColor;
    COMPARE_COLOR(at(painted, 70, 30), outside);
}

void PagePainterTest::inkLines()
{
    // A horizontal stroke across the page; dashed leaves gaps.
    for (int lineStyle : {int(Annotation::Solid), int(Annotation::Dashed)}) {
        Page *page = newPage();
        page->setPixmap(&m_observer, solidPixmap(200, 200, Qt::white));
        InkAnnotation *ink = new InkAnnotation;
        ink->setBoundingRectangle(NormalizedRect(0.1, 0.45, 0.9, 0.55));
        ink->setInkPaths({QLinkedList<NormalizedPoint>{NormalizedPoint(0.1, 0.5), NormalizedPoint(0.9, 0.5)}});
        ink->style().setColor(Qt::blue);
        ink->style().setWidth(2);
        ink->style().setLineStyle(Annotation::LineStyle(lineStyle));
        page->addAnnotation(ink);
        const QImage painted = paint(page, &m_observer, 63, 200, 200, QRect(0, 0, 200, 200));
        // Row 100 is the stroke's centre, 0.5 × 200. The 140 pixels from x = 30 stay clear of its
        // ends at 20 and 180, so caps do not affect the count.
        const int blue = countColor(painted, QRect(30, 100, 140, 1), Qt::blue, 20);
        if (lineStyle == Annotation::Solid)
            QCOMPARE(blue, 140);
        else
            QVERIFY2(blue > 40 && blue < 140, qPrintable(QString::number(blue)));
        // Pen width 2 times the page scale of 2: 4 pixels, square caps.
        COMPARE_COLOR(at(painted, 100, 94), QColor(Qt::white));
        COMPARE_COLOR(at(painted, 100, 106), QColor(Qt::white));
    }
}

void PagePainterTest::textMarkup_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<int>>("colouredRows");
    QTest::addColumn<QVector<int>>("whiteRows");
    // The quad spans rows 40 (points 0 and 1) to 120 (points 3 and 2).
    QTest::newRow("highlight fills the quad") << 0 << QVector<int>{42, 80, 118} << QVector<int>{30, 130};
    QTest::newRow("squiggly fills the half at points 0 and 1") << 1 << QVector<int>{42, 78} << QVector<int>{90, 118};
    // The quad is 80 rows high: a quarter is 40 + 20 = 60 and the middle is 80. A line at the
    // wrong edge would colour one of the white rows.
    QTest::newRow("underline a quarter away from points 0 and 1") << 2 << QVector<int>{60} << QVector<int>{42, 80, 118};
    QTest::newRow("strike-out in the middle") << 3 << QVector<int>{80} << QVector<int>{42, 60, 118};
    // 4 is beyond the types that are drawn; the annotation then has to leave the page white.
    QTest::newRow("other types draw nothing") << 4 << QVector<int>{} << QVector<int>{42, 60, 80, 118};
}

void PagePainterTest::textMarkup()
{
    QFETCH(int, type);
    QFETCH(QVector<int>, colouredRows);
    QFETCH(QVector<int>, whiteRows);
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(200, 200, Qt::white));
    HighlightAnnotation *markup = new HighlightAnnotation;
    markup->setBoundingRectangle(NormalizedRect(0.2, 0.2, 0.8, 0.6));
    markup->setHighlightType(HighlightAnnotation::HighlightType(type));
    HighlightAnnotation::Quad quad;
    // The order matters: points 0 and 1 form the upper edge here, and the painter measures the
    // squiggly half and the underline from that edge, not from the top of the page.
    quad.setPoint(NormalizedPoint(0.2, 0.2), 0);
    quad.setPoint(NormalizedPoint(0.8, 0.2), 1);
    quad.setPoint(NormalizedPoint(0.8, 0.6), 2);
    quad.setPoint(NormalizedPoint(0.2, 0.6), 3);
    markup->highlightQuads().append(quad);
    markup->style().setColor(QColor(255, 255, 0));
    page->addAnnotation(markup);
    const QImage painted = paint(page, &m_observer, 63, 200, 200, QRect(0, 0, 200, 200));
    // Read in the middle column, away from the quad's sides. The marks may differ by 30 from pure
    // yellow because of smoothed edges, but white rows must be exactly white.
    for (int row : colouredRows)
        QVERIFY2(near(at(painted, 100, row), QColor(255, 255, 0), 30), qPrintable(QString::number(row)));
    for (int row : whiteRows)
        QVERIFY2(near(at(painted, 100, row), QColor(Qt::white), 0), qPrintable(QString::number(row)));
}

void PagePainterTest::leaderLines_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("forward");
    QTest::addColumn<double>("backward");
    QTest::addColumn<bool>("leaders");
    QTest::addColumn<bool>("pastTheLine");
    // Leaders need a line of exactly two points and a length that is not negligible. The backward
    // length matters only together with them, as the last row shows.
    QTest::newRow("two points, leader 20") << 2 << 20.0 << 0.0 << true << false;
    QTest::newRow("two points, leader 20 and back 10") << 2 << 20.0 << 10.0 << true << true;
    QTest::newRow("leader 0.1 is none") << 2 << 0.1 << 0.0 << false << false;
    QTest::newRow("three points never") << 3 << 20.0 << 10.0 << false << false;
}

// The lines are thin and may be smoothed, so the checks ask whether a pixel differs clearly from
// white instead of expecting pure black.
void PagePainterTest::leaderLines()
{
    QFETCH(int, points);
    QFETCH(double, forward);
    QFETCH(double, backward);
    QFETCH(bool, leaders);
    QFETCH(bool, pastTheLine);
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(200, 200, Qt::white));
    LineAnnotation *line = new LineAnnotation;
    line->setBoundingRectangle(NormalizedRect(0.2, 0.2, 0.8, 0.8));
    // The ends are at x = 40 and 160 in row 100. A third point adds a segment down x = 160, which
    // is why the check below the line is made at x = 40.
    QLinkedList<NormalizedPoint> path{NormalizedPoint(0.2, 0.5), NormalizedPoint(0.8, 0.5)};
    if (points == 3)
        path.append(NormalizedPoint(0.8, 0.9));
    line->setLinePoints(path);
    line->setLineLeadingForwardPoint(forward);
    line->setLineLeadingBackwardPoint(backward);
    line->style().setColor(Qt::black);
    line->style().setWidth(1);
    page->addAnnotation(line);
    const QImage painted = paint(page, &m_observer, 63, 200, 200, QRect(0, 0, 200, 200));
    // The line itself.
    QVERIFY(!near(at(painted, 100, 100), Qt::white, 60));
    // A leader of 20 page units goes up from each end (40 pixels).
    const bool leaderAbove = !near(at(painted, 40, 80), Qt::white, 60) && !near(at(painted, 160, 80), Qt::white, 60);
    QCOMPARE(leaderAbove, leaders);
    // With a backward length the leaders go on 10 units below the line.
    QCOMPARE(!near(at(painted, 40, 115), Qt::white, 60), pastTheLine);
}

void PagePainterTest::stampOpacity()
{
    // A name the stamps file lacks is an icon of the registered loader.
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(200, 200, Qt::white));
    StampAnnotation *stamp = new StampAnnotation;
    // In pixels the stamp covers 50 to 100, so (60, 60) is inside and (40, 40) outside.
    stamp->setBoundingRectangle(NormalizedRect(0.25, 0.25, 0.5, 0.5));
    stamp->setStampIconName(QStringLiteral("RedStamp"));
    page->addAnnotation(stamp);
    QImage painted = paint(page, &m_observer, 63, 200, 200, QRect(0, 0, 200, 200));
    COMPARE_COLOR(at(painted, 60, 60), QColor(Qt::red));
    COMPARE_COLOR(at(painted, 40, 40), QColor(Qt::white));

    // The page works with this same object, so a change of style shows in the next paint without
    // adding the annotation again.
    stamp->style().setOpacity(0.5);
    painted = paint(page, &m_observer, 63, 200, 200, QRect(0, 0, 200, 200));
    // Alpha 127 over white.
    const QColor blended = at(painted, 60, 60);
    // 255 × (255 - 127) / 255 = 128 for green and blue, while red stays 255 in both layers.
    QVERIFY2(near(blended, QColor(255, 128, 128), 1), qPrintable(describe(blended)));

    QImage alpha = solidImage(2, 2, Qt::red);
    PagePainter::changeImageAlpha(alpha, 127);
    QCOMPARE(qAlpha(alpha.pixel(1, 1)), 127);
}

void PagePainterTest::geometricShapes_data()
{
    QTest::addColumn<int>("geomType");
    QTest::addColumn<double>("styleWidth");
    QTest::addColumn<bool>("filled");
    QTest::newRow("rectangle outline") << 0 << 2.0 << false;
    QTest::newRow("filled rectangle") << 0 << 2.0 << true;
    // A width of 0 must leave out the outline and keep the fill.
    QTest::newRow("filled rectangle without outline") << 0 << 0.0 << true;
    QTest::newRow("ellipse outline") << 1 << 2.0 << false;
}

void PagePainterTest::geometricShapes()
{
    QFETCH(int, geomType);
    QFETCH(double, styleWidth);
    QFETCH(bool, filled);
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(200, 200, Qt::white));
    GeomAnnotation *geom = new GeomAnnotation;
    geom->setBoundingRectangle(NormalizedRect(0.2, 0.2, 0.8, 0.8));
    geom->setGeometricalType(GeomAnnotation::GeomType(geomType));
    geom->style().setColor(Qt::red);
    geom->style().setWidth(styleWidth);
    if (filled)
        geom->setGeometricalInnerColor(Qt::blue);
    page->addAnnotation(geom);
    const QImage painted = paint(page, &m_observer, 63, 200, 200, QRect(0, 0, 200, 200));

    // Boundary (40, 40)-(160, 160); the outline is 2w wide around the
    // rectangle inset by w.
    const double w = styleWidth * Utils::dpiX() / 144.0 * 200 / 100;
    // The middle of the left outline, 42 in the example above, where smoothing at the edges has no
    // effect.
    const int outlineX = int(40 + w);
    COMPARE_COLOR(at(painted, 100, 100), filled ? QColor(Qt::blue) : QColor(Qt::white));
    if (styleWidth > 0) {
        COMPARE_COLOR(at(painted, outlineX, 100), QColor(Qt::red));
        // Tells the shapes apart: the outline of a rectangle passes through its corner, an ellipse
        // stays well away from it.
        const QColor corner = at(painted, outlineX, outlineX);
        if (geomType == 0)
            COMPARE_COLOR(corner, QColor(Qt::red));
        else
            COMPARE_COLOR(corner, QColor(Qt::white));
    }
    COMPARE_COLOR(at(painted, 30, 100), QColor(Qt::white));
}

// Each range is 60 pixels wide, enough for "MMM" at 20 pixels. Neighbouring ranges overlap by 10,
// but a line set to the wrong side still leaves ink outside its range.
void PagePainterTest::inplaceText_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("inkFrom");
    QTest::addColumn<int>("inkTo");
    // The box is 160 pixels wide from x = 20: where the text's ink lies.
    QTest::newRow("left") << 0 << 20 << 80;
    QTest::newRow("centred") << 1 << 70 << 130;
    QTest::newRow("right") << 2 << 120 << 180;
}

void PagePainterTest::inplaceText()
{
    QFETCH(int, alignment);
    QFETCH(int, inkFrom);
    QFETCH(int, inkTo);
    // As many page units as pixels, so the font's 20 pixels are not scaled on the canvas.
    Page *page = newPage(200, 200);
    page->setPixmap(&m_observer, solidPixmap(200, 200, Qt::white));
    TextAnnotation *text = new TextAnnotation;
    text->setTextType(TextAnnotation::InPlace);
    text->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.9, 0.4));
    text->setInplaceAlignment(alignment);
    QFont font;
    font.setPixelSize(20);
    text->setTextFont(font);
    text->setContents(QStringLiteral("MMM"));
    text->style().setColor(QColor(255, 255, 0));
    page->addAnnotation(text);
    const QImage painted = paint(page, &m_observer, 63, 200, 200, QRect(0, 0, 200, 200));
    // The black frame from (0, 0) to (width - 2, height - 2) of the box.
    const QRect box = NormalizedRect(0.1, 0.1, 0.9, 0.4).geometry(200, 200);
    COMPARE_COLOR(at(painted, box.left(), box.top() + 30), QColor(Qt::black));
    // box.right() is at width - 1, so the frame's right side at width - 2 is one pixel before it.
    // The last column shows the annotation's yellow.
    COMPARE_COLOR(at(painted, box.right() - 1, box.top() + 30), QColor(Qt::black));
    COMPARE_COLOR(at(painted, box.right(), box.top() + 30), QColor(255, 255, 0));
    COMPARE_COLOR(at(painted, box.left() + 5, box.bottom() - 5), QColor(255, 255, 0));
    // The text's ink, 2 pixels inside the frame, on its side.
    const QRect textRows(box.left() + 2, box.top() + 2, box.width() - 4, 24);
    int inside = 0;
    int outside = 0;
    for (int y = textRows.top(); y <= textRows.bottom(); ++y) {
        for (int x = textRows.left(); x <= textRows.right(); ++x) {
            // value() is the largest channel: 255 for yellow and near 0 for the letters, so faint
            // smoothed edges are not counted.
            if (at(painted, x, y).value() < 100)
                (x >= inkFrom && x <= inkTo ? inside : outside)++;
        }
    }
    QVERIFY2(inside > 0 && outside == 0, qPrintable(QStringLiteral("%1 in, %2 out").arg(inside).arg(outside)));
}

void PagePainterTest::linkedNoteIcon()
{
    // A note's stored boundary is a point; its icon is 24 × 24 pixels, and
    // it is drawn when the 24 × 24 page units at its corner meet the limits.
    Page *page = newPage(100, 100);
    page->setPixmap(&m_observer, solidPixmap(100, 100, Qt::white));
    TextAnnotation *note = new TextAnnotation;
    note->setTextType(TextAnnotation::Linked);
    note->setTextIcon(QStringLiteral("Note"));
    note->setBoundingRectangle(NormalizedRect(0.5, 0.5, 0.5, 0.5));
    note->style().setColor(Qt::red);
    page->addAnnotation(note);
    // The icon covers 50 to 73 and the limits 55 to 84, so the note's own corner lies outside what
    // may be painted.
    const QRect limits(55, 55, 30, 30);
    const QImage painted = paint(page, &m_observer, 63, 100, 100, limits);
    // The grey icon tinted red: 255 × 128 / 255.
    COMPARE_COLOR(at(painted, 60, 60), QColor(128, 0, 0));
    // 50 + 24 - 1 = 73 is the icon's last pixel; 74 is page again. (50, 50) belongs to the icon
    // but not to the limits, hence untouched.
    COMPARE_COLOR(at(painted, 73, 73), QColor(128, 0, 0));
    COMPARE_COLOR(at(painted, 74, 74), QColor(Qt::white));
    COMPARE_COLOR(at(painted, 50, 50), QColor::fromRgb(untouched));

    // Beyond the square nothing is drawn.
    const QImage far = paint(page, &m_observer, 63, 100, 100, QRect(76, 76, 20, 20));
    QCOMPARE(countColor(far, QRect(76, 76, 20, 20), Qt::white), 400);
}

void PagePainterTest::skippedAnnotations_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("subType");
    // Names the check to run: "nothing" is a white page, "filled" the blue shape, "dashed" an
    // outline alone and "frame" an empty text box.
    QTest::addColumn<QString>("expected");
    const int geom = Annotation::AGeom;
    const int text = Annotation::AText;
    QTest::newRow("shown") << 0 << 1.0 << geom << "filled";
    QTest::newRow("hidden") << int(Annotation::Hidden) << 1.0 << geom << "nothing";
    QTest::newRow("drawn by the back-end") << int(Annotation::ExternallyDrawn) << 1.0 << geom << "nothing";
    // Being moved takes precedence over being drawn by the back-end, so that the user has an
    // outline to follow.
    QTest::newRow("drawn by the back-end, being moved")
        << int(Annotation::ExternallyDrawn | Annotation::BeingMoved) << 1.0 << geom << "dashed";
    // 0.003 × 255 = 0.77, less than one step of alpha, so the shape is skipped. Text in the next
    // row is exempt: its frame appears even at opacity 0.
    QTest::newRow("opacity below 1/255") << 0 << 0.003 << geom << "nothing";
    QTest::newRow("text at opacity 0") << 0 << 0.0 << text << "frame";
}

void PagePainterTest::skippedAnnotations()
{
    QFETCH(int, flags);
    QFETCH(double, opacity);
    QFETCH(int, subType);
    QFETCH(QString, expected);
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(100, 100, Qt::white));
    Annotation *annotation;
    if (subType == Annotation::AText) {
        TextAnnotation *text = new TextAnnotation;
        text->setTextType(TextAnnotation::InPlace);
        annotation = text;
    } else {
        GeomAnnotation *geom = new GeomAnnotation;
        geom->setGeometricalInnerColor(Qt::blue);
        annotation = geom;
    }
    annotation->setBoundingRectangle(NormalizedRect(0.2, 0.2, 0.8, 0.8));
    annotation->style().setColor(Qt::blue);
    annotation->style().setOpacity(opacity);
    annotation->setFlags(flags);
    page->addAnnotation(annotation);
    const QImage painted = paint(page, &m_observer, 63, 100, 100, QRect(0, 0, 100, 100));
    // Counted over the whole page, so that "nothing" cannot miss a mark at an unexpected place.
    const int white = countColor(painted, QRect(0, 0, 100, 100), Qt::white);
    if (expected == QLatin1String("nothing")) {
        QCOMPARE(white, 100 * 100);
    } else if (expected == QLatin1String("filled")) {
        COMPARE_COLOR(at(painted, 50, 50), QColor(Qt::blue));
    } else if (expected == QLatin1String("dashed")) {
        // Only the outline of (20, 20)-(80, 80), in black dashes.
        COMPARE_COLOR(at(painted, 50, 50), QColor(Qt::white));
        // The upper edge is 61 pixels long, from 20 to 80. Some of them have to be black but not
        // all, as a solid line would give 61.
        const int black = countColor(painted, QRect(20, 20, 61, 1), Qt::black);
        QVERIFY2(black > 10 && black < 61, qPrintable(QString::number(black)));
        // White and black together make up the whole page, so not one pixel shows the blue fill.
        QCOMPARE(white + countColor(painted, QRect(0, 0, 100, 100), Qt::black), 100 * 100);
    } else {
        // A transparent box: its frame and nothing else.
        COMPARE_COLOR(at(painted, 20, 50), QColor(Qt::black));
        COMPARE_COLOR(at(painted, 50, 50), QColor(Qt::white));
    }
}

void PagePainterTest::outlines_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("highlightLinks");
    QTest::addColumn<bool>("highlightImages");
    QTest::addColumn<bool>("linkOutlined");
    QTest::addColumn<bool>("imageOutlined");
    QTest::newRow("page view, links on") << 63 << true << false << true << false;
    QTest::newRow("page view, images on") << 63 << false << true << false << true;
    QTest::newRow("page view, both off") << 63 << false << false << false << false;
    // Both settings are on here and in the next row; the flags alone have to keep the outlines
    // away.
    QTest::newRow("thumbnails never") << 41 << true << true << false << false;
    QTest::newRow("magnifier never") << 0 << true << true << false << false;
}

void PagePainterTest::outlines()
{
    QFETCH(int, flags);
    QFETCH(bool, highlightLinks);
    QFETCH(bool, highlightImages);
    QFETCH(bool, linkOutlined);
    QFETCH(bool, imageOutlined);
    // Set after init() has switched both off, so each row decides for itself.
    Settings::setHighlightLinks(highlightLinks);
    Settings::setHighlightImages(highlightImages);
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(200, 200, Qt::white));
    // One rectangle carries an action and the other is an image, so that each setting can be seen
    // to affect its own kind.
    QLinkedList<ObjectRect *> rects;
    rects << new ObjectRect(0.1, 0.1, 0.4, 0.4, false, ObjectRect::Action,
                            new BrowseAction(QStringLiteral("https://example.org/")));
    rects << new ObjectRect(0.6, 0.6, 0.9, 0.9, false, ObjectRect::Image, nullptr);
    page->setObjectRects(rects);
    const QImage painted = paint(page, &m_observer, flags, 200, 200, QRect(0, 0, 200, 200));
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // 0.1 × 200 = 20 and 0.4 × 200 = 80, so 61 pixels each way include both edges. The tolerance
    // allows for smoothed lines.
    const int onLink = countColor(painted, QRect(20, 20, 61, 61), highlight, 40);
    const int onImage = countColor(painted, QRect(120, 120, 61, 61), highlight, 40);
    // A complete outline has about 4 × 60 = 240 pixels, so more than 100 means a real outline and
    // not a few similar pixels.
    QCOMPARE(onLink > 100, linkOutlined);
    QCOMPARE(onImage > 100, imageOutlined);
    if (!linkOutlined)
        QCOMPARE(onLink, 0);
    // The middle of the link rectangle: an outline is drawn, not a fill.
    COMPARE_COLOR(at(painted, 50, 50), QColor(Qt::white));
}

void PagePainterTest::viewportMarker()
{
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(200, 200, Qt::white));
    NormalizedPoint point(0.3, 0.25);
    // With no flags set, the marker depends on the viewport argument alone. The point's x of 0.3
    // plays no part, as the line runs across the whole width.
    const QImage painted = paint(page, &m_observer, 0, 200, 200, QRect(0, 0, 200, 200), QSize(), &point);
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // y = int(200 × 0.25 + 1.0) = 51, across the whole page.
    COMPARE_COLOR(at(painted, 0, 51), highlight);
    COMPARE_COLOR(at(painted, 199, 51), highlight);
    // The rows directly above and below are white, so the marker is one pixel high.
    COMPARE_COLOR(at(painted, 100, 50), QColor(Qt::white));
    COMPARE_COLOR(at(painted, 100, 52), QColor(Qt::white));
}

void PagePainterTest::croppedPage()
{
    // The right half of a page: the painter's origin is the crop's corner,
    // highlights are placed by the page's coordinates.
    const QColor grey(200, 200, 200);
    QImage image = solidImage(200, 100, Qt::red);
    // The half that is cropped away is red, so red at a checked point would mean that the crop's
    // offset was lost.
    QPainter(&image).fillRect(100, 0, 100, 100, grey);
    Page *page = newPage(200, 100);
    page->setPixmap(&m_observer, new QPixmap(QPixmap::fromImage(image)));
    // Starts at page pixel 0.75 × 200 = 150, which is 150 - 100 = 50 in the crop. Columns 49 and
    // 50 below test exactly that edge.
    addHighlight(page, NormalizedRect(0.75, 0, 1, 1), QColor(0, 255, 255));
    const NormalizedRect crop(0.5, 0, 1, 1);
    const QImage painted = paint(page, &m_observer, 63, 200, 100, QRect(0, 0, 100, 100), QSize(100, 100), nullptr,
                                 crop);
    COMPARE_COLOR(at(painted, 10, 50), grey);
    COMPARE_COLOR(at(painted, 49, 50), grey);
    // The grey multiplied by (0, 255, 255): 200 × 0 / 255 = 0 and 200 × 255 / 255 = 200.
    COMPARE_COLOR(at(painted, 50, 50), QColor(0, 200, 200));
    COMPARE_COLOR(at(painted, 99, 50), QColor(0, 200, 200));
    // Without flags there is nothing to blend, so the crop is checked for direct drawing too, and
    // column 99 stays grey.
    const QImage unbuffered = paint(page, &m_observer, 0, 200, 100, QRect(0, 0, 100, 100), QSize(100, 100), nullptr,
                                    crop);
    COMPARE_COLOR(at(unbuffered, 10, 50), grey);
    COMPARE_COLOR(at(unbuffered, 99, 50), grey);
}

void PagePainterTest::cropPixmapOnImage()
{
    QImage source(3, 2, QImage::Format_RGB32);
    // Each of the six pixels gets its own colour, so a swapped or shifted row or column cannot go
    // unnoticed.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, y, qRgb(x * 80, y * 80, 7));
    const QPixmap pixmap = QPixmap::fromImage(source);
    QImage dest;
    // The target starts as a null image: the function has to give it its size and format.
    PagePainter::cropPixmapOnImage(dest, &pixmap, QRect(0, 0, 3, 2));
    QCOMPARE(dest.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(dest, source.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // The same target again, now with another size and an offset, so it must be made anew and not
    // merely painted over.
    PagePainter::cropPixmapOnImage(dest, &pixmap, QRect(1, 1, 2, 1));
    QCOMPARE(dest.size(), QSize(2, 1));
    QCOMPARE(dest.pixel(0, 0), source.pixel(1, 1));
    QCOMPARE(dest.pixel(1, 0), source.pixel(2, 1));

    // What lies beyond the source is transparent.
    PagePainter::cropPixmapOnImage(dest, &pixmap, QRect(2, 0, 3, 2));
    // Columns 2 to 4 are asked for but the source ends at 2: the first column is copied and the
    // others stay clear.
    QCOMPARE(dest.pixel(0, 0), source.pixel(2, 0));
    QCOMPARE(qAlpha(dest.pixel(2, 1)), 0);
}

void PagePainterTest::scalePixmapOnImage()
{
    QImage source(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, y, qRgb(x * 80, y * 80, 7));
    const QPixmap pixmap = QPixmap::fromImage(source);
    // Scaled to 7 × 5, the part (2, 1)-(6, 4).
    QImage dest;
    PagePainter::scalePixmapOnImage(dest, &pixmap, 7, 5, QRect(2, 1, 5, 4), QImage::Format_ARGB32);
    QCOMPARE(dest.size(), QSize(5, 4));
    QCOMPARE(dest.format(), QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The nearest source pixel by integer division: for x = 0, 1 and 3 it gives 2 × 3 / 7
            // = 0, 3 × 3 / 7 = 1 and 5 × 3 / 7 = 2.
            const int sourceX = (x + 2) * 3 / 7;
            // The same for rows: y = 1 gives 2 × 2 / 5 = 0 and y = 2 gives 2 × 3 / 5 = 1.
            const int sourceY = 2 * (y + 1) / 5;
            QCOMPARE(dest.pixel(x, y), source.pixel(sourceX, sourceY));
        }
    }

    // More than 256 columns, and a part reaching past the scaled image.
    PagePainter::scalePixmapOnImage(dest, &pixmap, 600, 4, QRect(590, 2, 20, 4), QImage::Format_ARGB32);
    // Column 590 maps to 590 × 3 / 600 = 2 and row 2 to 2 × 2 / 4 = 1. Column 599, read next, is
    // the last one of the scaled image.
    QCOMPARE(dest.pixel(0, 0), source.pixel(2, 1));
    QCOMPARE(dest.pixel(9, 1), source.pixel(2, 1));
    // Offset 10 is column 600 and, in the next check, offset 2 is row 4, both just past the scaled
    // image and therefore transparent.
    QCOMPARE(qAlpha(dest.pixel(10, 0)), 0);
    QCOMPARE(qAlpha(dest.pixel(0, 2)), 0);
}

void PagePainterTest::drawShapeOnImageNeedsTwoPoints()
{
    QImage image = solidImage(20, 20, Qt::white);
    const QImage before = image;
    // Wide and black, so that even a single dot drawn for one point would change the white image.
    const QPen pen(Qt::black, 5);
    PagePainter::drawShapeOnImage(image, {}, true, pen, Qt::black);
    PagePainter::drawShapeOnImage(image, {NormalizedPoint(0.5, 0.5)}, true, pen, Qt::black);
    QCOMPARE(image, before);
    // Two points are enough. The line runs along row 10 and is 5 pixels wide, so row 2 is far
    // outside it.
    PagePainter::drawShapeOnImage(image, {NormalizedPoint(0, 0.5), NormalizedPoint(1, 0.5)}, false, pen);
    COMPARE_COLOR(at(image, 10, 10), QColor(Qt::black));
    COMPARE_COLOR(at(image, 10, 2), QColor(Qt::white));
}

void PagePainterTest::changeImageAlpha_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<int>("expected");
    QTest::newRow("opaque takes the opacity") << 255 << 128 << 128;
    // 100 × 128 / 255 = 50.2, so the existing alpha is scaled by the opacity and not replaced by
    // it.
    QTest::newRow("100 at 128") << 100 << 128 << 50;
    // The exact value is 34808 / 255 = 136.5, which would round to 137. The row pins the 136 that
    // the integer arithmetic yields.
    QTest::newRow("152 at 229, below exact rounding") << 152 << 229 << 136;
    QTest::newRow("transparent stays") << 0 << 200 << 0;
    // An opacity of 255 must leave an alpha unchanged, even one just below opaque.
    QTest::newRow("254 at 255") << 254 << 255 << 254;
}

void PagePainterTest::changeImageAlpha()
{
    QFETCH(int, alpha);
    QFETCH(int, opacity);
    QFETCH(int, expected);
    QImage image(1, 1, QImage::Format_ARGB32);
    // Straight alpha, so the colour channels are independent of it: 10, 20, 30 must come back in
    // all rows, even with alpha 0.
    image.setPixel(0, 0, qRgba(10, 20, 30, alpha));
    PagePainter::changeImageAlpha(image, uint(opacity));
    QCOMPARE(image.pixel(0, 0), qRgba(10, 20, 30, expected));
}

void PagePainterTest::badInput_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("ink paths of 0 and 1 point") << "ink";
    QTest::newRow("NaN coordinates") << "nan";
    QTest::newRow("highlights outside the page") << "outside";
    QTest::newRow("zero-size limits") << "empty limits";
    QTest::newRow("scaled width 0") << "zero width";
    QTest::newRow("icon names that look like paths") << "paths";
}

// All cases end in the same check: painting must return and leave the canvas outside the limits
// alone. Three of them also count colours inside the limits.
void PagePainterTest::badInput()
{
    QFETCH(QString, what);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Page *page = newPage();
    page->setPixmap(&m_observer, solidPixmap(100, 100, Qt::white));
    // Covers 10 to 89 on a canvas of 100, which leaves a margin of 10 pixels on all sides for
    // detecting strokes beyond the limits.
    QRect limits(10, 10, 80, 80);
    int scaledWidth = 100;
    if (what == QLatin1String("ink")) {
        InkAnnotation *ink = new InkAnnotation;
        ink->setBoundingRectangle(NormalizedRect(0, 0, 1, 1));
        // An empty path has no first point to start from, and a single point has no second one to
        // draw to.
        ink->setInkPaths({QLinkedList<NormalizedPoint>(), QLinkedList<NormalizedPoint>{NormalizedPoint(0.5, 0.5)}});
        page->addAnnotation(ink);
    } else if (what == QLatin1String("nan")) {
        // Comparisons with NaN are false, so it can slip past range checks. Here it reaches a
        // highlight, an ink path and a bounding rectangle.
        addHighlight(page, NormalizedRect(nan, 0.1, 0.5, nan), Qt::red);
        InkAnnotation *ink = new InkAnnotation;
        ink->setBoundingRectangle(NormalizedRect(0, 0, 1, 1));
        ink->setInkPaths({QLinkedList<NormalizedPoint>{NormalizedPoint(nan, 0.5), NormalizedPoint(0.5, nan)}});
        page->addAnnotation(ink);
        GeomAnnotation *geom = new GeomAnnotation;
        geom->setBoundingRectangle(NormalizedRect(nan, nan, nan, nan));
        page->addAnnotation(geom);
    } else if (what == QLatin1String("outside")) {
        // Larger than the page on all sides; cut to the limits, it has to colour exactly 80 × 80 =
        // 6400 pixels.
        addHighlight(page, NormalizedRect(-1, -1, 2, 2), QColor(0, 255, 0));
    } else if (what == QLatin1String("empty limits")) {
        addHighlight(page, NormalizedRect(0, 0, 1, 1), QColor(0, 255, 0));
        // Keeps a position but has no area, so even a highlight over the whole page has nothing to
        // cover.
        limits = QRect(10, 10, 0, 0);
    } else if (what == QLatin1String("zero width")) {
        // The height stays 100, so a ratio between the two scaled sizes would divide by zero or
        // give zero.
        scaledWidth = 0;
        addHighlight(page, NormalizedRect(0, 0, 1, 1), QColor(0, 255, 0));
    } else {
        // "../note" exists beside the user icons, "/…/note.png" is a file.
        const QString outside = m_dir.filePath(QStringLiteral("note.png"));
        writePng(outside, solidImage(32, 32, Qt::black));
        TextAnnotation *note = new TextAnnotation;
        note->setTextIcon(QStringLiteral("../note"));
        note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.1, 0.1));
        page->addAnnotation(note);
        TextAnnotation *absolute = new TextAnnotation;
        absolute->setTextIcon(outside);
        absolute->setBoundingRectangle(NormalizedRect(0.5, 0.5, 0.5, 0.5));
        page->addAnnotation(absolute);
        StampAnnotation *stamp = new StampAnnotation;
        // Leads out of the icon directory and back in to a file that exists, so following the path
        // would paint red.
        stamp->setStampIconName(QStringLiteral("../user-icons/redstamp"));
        stamp->setBoundingRectangle(NormalizedRect(0.6, 0.1, 0.9, 0.4));
        page->addAnnotation(stamp);
    }
    // The canvas size is given explicitly because the default would be just 1 pixel wide for a
    // scaled width of 0.
    const QImage painted = paint(page, &m_observer, 63, scaledWidth, 100, limits, QSize(100, 100));
    // Nothing outside the limits; inside, the page as it would be.
    COMPARE_COLOR(at(painted, 5, 5), QColor::fromRgb(untouched));
    COMPARE_COLOR(at(painted, 95, 95), QColor::fromRgb(untouched));
    if (what == QLatin1String("outside"))
        QCOMPARE(countColor(painted, limits, QColor(0, 255, 0)), 80 * 80);
    if (what == QLatin1String("paths")) {
        // Neither black nor red inside the limits means that no path was followed to an image.
        QCOMPARE(countColor(painted, limits, Qt::black), 0);
        QCOMPARE(countColor(painted, limits, Qt::red), 0);
    }
}

int main(int argc, char **argv)
{
    // Pixmaps, icons and palettes need the application object, so it comes before the test object.
    // The exit code is the number of failed tests.
    QApplication app(argc, argv);
    PagePainterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pagepaintertest.moc"

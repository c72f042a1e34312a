/*
 * Checks what the view paints and how it keeps selections, against small documents described as
 * text in the tests. Each test row starts with a fresh window, document and view, opens a body,
 * waits for rendered images where they matter, and then often writes selection state straight into
 * the view's private data. Painting is judged by single pixels, taken from the viewport or from
 * the document drawing routine alone; text is compared with strings built from the pages. The view
 * stays unscrolled, so a position in the contents is also a position in the viewport.
 */
#include "pageview.h"
#include "uitestaccess.h"

#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "pageviewitem.h"
#include "settings.h"
#include "textpage.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Perusa;

namespace
{

QString describe(const QColor &color)
{
    return QStringLiteral("(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// Goes through rgb(), which reports an opaque alpha, so colours stored in different ways match
// when their channels do. On failure QVERIFY2 returns from the enclosing function, which therefore
// has to return void.
#define COMPARE_COLOR(actual, expected)                                                                                \
    QVERIFY2(QColor(actual).rgb() == QColor(expected).rgb(),                                                           \
             qPrintable(QStringLiteral("got %1, expected %2").arg(describe(actual), describe(expected))))

QColor at(const QImage &image, const QPoint &point)
{
    return QColor::fromRgb(image.pixel(point));
}

// The colour a translucent fill gives over a colour.
QColor filledOver(const QColor &under, const QColor &fill)
{
    // Letting QPainter blend the expected value gives it the painter's own rounding. White under
    // (0, 0, 142) at alpha 0.2 gives about (204, 204, 232), as 255 * 0.8 = 204 and 142 * 0.2 = 28.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(under);
    // The painter is a temporary that ends with this statement, so the pixel is finished before it
    // is read.
    QPainter(&pixel).fillRect(0, 0, 1, 1, fill);
    return QColor::fromRgb(pixel.pixel(0, 0));
}

// The expected fill is a darker, mostly transparent shade of the outline colour. A blue of 200
// becomes about 200 / 1.4 = 142, and alpha 0.2 lets four fifths of the page show through.
QColor selectionFill(const QColor &color)
{
    QColor fill = color.darker(140);
    fill.setAlphaF(0.2);
    return fill;
}

}

// QtTest runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// without that ending, and init() and cleanup() run around each row, so every row gets its own
// view.
class PageViewPaintTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void areaInsidePage();
    void areaBetweenPages();
    void selectionColours_data();
    void selectionColours();
    void pieceInsideSelectionIsFilled();
    void regionPieces_data();
    void regionPieces();
    void tableSelection_data();
    void tableSelection();
    void selectionClear_data();
    void selectionClear();
    void selectedText_data();
    void selectedText();
    void selectedTextSkipsStalePages();
    void copyTextSelection();
    void selectAll();
    void textSelectionForItem();

private:
    // Returns a writable pointer although the method is const: the tests set private state
    // directly as well as reading it, instead of sending mouse events.
    PageViewPrivate *d() const { return UiTestAccess::pageViewState(m_view); }
    PageViewItem *item(int page) const { return d()->pageItems.at(page); }
    void open(const QByteArray &body);
    // Waits until every laid-out page has its image for the view.
    void waitForImages();
    // RGB32 drops the alpha channel. Image and viewport coordinates agree only at a device pixel
    // ratio of 1.
    QImage grab() const { return m_view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage drawDocument(const QRect &contentsRect);
    QString wordsDocument() const;

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    PageView *m_view = nullptr;
};

void PageViewPaintTest::initTestCase()
{
    FixtureHost::setPlentyOfMemory();
}

void PageViewPaintTest::init()
{
    // Settings is one shared object, so values changed by an earlier row, such as compositing or
    // the debug outlines, have to be reset before a new view is built.
    Settings::self()->setDefaults();
    Settings::setShowScrollBars(false);
    Settings::setShowOSD(false);
    Settings::setZoomMode(PageView::ZoomFixed);
    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Normal);
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_window->resize(420, 320);
    m_document = new Document(m_window);
    m_view = new PageView(m_window, m_document);
    m_view->setGeometry(0, 0, 400, 300);
    m_view->reparseConfig();
    m_document->addObserver(m_view);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void PageViewPaintTest::cleanup()
{
    // The view goes first because it observes the document. The window goes after it, since a
    // parent widget deletes its children and the view would otherwise be deleted twice.
    delete m_view;
    m_view = nullptr;
    delete m_document;
    delete m_window;
    delete m_dir;
}

void PageViewPaintTest::open(const QByteArray &body)
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), body));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The explicit relayout makes the item geometries current when open() returns, so a test can
    // read them at once.
    m_view->slotRelayoutPages();
}

void PageViewPaintTest::waitForImages()
{
    // Asks for the images first; the loop then only waits. Hidden items and items outside the
    // viewport are passed over, since the request covers visible pages and waiting for others
    // could run into the time limit.
    m_view->slotRequestVisiblePixmaps();
    for (const PageViewItem *pageItem : qAsConst(d()->pageItems)) {
        if (!pageItem->isVisible()
            || !QRect(QPoint(), m_view->viewport()->size()).intersects(pageItem->croppedGeometry()))
            continue;
        // The macro keeps processing events while it waits, which lets finished images arrive.
        QTRY_VERIFY_WITH_TIMEOUT(
            pageItem->page()->hasPixmap(m_view, pageItem->uncroppedWidth(), pageItem->uncroppedHeight()), 30000);
    }
}

QImage PageViewPaintTest::drawDocument(const QRect &contentsRect)
{
    QImage image(contentsRect.size(), QImage::Format_RGB32);
    // No caller expects magenta, so a pixel that the drawing leaves out shows up as a mismatch.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // Shifts contents coordinates into the image: contentsRect.topLeft() becomes pixel (0, 0).
    painter.translate(-contentsRect.topLeft());
    d()->drawDocumentOnPainter(contentsRect, &painter);
    painter.end();
    return image;
}

QString PageViewPaintTest::wordsDocument() const
{
    // Six grey pages (their content fills them) of two words each: "pNa"
    // on the left half, "pNb" on the right.
    QString body = QStringLiteral("page 200 100 #808080\n").repeated(6);
    // The four numbers are the word's left, top, right and bottom as fractions of the page. arg()
    // replaces both %1 marks, so page 2 gives "text 2 0.1 0.4 0.3 0.6 p2a".
    for (int page = 0; page < 6; ++page) {
        body += QStringLiteral("text %1 0.1 0.4 0.3 0.6 p%1a\n").arg(page);
        body += QStringLiteral("text %1 0.6 0.4 0.8 0.6 p%1b\n").arg(page);
    }
    return body;
}

void PageViewPaintTest::areaInsidePage()
{
    open("page 200 100 #ff0000\npage 200 100 #0000ff\n");
    waitForImages();
    const QRect g = item(0)->croppedGeometry();
    const QImage image = drawDocument(g.adjusted(1, 1, -1, -1));
    // The page alone: no frame, no shadow, no background.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            COMPARE_COLOR(at(image, QPoint(x, y)), Qt::red);
    // Steps of 7 can miss the last row and column, so the far corner is checked by itself.
    COMPARE_COLOR(at(image, QPoint(image.width() - 1, image.height() - 1)), Qt::red);
}

void PageViewPaintTest::areaBetweenPages()
{
    open("page 200 100 #ff0000\npage 200 100 #0000ff\n");
    waitForImages();
    const QRect g = item(0)->croppedGeometry();
    const QRect next = item(1)->croppedGeometry();
    // The rows sampled under the first page go down to bottom() + 4, so the second page has to
    // start after that.
    QVERIFY2(next.top() > g.bottom() + 4, "no room between the pages");
    // Takes in 20 pixels left of the page, 40 right of it, 5 above it and the first 5 rows of the
    // next page.
    const QRect area(g.left() - 20, g.top() - 5, g.width() + 60, next.top() - g.top() + 10);
    const QImage image = drawDocument(area);
    const auto pixel = [&](int x, int y) { return at(image, QPoint(x, y) - area.topLeft()); };

    const QColor dark = m_view->viewport()->palette().color(QPalette::Dark);
    // The shadow is derived from the background colour. A channel of 160 gives 160 / 4 + 6 = 46,
    // so the two lines have 92 and 138 and grow lighter from the frame outwards.
    const int r = dark.red() / 4 + 6, gr = dark.green() / 4 + 6, b = dark.blue() / 4 + 6;
    const QColor shadow1(2 * r, 2 * gr, 2 * b);
    const QColor shadow2(3 * r, 3 * gr, 3 * b);
    // QRect::bottom() is the last row inside the page, so bottom() + 1 is the first one outside
    // it. The same goes for right().
    COMPARE_COLOR(pixel(g.left() + 10, g.bottom()), Qt::red);
    // Frame, then two shadow lines under the page and right of it.
    COMPARE_COLOR(pixel(g.left() + 10, g.bottom() + 1), Qt::black);
    COMPARE_COLOR(pixel(g.left() + 10, g.bottom() + 2), shadow1);
    COMPARE_COLOR(pixel(g.left() + 10, g.bottom() + 3), shadow2);
    COMPARE_COLOR(pixel(g.right() + 1, g.top() + 10), Qt::black);
    COMPARE_COLOR(pixel(g.right() + 2, g.top() + 10), shadow1);
    COMPARE_COLOR(pixel(g.right() + 3, g.top() + 10), shadow2);
    COMPARE_COLOR(pixel(g.left() - 1, g.top() + 10), Qt::black);
    // The shadow's start corners keep the background.
    COMPARE_COLOR(pixel(g.left() - 1, g.bottom() + 2), dark);
    COMPARE_COLOR(pixel(g.left(), g.bottom() + 3), dark);
    COMPARE_COLOR(pixel(g.right() + 2, g.top() - 1), dark);
    // Between the pages and beside them: the background.
    COMPARE_COLOR(pixel(g.left() + 10, g.bottom() + 4), dark);
    COMPARE_COLOR(pixel(g.right() + 10, g.top() + 50), dark);
    COMPARE_COLOR(pixel(g.left() - 10, g.top() + 50), dark);
    COMPARE_COLOR(pixel(next.left() + 10, next.top()), Qt::blue);
}

void PageViewPaintTest::selectionColours_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("compositing");
    // One side over 8 pixels is enough for the selection colour: 5 by 5 stays red, while 9 by 5
    // and 5 by 9 each qualify through a single side.
    QTest::newRow("5 x 5 is red") << QSize(5, 5) << true;
    QTest::newRow("9 x 5 in the selection colour") << QSize(9, 5) << true;
    QTest::newRow("5 x 9 in the selection colour") << QSize(5, 9) << true;
    QTest::newRow("without compositing, outlined only") << QSize(30, 20) << false;
}

void PageViewPaintTest::selectionColours()
{
    QFETCH(QSize, size);
    QFETCH(bool, compositing);
    Settings::setEnableCompositing(compositing);
    open("page 200 100\n");
    waitForImages();
    const QRect g = item(0)->croppedGeometry();
    const QColor colour(0, 0, 200);
    const QRect band(g.topLeft() + QPoint(20, 20), size);
    // For a 5 by 5 band the swapped corners give a width and height of -3. The painted result
    // still has to be that of the normal rectangle.
    d()->rubberBand = QRect(band.bottomRight(), band.topLeft()); // drawn backwards
    d()->rubberBandColor = colour;
    const QImage image = grab();
    const QPoint inside = band.topLeft() + QPoint(2, 2);
    if (!compositing) {
        // Without compositing the outline takes the palette's highlight instead of
        // rubberBandColor, its far corner lies one pixel beyond the band, and the inside stays
        // unfilled.
        const QColor outline = m_view->palette().color(QPalette::Active, QPalette::Highlight).darker(110);
        COMPARE_COLOR(at(image, band.topLeft()), outline);
        COMPARE_COLOR(at(image, band.bottomRight() + QPoint(1, 1)), outline);
        COMPARE_COLOR(at(image, inside), Qt::white);
        return;
    }
    const QColor expected = (size.width() > 8 || size.height() > 8) ? colour : QColor(Qt::red);
    COMPARE_COLOR(at(image, band.topLeft()), expected);
    COMPARE_COLOR(at(image, band.bottomRight()), expected);
    // With compositing the outline lies within the band, so the pixel past its corner is still
    // page.
    COMPARE_COLOR(at(image, band.bottomRight() + QPoint(1, 1)), Qt::white);
    COMPARE_COLOR(at(image, inside), filledOver(Qt::white, selectionFill(expected)));
}

void PageViewPaintTest::pieceInsideSelectionIsFilled()
{
    // A repaint wholly inside the selection still shows its fill.
    open("page 200 100\n");
    waitForImages();
    const QRect g = item(0)->croppedGeometry();
    // Measured from the page corner, the selection covers 10 to 109 across and 10 to 69 down, the
    // piece 30 to 39 both ways. No edge of the selection falls into the piece.
    d()->rubberBand = QRect(g.topLeft() + QPoint(10, 10), QSize(100, 60));
    d()->rubberBandColor = QColor(0, 0, 200);
    const QRect piece(g.topLeft() + QPoint(30, 30), QSize(10, 10));
    QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    // render() puts the region's top left at the target offset, so passing piece.topLeft() keeps
    // image and viewport coordinates equal.
    m_view->viewport()->render(&image, piece.topLeft(), QRegion(piece));
    COMPARE_COLOR(at(image, piece.center()), filledOver(Qt::white, selectionFill(QColor(0, 0, 200))));
    COMPARE_COLOR(at(image, piece.topLeft() - QPoint(1, 1)), Qt::magenta);
}

void PageViewPaintTest::regionPieces_data()
{
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QPoint>("outlined");
    // A null point means that there is nothing to check, so (0, 0) cannot be used as a sample.
    QTest::addColumn<QPoint>("notOutlined");
    // The debug outline shows which pieces were painted.
    QTest::newRow("scattered: one by one")
        << QList<QRect>{QRect(0, 0, 10, 10), QRect(100, 100, 10, 10)} << QPoint(9, 5) << QPoint();
    // These rectangles fill 10600 of the 11000 pixels of their bounding rectangle, against 200 of
    // 12100 in the row before. (59, 105) lies on the right edge of the smaller one, so red there
    // would mean it was painted as a piece of its own.
    QTest::newRow("dense: the bounding rectangle")
        << QList<QRect>{QRect(0, 0, 100, 100), QRect(0, 100, 60, 10)} << QPoint(99, 50) << QPoint(59, 105);
}

void PageViewPaintTest::regionPieces()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(QPoint, outlined);
    QFETCH(QPoint, notOutlined);
    Settings::setDebugDrawBoundaries(true);
    open("page 200 100\n");
    QRegion region;
    for (const QRect &rect : rects)
        region += rect;
    QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    // Both regions start at (0, 0), so a null target offset leaves the coordinates unchanged.
    m_view->viewport()->render(&image, QPoint(), region);
    COMPARE_COLOR(at(image, outlined), Qt::red);
    if (!notOutlined.isNull())
        QVERIFY2(at(image, notOutlined) != QColor(Qt::red), qPrintable(at(image, notOutlined).name()));
}

void PageViewPaintTest::tableSelection_data()
{
    QTest::addColumn<bool>("compositing");
    QTest::addColumn<bool>("guessed");
    QTest::newRow("compositing") << true << false;
    QTest::newRow("compositing, guessed") << true << true;
    QTest::newRow("without compositing") << false << false;
}

void PageViewPaintTest::tableSelection()
{
    QFETCH(bool, compositing);
    QFETCH(bool, guessed);
    Settings::setEnableCompositing(compositing);
    open("page 200 100\npage 200 100\n");
    waitForImages();
    const QColor colour(0, 0, 200);
    d()->rubberBandColor = colour;
    // The table's left half on page 0.
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0.1, 0.1, 0.7, 0.9), NormalizedRect(0, 0, 0.5, 1));
    // Dividers are fractions of the whole table, of which this part holds 0 to 0.5. So 0 is the
    // part's left edge, 0.25 is its middle (0.25 / 0.5), and 0.75 falls at 1.5 part widths,
    // outside it.
    d()->tableColumns << 0.0 << 0.25 << 0.75;
    d()->tableRows << 0.5;
    d()->tableDividersGuessed = guessed;
    const QImage image = grab();

    // The part in viewport pixels: page fractions scaled to the uncropped size, then moved to
    // where the item lies.
    const QRect r = NormalizedRect(0.1, 0.1, 0.7, 0.9)
                        .geometry(item(0)->uncroppedWidth(), item(0)->uncroppedHeight())
                        .translated(item(0)->uncroppedGeometry().topLeft());
    const QColor divider = colour.darker(200);
    // Counts the pixels in one column that have exactly the divider colour, leaving out the top
    // row. With top 20 and bottom 99 it reads rows 21 to 99, which are 79, the same as bottom -
    // top.
    const auto dividerPixels = [&](int x) {
        int count = 0;
        for (int y = r.top() + 1; y <= r.bottom(); ++y)
            count += at(image, QPoint(x, y)) == divider ? 1 : 0;
        return count;
    };
    // The divider at the part's left edge lies on its left pixel column.
    const int full = r.bottom() - r.top();
    if (guessed) {
        // A guessed divider has gaps: some pixels of the column must show it, but not all.
        const int leftPixels = dividerPixels(r.left());
        QVERIFY2(leftPixels > 0 && leftPixels < full, qPrintable(QStringLiteral("%1 of %2").arg(leftPixels).arg(full)));
    } else {
        QCOMPARE(dividerPixels(r.left()), full);
    }
    // Adding 0.5 before the cut to int rounds to the nearest pixel: a part at 20 that is 121 wide
    // gives 60.5 + 20 + 0.5 = 81.
    const int middle = int(0.5 * r.width() + r.left() + 0.5);
    const int middlePixels = dividerPixels(middle);
    QVERIFY2(middlePixels > 0, qPrintable(QString::number(middlePixels)));
    // The divider at 0.75 is not on this part's page.
    const int outside = int(1.5 * r.width() + r.left() + 0.5);
    QCOMPARE(dividerPixels(outside), 0);
    // The row at the middle.
    const QColor rowColor = at(image, QPoint(r.left() + 5, int(0.5 * r.height() + r.top() + 0.5)));
    // With guessed dividers the sample may fall into a gap, so its colour counts only for solid
    // ones.
    QVERIFY2(rowColor == divider || guessed, qPrintable(rowColor.name()));

    const QPoint inside(r.left() + 3, r.top() + 3);
    if (compositing)
        COMPARE_COLOR(at(image, inside), filledOver(Qt::white, selectionFill(colour)));
    else
        COMPARE_COLOR(at(image, inside), Qt::white);
}

void PageViewPaintTest::selectionClear_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("everything") << int(PageView::ClearAllSelection);
    // Held to the same checks as the first row: in spite of its name, this mode must also drop the
    // band and the table parts.
    QTest::newRow("only the dividers") << int(PageView::ClearOnlyDividers);
}

void PageViewPaintTest::selectionClear()
{
    QFETCH(int, mode);
    open(wordsDocument().toUtf8());
    d()->rubberBandActive = true;
    d()->rubberBand = QRect(10, 10, 50, 40);
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 1, 1), NormalizedRect(0, 0, 1, 1));
    d()->tableColumns << 0.5;
    d()->tableRows << 0.5;
    d()->tableDividersGuessed = true;
    m_view->selectAll();
    m_view->selectionClear(PageView::ClearMode(mode));
    QVERIFY(!d()->rubberBandActive);
    QVERIFY(d()->rubberBand.isNull());
    QVERIFY(d()->tableParts.isEmpty());
    QVERIFY(d()->tableColumns.isEmpty());
    QVERIFY(d()->tableRows.isEmpty());
    QVERIFY(!d()->tableDividersGuessed);
    // Text selections are the mouse handling's to clear.
    QCOMPARE(d()->pagesWithTextSelection.count(), 6);
    QVERIFY(m_document->page(0)->textSelection());
}

void PageViewPaintTest::selectedText_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QString>("expected");
    // Selections hold the right word of the first page, the left one of the others.
    QTest::newRow("none") << QList<int>{} << "";
    QTest::newRow("one page") << QList<int>{3} << "p3b";
    // The bar separates pages, the space words. Pages 3 and 4 are expected whole although only
    // their left word is selected, because they lie between the first and last selected page.
    QTest::newRow("pages 2 to 5") << QList<int>{5, 3, 2, 4} << "p2b|p3a p3b|p4a p4b|p5a";
    // Pages 3 and 4 have no selection here, so they add nothing.
    QTest::newRow("pages 2 and 5") << QList<int>{2, 5} << "p2b|p5a";
}

void PageViewPaintTest::selectedText()
{
    QFETCH(QList<int>, pages);
    QFETCH(QString, expected);
    open(wordsDocument().toUtf8());
    // The loop takes pages.first() for the lowest page, the one that gets its right word selected,
    // so sorting has to come first.
    std::sort(pages.begin(), pages.end());
    for (int page : pages) {
        m_document->requestTextPage(page);
        RegularAreaRect *area = new RegularAreaRect;
        area->append(page == pages.first() ? NormalizedRect(0.5, 0.3, 0.9, 0.7) : NormalizedRect(0.05, 0.3, 0.4, 0.7));
        m_document->setPageTextSelection(page, area, Qt::blue);
        d()->pagesWithTextSelection.insert(page);
    }
    // Each page's part as the page gives it, joined without separators.
    QString wanted;
    for (const QString &part : expected.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList words = part.split(QLatin1Char(' '));
        // The second character is the page number, as in "p3b". Reading one digit is enough for
        // six pages.
        const Page *page = m_document->page(words.first().mid(1, 1).toInt());
        // Two words stand for a page in between, read whole through a null area; one word stands
        // for an end, limited to its selection.
        wanted += words.count() == 2 ? page->text(nullptr, TextPage::IncludeOnCentre)
                                     : page->text(page->textSelection(), TextPage::IncludeOnCentre);
        // Checks the expected string itself, since two empty strings would compare equal.
        for (const QString &word : words)
            QVERIFY2(wanted.contains(word), qPrintable(word));
    }
    QCOMPARE(d()->selectedText(), wanted);
    if (pages.count() > 1)
        QVERIFY2(!d()->selectedText().contains(QLatin1String("p2a")), qPrintable(d()->selectedText()));
}

void PageViewPaintTest::selectedTextSkipsStalePages()
{
    open(wordsDocument().toUtf8());
    m_document->requestTextPage(1);
    // Page numbers without a selection, or beyond the document.
    d()->pagesWithTextSelection << 1 << 40;
    QCOMPARE(d()->selectedText(), QString());
    RegularAreaRect *area = new RegularAreaRect;
    area->append(NormalizedRect(0.05, 0.3, 0.4, 0.7));
    m_document->setPageTextSelection(1, area, Qt::blue);
    // The number 40 is still in the set, yet page 1 gives just its selected text.
    QCOMPARE(d()->selectedText(),
             m_document->page(1)->text(m_document->page(1)->textSelection(), TextPage::IncludeOnCentre));
}

void PageViewPaintTest::copyTextSelection()
{
    open(wordsDocument().toUtf8());
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"), QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(QStringLiteral("selection before"), QClipboard::Selection);
    // Nothing selected: the clipboard stays.
    m_view->copyTextSelection();
    QCOMPARE(clipboard->text(QClipboard::Clipboard), QStringLiteral("before"));

    m_document->requestTextPage(0);
    RegularAreaRect *area = new RegularAreaRect;
    area->append(NormalizedRect(0.05, 0.3, 0.4, 0.7));
    m_document->setPageTextSelection(0, area, Qt::blue);
    d()->pagesWithTextSelection.insert(0);
    m_view->copyTextSelection();
    QCOMPARE(clipboard->text(QClipboard::Clipboard), d()->selectedText());
    const QString copied = clipboard->text(QClipboard::Clipboard);
    QVERIFY2(copied.contains(QLatin1String("p0a")), qPrintable(copied));
    // A copy may change the ordinary clipboard only. Not every platform has a selection clipboard,
    // hence the question first.
    if (clipboard->supportsSelection())
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("selection before"));
}

void PageViewPaintTest::selectAll()
{
    // No document: nothing to select.
    m_view->selectAll();
    QVERIFY(d()->pagesWithTextSelection.isEmpty());

    open(wordsDocument().toUtf8());
    m_view->selectAll();
    QCOMPARE(d()->pagesWithTextSelection, (QSet<int>{0, 1, 2, 3, 4, 5}));
    const QColor highlight = m_view->palette().color(QPalette::Active, QPalette::Highlight);
    for (int page = 0; page < 6; ++page) {
        QVERIFY(m_document->page(page)->textSelection());
        QCOMPARE(m_document->page(page)->textSelectionColor(), highlight);
    }
    const QString all = d()->selectedText();
    for (int page = 0; page < 6; ++page) {
        QVERIFY2(all.contains(QStringLiteral("p%1a").arg(page)), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("p%1b").arg(page)), qPrintable(all));
    }
}

void PageViewPaintTest::textSelectionForItem()
{
    open(wordsDocument().toUtf8());
    const PageViewItem *pageItem = item(2);
    // Only the size is used, because the points passed below are relative to the item. For an item
    // 200 wide, 0.62 gives x = 124, inside the right word at 120 to 160, and half the height lies
    // between the word's 0.4 and 0.6.
    const QRect g = pageItem->uncroppedGeometry();
    // From the start of the right word to the page's end: that word only.
    std::unique_ptr<RegularAreaRect> area(
        d()->textSelectionForItem(pageItem, QPoint(int(g.width() * 0.62), g.height() / 2), QPoint()));
    QVERIFY(area);
    // The test has not asked for the text page itself, so the call must have fetched it.
    QVERIFY(m_document->page(2)->hasTextPage());
    QCOMPARE(m_document->page(2)->text(area.get(), TextPage::IncludeOnCentre), QStringLiteral("p2b"));
    // Null points: the whole page.
    area.reset(d()->textSelectionForItem(pageItem));
    const QString whole = m_document->page(2)->text(area.get(), TextPage::IncludeOnCentre);
    QVERIFY2(whole.contains(QLatin1String("p2a")) && whole.contains(QLatin1String("p2b")), qPrintable(whole));
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Has to exist before the first init(), which goes through Settings::self().
    Settings::instance(QStringLiteral("perusapageviewpainttestrc"));
    PageViewPaintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pageviewpainttest.moc"

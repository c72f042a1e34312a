/*
 * Drives a thumbnail panel and its filter bar against a real document whose back-end is a test
 * fixture fed by short text scripts. A test passes a script to setUp, which shows the panel,
 * registers it with the document, opens the document and empties the observer's log. The test then
 * sends events or changes the document and checks the content widget's size, the scroll position,
 * the current page, painted pixels or the pixmap requests in the back-end's log. Expected
 * positions come from thumbnailHeight and the style's spacing, so they follow the font in use.
 * Settings outlast a single test, which is why init puts back the ones that filter, scroll and
 * arrange pages.
 */
#include "thumbnailcontroller.h"
#include "thumbnaillist.h"
#include "pageview.h"

#include "bookmarkmanager.h"
#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "paneltestsupport.h"
#include "settings.h"
#include "visiblepagerect.h"

#include "vcursor.h"
#include "vdialog.h"
#include "vglobalsettings.h"

#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using Perusa::Document;
using Perusa::DocumentViewport;

namespace
{

// One logged request, with the size in pixels exactly as asked for. Zero or negative sizes are
// kept, so that a test can catch them.
struct Request {
    int page;
    int width;
    int height;
};

// The thumbnail requests (priority 2) the back-end saw, oldest first.
QList<Request> requests(Perusa::Generator *generator)
{
    // The size groups accept a minus sign on purpose: without it a request for a negative size
    // would not match and would vanish from the list instead of failing narrowPanels. Lines of
    // another priority, or not ending in "async", are skipped. The expression is static because
    // waitForRequests polls this function.
    static const QRegularExpression line(QStringLiteral("^request (\\d+) (-?\\d+)x(-?\\d+) prio 2 obs \\w+ async$"));
    QList<Request> list;
    for (const QString &event : FixtureHost::events(generator)) {
        const QRegularExpressionMatch match = line.match(event);
        if (match.hasMatch())
            list.append({match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()});
    }
    return list;
}

// Keeps order and duplicates, so comparing the result with a plain list of pages also catches a
// page asked for twice or out of turn.
QList<int> pagesOf(const QList<Request> &list)
{
    QList<int> pages;
    for (const Request &request : list)
        pages.append(request.page);
    return pages;
}

// Height of one thumbnail without the gap below it: the image rounded to the nearest pixel, the
// label line and 16 pixels of margin. The same 16 pixels come off the width, 8 on each side. For a
// 250 pixel panel and a 210 x 297 page the image is 234 wide and 234 * 297 / 210 = 330.94, so 331
// high.
int thumbnailHeight(int panelWidth, double ratio, int labelHeight)
{
    const int pixmapWidth = panelWidth - 16;
    return int(std::floor(pixmapWidth * ratio + 0.5)) + labelHeight + 16;
}

}

// Qt Test runs the private slots in the order declared here, with init and cleanup around each
// test and around each row of a _data table. The class is declared in a source file, so the moc
// output is included at the end of it.
class ThumbnailListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void geometry_data();
    void geometry();
    void noPages();
    void delayedVisibleRequests();
    void noRequestForImageOfSize();
    void contentsClearedRequestsAtOnce();
    void narrowPanels_data();
    void narrowPanels();
    void resizeRelayouts();
    void searchFilter();
    void bookmarkFilter();
    void currentPage();
    void keys_data();
    void keys();
    void upWithoutSelection();
    void clicks();
    void clickShowsPageTop_data();
    void clickShowsPageTop();
    void frameDrag_data();
    void frameDrag();
    void pointerWraps();
    void wheelAndMenu();
    void painting();
    void controller();

private:
    // A panel of the given viewport width, shown and registered; the
    // document opened with body; its back-end's log emptied.
    Perusa::Generator *setUp(const QByteArray &body, int viewportWidth = 200, int height = 400);
    // The widget that scrolls inside the panel. Its coordinates start at the top of the first
    // thumbnail and do not change with scrolling, so mouse events sent to it need no correction
    // for the scroll bar.
    QWidget *area() const { return m_list->widget(); }
    int labelHeight() const { return m_list->widget()->fontMetrics().height(); }
    QPoint thumbnailCentre(int index, int panelWidth, double ratio) const;
    void waitForRequests(Perusa::Generator *generator);

    // A member, not a local of initTestCase, because QTemporaryDir removes its directory when
    // destroyed and the icon files have to outlast the tests that paint them.
    QTemporaryDir m_icons;
    QTemporaryDir *m_dir = nullptr;
    Document *m_document = nullptr;
    ThumbnailList *m_list = nullptr;
    // Shared by all tests, while the document is new for each one; cleanup therefore has to take
    // it off the document again.
    RecordingObserver m_observer;
};

void ThumbnailListTest::initTestCase()
{
    Perusa::Settings::instance(QStringLiteral("perusathumbnaillisttestrc"));
    FixtureHost::setPlentyOfMemory();
    // A red "bookmarks" icon, so that the emblem shows.
    QVERIFY(m_icons.isValid());
    // Plain red makes the emblem easy to find by pixel colour, since the blank pages and the
    // outlines tested here are not red.
    QVERIFY(PanelTestSupport::installIconTheme(m_icons.path(), {"bookmarks"}, Qt::red));
}

void ThumbnailListTest::init()
{
    // Clears what an earlier test stored before the new document exists, as several tests add
    // bookmarks. The settings below are reset for the same reason: currentPage turns the viewport
    // sync off, and frameDrag and clickShowsPageTop change the view mode.
    PanelTestSupport::clearStore();
    Perusa::Settings::setFilterBookmarks(false);
    Perusa::Settings::setSyncThumbnailsViewport(true);
    Perusa::Settings::setViewMode(Perusa::Settings::EnumViewMode::Single);
    m_dir = new QTemporaryDir;
    m_document = new Document(nullptr);
}

void ThumbnailListTest::cleanup()
{
    // The list goes first, while the document it was built on still exists. The pointer is set to
    // null because the next test may end before setUp gives it a new value, and cleanup would then
    // delete the old list again; deleting null does nothing.
    delete m_list;
    m_list = nullptr;
    m_document->removeObserver(&m_observer);
    delete m_document;
    delete m_dir;
    // The handler set by pointerWraps holds a reference to a local list of that test, so it must
    // not stay in place after it.
    VCursor::setPosHandler(VCursor::PosHandler());
}

// Returns null when the window does not show in time. QVERIFY cannot be used here, as it returns
// without a value, so callers check the result themselves.
Perusa::Generator *ThumbnailListTest::setUp(const QByteArray &body, int viewportWidth, int height)
{
    m_list = new ThumbnailList(nullptr, m_document);
    // A first size, only to have a laid out panel whose frame and scroll bar can be measured. The
    // difference between the panel's and the viewport's width is then added, so that viewportWidth
    // is what the thumbnails really get.
    m_list->resize(200, height);
    m_list->show();
    if (!QTest::qWaitForWindowExposed(m_list))
        return nullptr;
    // The vertical scroll bar is always there: widen by what it takes.
    m_list->resize(viewportWidth + m_list->width() - m_list->viewport()->width(), height);
    // Both observers are added before the document is opened, so that they are there when it
    // announces its pages. The log is emptied afterwards, so that tests see just what they cause
    // themselves.
    m_document->addObserver(m_list);
    m_document->addObserver(&m_observer);
    Perusa::Generator *generator = FixtureHost::openDocument(m_document, m_dir->path(), body);
    m_observer.log.clear();
    return generator;
}

// A point in the middle of a thumbnail's step, in the coordinates of area(). It needs thumbnails
// of equal height and no filter, since index counts thumbnails from the top: for index 2 the y
// value is two and a half steps.
QPoint ThumbnailListTest::thumbnailCentre(int index, int panelWidth, double ratio) const
{
    const int step = thumbnailHeight(panelWidth, ratio, labelHeight()) + VDialog::spacingHint();
    return QPoint(panelWidth / 2, index * step + step / 2);
}

// Runs the event loop until the log holds at least one thumbnail request. Old requests satisfy it
// at once, so a test that waits for new ones has to clear the log first.
void ThumbnailListTest::waitForRequests(Perusa::Generator *generator)
{
    QTRY_VERIFY_WITH_TIMEOUT(!requests(generator).isEmpty(), 10000);
}

void ThumbnailListTest::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    // The rows cover an ordinary page and extreme shapes. At 1:200 the image is 184 x 36800; at
    // 200:1 its height is 184 / 200 = 0.92, which rounds to 1 and not down to an empty image.
    QTest::newRow("A4 at 250") << 250 << 210 << 297;
    QTest::newRow("a half rounded up") << 216 << 200 << 1;
    QTest::newRow("1:200") << 200 << 1 << 200;
    QTest::newRow("200:1") << 200 << 200 << 1;
}

void ThumbnailListTest::geometry()
{
    QFETCH(int, width);
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    Perusa::Generator *generator = setUp(
        "pages 3 " + QByteArray::number(pageWidth) + ' ' + QByteArray::number(pageHeight) + '\n', width);
    QVERIFY(generator);
    // Confirms that setUp hit the width asked for; the sizes below would mean nothing otherwise.
    QCOMPARE(m_list->viewport()->width(), width);
    const double ratio = double(pageHeight) / pageWidth;
    const int one = thumbnailHeight(width, ratio, labelHeight());
    // Three thumbnails have two gaps between them; there is none after the last.
    QCOMPARE(area()->size(), QSize(width, 3 * one + 2 * VDialog::spacingHint()));

    waitForRequests(generator);
    const Request first = requests(generator).first();
    QCOMPARE(first.width, width - 16);
    QCOMPARE(first.height, int(std::floor((width - 16) * ratio + 0.5)));
}

void ThumbnailListTest::noPages()
{
    QVERIFY(setUp("pages 2 100 100\n"));
    // An empty page list replaces the two pages just opened, which has to leave the panel without
    // thumbnails.
    m_list->notifySetup(QVector<Perusa::Page *>(), Perusa::DocumentObserver::NewDocument);
    QCOMPARE(area()->size(), QSize(0, 0));
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(m_list, &home);
    // A QKeyEvent starts out accepted, so this holds only if the panel explicitly ignored the key.
    QVERIFY(!home.isAccepted());
    // Nothing to show, nothing to ask for.
    m_list->notifyContentsCleared(Perusa::DocumentObserver::PixmapChanged);
    QVERIFY(m_list->canUnloadPixmap(0));
}

void ThumbnailListTest::delayedVisibleRequests()
{
    Perusa::Generator *generator = setUp("pages 50 100 100\n", 200, 400);
    QVERIFY(generator);
    // Opening the document only starts the delay; nothing may be asked for until the event loop
    // has let it run out.
    QVERIFY(requests(generator).isEmpty());
    // Scrolling while the delay runs asks for nothing.
    m_list->verticalScrollBar()->setValue(2000);
    // A scroll bar clamps its value. Fifty thumbnails of at least 200 pixels each leave enough
    // range for 2000, and the expected pages below are worked out from that number.
    QCOMPARE(m_list->verticalScrollBar()->value(), 2000);
    QVERIFY(requests(generator).isEmpty());
    waitForRequests(generator);

    // Only the thumbnails in view, all in one go.
    const QList<Request> made = requests(generator);
    const int step = thumbnailHeight(200, 1.0, labelHeight()) + VDialog::spacingHint();
    QList<int> expected;
    for (int page = 0; page < 50; ++page) {
        // A page counts as in view when its thumbnail, without the gap below, overlaps the
        // viewport by at least one pixel row. With a step of 220 and a gap of 6, page 8 covers
        // 1760 to 1973 and is out, while page 9 covers 1980 to 2193 and is in.
        const int top = page * step;
        const int bottom = top + step - VDialog::spacingHint() - 1;
        if (bottom >= 2000 && top < 2000 + m_list->viewport()->height())
            expected.append(page);
    }
    QCOMPARE(pagesOf(made), expected);
    for (int page = 0; page < 50; ++page)
        QCOMPARE(m_list->canUnloadPixmap(page), !expected.contains(page));
}

void ThumbnailListTest::noRequestForImageOfSize()
{
    Perusa::Generator *generator = setUp("pages 10 100 100\n");
    QVERIFY(generator);
    waitForRequests(generator);
    const QList<int> first = pagesOf(requests(generator));
    // Square pages in a 200 pixel panel give images of 200 - 16 = 184 pixels each way. The last
    // page asked for must have its image before the scroll, or a new request for it would be no
    // mistake.
    QTRY_VERIFY(m_document->page(first.last())->hasPixmap(m_list, 184, 184));
    FixtureHost::clearEvents(generator);
    // One pixel is enough to make the panel look again at what is in view, while the pages that
    // already have images stay there.
    m_list->verticalScrollBar()->setValue(1);
    QVERIFY(requests(generator).isEmpty());
}

void ThumbnailListTest::contentsClearedRequestsAtOnce()
{
    Perusa::Generator *generator = setUp("pages 10 100 100\n");
    QVERIFY(generator);
    waitForRequests(generator);
    const QList<int> first = pagesOf(requests(generator));
    QTRY_VERIFY(m_document->page(first.last())->hasPixmap(m_list));
    // The images have to go first: pages that still have one of the right size are not asked for
    // again, and the check below would find nothing. The cast is needed because page() hands out
    // const pages.
    for (int page : first)
        const_cast<Perusa::Page *>(m_document->page(page))->deletePixmap(m_list);
    FixtureHost::clearEvents(generator);
    // Changed highlights leave the images alone, so no request follows. Changed pixmaps bring the
    // same pages in the same order, checked without running the event loop, so no delay may come
    // between.
    m_list->notifyContentsCleared(Perusa::DocumentObserver::HighlightsChanged);
    QVERIFY(requests(generator).isEmpty());
    m_list->notifyContentsCleared(Perusa::DocumentObserver::PixmapChanged);
    QCOMPARE(pagesOf(requests(generator)), first);
}

void ThumbnailListTest::narrowPanels_data()
{
    QTest::addColumn<int>("width");
    // Widths on both sides of two limits. The margins take 16 pixels, so 0, 15 and 16 leave an
    // image width of -16, -1 and 0, and 43 and 44 lie around the width from which the bookmark
    // emblem is drawn.
    QTest::newRow("0") << 0;
    QTest::newRow("15") << 15;
    QTest::newRow("16") << 16;
    QTest::newRow("43") << 43;
    QTest::newRow("44") << 44;
}

void ThumbnailListTest::narrowPanels()
{
    QFETCH(int, width);
    Perusa::Generator *generator = setUp("pages 4 100 100\n", width);
    QVERIFY(generator);
    // Once the delay is over the request has run.
    auto *delay = m_list->findChild<QTimer *>();
    QVERIFY(delay);
    QTRY_VERIFY_WITH_TIMEOUT(!delay->isActive(), 10000);
    for (const Request &request : requests(generator)) {
        QVERIFY2(request.width > 0, qPrintable(QStringLiteral("%1x%2").arg(request.width).arg(request.height)));
        QVERIFY2(request.height > 0, qPrintable(QStringLiteral("%1x%2").arg(request.width).arg(request.height)));
    }
    if (width - 16 <= 0)
        QVERIFY(requests(generator).isEmpty());

    // The emblem needs a panel of 44 pixels; it is a quarter as wide.
    m_document->bookmarkManager()->addBookmark(0);
    // Runs the end of the delay directly by slot name, so that the panel is up to date before it
    // is grabbed. The slot is looked up at run time, so renaming it would not stop the build.
    QMetaObject::invokeMethod(m_list, "slotDelayTimeout", Qt::DirectConnection);
    const QImage image = area()->grab().toImage();
    bool red = false;
    // The first page's emblem sits at the top of its thumbnail; at 44 pixels it is 11 wide, well
    // within the 40 rows searched. A grab without pixels leaves red false, as the narrow rows
    // expect.
    for (int y = 0; y < qMin(image.height(), 40); ++y) {
        for (int x = 0; x < image.width(); ++x)
            red = red || image.pixelColor(x, y) == QColor(Qt::red);
    }
    QCOMPARE(red, width >= 44);
}

void ThumbnailListTest::resizeRelayouts()
{
    Perusa::Generator *generator = setUp("pages 10 100 100\n", 200, 300);
    QVERIFY(generator);
    waitForRequests(generator);
    FixtureHost::clearEvents(generator);
    // What the frame and scroll bar take from the width, added to each new size below so that the
    // viewport is exactly 300 wide.
    const int chrome = m_list->width() - m_list->viewport()->width();

    // Wider: laid out again, asked for after the longer delay.
    m_list->resize(300 + chrome, 300);
    QCOMPARE(area()->width(), 300);
    const int one = thumbnailHeight(300, 1.0, labelHeight());
    QCOMPARE(area()->height(), 10 * one + 9 * VDialog::spacingHint());
    QVERIFY(requests(generator).isEmpty());
    waitForRequests(generator);
    QCOMPARE(requests(generator).first().width, 284);

    // Shorter: nothing to ask for; taller: the thumbnails now in view.
    FixtureHost::clearEvents(generator);
    // The timer's state is read directly after each resize, before the event loop can run it out.
    // A lower panel uncovers nothing, so the delay must not start; a taller one uncovers further
    // thumbnails and must start it.
    m_list->resize(300 + chrome, 200);
    QVERIFY(!m_list->findChild<QTimer *>()->isActive());
    m_list->resize(300 + chrome, 900);
    QVERIFY(m_list->findChild<QTimer *>()->isActive());
    waitForRequests(generator);
    // Page 0 was in view before and has an image of the current width, so it must not be among the
    // new requests.
    for (const Request &request : requests(generator))
        QVERIFY2(request.page > 0, qPrintable(QString::number(request.page)));
}

void ThumbnailListTest::searchFilter()
{
    QByteArray body = "pages 10 100 100\nfeature text\n";
    body += "text 3 0.1 0.1 0.2 0.2 needle\ntext 7 0.1 0.1 0.2 0.2 needle\ntext 5 0.1 0.1 0.2 0.2 hay\n";
    Perusa::Generator *generator = setUp(body);
    QVERIFY(generator);
    // Selects a page that the search will keep, which gives the key presses below a starting point
    // and the panel a thumbnail to return to when the search is dropped.
    m_document->setViewportPage(7);
    QSignalSpy finished(m_document, &Document::searchFinished);
    // The first argument identifies the search; resetSearch below takes the same number to end it.
    // Pages 3 and 7 contain the word and page 5 another one, so two thumbnails remain.
    m_document->searchText(3, QStringLiteral("needle"), true, Qt::CaseInsensitive, Document::FindAll, false,
                           QColor(Qt::yellow));
    QTRY_VERIFY(!finished.isEmpty());
    const int one = thumbnailHeight(200, 1.0, labelHeight());
    QCOMPARE(area()->height(), 2 * one + VDialog::spacingHint());
    // Drops what was logged up to here, so that the wait ends on a request made for the filtered
    // panel.
    FixtureHost::clearEvents(generator);
    waitForRequests(generator);
    QCOMPARE(pagesOf(requests(generator)), (QList<int>{3, 7}));
    // The keys step through the thumbnails the filter left.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(m_list, &up);
    QCOMPARE(m_document->currentPage(), 3);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(m_list, &down);
    QCOMPARE(m_document->currentPage(), 7);

    // All again, centred on the page selected before.
    m_document->resetSearch(3);
    QCOMPARE(area()->height(), 10 * one + 9 * VDialog::spacingHint());
    const int step = one + VDialog::spacingHint();
    const int centre = m_list->verticalScrollBar()->value() + m_list->viewport()->height() / 2;
    // The middle of the viewport has to fall within the step of page 7, from 7 * step up to but
    // not including 8 * step. The selection has thus survived both the filter and its removal.
    QVERIFY2(centre >= 7 * step && centre < 8 * step, qPrintable(QString::number(centre)));
}

void ThumbnailListTest::bookmarkFilter()
{
    Perusa::Generator *generator = setUp("pages 10 100 100\n");
    QVERIFY(generator);
    m_document->bookmarkManager()->addBookmark(2);
    m_document->bookmarkManager()->addBookmark(6);
    const int one = thumbnailHeight(200, 1.0, labelHeight());

    // The slot both stores the choice and lays the panel out again; the two checks cover one
    // effect each.
    m_list->slotFilterBookmarks(true);
    QVERIFY(Perusa::Settings::filterBookmarks());
    QCOMPARE(area()->height(), 2 * one + VDialog::spacingHint());
    // A bookmark changes which pages are shown.
    m_document->bookmarkManager()->addBookmark(8);
    QCOMPARE(area()->height(), 3 * one + 2 * VDialog::spacingHint());
    m_document->bookmarkManager()->removeBookmark(2);
    m_document->bookmarkManager()->removeBookmark(6);
    m_document->bookmarkManager()->removeBookmark(8);
    // With the filter on and no bookmark left the height is exactly 0, without a stray gap, and
    // the panel does not fall back to showing every page.
    QCOMPARE(area()->height(), 0);

    m_list->slotFilterBookmarks(false);
    QVERIFY(!Perusa::Settings::filterBookmarks());
    QCOMPARE(area()->height(), 10 * one + 9 * VDialog::spacingHint());
    Q_UNUSED(generator);
}

void ThumbnailListTest::currentPage()
{
    QVERIFY(setUp("pages 50 100 100\n"));
    const int step = thumbnailHeight(200, 1.0, labelHeight()) + VDialog::spacingHint();
    m_document->setViewportPage(40);
    const int value = m_list->verticalScrollBar()->value();
    // The middle of page 40's thumbnail; it has to lie within the visible range, though not
    // necessarily at its centre.
    const int centre = 40 * step + step / 2;
    QVERIFY2(centre >= value && centre <= value + m_list->viewport()->height(), qPrintable(QString::number(value)));

    // With the sync off the panel must stay where page 40 put it, although the current page moves
    // far away.
    Perusa::Settings::setSyncThumbnailsViewport(false);
    m_document->setViewportPage(2);
    QCOMPARE(m_list->verticalScrollBar()->value(), value);
}

void ThumbnailListTest::keys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Home") << 4 << int(Qt::Key_Home) << 0 << true;
    QTest::newRow("End") << 4 << int(Qt::Key_End) << 9 << true;
    QTest::newRow("Up") << 4 << int(Qt::Key_Up) << 3 << true;
    QTest::newRow("Down") << 4 << int(Qt::Key_Down) << 5 << true;
    // At either end there is nowhere to go, so the key is left unaccepted for others to handle.
    // The paging keys also count as unaccepted and keep the page, yet they do scroll the panel,
    // which the test checks separately.
    QTest::newRow("Up at the first") << 0 << int(Qt::Key_Up) << 0 << false;
    QTest::newRow("Down at the last") << 9 << int(Qt::Key_Down) << 9 << false;
    QTest::newRow("Page Down") << 4 << int(Qt::Key_PageDown) << 4 << false;
    QTest::newRow("Page Up") << 4 << int(Qt::Key_PageUp) << 4 << false;
    QTest::newRow("another key") << 4 << int(Qt::Key_A) << 4 << false;
}

void ThumbnailListTest::keys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, page);
    QFETCH(bool, accepted);
    QVERIFY(setUp("pages 10 100 100\n", 200, 300));
    m_document->setViewportPage(start);
    // Set after the page, because changing the page scrolls the panel by itself. 500 leaves room
    // in both directions: ten thumbnails of at least 200 pixels are over 2000 high, in a panel of
    // 300.
    m_list->verticalScrollBar()->setValue(500);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(m_list, &event);
    QCOMPARE(event.isAccepted(), accepted);
    QCOMPARE(m_document->currentPage(), page);
    if (key == Qt::Key_PageDown)
        QVERIFY2(m_list->verticalScrollBar()->value() > 500,
                 qPrintable(QString::number(m_list->verticalScrollBar()->value())));
    if (key == Qt::Key_PageUp)
        QVERIFY2(m_list->verticalScrollBar()->value() < 500,
                 qPrintable(QString::number(m_list->verticalScrollBar()->value())));
}

void ThumbnailListTest::upWithoutSelection()
{
    QByteArray body = "pages 10 100 100\nfeature text\ntext 3 0.1 0.1 0.2 0.2 needle\ntext 7 0.1 0.1 0.2 0.2 needle\n";
    QVERIFY(setUp(body));
    // Page 5 has no match, so once the search has filtered the panel to pages 3 and 7 the current
    // page has no thumbnail in it.
    m_document->setViewportPage(5);
    QSignalSpy finished(m_document, &Document::searchFinished);
    m_document->searchText(3, QStringLiteral("needle"), true, Qt::CaseInsensitive, Document::FindAll, false,
                           QColor(Qt::yellow));
    QTRY_VERIFY(!finished.isEmpty());
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(m_list, &up);
    QVERIFY(up.isAccepted());
    // Up without a selected thumbnail goes to the first page of the document, although the filter
    // hides that page. It does not go to page 3, the first one shown.
    QCOMPARE(m_document->currentPage(), 0);
    // Down goes through the shown pages.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(m_list, &down);
    // Page 0 is not shown either, so Down finds no thumbnail to start from and changes nothing.
    // From page 3, which is shown, it reaches the next shown page, 7, and not 4.
    QCOMPARE(m_document->currentPage(), 0);
    m_document->setViewportPage(3);
    QApplication::sendEvent(m_list, &down);
    QCOMPARE(m_document->currentPage(), 7);
}

void ThumbnailListTest::clicks()
{
    QVERIFY(setUp("pages 10 100 100\n"));
    m_document->setViewportPage(0);
    // The frame marks the part of the page in view. The image is 184 pixels wide and starts at 8,
    // so this rectangle runs from 8 + 46 = 54 to 8 + 138 = 146 both ways: (100, 100) is inside it,
    // and x = 10 is outside but still on the thumbnail.
    m_document->setVisiblePageRects({new Perusa::VisiblePageRect(0, Perusa::NormalizedRect(0.25, 0.25, 0.75, 0.75))});

    // Inside the frame: the page stays.
    const QPoint first = thumbnailCentre(0, 200, 1.0);
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 8 + 92));
    QCOMPARE(m_document->currentPage(), 0);
    // setViewportPage gave a page without a position. That the position is still disabled shows
    // that the click set no new viewport, which the page number alone could not tell.
    QCOMPARE(m_document->viewport().position.enabled, false);
    // The current page's thumbnail outside the frame: the page stays.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(10, first.y()));
    QCOMPARE(m_document->currentPage(), 0);

    // Another thumbnail: the top of its page, centred across.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, thumbnailCentre(2, 200, 1.0));
    QCOMPARE(m_document->currentPage(), 2);
    const DocumentViewport viewport = m_document->viewport();
    QVERIFY(viewport.position.enabled);
    QCOMPARE(viewport.position.anchor, DocumentViewport::AnchorCentre);
    QCOMPARE(viewport.position.x, 0.5);
    // The view showed half a page: the centre line half a view below the
    // top puts the page's top at the top of the view.
    QCOMPARE(viewport.position.y, 0.25);
}

// With a real page view beside the panel: a click on a thumbnail shows the
// top of that page at the top of the view, whatever the view showed before.
void ThumbnailListTest::clickShowsPageTop_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("viewMode");
    QTest::newRow("down the document") << 0 << 3 << int(Perusa::Settings::EnumViewMode::Single);
    QTest::newRow("up the document") << 6 << 2 << int(Perusa::Settings::EnumViewMode::Single);
    QTest::newRow("to the next page") << 1 << 2 << int(Perusa::Settings::EnumViewMode::Single);
    QTest::newRow("facing pages") << 0 << 6 << int(Perusa::Settings::EnumViewMode::Facing);
    QTest::newRow("facing, first page alone") << 0 << 5 << int(Perusa::Settings::EnumViewMode::FacingFirstCentered);
}

void ThumbnailListTest::clickShowsPageTop()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, viewMode);
    // The settings come before the view is built and its configuration read. Fixed zoom and no
    // scroll bars keep the page about twice the height of the view, on which the fractions below
    // depend.
    Perusa::Settings::setViewMode(viewMode);
    Perusa::Settings::setZoomMode(PageView::ZoomFixed);
    Perusa::Settings::setShowScrollBars(false);
    Perusa::Settings::setShowOSD(false);
    Perusa::Settings::setViewContinuous(true);
    QWidget window;
    window.resize(420, 320);
    PageView *view = new PageView(&window, m_document);
    view->setGeometry(0, 0, 400, 300);
    view->reparseConfig();
    // The view is registered before setUp opens the document, so that it takes part from the
    // start, as the panel does.
    m_document->addObserver(view);
    m_document->registerView(view);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Pages twice as tall as the view.
    QVERIFY(setUp("pages 10 300 600\n"));
    m_document->setViewportPage(from);
    // The visible part of a page as last reported by the view, or a null rectangle when the page
    // is not in view. It asks the document anew on each call, so it can be polled.
    auto visible = [this](int page) {
        for (const Perusa::VisiblePageRect *rect : m_document->visiblePageRects())
            if (rect->pageNumber == page)
                return rect->rect;
        return Perusa::NormalizedRect();
    };
    QTRY_VERIFY(!visible(from).isNull());
    // Some way into the page.
    Perusa::DocumentViewport middle(from);
    middle.position.enabled = true;
    middle.position.x = 0.5;
    // The view shows about half of the page, so a centre at 0.6 puts its top edge near 0.35.
    // Waiting for more than 0.2 makes sure the click starts from a view that is not already at a
    // page's top.
    middle.position.y = 0.6;
    m_document->setViewport(middle);
    QTRY_VERIFY(visible(from).top > 0.2);

    // The ratio is 2.0 because the pages are 300 x 600. The thumbnail may be scrolled out of
    // sight; the click goes straight to the content widget.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, thumbnailCentre(to, 200, 2.0));
    QCOMPARE(m_document->currentPage(), to);
    QTRY_VERIFY(!visible(to).isNull());
    // Lets queued layout and scroll work finish, so that a late move of the view away from the
    // page's top is caught too.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const Perusa::NormalizedRect shown = visible(to);
    // The top is in view, and the page fills the view below it but for the
    // gap between pages.
    QCOMPARE(shown.top, 0.0);
    QVERIFY2(shown.bottom > 0.4, qPrintable(QString::number(shown.bottom)));
    // Nothing of the row above shows but a sliver.
    const int columns = viewMode == int(Perusa::Settings::EnumViewMode::Single) ? 1 : 2;
    // First page of the row that holds the target. Facing pairs 6 with 7, so 6 - 6 % 2 = 6. With
    // the first page alone the rows are 0, 1-2, 3-4, 5-6, so for 5 it is 5 - (5 + 1) % 2 = 5. The
    // page before it belongs to the row above.
    const int firstOfRow = viewMode == int(Perusa::Settings::EnumViewMode::FacingFirstCentered) ? to - ((to + 1) % 2)
                                                                                                : to - (to % columns);
    const Perusa::NormalizedRect above = visible(firstOfRow - 1);
    QVERIFY2(above.isNull() || above.bottom - above.top < 0.05, qPrintable(QString::number(above.bottom - above.top)));
    // The view is deleted with the window at the end of this function, while the document lives on
    // until cleanup, so it has to be taken off first.
    m_document->removeObserver(view);
}

void ThumbnailListTest::frameDrag_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<int>("page");
    // The expected page follows from the number of columns: past the bottom the view moves on by
    // one row, which is 1 page in single, 2 in facing and 3 in summary mode. Past the right edge
    // it moves to a neighbour in the same row, and single mode has none.
    QTest::newRow("single, past the bottom") << int(Perusa::Settings::EnumViewMode::Single) << QPoint(0, 150) << 1;
    QTest::newRow("single, past the right edge") << int(Perusa::Settings::EnumViewMode::Single) << QPoint(150, 0) << 0;
    QTest::newRow("facing, past the right edge of a left page")
        << int(Perusa::Settings::EnumViewMode::Facing) << QPoint(150, 0) << 1;
    QTest::newRow("facing, past the bottom") << int(Perusa::Settings::EnumViewMode::Facing) << QPoint(0, 150) << 2;
    QTest::newRow("summary, past the bottom") << int(Perusa::Settings::EnumViewMode::Summary) << QPoint(0, 150) << 3;
}

void ThumbnailListTest::frameDrag()
{
    QFETCH(int, viewMode);
    QFETCH(QPoint, move);
    QFETCH(int, page);
    // Set before setUp, so that the panel is created and the document opened in the mode under
    // test.
    Perusa::Settings::setViewMode(viewMode);
    QVERIFY(setUp("pages 10 100 100\n", 200, 900));
    m_document->setViewportPage(0);
    DocumentViewport start(0);
    start.position.enabled = true;
    start.position.x = 0.5;
    start.position.y = 0.5;
    m_document->setViewport(start);
    m_document->setVisiblePageRects({new Perusa::VisiblePageRect(0, Perusa::NormalizedRect(0.25, 0.25, 0.75, 0.75))});

    // The middle of the first image, inside the frame: 8 pixels of margin plus half of 184.
    const QPoint grab(8 + 92, 8 + 92);
    QTest::mousePress(area(), Qt::LeftButton, Qt::NoModifier, grab);
    // The move events are built by hand to carry the held left button. The first one does not
    // leave the grab point, so the drag begins without moving the view.
    QMouseEvent begin(QEvent::MouseMove, grab, area()->mapToGlobal(grab), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area(), &begin);
    // A small step moves the view on the page.
    const QPoint small = grab + QPoint(0, 10);
    QMouseEvent step(QEvent::MouseMove, small, area()->mapToGlobal(small), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area(), &step);
    QCOMPARE(m_document->currentPage(), 0);
    // Ten pixels on a 184 pixel image are about 0.05 of the page. Only the direction is checked,
    // not the exact value.
    QVERIFY2(m_document->viewport().position.y > 0.5,
             qPrintable(QString::number(m_document->viewport().position.y, 'g', 17)));
    // 150 pixels are about 0.82 of the image, so from a centre near 0.5 the view passes the page's
    // edge in the direction of the move.
    const QPoint far = small + move;
    QMouseEvent beyond(QEvent::MouseMove, far, area()->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area(), &beyond);
    QCOMPARE(m_document->currentPage(), page);
    QTest::mouseRelease(area(), Qt::LeftButton, Qt::NoModifier, far);
}

void ThumbnailListTest::pointerWraps()
{
    QVERIFY(setUp("pages 10 100 100\n"));
    m_document->setVisiblePageRects({new Perusa::VisiblePageRect(0, Perusa::NormalizedRect(0.25, 0.25, 0.75, 0.75))});
    QList<QPoint> moved;
    // Records the positions the panel wants the pointer to have, so the wrap can be checked as a
    // list of points.
    VCursor::setPosHandler([&moved](const QPoint &p) { moved.append(p); });
    const QRect desktop = VGlobalSettings::desktopGeometry(m_list);

    const QPoint grab(100, 100);
    QTest::mousePress(area(), Qt::LeftButton, Qt::NoModifier, grab);
    QMouseEvent begin(QEvent::MouseMove, grab, area()->mapToGlobal(grab), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area(), &begin);
    // Only the global position puts the pointer near the screen's edge; the local one stays at the
    // grab point. 3 pixels from the top it has to reappear 5 pixels above the bottom, with x
    // unchanged.
    QMouseEvent top(QEvent::MouseMove, grab, QPoint(30, desktop.top() + 3), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(area(), &top);
    QCOMPARE(moved, QList<QPoint>{QPoint(30, desktop.bottom() - 5)});
    // Brings the pointer back to the middle before the other edge is tried. The final count of 2
    // shows that neither this move nor the first one wrapped.
    QMouseEvent restart(QEvent::MouseMove, grab, area()->mapToGlobal(grab), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(area(), &restart);
    QMouseEvent bottom(QEvent::MouseMove, grab, QPoint(40, desktop.bottom() - 2), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(area(), &bottom);
    QCOMPARE(moved.last(), QPoint(40, desktop.top() + 5));
    QCOMPARE(moved.count(), 2);
    QTest::mouseRelease(area(), Qt::LeftButton, Qt::NoModifier, grab);
}

void ThumbnailListTest::wheelAndMenu()
{
    QVERIFY(setUp("pages 10 100 100\n"));
    m_document->setVisiblePageRects({new Perusa::VisiblePageRect(0, Perusa::NormalizedRect(0.25, 0.25, 0.75, 0.75))});
    // Setting the visible part may itself be logged, so the log is emptied before the wheel
    // events. Zooming is passed on only when Ctrl is held and the pointer is inside the frame; the
    // two later events each lack one of these.
    m_observer.log.clear();
    const QPoint inside(100, 100);
    QWheelEvent zoom(inside, area()->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(area(), &zoom);
    QVERIFY(zoom.isAccepted());
    QCOMPARE(m_observer.takeLog(), QStringList{"zoom 120"});
    QWheelEvent plain(inside, area()->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area(), &plain);
    QVERIFY(m_observer.takeLog().isEmpty());
    const QPoint outside(10, 100);
    QWheelEvent away(outside, area()->mapToGlobal(outside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(area(), &away);
    QVERIFY(m_observer.takeLog().isEmpty());

    QList<QPair<const Perusa::Page *, QPoint>> rightClicks;
    connect(m_list, &ThumbnailList::rightClick, this,
            [&rightClicks](const Perusa::Page *page, const QPoint &p) { rightClicks.append(qMakePair(page, p)); });
    const QPoint third = thumbnailCentre(2, 200, 1.0);
    // The global position is deliberately unrelated to the local one: the local point selects the
    // page and the global one has to arrive in the signal unchanged.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, third, QPoint(321, 123));
    QApplication::sendEvent(area(), &menu);
    QCOMPARE(rightClicks.count(), 1);
    QCOMPARE(rightClicks.first().first, m_document->page(2));
    QCOMPARE(rightClicks.first().second, QPoint(321, 123));
}

void ThumbnailListTest::painting()
{
    Perusa::Generator *generator = setUp("pages 3 100 100\n", 200);
    QVERIFY(generator);
    m_document->bookmarkManager()->addBookmark(1);
    // Gives each thumbnail its own state: page 0 carries the frame, page 1 the bookmark and page 2
    // is the current one.
    m_document->setViewportPage(2);
    m_document->setVisiblePageRects({new Perusa::VisiblePageRect(0, Perusa::NormalizedRect(0.25, 0.25, 0.75, 0.75))});
    waitForRequests(generator);
    QTRY_VERIFY(m_document->page(2)->hasPixmap(m_list, 184, 184));
    const QImage image = area()->grab().toImage();
    const int step = thumbnailHeight(200, 1.0, labelHeight()) + VDialog::spacingHint();

    // The image starts at 8, so 7 is the outline just outside it: black for an ordinary page,
    // orange for the bookmarked one a step further down.
    QCOMPARE(image.pixelColor(7, 7), QColor(Qt::black));
    QCOMPARE(image.pixelColor(7, step + 7 + 100), QColor(0xFF8000));
    // The frame over page 1: yellow edge, darkened inside.
    const QColor inside = image.pixelColor(8 + 92, 8 + 92);
    QVERIFY2(inside.red() < 200 && inside.red() == inside.green(), qPrintable(inside.name()));
    // The frame's left edge: a quarter of 184 is 46, plus the margin of 8. Ranges are used instead
    // of exact colours because the frame is blended with the page below it.
    const QColor edge = image.pixelColor(8 + 46, 8 + 92);
    QVERIFY2(edge.red() > 200 && edge.green() > 200 && edge.blue() < 100, qPrintable(edge.name()));
    // The bookmark emblem, a quarter of the panel wide, at the top right.
    QCOMPARE(image.pixelColor(8 + 184 - 25, step + 8 + 10), QColor(Qt::red));
    QVERIFY2(image.pixelColor(8 + 184 - 60, step + 8 + 10) != QColor(Qt::red),
             qPrintable(image.pixelColor(8 + 184 - 60, step + 8 + 10).name()));
    QCOMPARE(image.pixelColor(8 + 184 - 25, 8 + 10), QColor(Qt::white));
}

void ThumbnailListTest::controller()
{
    QVERIFY(setUp("pages 10 100 100\n"));
    m_document->bookmarkManager()->addBookmark(3);
    // Only stores the choice; the panel still shows all ten pages until the bar is built and
    // applies it.
    Perusa::Settings::setFilterBookmarks(true);
    ThumbnailController bar(nullptr, m_list);
    QCOMPARE(bar.objectName(), QStringLiteral("ThumbsControlBar"));
    QCOMPARE(bar.iconSize(), QSize(16, 16));
    QVERIFY(!bar.isMovable());
    QCOMPARE(bar.actions().count(), 1);
    QAction *action = bar.actions().first();
    QCOMPARE(action->text(), QStringLiteral("Show bookmarked pages only"));
    QVERIFY(action->isChecked());
    // The stored choice ran the filter once.
    QCOMPARE(area()->height(), thumbnailHeight(200, 1.0, labelHeight()));
    // Triggering flips the checked action, so the filter goes off, the stored setting follows and
    // all pages return.
    action->trigger();
    QVERIFY(!Perusa::Settings::filterBookmarks());
    QCOMPARE(area()->height(), 10 * thumbnailHeight(200, 1.0, labelHeight()) + 9 * VDialog::spacingHint());
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    // The application object must exist before any widget and outlive them, so the test is
    // declared after it and destroyed first. The return value is 0 only if every test passed.
    QApplication app(argc, argv);
    ThumbnailListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "thumbnaillisttest.moc"

/*
 * Drives scrolling, item sizing, preloading and the magnifier one step at a time, often by calling
 * private slots instead of waiting for timers. The harness base supplies the view, document and
 * generator along with open() and settle(), and each row has its own view. Results are read from
 * private state, the scroll bars, an observer that logs what the document does, or the fixture
 * generator's events. Much of the expected arithmetic rests on a viewport of 400 by 300 pixels.
 */
#include "pageview.h"
#include "uitestaccess.h"

#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "pageviewharness.h"
#include "generator.h"
#include "magnifierview.h"
#include "page.h"
#include "pageviewitem.h"
#include "pixmaprequest.h"
#include "settings.h"

#include "vactioncollection.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

namespace
{

// A rectangle by its four edges, as normalized rectangles give them.
QRectF edges(double left, double top, double right, double bottom)
{
    // QRectF stores a width, so right() is computed again as left plus width and may differ in the
    // last digits. The crop comparison therefore allows 1e-9.
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Records the rectangles of the paint events a widget receives.
class PaintRecorder : public QObject
{
public:
    // One entry for each paint event, in order of arrival. An entry is the event's bounding
    // rectangle, so a region of several pieces shows up as one.
    QList<QRect> rects;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            rects.append(static_cast<QPaintEvent *>(event)->rect());
        }
        // The base class returns false, which lets the event go on to the widget so that it still
        // paints.
        return QObject::eventFilter(watched, event);
    }
};

}

// The page view's own scrolling, the sizing and preloading of its items,
// and the magnifier.
class PageViewScrollTest : public QObject, public PageViewHarness
{
    Q_OBJECT
private Q_SLOTS:
    // QObject has to remain the first base class, as moc requires; the harness comes second.
    void initTestCase();
    void init();
    void cleanup();

    void scrollToRequestsOnce_data();
    void scrollToRequestsOnce();
    void stripRepaint_data();
    void stripRepaint();
    void edgeScroll();
    void autoScroll();
    void autoScrollPauseAndStop();
    void smoothMoveTick();
    void smoothMoveLate();

    void trim_data();
    void trim();
    void zoomModes_data();
    void zoomModes();
    void sizingBadInput();
    void zoomFactorFitMode_data();
    void zoomFactorFitMode();
    void rotateInNormRect_data();
    void rotateInNormRect();
    void preload();
    void tiledPreload();
    void delayedResize();

    void magnifierObserver();
    void magnifierRequests();
    void magnifierTicks();
    void moveMagnifier_data();
    void moveMagnifier();

private:
    PageViewPrivate *d() const { return UiTestAccess::pageViewState(m_view); }
    PageViewItem *item(int page) const { return d()->pageItems.at(page); }
};

void PageViewScrollTest::initTestCase()
{
    FixtureHost::setPlentyOfMemory();
}

void PageViewScrollTest::init()
{
    QVERIFY(createView());
}

void PageViewScrollTest::cleanup()
{
    destroyView();
}

// --- scrolling ----------------------------------------------------------------------

void PageViewScrollTest::scrollToRequestsOnce_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<int>("viewportReports");
    // The view already stands at (0, 100), so nothing moves: it still goes over its visible pages
    // once but reports no new viewport.
    QTest::newRow("where it is") << QPoint(0, 100) << 0;
    QTest::newRow("elsewhere") << QPoint(0, 700) << 1;
    QTest::newRow("both axes") << QPoint(20, 900) << 1;
}

void PageViewScrollTest::scrollToRequestsOnce()
{
    QFETCH(QPoint, target);
    QFETCH(int, viewportReports);
    QVERIFY(open("pages 20 300 200\n"));
    d()->scrollTo(0, 100);
    settle();
    // Nothing is rendered meanwhile.
    m_generator->setProperty("busyAnswers", 1000000);
    RecordingObserver recorder;
    m_document->addObserver(&recorder);
    // Drops what joining the document has logged, so that the counts cover scrollTo() alone.
    recorder.takeLog();
    d()->scrollTo(target.x(), target.y());
    // Comes before the checks, because a failing check returns at once and the document would be
    // left with a pointer to an observer on the stack.
    m_document->removeObserver(&recorder);
    // One pass over the visible pages, whatever the two bars did; only a
    // move tells the document where the view now is.
    QCOMPARE(recorder.log.filter(QStringLiteral("visible")).count(), 1);
    QCOMPARE(recorder.log.filter(QStringLiteral("viewport")).count(), viewportReports);
    // Only y is compared, since 300 pixel pages in a 400 pixel viewport may leave the horizontal
    // bar no range.
    QCOMPARE(m_view->contentAreaPosition().y(), target.y());
}

void PageViewScrollTest::stripRepaint_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QList<QRect>>("strips");
    // The deltas are those of scrollContentsBy(): going down by 40 moves the contents by -40 and
    // uncovers the rows from 300 - 40 = 260.
    QTest::newRow("down 40") << QPoint(0, -40) << QList<QRect>{QRect(0, 260, 400, 40)};
    QTest::newRow("up 1") << QPoint(0, 1) << QList<QRect>{QRect(0, 0, 400, 1)};
    // Going right by 30 uncovers the columns from 400 - 30 = 370.
    QTest::newRow("right 30") << QPoint(-30, 0) << QList<QRect>{QRect(370, 0, 30, 300)};
    // A move of 400 exceeds the height of 300, so no painted row can be kept and the strip is the
    // whole viewport.
    QTest::newRow("a whole viewport") << QPoint(0, -400) << QList<QRect>{QRect(0, 0, 400, 300)};
}

void PageViewScrollTest::stripRepaint()
{
    QFETCH(QPoint, delta);
    QFETCH(QList<QRect>, strips);
    QVERIFY(open("pages 20 300 200\n"));
    // Lets pending repaints finish first; one of them could otherwise be counted among the strips.
    settle();
    PaintRecorder recorder;
    m_view->viewport()->installEventFilter(&recorder);
    // No event loop runs: what is painted is painted inside the call.
    UiTestAccess::scrollContentsBy(m_view, delta.x(), delta.y());
    m_view->viewport()->removeEventFilter(&recorder);
    // Comparing whole lists also fixes the number of paint events: one, for exactly the strip.
    QCOMPARE(recorder.rects, strips);
}

void PageViewScrollTest::edgeScroll()
{
    QVERIFY(open("pages 20 300 200\n"));
    m_generator->setProperty("busyAnswers", 1000000);
    // The pages are narrower than the viewport, so the bar is given a range by hand; without it x
    // = 200 could not be reached.
    m_view->horizontalScrollBar()->setRange(0, 500);
    d()->scrollTo(200, 400);
    const QPoint origin = m_view->contentAreaPosition();
    QCOMPARE(origin, QPoint(200, 400));

    // A selection being drawn with the pointer 30 pixels left of the
    // viewport.
    m_view->selectionStart(origin + QPoint(100, 100), Qt::blue);
    // The real pointer has to be there too: the tick below is given no position, yet the selection
    // must end at the pointer.
    QCursor::setPos(m_view->viewport()->mapToGlobal(QPoint(-30, 100)));
    m_view->updateSelection(origin + QPoint(-30, 100));
    // The vector is the distance past the edge, so the further out the pointer is, the faster the
    // view scrolls.
    QCOMPARE(d()->dragScrollVector, QPoint(-30, 0));
    QVERIFY(d()->dragScrollTimer.isActive());
    QCOMPARE(d()->dragScrollTimer.interval(), 100);

    // One tick scrolls 30 to the left and grows the selection with it.
    UiTestAccess::callSlot(m_view, "slotDragScroll");
    QCOMPARE(m_view->contentAreaPosition(), QPoint(170, 400));
    // The band ends at the pointer, 30 pixels left of the new position 200 - 30 = 170, which is
    // 140.
    QCOMPARE(d()->rubberBand.left(), 170 - 30);

    // Back inside: the timer stops.
    d()->scrollPosIntoView(m_view->contentAreaPosition() + QPoint(10, 10));
    QCOMPARE(d()->dragScrollVector, QPoint(0, 0));
    QVERIFY(!d()->dragScrollTimer.isActive());

    // Below the bottom edge, on both axes.
    d()->scrollPosIntoView(m_view->contentAreaPosition() + QPoint(450, 320));
    // 450 - 400 = 50 and 320 - 300 = 20.
    QCOMPARE(d()->dragScrollVector, QPoint(50, 20));
    // A release ends it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &release);
    QVERIFY(!d()->dragScrollTimer.isActive());
}

void PageViewScrollTest::autoScroll()
{
    QVERIFY(open("pages 20 300 200\n"));
    d()->scrollTo(0, 500);
    for (int i = 0; i < 7; ++i) {
        // Each call raises the speed by one and also moves the view once. The sum below adds up
        // those moves: 1 pixel each for speeds 1 to 5, then 2 each for 6 and 7.
        UiTestAccess::callSlot(m_view, "slotAutoScrollDown");
    }
    QCOMPARE(d()->autoScrollStep, 7);
    // A single shot timer has to be started again by each step. The wait for before + 6 depends on
    // that: one step is called directly, two more must come from the timer.
    QVERIFY(d()->autoScrollTimer->isSingleShot());
    QCOMPARE(d()->autoScrollTimer->interval(), 25);
    QCOMPARE(m_view->verticalScrollBar()->value(), 500 + 1 + 1 + 1 + 1 + 1 + 2 + 2);
    // Each step of speed 7 moves 2 pixels.
    const int before = m_view->verticalScrollBar()->value();
    UiTestAccess::callSlot(m_view, "slotAutoScoll");
    QCOMPARE(m_view->verticalScrollBar()->value(), before + 2);
    QTRY_VERIFY(m_view->verticalScrollBar()->value() >= before + 6);

    d()->autoScrollStep = 0;
    // Eleven calls go one past the limit: the speed stays at -10, where a step is 4 pixels and the
    // delay 20 ms.
    for (int i = 0; i < 11; ++i) {
        UiTestAccess::callSlot(m_view, "slotAutoScrollUp");
    }
    QCOMPARE(d()->autoScrollStep, -10);
    QCOMPARE(d()->autoScrollTimer->interval(), 20);
    const int up = m_view->verticalScrollBar()->value();
    UiTestAccess::callSlot(m_view, "slotAutoScoll");
    QCOMPARE(m_view->verticalScrollBar()->value(), up - 4);
    // Twenty calls lead from -10 to 10; the other five must have no effect.
    for (int i = 0; i < 25; ++i) {
        UiTestAccess::callSlot(m_view, "slotAutoScrollDown");
    }
    QCOMPARE(d()->autoScrollStep, 10);
}

void PageViewScrollTest::autoScrollPauseAndStop()
{
    QVERIFY(open("pages 20 300 200\n"));
    UiTestAccess::callSlot(m_view, "slotAutoScrollDown");
    UiTestAccess::callSlot(m_view, "slotAutoScrollDown");
    QVERIFY(d()->autoScrollTimer->isActive());

    // Shift pauses and resumes, keeping the speed.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(m_view, &shift);
    QVERIFY(!d()->autoScrollTimer->isActive());
    // The speed survives while the timer is stopped, which is what allows the second press to
    // resume.
    QCOMPARE(d()->autoScrollStep, 2);
    QApplication::sendEvent(m_view, &shift);
    QVERIFY(d()->autoScrollTimer->isActive());

    // A scrolling key stops it.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(m_view, &down);
    // Unlike a pause, a stop clears the speed as well.
    QCOMPARE(d()->autoScrollStep, 0);
    QVERIFY(!d()->autoScrollTimer->isActive());

    // So does the start of a rectangle.
    UiTestAccess::callSlot(m_view, "slotAutoScrollDown");
    m_view->selectionStart(QPoint(10, 10), Qt::blue);
    QCOMPARE(d()->autoScrollStep, 0);
    QVERIFY(!d()->autoScrollTimer->isActive());
}

void PageViewScrollTest::smoothMoveTick()
{
    QVERIFY(open("pages 20 300 200\n"));
    d()->scrollTo(0, 100);
    const QPoint target(200, 1100);
    // Puts the view in the middle of a move by hand. No timer is created, since this tick does not
    // finish the move.
    d()->smoothMoveRunning = true;
    d()->smoothMoveTarget = target;
    d()->smoothMoveClock = QTime::currentTime().addMSecs(-333);
    RecordingObserver recorder;
    m_document->addObserver(&recorder);
    recorder.takeLog();
    UiTestAccess::callSlot(m_view, "slotMoveViewport");
    m_document->removeObserver(&recorder);

    // Eased: the centre goes (target - centre) * (1.4 - s) * s * s of the
    // way, s being the share of the 667 ms gone.
    const int elapsed = 333;
    const float s = float(elapsed) / 667.0f;
    // With s = 333 / 667, about 0.4993, f is about 0.2245. The centre goes from 250 to 250 + 850 *
    // 0.2245 = 440.8, so the bar should end near 440 - 150 = 290.
    const double f = (1.4 - double(s)) * double(s) * double(s);
    const double cy = 100.0 + 150.0;
    const int expectedY = int(cy + (1100.0 - cy) * f) - 150;
    // Time goes on between setting the clock and the tick, and one millisecond shifts the result
    // by about 0.8 pixels here, hence the tolerance.
    QVERIFY2(qAbs(m_view->verticalScrollBar()->value() - expectedY) <= 3,
             qPrintable(QStringLiteral("%1 against %2").arg(m_view->verticalScrollBar()->value()).arg(expectedY)));
    QVERIFY(d()->smoothMoveRunning);
    // While it runs the view asks for no images.
    QCOMPARE(recorder.log.filter(QStringLiteral("visible")).count(), 0);
}

void PageViewScrollTest::smoothMoveLate()
{
    QVERIFY(open("pages 20 300 200\n"));
    d()->scrollTo(0, 100);
    d()->smoothMoveRunning = true;
    d()->smoothMoveTarget = QPoint(200, 1100);
    // The final tick has to stop a timer, so this test needs one. As a child of the view it is
    // deleted with it.
    d()->smoothMoveTimer = new QTimer(m_view);
    d()->smoothMoveTimer->start(25);
    // Disabled by hand, so the checks below can tell that the end of the move enables the bars.
    m_view->horizontalScrollBar()->setEnabled(false);
    m_view->verticalScrollBar()->setEnabled(false);
    // The first tick comes after 700 ms: straight to the target.
    d()->smoothMoveClock = QTime::currentTime().addMSecs(-700);
    RecordingObserver recorder;
    m_document->addObserver(&recorder);
    recorder.takeLog();
    UiTestAccess::callSlot(m_view, "slotMoveViewport");
    m_document->removeObserver(&recorder);
    // The target is the centre of the view, so the bar stops half a viewport height above it, at
    // 950.
    QCOMPARE(m_view->verticalScrollBar()->value(), 1100 - 150);
    QVERIFY(!d()->smoothMoveRunning);
    QVERIFY(!d()->smoothMoveTimer->isActive());
    QVERIFY(m_view->horizontalScrollBar()->isEnabled());
    QVERIFY(m_view->verticalScrollBar()->isEnabled());
    // No images are asked for during a move, so its end has to make the request.
    QVERIFY2(recorder.log.filter(QStringLiteral("visible")).count() >= 1,
             qPrintable(recorder.log.join(QLatin1Char('|'))));
}

// --- item sizing ---------------------------------------------------------------------

void PageViewScrollTest::trim_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRectF>("boxEdges");
    QTest::addColumn<QRectF>("cropEdges");
    // The margin is 2 % of the box's width plus its height, equal on all sides: 0.02 * (0.8 + 0.6)
    // = 0.028. So 0.1 becomes 0.072 and 0.9 becomes 0.928.
    QTest::newRow("margins of 2 %") << 0 << edges(0.1, 0.2, 0.9, 0.8) << edges(0.072, 0.172, 0.928, 0.828);
    // The box is given for the unrotated page; the quarter turn swaps the axes of the crop.
    QTest::newRow("a quarter turn") << 1 << edges(0.1, 0.2, 0.9, 0.8) << edges(0.172, 0.072, 0.828, 0.928);
    // With margins of 0.022 the box is 0.144 wide, less than the minimum of 0.5, so it is widened
    // about its centre to 0.25 to 0.75. At the top and bottom the margin is cut off at the page
    // edge.
    QTest::newRow("narrow, centred") << 0 << edges(0.45, 0.0, 0.55, 1.0) << edges(0.25, 0.0, 0.75, 1.0);
    // Widening about the centre would pass the left edge, so the half page is moved to start at 0.
    QTest::newRow("narrow, at the left") << 0 << edges(0.0, 0.0, 0.1, 1.0) << edges(0.0, 0.0, 0.5, 1.0);
    QTest::newRow("low, at the bottom") << 0 << edges(0.0, 0.95, 1.0, 1.0) << edges(0.0, 0.5, 1.0, 1.0);
}

void PageViewScrollTest::trim()
{
    QFETCH(int, orientation);
    QFETCH(QRectF, boxEdges);
    QFETCH(QRectF, cropEdges);
    const NormalizedRect box(boxEdges.left(), boxEdges.top(), boxEdges.right(), boxEdges.bottom());
    const NormalizedRect crop(cropEdges.left(), cropEdges.top(), cropEdges.right(), cropEdges.bottom());
    Settings::setTrimMargins(true);
    QVERIFY(open("pages 2 200 100\n"));
    if (orientation) {
        m_document->setRotation(orientation);
        settle();
    }
    // The item hands out its page as const, but the test has to write the bounding box.
    Page *page = const_cast<Page *>(item(0)->page());
    QCOMPARE(int(page->rotation()), orientation);
    page->setBoundingBox(box);
    // 394 by 288 is the 400 by 300 viewport less 6 and 12 pixels, the same amounts that the fit
    // factors take off.
    d()->updateItemSize(item(0), 394, 288);
    const NormalizedRect &got = item(0)->crop();
    QVERIFY2(qAbs(got.left - crop.left) < 1e-9 && qAbs(got.top - crop.top) < 1e-9 && qAbs(got.right - crop.right) < 1e-9
                 && qAbs(got.bottom - crop.bottom) < 1e-9,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left).arg(got.top).arg(got.right).arg(got.bottom)));
    // The item is the cropped part at the fixed zoom of 1.
    QCOMPARE(item(0)->croppedWidth(), int(page->width() * (crop.right - crop.left)));

    // Without trimming, or with the box not known yet, nothing is cut.
    Settings::setTrimMargins(false);
    // The bounding box is still set, so the setting alone must be what removes the crop.
    d()->updateItemSize(item(0), 394, 288);
    QVERIFY(item(0)->crop() == NormalizedRect(0.0, 0.0, 1.0, 1.0));
}

void PageViewScrollTest::zoomModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("zoom");
    // A 200 by 100 page.
    QTest::newRow("fixed") << 0 << true << QSize(300, 300) << QSize(300, 150) << 1.5;
    // Only the width counts: 300 / 200 = 1.5, and the resulting height of 150 may exceed the cell.
    QTest::newRow("fit width") << 1 << true << QSize(300, 100) << QSize(300, 150) << 1.5;
    // The smaller ratio wins: 100 / 100 = 1 against 300 / 200 = 1.5.
    QTest::newRow("fit page") << 2 << true << QSize(300, 100) << QSize(200, 100) << 1.0;
    // Without continuous view the height is filled, 300 / 100 = 3, although the page becomes wider
    // than the cell. The next row differs only in being continuous and fits the width, 300 / 200 =
    // 1.5.
    QTest::newRow("auto, landscape, pages") << 3 << false << QSize(300, 300) << QSize(600, 300) << 3.0;
    QTest::newRow("auto, landscape, continuous") << 3 << true << QSize(300, 300) << QSize(300, 150) << 1.5;
    QTest::newRow("auto, near the cell's shape") << 3 << true << QSize(200, 120) << QSize(200, 100) << 1.0;
    // Fits the width, 400 / 200 = 2; fitting the whole page would give 100 / 100 = 1.
    QTest::newRow("auto, a wide cell") << 3 << true << QSize(400, 100) << QSize(400, 200) << 2.0;
}

void PageViewScrollTest::zoomModes()
{
    QFETCH(int, mode);
    QFETCH(bool, continuous);
    QFETCH(QSize, cell);
    QFETCH(QSize, size);
    QFETCH(double, zoom);
    Settings::setViewContinuous(continuous);
    QVERIFY(open("pages 3 200 100\n"));
    // Makes page 1 the current one, so item 0 belongs to a page that is not current.
    m_document->setViewportPage(1);
    settle();
    d()->layout.zoomMode = mode;
    d()->layout.zoomFactor = 1.5f;
    // Fit modes update the view's factor for the current page only.
    d()->updateItemSize(item(0), cell.width(), cell.height());
    QCOMPARE(QSize(item(0)->croppedWidth(), item(0)->croppedHeight()), size);
    QVERIFY2(qAbs(item(0)->zoomFactor() - zoom) < 1e-6, qPrintable(QString::number(item(0)->zoomFactor(), 'g', 17)));
    // Item 0 has its own zoom by now, while the shared factor keeps its 1.5.
    QCOMPARE(d()->layout.zoomFactor, 1.5f);
    d()->updateItemSize(item(1), cell.width(), cell.height());
    QVERIFY2(qAbs(d()->layout.zoomFactor - float(zoom)) < 1e-6f, qPrintable(QString::number(d()->layout.zoomFactor, 'g', 17)));
}

void PageViewScrollTest::sizingBadInput()
{
    // Besides two ordinary pages there is one without width and one without height; a ratio taken
    // from them could divide by zero.
    QVERIFY(open("pages 2 200 100\npage 0 100\npage 100 0\n"));
    QCOMPARE(d()->pageItems.count(), 4);
    for (int mode = 0; mode <= 3; ++mode) {
        d()->layout.zoomMode = mode;
        for (int page = 0; page < 4; ++page) {
            // (-6, -12) is what an empty viewport leaves once 6 and 12 pixels are taken off.
            for (const QSize &cell : {QSize(0, 0), QSize(-6, -12), QSize(394, 0)}) {
                d()->updateItemSize(item(page), cell.width(), cell.height());
                const QString cropped =
                    QStringLiteral("%1x%2").arg(item(page)->croppedWidth()).arg(item(page)->croppedHeight());
                QVERIFY2(item(page)->croppedWidth() >= 0, qPrintable(cropped));
                QVERIFY2(item(page)->croppedHeight() >= 0, qPrintable(cropped));
                // A floating point division by zero does not stop the program but gives infinity
                // or NaN, which this catches.
                QVERIFY(std::isfinite(item(page)->zoomFactor()));
            }
        }
    }
    // A zero-sized viewport has no fit factor.
    m_view->setGeometry(0, 0, 0, 0);
    QCOMPARE(d()->zoomFactorFitMode(PageView::ZoomFitWidth), 0.0);
    QCOMPARE(d()->zoomFactorFitMode(PageView::ZoomFitPage), 0.0);
}

void PageViewScrollTest::zoomFactorFitMode_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("factor");
    // A 1000 by 300 viewport over 200 by 100 pages.
    QTest::newRow("facing, fit width") << 1 << 10 << 1 << (500.0 - 6.0) / 200.0;
    // A lone page gets the full width, so the number of columns depends on the page count as well
    // as on the mode.
    QTest::newRow("facing, one page") << 1 << 1 << 1 << (1000.0 - 6.0) / 200.0;
    // The first page has a row to itself, which leaves the second alone in the next, so one column
    // is enough. The third page makes it two.
    QTest::newRow("centred first, two pages") << 2 << 2 << 1 << (1000.0 - 6.0) / 200.0;
    QTest::newRow("centred first, three pages") << 2 << 3 << 1 << (500.0 - 6.0) / 200.0;
    // The height decides: 288 / 100 = 2.88 is less than 994 / 200 = 4.97.
    QTest::newRow("single, fit page") << 0 << 10 << 2 << (300.0 - 12.0) / 100.0;
    // The column width is a whole number of pixels, 1000 / 3 = 333.
    QTest::newRow("overview of three, fit width") << 3 << 10 << 1 << (333.0 - 6.0) / 200.0;
    // Modes other than the two fit modes give 0, which means that there is no fit factor.
    QTest::newRow("fixed") << 0 << 10 << 0 << 0.0;
    QTest::newRow("auto") << 0 << 10 << 3 << 0.0;
}

void PageViewScrollTest::zoomFactorFitMode()
{
    QFETCH(int, viewMode);
    QFETCH(int, pages);
    QFETCH(int, mode);
    QFETCH(double, factor);
    Settings::setViewMode(viewMode);
    Settings::setViewColumns(3);
    m_window->resize(1020, 320);
    m_view->setGeometry(0, 0, 1000, 300);
    QVERIFY(open("pages " + QByteArray::number(pages) + " 200 100\n"));
    // The expected factors hold only if neither a frame nor scroll bars take a share of the 1000
    // by 300 pixels.
    QCOMPARE(m_view->viewport()->size(), QSize(1000, 300));
    const double fitted = d()->zoomFactorFitMode(PageView::ZoomMode(mode));
    QVERIFY2(qAbs(fitted - factor) < 1e-9, qPrintable(QString::number(fitted, 'g', 17) + QStringLiteral(" against ")
                                                      + QString::number(factor, 'g', 17)));
}

void PageViewScrollTest::rotateInNormRect_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    const QRect r(10, 10, 200, 100);
    // The rectangle's corner (10, 10) plays no part, as the point is already relative to it: 50 /
    // 200 and 25 / 100 are both 0.25.
    QTest::newRow("0") << 0 << QPoint(50, 25) << r << 0.25 << 0.25;
    // Rotation 1 mirrors the resulting y, 3 mirrors x and 2 mirrors both: 1 - 0.25 = 0.75.
    QTest::newRow("1") << 1 << QPoint(50, 25) << r << 0.25 << 0.75;
    QTest::newRow("2") << 2 << QPoint(50, 25) << r << 0.75 << 0.75;
    QTest::newRow("3") << 3 << QPoint(50, 25) << r << 0.75 << 0.25;
    // A rotation without a mapping gives (0, 0), and so does an empty rectangle, which offers no
    // size to divide by.
    QTest::newRow("unknown rotation") << 7 << QPoint(50, 25) << r << 0.0 << 0.0;
    QTest::newRow("empty rectangle") << 0 << QPoint(50, 25) << QRect() << 0.0 << 0.0;
}

void PageViewScrollTest::rotateInNormRect()
{
    QFETCH(int, rotation);
    QFETCH(QPoint, point);
    QFETCH(QRect, rect);
    QFETCH(double, x);
    QFETCH(double, y);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside the class.
    const NormalizedPoint p = ::rotateInNormRect(point, rect, Rotation(rotation));
    QCOMPARE(p.x, x);
    QCOMPARE(p.y, y);
}

void PageViewScrollTest::preload()
{
    QVERIFY(open("pages 6 200 100\n"));
    const QRect band(0, 0, 400, 300);
    PageViewItem *far = item(5);
    // An image left over from opening would make the call return without a request.
    const_cast<Page *>(far->page())->deletePixmap(m_view);
    QLinkedList<PixmapRequest *> requests;
    slotRequestPreloadPixmap(m_view, far, band, &requests);
    QCOMPARE(requests.count(), 1);
    PixmapRequest *request = requests.first();
    QCOMPARE(request->pageNumber(), 5);
    QCOMPARE(request->priority(), 4);
    QVERIFY(request->asynchronous());
    QVERIFY(request->preload());
    QVERIFY(!request->isTile());
    QCOMPARE(request->width(), far->uncroppedWidth());
    // Outside the band: the whole page.
    QVERIFY(request->normalizedRect().isNull());
    // These requests were only put into the test's list and not passed on to the document, so the
    // test deletes them.
    qDeleteAll(requests);
    requests.clear();

    // A page already there, or one without width, asks for nothing.
    const_cast<Page *>(far->page())->setPixmap(m_view, new QPixmap(far->uncroppedWidth(), far->uncroppedHeight()));
    slotRequestPreloadPixmap(m_view, far, band, &requests);
    QVERIFY(requests.isEmpty());
    // With the image gone again, the zero width set next is the only reason left for asking for
    // nothing.
    const_cast<Page *>(far->page())->deletePixmap(m_view);
    far->setWHZC(0, 0, 0.0, NormalizedRect(0.0, 0.0, 1.0, 1.0));
    slotRequestPreloadPixmap(m_view, far, band, &requests);
    QVERIFY(requests.isEmpty());
}

void PageViewScrollTest::tiledPreload()
{
    // This test opens the document directly instead of through the harness, so it sets the zoom
    // itself beforehand.
    d()->layout.zoomFactor = 1.0f;
    m_generator = FixtureHost::openDocument(m_document, m_dir->path(), "feature tiles\npages 2 4000 4000\n");
    QVERIFY(m_generator);
    m_generator->setProperty("busyAnswers", 1000000);
    settle();
    PageViewItem *tiled = item(0);
    // Makes sure that the page is tiled; the checks on regions below apply only then.
    QVERIFY(tiled->page()->hasTilesManager(m_view));
    QLinkedList<PixmapRequest *> requests;
    // The item lies outside the expanded viewport: no request at all.
    slotRequestPreloadPixmap(m_view, tiled, QRect(-5000, -5000, 100, 100), &requests);
    QVERIFY(requests.isEmpty());
    // Inside it: a tile of the region it covers.
    const QRect &r = tiled->uncroppedGeometry();
    // Begins 1000 pixels from the page's left edge and 2000 from its top. For an item of 4000 by
    // 4000 the requested region must start at (0.25, 0.5).
    const QRect band(r.left() + 1000, r.top() + 2000, 400, 400);
    slotRequestPreloadPixmap(m_view, tiled, band, &requests);
    QCOMPARE(requests.count(), 1);
    QVERIFY(requests.first()->isTile());
    QVERIFY(requests.first()->preload());
    const NormalizedRect region = requests.first()->normalizedRect();
    QVERIFY2(qAbs(region.left - 1000.0 / r.width()) < 1e-9, qPrintable(QString::number(region.left, 'g', 17)));
    QVERIFY2(qAbs(region.top - 2000.0 / r.height()) < 1e-9, qPrintable(QString::number(region.top, 'g', 17)));
    qDeleteAll(requests);
}

void PageViewScrollTest::delayedResize()
{
    // Set before open(), so the first layout already fits the page to the viewport width.
    d()->layout.zoomMode = PageView::ZoomFitWidth;
    QVERIFY(open("pages 3 200 100\n"));
    QCOMPARE(item(0)->croppedWidth(), 400 - 6);
    m_window->resize(620, 320);
    m_view->setGeometry(0, 0, 600, 300);
    // A resize only starts the timer. The slot is then called by hand, so the test need not wait
    // for it to run out.
    QVERIFY(d()->resizeTimer->isActive());
    RecordingObserver recorder;
    m_document->addObserver(&recorder);
    recorder.takeLog();
    UiTestAccess::callSlot(m_view, "delayedResizeEvent");
    m_document->removeObserver(&recorder);
    // The slot has to stop the timer as well, or the same work would be done again when it fires.
    QVERIFY(!d()->resizeTimer->isActive());
    QCOMPARE(item(0)->croppedWidth(), 600 - 6);
    QVERIFY2(recorder.log.filter(QStringLiteral("visible")).count() >= 1,
             qPrintable(recorder.log.join(QLatin1Char('|'))));
}

// --- the magnifier -------------------------------------------------------------------

void PageViewScrollTest::magnifierObserver()
{
    MagnifierView *magnifier = d()->magnifier;
    QCOMPARE(magnifier->geometry(), QRect(0, 0, 351, 201));
    QVERIFY(magnifier->isHidden());
    // The magnifier is an observer of its own, apart from the view, and so hears of page changes
    // by itself.
    QVERIFY(CoreTestAccess::observers(m_document).contains(magnifier));
    QVERIFY(open("pages 3 200 100\n"));
    m_document->setViewportPage(2);
    settle();
    QCOMPARE(magnifier->shownPageNumber(), 2);
    QCOMPARE(magnifier->shownPage(), m_document->page(2));
    // Only the image of the page on show is held; that of another page may be unloaded.
    QVERIFY(!magnifier->canUnloadPixmap(2));
    QVERIFY(magnifier->canUnloadPixmap(1));
    // Another document: no page until the current one changes.
    m_document->closeDocument();
    QVERIFY(open("pages 2 300 100\n"));
    // Page 2 was the one on show before the close, so this tells whether the magnifier has let go
    // of it.
    QVERIFY(magnifier->canUnloadPixmap(2));
    magnifier->updateView(NormalizedPoint(0.5, 0.5), m_document->page(1));
    QCOMPARE(magnifier->shownPageNumber(), 1);
}

void PageViewScrollTest::magnifierRequests()
{
    QVERIFY(open("feature tiles\npages 2 200 100\n"));
    MagnifierView *magnifier = d()->magnifier;
    magnifier->show();
    FixtureHost::clearEvents(m_generator);
    magnifier->updateView(NormalizedPoint(0.5, 0.5), m_document->page(0));
    settle();
    // 2000 by 1000 at ten times; the 351 by 201 window shows 0.1755 by
    // 0.201 of the page, asked for half again on every side.
    const QStringList requests = FixtureHost::events(m_generator).filter(QStringLiteral("request 0 2000x1000"));
    QVERIFY2(!requests.isEmpty(), qPrintable(FixtureHost::events(m_generator).join(QLatin1Char('\n'))));
    QVERIFY2(requests.first().contains(QStringLiteral("prio 1")), qPrintable(requests.first()));
    QVERIFY2(requests.first().contains(QStringLiteral(" async")), qPrintable(requests.first()));
    const NormalizedRect view = magnifier->normalizedView();
    QVERIFY2(qAbs((view.right - view.left) - 351.0 / 2000.0) < 1e-9,
             qPrintable(QString::number(view.right - view.left, 'g', 17)));
    QVERIFY2(qAbs((view.bottom - view.top) - 201.0 / 1000.0) < 1e-9,
             qPrintable(QString::number(view.bottom - view.top, 'g', 17)));
    // At the corner the shown region goes past the page; what is asked
    // for stays on it.
    FixtureHost::clearEvents(m_generator);
    // Centred on the corner, the view begins at -0.1755 / 2 = -0.08775, to the left of the page.
    magnifier->updateView(NormalizedPoint(0.0, 0.0), m_document->page(0));
    settle();
    QVERIFY2(magnifier->normalizedView().left < 0.0,
             qPrintable(QString::number(magnifier->normalizedView().left, 'g', 17)));
    // In the event text a coordinate below zero would appear as a minus sign after a space.
    for (const QString &event : FixtureHost::events(m_generator).filter(QStringLiteral("request 0 2000x1000"))) {
        QVERIFY2(!event.contains(QStringLiteral(" -")), qPrintable(event));
    }
    magnifier->hide();
}

void PageViewScrollTest::magnifierTicks()
{
    MagnifierView *magnifier = d()->magnifier;
    // Drawn over white with no document open, so black pixels come from the magnifier's own lines.
    QImage image(magnifier->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    magnifier->render(&image);
    const QRgb black = qRgb(0, 0, 0);
    // At 351 by 201 the integer halves are 175 and 100. As both sizes are odd, the cross has equal
    // space on either side.
    const int w = magnifier->width();
    const int h = magnifier->height();
    // The cross, the frame and a tick every 50 pixels, 10 long.
    QCOMPARE(image.pixel(w / 2, 100), black);
    QCOMPARE(image.pixel(20, h / 2), black);
    QCOMPARE(image.pixel(0, 100), black);
    QCOMPARE(image.pixel(w - 1, 100), black);
    QCOMPARE(image.pixel(120, h - 1), black);
    QCOMPARE(image.pixel(50, 5), black);
    // A tick runs from the edge up to and including pixel 10; pixel 11 is clear again.
    QCOMPARE(image.pixel(50, 10), black);
    QVERIFY2(image.pixel(50, 11) != black, qPrintable(QString::number(image.pixel(50, 11), 16)));
    QCOMPARE(image.pixel(5, 150), black);
    // A point on neither cross, frame nor tick, to show that the rest is not black.
    QVERIFY2(image.pixel(60, 60) != black, qPrintable(QString::number(image.pixel(60, 60), 16)));
}

void PageViewScrollTest::moveMagnifier_data()
{
    QTest::addColumn<int>("scrollX");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("x");
    // The scroll is twice the overlap. A pointer at 20 would put the window's left edge at 20 -
    // 175 = -155, giving -310; one at 380 puts its right edge at 555, 155 past the viewport,
    // giving 310. The window itself is held inside the viewport.
    QTest::addColumn<int>("edgeX");
    // The viewport is 400 wide; the window 351 (half 175).
    QTest::newRow("left, view scrolled right") << 100 << QPoint(20, 150) << 0 << -310;
    // The bar is already at 0, so the overlap causes no scrolling.
    QTest::newRow("left, view at its left end") << 0 << QPoint(20, 150) << 0 << 0;
    // A scrollX of -1 stands for the bar's maximum. The window stops at 400 - 351 - 1 = 48.
    QTest::newRow("right, view at its right end") << -1 << QPoint(380, 150) << 400 - 351 - 1 << 0;
    QTest::newRow("right, room to scroll") << 100 << QPoint(380, 150) << 400 - 351 - 1 << 310;
}

void PageViewScrollTest::moveMagnifier()
{
    QFETCH(int, scrollX);
    QFETCH(QPoint, pointer);
    QFETCH(int, x);
    QFETCH(int, edgeX);
    QVERIFY(open("feature tiles\npages 4 800 300\n"));
    QScrollBar *bar = m_view->horizontalScrollBar();
    // With a smaller range the bar would cut the value 100 down to its end, and the rows that need
    // room to scroll would have none.
    QVERIFY2(bar->maximum() > 100, qPrintable(QString::number(bar->maximum())));
    bar->setValue(scrollX < 0 ? bar->maximum() : scrollX);
    d()->moveMagnifier(pointer);
    QCOMPARE(d()->magnifier->x(), x);
    QCOMPARE(d()->dragScrollVector.x(), edgeX);
    // The timer may run only while there is a horizontal distance to scroll.
    QCOMPARE(d()->dragScrollTimer.isActive(), edgeX != 0);
}

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, since Qt takes up the locale from the environment at
    // that point.
    qputenv("LC_ALL", "en_US.UTF-8");
    FixtureHost::setUp();
    QApplication app(argc, argv);
    Settings::instance(QStringLiteral("perusapageviewscrolltestrc"));
    PageViewScrollTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pageviewscrolltest.moc"

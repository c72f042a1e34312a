/*
 * Feeds hand-made mouse, wheel, tablet, key and tooltip events to a page view and checks
 * scrolling, zoom, selection, cursor, menus and signals. For each test init() has the harness
 * build a new view and diverts requests to move the pointer into a list, so they can be compared.
 * A test opens a document described in text, turns shares of a page into viewport points with
 * at(), and sends events synchronously, so the view's private state can be read right after each
 * one. Menus and notices are answered by a scripted responder that must be told its answers before
 * the event that opens them. Global positions are passed separately where a drag is measured on
 * the screen.
 */
#include "pageview.h"
#include "uitestaccess.h"

#include "action.h"
#include "annotations.h"
#include "annotwindow.h"
#include "document.h"
#include "fakebackend.h"
#include "fixturehost.h"
#include "pageviewharness.h"
#include "generator.h"
#include "magnifierview.h"
#include "page.h"
#include "pageviewannotator.h"
#include "pageviewitem.h"
#include "settings.h"
#include "sourcereference.h"
#include "videowidget.h"

#include "vactioncollection.h"
#include "vcursor.h"
#include "vdialogresponder.h"
#include "vglobalsettings.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

using namespace Perusa;

namespace
{

// The pages and positions of the view's rightClick signals.
struct RightClicks {
    // The lambda keeps this object's address while the view is the connection's context. The
    // object must therefore stay where it was made for as long as the test sends right clicks.
    explicit RightClicks(PageView *view)
    {
        QObject::connect(view, &PageView::rightClick, view, [this](const Page *page, const QPoint &pos) {
            pages.append(page);
            positions.append(pos);
        });
    }
    int count() const { return pages.count(); }
    // Entries at the same index of the two lists belong to the same signal. A null page means that
    // the click was on no page.
    QList<const Page *> pages;
    QList<QPoint> positions;
};

}

// The page view's pointer, wheel, tablet and key-release input over the
// fixture back-end, with events sent straight to the viewport.
class PageViewInputTest : public QObject, public PageViewHarness
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pickItemOnPoint_data();
    void pickItemOnPoint();
    void droppedInput();
    void middleDragZoom_data();
    void middleDragZoom();
    void middleDragWrapsThePointer_data();
    void middleDragWrapsThePointer();
    void middleReleaseRequests();
    void browseDrag();
    void rightDragStartsRectangle_data();
    void rightDragStartsRectangle();
    void extraButtons();
    void leftClickFollowsLink_data();
    void leftClickFollowsLink();
    void linkMenu_data();
    void linkMenu();
    void rightClickSignals();
    void sourceReferences_data();
    void sourceReferences();
    void annotationMove();
    void refusedAnnotationMove();
    void zoomToRectangle_data();
    void zoomToRectangle();
    void doubleClick();
    void wheel_data();
    void wheel();
    void tabletAndKeys();
    void toolTips();
    void cursor_data();
    void cursor();
    void textDragThreshold();
    void magnifierFollowsThePointer();
    void annotationToolTakesThePointer();
    void screenAnnotationAction();
    void movieClick();
    void annotationMenu();

private:
    // Fetched anew on each call, so it follows m_view when init() makes another view.
    PageViewPrivate *d() const { return UiTestAccess::pageViewState(m_view); }
    // The index is not checked, so the document must be open and have that many pages. The
    // fixtures rely on item n showing page n.
    PageViewItem *item(int page) const { return d()->pageItems.at(page); }
    QWidget *viewport() const { return m_view->viewport(); }
    // Sends a mouse event to the viewport; global positions follow the
    // viewport's unless given.
    void mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QPoint &global = QPoint(-1, -1));
    void click(const QPoint &pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A viewport point at the given share of an item.
    QPoint at(int page, double nx, double ny) const;
    Annotation *addTextAnnotation(int page, const NormalizedRect &rect);
    // Adds it through the document, answering the one-time notice about
    // where annotations are kept.
    void addAnnotation(int page, Annotation *annotation);

    // Positions the view asked the pointer to move to, oldest first. An empty list means that it
    // left the pointer alone.
    QList<QPoint> m_pointerMoves;
};

void PageViewInputTest::initTestCase()
{
    FixtureHost::setPlentyOfMemory();
}

// The handler is in place before the view exists, so no request to move the pointer can slip past
// the list.
void PageViewInputTest::init()
{
    m_pointerMoves.clear();
    VCursor::setPosHandler([this](const QPoint &p) { m_pointerMoves.append(p); });
    QVERIFY(createView());
    // createView() puts the settings back to their defaults, so the mode has to be set after it.
    Settings::setMouseMode(PageView::Browse);
    m_view->setupBaseActions(m_actions);
    m_view->setupViewerActions(m_actions);
    m_view->setupActions(m_actions);
}

// The handler refers to this test object, so an empty one replaces it before the view goes away.
void PageViewInputTest::cleanup()
{
    VCursor::setPosHandler(VCursor::PosHandler());
    destroyView();
}

// The point (-1, -1) serves as "not given" for the global position, so a test cannot ask for that
// point itself. sendEvent() returns only after the view has handled the event, which lets callers
// check the result without waiting.
void PageViewInputTest::mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers, const QPoint &global)
{
    const QPoint globalPos = global == QPoint(-1, -1) ? viewport()->mapToGlobal(pos) : global;
    QMouseEvent event(type, QPointF(pos), QPointF(pos), QPointF(globalPos), button, buttons, modifiers);
    QApplication::sendEvent(viewport(), &event);
}

// As Qt does, the held buttons include the button on its press and no longer include it on its
// release. Both events have the same position, so the pair never counts as a drag.
void PageViewInputTest::click(const QPoint &pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    mouse(QEvent::MouseButtonPress, pos, button, button, modifiers);
    mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
}

// The item's geometry is in content coordinates, and taking off the content position gives
// viewport coordinates. On a 200 by 100 item, (0.5, 0.5) is 100 right and 50 down from its corner.
// The result holds only for the current scroll position and zoom, so points must be worked out
// again after either changes.
QPoint PageViewInputTest::at(int page, double nx, double ny) const
{
    const QRect &r = item(page)->uncroppedGeometry();
    return QPoint(r.left() + int(nx * r.width()), r.top() + int(ny * r.height())) - m_view->contentAreaPosition();
}

// The returned pointer is the very object the document works on, so tests can watch its rectangle
// and flags change.
Annotation *PageViewInputTest::addTextAnnotation(int page, const NormalizedRect &rect)
{
    auto *annotation = new TextAnnotation;
    annotation->setBoundingRectangle(rect);
    annotation->setAuthor(QStringLiteral("Ann"));
    annotation->setContents(QStringLiteral("note"));
    addAnnotation(page, annotation);
    return annotation;
}

// The prepared answer may remain unused, since the notice comes only once; that is why the pending
// answers are not checked. Tests that script a dialog of their own add their annotations before
// they create their responder.
void PageViewInputTest::addAnnotation(int page, Annotation *annotation)
{
    VScriptedDialogResponder notice;
    notice.expect(VDialogResponder::MessageBox, 0);
    m_document->addPageAnnotation(page, annotation);
}

// --- picking and the common entry ---------------------------------------------------

void PageViewInputTest::pickItemOnPoint_data()
{
    // The expected value is the page number of the item found, or -1 when none is.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << "inside" << 0;
    // The outermost pixels do not belong to an item: a point exactly on any of its four edges
    // picks nothing.
    QTest::newRow("left edge") << "left" << -1;
    QTest::newRow("right edge") << "right" << -1;
    QTest::newRow("bottom edge") << "bottom" << -1;
    QTest::newRow("top edge, a later item beneath") << "top" << -1;
    QTest::newRow("far outside") << "outside" << -1;
}

void PageViewInputTest::pickItemOnPoint()
{
    QFETCH(QString, where);
    QFETCH(int, expected);
    QVERIFY(open("pages 2 200 100\n"));
    const QRect r = item(0)->croppedGeometry();
    // The second item made to cover the first one's top edge: the walk
    // still stops at the first.
    item(1)->moveTo(r.left(), r.top() - 10);
    // Each edge case starts from the centre and moves one coordinate only, so that edge alone
    // decides the outcome.
    QPoint p = r.center();
    if (where == QLatin1String("left")) {
        p.setX(r.left());
    } else if (where == QLatin1String("right")) {
        p.setX(r.right());
    } else if (where == QLatin1String("bottom")) {
        p.setY(r.bottom());
    } else if (where == QLatin1String("top")) {
        p.setY(r.top());
    } else if (where == QLatin1String("outside")) {
        p = QPoint(-100000, 100000);
    }
    PageViewItem *found = m_view->pickItemOnPoint(p.x(), p.y());
    QCOMPARE(found ? found->pageNumber() : -1, expected);
}

// pressPoint tells whether a press was taken: it stays null when the view dropped it. QPoint
// counts (0, 0) as null, so the presses are made away from the origin.
void PageViewInputTest::droppedInput()
{
    // Without items a press arms nothing and a right release still asks
    // for the context menu, without a page.
    RightClicks rightClicks(m_view);
    click(QPoint(50, 50), Qt::LeftButton);
    QVERIFY(d()->pressPoint.isNull());
    click(QPoint(50, 50), Qt::RightButton);
    QCOMPARE(rightClicks.count(), 1);
    QCOMPARE(rightClicks.pages.first(), static_cast<const Page *>(nullptr));

    QVERIFY(open("pages 2 200 100\n"));
    // During a smooth move press and move are dropped; a release stops the
    // two timers all the same.
    d()->smoothMoveRunning = true;
    mouse(QEvent::MouseButtonPress, at(0, 0.5, 0.5), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(d()->pressPoint.isNull());
    // The press above was dropped and started neither timer, so both are started by hand to give
    // the release something to stop.
    d()->dragScrollTimer.start(100);
    d()->sizeAllCursorTimer.start(100);
    mouse(QEvent::MouseButtonRelease, at(0, 0.5, 0.5), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!d()->dragScrollTimer.isActive());
    QVERIFY(!d()->sizeAllCursorTimer.isActive());
    // Must be cleared again, or the press below would be dropped because of the move and not
    // because of the second button.
    d()->smoothMoveRunning = false;

    // Another button while the middle one is held is ignored.
    mouse(QEvent::MouseButtonPress, at(0, 0.5, 0.5), Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton);
    QVERIFY(d()->pressPoint.isNull());

    // A tablet release without a press, a double click outside items.
    QTabletEvent tablet(QEvent::TabletRelease, QPointF(10, 10), QPointF(10, 10), QTabletEvent::Stylus,
                        QTabletEvent::Pen, 0.0, 0, 0, 0.0, 0.0, 0, Qt::NoModifier, 1, Qt::LeftButton, Qt::NoButton);
    QApplication::sendEvent(viewport(), &tablet);
    // Qt creates events as accepted, so this shows that the view turned the event down.
    QVERIFY(!tablet.isAccepted());
    // The point (1, 1) lies in the margin outside the pages; other tests here use it the same way.
    mouse(QEvent::MouseButtonDblClick, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(d()->noteWindows.isEmpty());
}

// The rows fit a factor multiplied by 1 + pixels / 500, with up counted as positive: 50 up gives
// 1.0 * 1.1, 50 down gives 1.0 * 0.9. A distance above 300 is taken the other way round the
// screen, so 400 becomes 600 - 400 = 200 and gives 1.4.
void PageViewInputTest::middleDragZoom_data()
{
    QTest::addColumn<float>("startFactor");
    QTest::addColumn<int>("dy");
    QTest::addColumn<float>("factor");
    QTest::newRow("50 up") << 1.0f << -50 << 1.1f;
    QTest::newRow("50 down") << 1.0f << 50 << 0.9f;
    // Longer than half the 600-pixel screen: the short way round.
    QTest::newRow("400 up counts as 200") << 1.0f << -400 << 1.4f;
    // One long step clamps to the zoom table instead of shrinking to
    // nothing.
    QTest::newRow("clamped at the smallest step") << 0.2f << 300 << 0.12f;
    // 3.0 * (1 + 300 / 500) would be 4.8 and is cut to 4.0. In the row before, 0.2 * (1 - 300 /
    // 500) would be 0.08 and is raised to 0.12. A distance of exactly 300 is still taken as it is.
    QTest::newRow("clamped at the largest step") << 3.0f << -300 << 4.0f;
}

void PageViewInputTest::middleDragZoom()
{
    QFETCH(float, startFactor);
    QFETCH(int, dy);
    QFETCH(float, factor);
    QVERIFY(open("pages 2 200 100\n"));
    // The factor is written straight into the layout state, and the update then applies it, so the
    // drag starts from a known zoom.
    d()->layout.zoomFactor = startFactor;
    m_view->updateZoom(PageView::ZoomRefreshCurrent);
    const int x = 200;
    // Keeps the whole drag clear of the screen's edges: up from 450 by 400 ends at 50, down from
    // 50 by 300 ends at 350. Near an edge the pointer would be moved, and the last check would
    // fail.
    const int startY = dy < 0 ? 450 : 50;
    // The local position stays at (50, 50) through the press and the move; only the global one
    // changes, which shows that the drag is measured on the screen.
    mouse(QEvent::MouseButtonPress, QPoint(50, 50), Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier,
          QPoint(x, startY));
    QCOMPARE(viewport()->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(d()->midDragLastY, startY);
    mouse(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::MiddleButton, Qt::NoModifier, QPoint(x, startY + dy));
    QVERIFY2(qAbs(d()->layout.zoomFactor - factor) < 0.0001f,
             qPrintable(QString::number(d()->layout.zoomFactor, 'g', 17) + QStringLiteral(" against ")
                        + QString::number(factor, 'g', 17)));
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFixed));
    QVERIFY(m_pointerMoves.isEmpty());
}

// The wrappedTo column is the new height of the pointer, or -1 when it must stay. Dragging up
// zooms in and dragging down zooms out, so a jump at the top depends on room to zoom in and a jump
// at the bottom on room to zoom out.
void PageViewInputTest::middleDragWrapsThePointer_data()
{
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("wrappedTo");
    // The offscreen screen is 800 by 600.
    QTest::newRow("top, room to zoom in") << false << 1.0f << 4 << 594;
    // 3.995 is so close to the limit of 4.0 that a longer drag would gain nothing, so the pointer
    // stays at the edge.
    QTest::newRow("top, at the limit") << false << 3.995f << 4 << -1;
    // A back-end that can draw tiles allows larger factors, so the same 3.995 still leaves room
    // and the pointer jumps.
    QTest::newRow("top, limit of tiles") << true << 3.995f << 4 << 594;
    QTest::newRow("bottom, room to zoom out") << false << 1.0f << 595 << 5;
    QTest::newRow("bottom, at the smallest") << false << 0.1f << 595 << -1;
    QTest::newRow("in between") << false << 1.0f << 300 << -1;
}

void PageViewInputTest::middleDragWrapsThePointer()
{
    QFETCH(bool, tiles);
    QFETCH(float, factor);
    QFETCH(int, y);
    QFETCH(int, wrappedTo);
    QVERIFY(open(tiles ? "feature tiles\npages 2 200 100\n" : "pages 2 200 100\n"));
    d()->layout.zoomFactor = factor;
    mouse(QEvent::MouseButtonPress, QPoint(50, 50), Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier, QPoint(100, y));
    // The move repeats the press position. The distance is zero, so the factor stays as set and
    // only the rule for the screen's edges is at work.
    mouse(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::MiddleButton, Qt::NoModifier, QPoint(100, y));
    if (wrappedTo < 0) {
        QVERIFY(m_pointerMoves.isEmpty());
        QCOMPARE(d()->midDragLastY, y);
    } else {
        QCOMPARE(m_pointerMoves, QList<QPoint>{QPoint(100, wrappedTo)});
        // The remembered height has to follow the jump, or the next move would be measured from
        // the edge the pointer has left.
        QCOMPARE(d()->midDragLastY, wrappedTo);
    }
}

// Opening the document already caused requests, so the event log is cleared and the view's pixmaps
// are deleted first. A request seen afterwards can then only come from pages that need drawing
// again once the button is released.
void PageViewInputTest::middleReleaseRequests()
{
    QVERIFY(open("pages 2 200 100\n"));
    FixtureHost::clearEvents(m_generator);
    for (PageViewItem *pageItem : qAsConst(d()->pageItems)) {
        const_cast<Page *>(pageItem->page())->deletePixmap(m_view);
    }
    mouse(QEvent::MouseButtonRelease, QPoint(50, 50), Qt::MiddleButton, Qt::NoButton);
    // Requests may be sent on a later turn of the event loop, so the log is read only after
    // settling.
    settle();
    bool requested = false;
    for (const QString &event : FixtureHost::events(m_generator)) {
        requested = requested || event.startsWith(QLatin1String("request 0 "));
    }
    QVERIFY(requested);
}

// --- Browse mode --------------------------------------------------------------------

void PageViewInputTest::browseDrag()
{
    // Ten pages make the content long enough for the values 200, 240 and 497 used below; a shorter
    // document would cut them at the bar's maximum.
    QVERIFY(open("pages 10 200 100\n"));
    QScrollBar *bar = m_view->verticalScrollBar();
    bar->setValue(200);
    const QPoint start = at(2, 0.5, 0.5);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QCOMPARE(d()->grabPoint, QPoint(300, 300));
    QVERIFY(d()->sizeAllCursorTimer.isActive());
    // Slightly longer than the double-click interval, so the second press of a double click
    // arrives before a still press turns the cursor into the moving one.
    QCOMPARE(d()->sizeAllCursorTimer.interval(), QApplication::doubleClickInterval() + 10);

    // Dragging up by 40 scrolls down by 40, under the closed hand.
    mouse(QEvent::MouseMove, start, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, QPoint(300, 260));
    QCOMPARE(bar->value(), 240);
    QVERIFY(!d()->sizeAllCursorTimer.isActive());
    QCOMPARE(viewport()->cursor().shape(), Qt::ClosedHandCursor);

    // At the top of the screen the pointer jumps to the bottom.
    mouse(QEvent::MouseMove, start, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, QPoint(300, 3));
    // The pointer went from 260 to 3, which scrolls 257 further. The grab point must then take the
    // new position of 594, or the next move would be measured from 3.
    QCOMPARE(bar->value(), 240 + 257);
    QCOMPARE(m_pointerMoves, QList<QPoint>{QPoint(300, 594)});
    QCOMPARE(d()->grabPoint, QPoint(300, 594));

    // Near the end of the content the pointer stays at the top.
    m_pointerMoves.clear();
    // Only five pixels are left to scroll, and the move from 594 to 2 more than uses them up.
    // Jumping to the other edge would then serve no purpose.
    bar->setValue(bar->maximum() - 5);
    mouse(QEvent::MouseMove, start, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, QPoint(300, 2));
    QVERIFY(m_pointerMoves.isEmpty());

    mouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, QPoint(300, 2));
    QVERIFY(d()->pressPoint.isNull());
    QVERIFY(viewport()->cursor().shape() != Qt::ClosedHandCursor);
}

// Each axis is judged by itself and has to exceed 5 pixels. Moving 5 right and 5 down is 10 in
// total and still does not start a rectangle, while 6 along one axis does.
void PageViewInputTest::rightDragStartsRectangle_data()
{
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<bool>("starts");
    QTest::newRow("5 right") << QPoint(5, 0) << false;
    QTest::newRow("5 right, 5 down") << QPoint(5, 5) << false;
    QTest::newRow("5 up") << QPoint(0, -5) << false;
    QTest::newRow("6 right") << QPoint(6, 0) << true;
    QTest::newRow("6 up") << QPoint(0, -6) << true;
}

// A right drag in Browse switches to rectangle selection for a while. The action of the mode it
// left is remembered, so that the view can go back to it; a drag that is too short must change
// neither.
void PageViewInputTest::rightDragStartsRectangle()
{
    QFETCH(QPoint, moved);
    QFETCH(bool, starts);
    QVERIFY(open("pages 2 200 100\n"));
    const QPoint start = at(0, 0.5, 0.5);
    mouse(QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, start + moved, Qt::NoButton, Qt::RightButton);
    QCOMPARE(d()->rubberBandActive, starts);
    if (!starts) {
        QCOMPARE(Settings::mouseMode(), int(PageView::Browse));
        QVERIFY(!d()->previousMouseModeAction);
        return;
    }
    QCOMPARE(Settings::mouseMode(), int(PageView::RectSelect));
    QCOMPARE(d()->previousMouseModeAction, m_actions->action(QStringLiteral("mouse_drag")));
    const QPoint content = m_view->contentAreaPosition();
    // The rectangle begins where the button went down, not where the threshold was passed, and it
    // is kept in content coordinates.
    QCOMPARE(d()->rubberBand.topRight(), start + content);
    // A lighter shade than the plain highlight colour that zoomToRectangle() expects for the Zoom
    // mode.
    QCOMPARE(d()->rubberBandColor, m_view->palette().color(QPalette::Active, QPalette::Highlight).lighter(120));
}

// The side buttons only emit their signals and stop an automatic scroll. They must not arm a
// press, since that would make the next move a drag.
void PageViewInputTest::extraButtons()
{
    QVERIFY(open("pages 2 200 100\n"));
    QSignalSpy back(m_view, &PageView::mouseBackButtonClick);
    QSignalSpy forward(m_view, &PageView::mouseForwardButtonClick);
    d()->autoScrollStep = 3;
    mouse(QEvent::MouseButtonPress, at(0, 0.5, 0.5), Qt::XButton1, Qt::XButton1);
    QCOMPARE(d()->autoScrollStep, 0);
    mouse(QEvent::MouseButtonPress, at(0, 0.5, 0.5), Qt::XButton2, Qt::XButton2);
    QCOMPARE(back.count(), 1);
    QCOMPARE(forward.count(), 1);
    QVERIFY(d()->pressPoint.isNull());
}

// The page column is a flag and not a page number: 1 when the link is followed, 0 when it is not.
// dndEventDelay() is used as a distance in pixels here and is read at run time, so the rows keep
// to whatever the setting is.
void PageViewInputTest::leftClickFollowsLink_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("page");
    QTest::newRow("still") << 0 << 1;
    QTest::newRow("just inside the drag distance") << VGlobalSettings::dndEventDelay() - 1 << 1;
    QTest::newRow("the drag distance") << VGlobalSettings::dndEventDelay() << 0;
}

// No hover move is sent, so updateCursor() is called by hand to bring the view into the state it
// has when the pointer rests on a link. It expects content coordinates, hence the content position
// added back to the viewport point.
void PageViewInputTest::leftClickFollowsLink()
{
    QFETCH(int, moved);
    QFETCH(int, page);
    QVERIFY(open("pages 3 200 100\nlink 0 0.1 0.1 0.9 0.9 2\n"));
    const int before = m_document->viewport().pageNumber;
    // Over the link the drag is not armed.
    m_view->updateCursor(at(0, 0.5, 0.5) + m_view->contentAreaPosition());
    QCOMPARE(viewport()->cursor().shape(), Qt::PointingHandCursor);
    const QPoint p = at(0, 0.5, 0.5);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(d()->grabPoint.isNull());
    QVERIFY(!d()->sizeAllCursorTimer.isActive());
    mouse(QEvent::MouseButtonRelease, p + QPoint(moved, 0), Qt::LeftButton, Qt::NoButton);
    // The link leads to page 2. If the pointer moved too far before the release, the document must
    // stay on the page it showed.
    QCOMPARE(m_document->viewport().pageNumber, page == 1 ? 2 : before);
}

// The entries offered depend on the kind of action behind the link: only a sound can be stopped
// and only a web address can be copied. An empty choice closes the menu without picking anything.
void PageViewInputTest::linkMenu_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("choice");
    QTest::newRow("goto, followed") << "goto" << QStringList{"Follow This Link"} << "Follow This Link";
    QTest::newRow("sound") << "sound" << QStringList{"Follow This Link", "Stop Sound"} << "Stop Sound";
    QTest::newRow("browse, copied") << "browse" << QStringList{"Follow This Link", "Copy Link Address"}
                                    << "Copy Link Address";
    QTest::newRow("dismissed") << "goto" << QStringList{"Follow This Link"} << "";
}

// The answer has to be queued before the click, because the menu is opened and answered while the
// click is being sent. The link's own menu takes the place of the rightClick signal, so none may
// be recorded.
void PageViewInputTest::linkMenu()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, entries);
    QFETCH(QString, choice);
    QVERIFY(open("pages 3 200 100\n"));
    Page *page = const_cast<Page *>(item(0)->page());
    Action *action = nullptr;
    if (kind == QLatin1String("goto")) {
        action = new GotoAction(QString(), DocumentViewport(2));
    } else if (kind == QLatin1String("sound")) {
        // No sound data is needed, since this row picks the entry that stops the sound.
        action = new SoundAction(1.0, false, false, false, nullptr);
    } else {
        action = new BrowseAction(QStringLiteral("https://example.org/a"));
    }
    page->setObjectRects({new ObjectRect(0.1, 0.1, 0.9, 0.9, false, ObjectRect::Action, action)});
    // Cleared so that text left by an earlier row or program cannot pass for the copied address.
    QApplication::clipboard()->clear();
    const int before = m_document->viewport().pageNumber;

    RightClicks rightClicks(m_view);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = choice;
    responder.expect(VDialogResponder::PopupMenu, answer);
    click(at(0, 0.5, 0.5), Qt::RightButton);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().first().buttons, entries);
    QCOMPARE(rightClicks.count(), 0);
    if (choice == QLatin1String("Follow This Link")) {
        QCOMPARE(m_document->viewport().pageNumber, 2);
    } else if (choice == QLatin1String("Copy Link Address")) {
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("https://example.org/a"));
    } else {
        // Reached by the dismissed menu and by the sound row: neither may move the document.
        QCOMPARE(m_document->viewport().pageNumber, before);
    }
}

void PageViewInputTest::rightClickSignals()
{
    QVERIFY(open("pages 3 200 100\n"));
    RightClicks rightClicks(m_view);
    // A click on an empty spot of a page is reported with that page and with the position in
    // global coordinates.
    click(at(1, 0.5, 0.5), Qt::RightButton);
    QCOMPARE(rightClicks.count(), 1);
    QCOMPARE(rightClicks.pages.last(), item(1)->page());
    QCOMPARE(rightClicks.positions.last(), viewport()->mapToGlobal(at(1, 0.5, 0.5)));

    // A release far from the press is no click: the page under the release.
    mouse(QEvent::MouseButtonPress, at(0, 0.5, 0.5), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at(1, 0.5, 0.5), Qt::RightButton, Qt::NoButton);
    QCOMPARE(rightClicks.count(), 2);
    QCOMPARE(rightClicks.pages.last(), item(1)->page());

    // ... or none outside every page.
    mouse(QEvent::MouseButtonPress, at(0, 0.5, 0.5), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, QPoint(1, 1), Qt::RightButton, Qt::NoButton);
    QCOMPARE(rightClicks.count(), 3);
    QCOMPARE(rightClicks.pages.last(), static_cast<const Page *>(nullptr));

    // An image keeps its own menu: nothing here.
    Page *page = const_cast<Page *>(item(1)->page());
    page->setObjectRects({new ObjectRect(0.0, 0.0, 1.0, 1.0, false, ObjectRect::Image, nullptr)});
    click(at(1, 0.5, 0.5), Qt::RightButton);
    // The count is still 3, so the image under the pointer held the signal back.
    QCOMPARE(rightClicks.count(), 3);
}

// The opened column holds the file name and line that must be reported, or is empty when the click
// must not look for a source at all. Only Shift on its own triggers the search.
void PageViewInputTest::sourceReferences_data()
{
    QTest::addColumn<double>("refX");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("opened");
    // The page item is 200 by 100: 0.025 of the squared diagonal is 1250,
    // some 35 pixels.
    QTest::newRow("at the point") << 0.5 << Qt::KeyboardModifiers(Qt::ShiftModifier) << "ref.tex 7";
    // 0.17 of 200 is 34 pixels, and 34 squared is 1156, below the limit of 1250. In the next row
    // 0.18 gives 36 pixels and 1296, too far, so the back-end is asked instead.
    QTest::newRow("34 pixels away") << 0.67 << Qt::KeyboardModifiers(Qt::ShiftModifier) << "ref.tex 7";
    QTest::newRow("36 pixels away") << 0.68 << Qt::KeyboardModifiers(Qt::ShiftModifier) << "dynamic.tex 50";
    QTest::newRow("without Shift") << 0.5 << Qt::KeyboardModifiers(Qt::NoModifier) << "";
    QTest::newRow("Shift and Ctrl") << 0.5 << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << "";
}

void PageViewInputTest::sourceReferences()
{
    QFETCH(double, refX);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, opened);
    QVERIFY(open("feature dynamicsource\npages 2 200 100\n"));
    // Both names exist in the document's directory before the click, so either reference points at
    // a real file. They can be empty, as only name and line are compared.
    for (const char *name : {"ref.tex", "dynamic.tex"}) {
        QFile file(m_dir->filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Page *page = const_cast<Page *>(item(0)->page());
    page->setSourceReferences(
        {new SourceRefObjectRect(NormalizedPoint(refX, 0.5), new SourceReference(QStringLiteral("ref.tex"), 7))});
    QStringList seen;
    // The lambda claims each reference through the handled flag. It writes to a local list, which
    // is fine as long as no click is sent after this test returns.
    connect(m_document, &Document::sourceReferenceActivated, this,
            [&seen](const QString &path, int line, int, bool *handled) {
                seen << QFileInfo(path).fileName() + QLatin1Char(' ') + QString::number(line);
                *handled = true;
            });
    click(at(0, 0.5, 0.5), Qt::LeftButton, modifiers);
    QCOMPARE(seen, opened.isEmpty() ? QStringList() : QStringList{opened});
    // The back-end is asked exactly once, and only when no stored reference is close enough.
    const bool askedDynamic = FixtureHost::events(m_generator).filter(QStringLiteral("dynamicsource")).count() == 1;
    QCOMPARE(askedDynamic, opened.startsWith(QLatin1String("dynamic")));
}

// Ctrl with the left button picks up the annotation under the pointer. The press marks it as being
// moved, the moves shift its rectangle, and the release drops it and clears the mark again.
void PageViewInputTest::annotationMove()
{
    QVERIFY(open("pages 2 200 100\n"));
    Annotation *annotation = addTextAnnotation(0, NormalizedRect(0.4, 0.4, 0.6, 0.6));
    settle();
    const NormalizedRect before = annotation->boundingRectangle();
    const QPoint p = at(0, 0.5, 0.5);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    // From here until the release the view holds the annotation and its page number, and the drag
    // of the page is not started.
    QCOMPARE(d()->draggedAnnotation, annotation);
    QVERIFY(annotation->flags() & Annotation::BeingMoved);
    QCOMPARE(d()->draggedAnnotationPage, 0);
    QVERIFY(d()->grabPoint.isNull() || !d()->sizeAllCursorTimer.isActive());

    // 20 pixels right, 10 down on a 200 by 100 page.
    mouse(QEvent::MouseMove, p + QPoint(20, 10), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    mouse(QEvent::MouseButtonRelease, p + QPoint(20, 10), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QVERIFY(!d()->draggedAnnotation);
    QVERIFY(!(annotation->flags() & Annotation::BeingMoved));
    const NormalizedRect after = annotation->boundingRectangle();
    const QString moved = QString::number(after.left, 'g', 17) + QLatin1Char(',') + QString::number(after.top, 'g', 17)
                          + QStringLiteral(" from ") + QString::number(before.left, 'g', 17) + QLatin1Char(',')
                          + QString::number(before.top, 'g', 17);
    // 20 of 200 pixels across and 10 of 100 down are both a share of 0.1. The tolerance allows for
    // rounding in the sums of doubles.
    QVERIFY2(qAbs(after.left - before.left - 0.1) < 1e-6, qPrintable(moved));
    QVERIFY2(qAbs(after.top - before.top - 0.1) < 1e-6, qPrintable(moved));
    // The move is one edit.
    QVERIFY(m_document->canUndo());
    // One undo must bring the annotation all the way back. Had each mouse move been stored as its
    // own edit, it would go only part of the way.
    m_document->undo();
    QVERIFY2(qAbs(annotation->boundingRectangle().left - before.left) < 1e-6,
             qPrintable(QString::number(annotation->boundingRectangle().left, 'g', 17)));
}

// An annotation that cannot be moved must not swallow the press: with Ctrl held the view falls
// back to the ordinary drag of the page, as if nothing lay under the pointer.
void PageViewInputTest::refusedAnnotationMove()
{
    QVERIFY(open("pages 2 200 100\n"));
    // Highlights never move.
    auto *highlight = new HighlightAnnotation;
    highlight->setBoundingRectangle(NormalizedRect(0.4, 0.4, 0.6, 0.6));
    addAnnotation(0, highlight);
    const QPoint p = at(0, 0.5, 0.5);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(!d()->draggedAnnotation);
    QVERIFY(!(highlight->flags() & Annotation::BeingMoved));
    // Without the annotation the press arms the drag.
    QVERIFY(!d()->grabPoint.isNull());
    // Ends the drag that the press began, so the view is not taken down with a button still held.
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
}

// --- Zoom mode, double clicks, wheel, tablet and keys -------------------------------------

void PageViewInputTest::zoomToRectangle_data()
{
    QTest::addColumn<float>("startFactor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<float>("factor");
    // The viewport is 400 by 300: min(400 / 100, 300 / 50).
    QTest::newRow("100 by 50") << 1.0f << QSize(100, 50) << 4.0f;
    // It is enough for one side to exceed 8 pixels, which is why 9 by 3 zooms and 8 by 8 does not.
    // Here min(400 / 9, 300 / 3) is about 44, and 0.5 times that is far above the largest factor,
    // so it ends at 4.0.
    QTest::newRow("9 by 3") << 0.5f << QSize(9, 3) << 4.0f;
    QTest::newRow("8 by 8 only clears") << 1.0f << QSize(8, 8) << 1.0f;
    // min(400 / 800, 300 / 300) is 0.5, so a selection wider than the viewport makes the pages
    // smaller.
    QTest::newRow("a larger one zooms out") << 1.0f << QSize(800, 300) << 0.5f;
}

void PageViewInputTest::zoomToRectangle()
{
    QFETCH(float, startFactor);
    QFETCH(QSize, size);
    QFETCH(float, factor);
    QVERIFY(open("pages 4 200 100\n"));
    Settings::setMouseMode(PageView::Zoom);
    d()->layout.zoomFactor = startFactor;
    m_view->updateZoom(PageView::ZoomRefreshCurrent);
    // Near the right edge and the top of the page, because the selection is drawn to the left and
    // downwards.
    const QPoint start = at(1, 0.9, 0.1);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(d()->rubberBandActive);
    QCOMPARE(d()->rubberBandColor, m_view->palette().color(QPalette::Active, QPalette::Highlight));
    // The selection keeps its start as the top-right corner.
    const QPoint end = start + QPoint(-(size.width() - 1), size.height() - 1);
    mouse(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    // QRect counts the pixels of both corners, so a width of 100 needs ends that are 99 pixels
    // apart; that is why the end point is one pixel short of the size each way.
    const QRect selection = d()->rubberBand.normalized();
    QCOMPARE(selection.size(), size);
    // The selection's centre as a share of the whole content goes to the
    // viewport's centre.
    QScrollBar *hbar = m_view->horizontalScrollBar();
    QScrollBar *vbar = m_view->verticalScrollBar();
    // Taken before the release, which clears the selection and changes the size of the content.
    // The bar's maximum plus the viewport's 400 pixels is the whole width of the content, and half
    // of left plus right is the middle of the selection.
    const double cx = double(selection.left() + selection.right()) / (2.0 * (hbar->maximum() + 400));
    const double cy = double(selection.top() + selection.bottom()) / (2.0 * (vbar->maximum() + 300));
    mouse(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!d()->rubberBandActive);
    QVERIFY2(qAbs(d()->layout.zoomFactor - factor) < 0.001f,
             qPrintable(QString::number(d()->layout.zoomFactor, 'g', 17) + QStringLiteral(" against ")
                        + QString::number(factor, 'g', 17)));
    if (factor > startFactor) {
        // The same share of the new width, less half the viewport, is where the bar should stand.
        // The result is held within the bar's range, since a selection near the border cannot be
        // brought to the middle.
        QCOMPARE(hbar->value(), qBound(0, int(cx * (hbar->maximum() + 400)) - 200, hbar->maximum()));
        QCOMPARE(vbar->value(), qBound(0, int(cy * (vbar->maximum() + 300)) - 150, vbar->maximum()));
    }
}

// In text selection a double click on a word selects the word and must not open a note. Where
// there is no word, it opens the note under the pointer instead.
void PageViewInputTest::doubleClick()
{
    QVERIFY(open("feature text\npages 2 200 100\ntext 0 0.1 0.1 0.3 0.2 hello\ntext 0 0.4 0.1 0.6 0.2 world\n"));
    Annotation *annotation = addTextAnnotation(0, NormalizedRect(0.7, 0.7, 0.9, 0.9));
    // Words can be found only once the text of the page has been loaded, so it is requested and
    // awaited before the first double click.
    m_document->requestTextPage(0);
    settle();
    QVERIFY(item(0)->page()->hasTextPage());

    Settings::setMouseMode(PageView::TextSelect);
    // At (0.5, 0.15) the pointer is inside the box of the second word, which spans 0.4 to 0.6
    // across and 0.1 to 0.2 down.
    mouse(QEvent::MouseButtonDblClick, at(0, 0.5, 0.15), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(item(0)->page()->textSelection());
    QVERIFY2(d()->pagesWithTextSelection.contains(0),
             qPrintable(QStringLiteral("%1 pages with a selection").arg(d()->pagesWithTextSelection.size())));
    QCOMPARE(d()->selectedText(), QStringLiteral("world"));
    // Not every platform has a separate clipboard for the selection, so this is compared only
    // where there is one.
    if (QApplication::clipboard()->supportsSelection()) {
        QCOMPARE(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("world"));
    }
    QVERIFY(d()->noteWindows.isEmpty());

    // No word there: the note opens, as in every other mode.
    mouse(QEvent::MouseButtonDblClick, at(0, 0.8, 0.8), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(d()->noteWindows.contains(annotation));
    // Right double clicks do nothing.
    Settings::setMouseMode(PageView::Browse);
    // The note opened above has to go first, or the check for an empty list after the right double
    // click would fail.
    d()->closeNoteWindows();
    mouse(QEvent::MouseButtonDblClick, at(0, 0.8, 0.8), Qt::RightButton, Qt::RightButton);
    QVERIFY(d()->noteWindows.isEmpty());
}

// The y column is the place on the page to show: 0.0 for the top after going forward, 1.0 for the
// bottom after going back, and -1.0 when the page must not turn. One notch of a wheel is 120.
void PageViewInputTest::wheel_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("y");
    QTest::newRow("down to the next page") << 1 << int(PageView::Single) << -120 << 2 << 0.0;
    // Facing pages advance by two, so page 0 leads to page 2. Two notches in one event still turn
    // only once; turning twice would have ended on the last page, 3.
    QTest::newRow("down, facing") << 0 << int(PageView::Facing) << -240 << 2 << 0.0;
    // 2 + 2 would be 4, past the end of a document of four pages, so it stops at 3.
    QTest::newRow("down, capped at the last") << 2 << int(PageView::Facing) << -120 << 3 << 0.0;
    QTest::newRow("down on the last page") << 3 << int(PageView::Single) << -120 << 3 << -1.0;
    QTest::newRow("up to the page before") << 2 << int(PageView::Single) << 120 << 1 << 1.0;
    QTest::newRow("up on page 0") << 0 << int(PageView::Single) << 120 << 0 << -1.0;
    // A fine step of -1, far less than a notch, does not turn the page even though the bar is at
    // its end.
    QTest::newRow("high resolution step") << 1 << int(PageView::Single) << -1 << 1 << -1.0;
    QTest::newRow("no step") << 1 << int(PageView::Single) << 0 << 1 << -1.0;
}

void PageViewInputTest::wheel()
{
    QFETCH(int, startPage);
    QFETCH(int, viewMode);
    QFETCH(int, delta);
    QFETCH(int, page);
    QFETCH(double, y);
    // Set after init(), which restores the defaults, and before the document is opened, so its
    // first layout already uses them.
    Settings::setViewContinuous(false);
    Settings::setViewMode(viewMode);
    // Pages that fit the viewport: both scroll-bar ends at once.
    QVERIFY(open("pages 4 200 100\n"));
    m_document->setViewportPage(startPage);
    settle();
    const DocumentViewport before = m_document->viewport();
    // Only the angle is given and the pixel distance is left empty, as from an ordinary wheel.
    QWheelEvent event(QPointF(100, 100), QPointF(viewport()->mapToGlobal(QPoint(100, 100))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &event);
    const DocumentViewport after = m_document->viewport();
    QCOMPARE(after.pageNumber, page);
    if (y >= 0.0) {
        QVERIFY(after.position.enabled);
        QCOMPARE(after.position.y, y);
    } else {
        // When the page stays, the position must not have been switched on or off either.
        QCOMPARE(after.position.enabled, before.position.enabled);
    }
}

// Covers input that no annotation tool takes. annotationToolTakesThePointer() sends the same kinds
// of events with a tool active.
void PageViewInputTest::tabletAndKeys()
{
    QVERIFY(open("pages 2 200 100\n"));
    // No tool takes the pen: the events stay unaccepted for the platform.
    QTabletEvent press(QEvent::TabletPress, QPointF(50, 50), QPointF(50, 50), QTabletEvent::Stylus, QTabletEvent::Pen,
                       0.5, 0, 0, 0.0, 0.0, 0, Qt::NoModifier, 1, Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(m_view, &press);
    QVERIFY(!press.isAccepted());
    // The view keeps track of the pen being down even when it leaves the event to others, and the
    // release resets this.
    QVERIFY(d()->penDown);
    QTabletEvent release(QEvent::TabletRelease, QPointF(50, 50), QPointF(50, 50), QTabletEvent::Stylus,
                         QTabletEvent::Pen, 0.0, 0, 0, 0.0, 0.0, 0, Qt::NoModifier, 1, Qt::LeftButton, Qt::NoButton);
    QApplication::sendEvent(m_view, &release);
    QVERIFY(!d()->penDown);

    // Releasing Escape stops the automatic scroll; other keys do not.
    d()->autoScrollStep = 4;
    // The slot starts the timer for the step set above. No events are processed before the checks,
    // so the view does not scroll in between.
    UiTestAccess::callSlot(m_view, "slotAutoScoll");
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(m_view, &other);
    QCOMPARE(d()->autoScrollStep, 4);
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_view, &escape);
    QVERIFY(escape.isAccepted());
    QCOMPARE(d()->autoScrollStep, 0);
    QVERIFY(!d()->autoScrollTimer->isActive());

    // A press stops it too, and input-method text is swallowed.
    d()->autoScrollStep = 4;
    UiTestAccess::callSlot(m_view, "slotAutoScoll");
    click(at(0, 0.5, 0.5), Qt::LeftButton);
    QCOMPARE(d()->autoScrollStep, 0);
    QInputMethodEvent input(QStringLiteral("x"), {});
    QApplication::sendEvent(m_view, &input);
}

// A tip is requested by sending the help event directly, without waiting for the pointer to rest.
void PageViewInputTest::toolTips()
{
    QVERIFY(open("pages 3 200 100\nlink 1 0.1 0.1 0.9 0.9 2\n"));
    Annotation *annotation = addTextAnnotation(0, NormalizedRect(0.4, 0.4, 0.6, 0.6));
    // Markup in an author's name must show up as plain characters. The tip is checked for the
    // escaped form, as the raw name would be taken for formatting.
    annotation->setAuthor(QStringLiteral("<b>x</b> & y"));
    settle();
    // Takes away any tip still showing, so that the wait below cannot be satisfied by an old one.
    QToolTip::hideText();

    QHelpEvent overNote(QEvent::ToolTip, at(0, 0.5, 0.5), viewport()->mapToGlobal(at(0, 0.5, 0.5)));
    QApplication::sendEvent(viewport(), &overNote);
    QVERIFY(overNote.isAccepted());
    // The tip may appear a moment after the event, so the check is repeated until it does.
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; y")), qPrintable(QToolTip::text()));
    QToolTip::hideText();

    QHelpEvent overLink(QEvent::ToolTip, at(1, 0.5, 0.5), viewport()->mapToGlobal(at(1, 0.5, 0.5)));
    QApplication::sendEvent(viewport(), &overLink);
    QTRY_VERIFY(QToolTip::isVisible());
    // A link shows exactly the text its action supplies; an equal action built here gives the text
    // to compare with.
    QCOMPARE(QToolTip::text(), GotoAction(QString(), DocumentViewport(2)).actionTip());
    QToolTip::hideText();

    // Hiding a tip is not immediate. Without waiting, the last check could still see the link's
    // tip and fail.
    QTRY_VERIFY(!QToolTip::isVisible());
    // Only in Browse mode.
    Settings::setMouseMode(PageView::TextSelect);
    QHelpEvent inTextMode(QEvent::ToolTip, at(0, 0.5, 0.5), viewport()->mapToGlobal(at(0, 0.5, 0.5)));
    QApplication::sendEvent(viewport(), &inTextMode);
    QCoreApplication::processEvents();
    QVERIFY(!QToolTip::isVisible());
}

// The shape column gives the expected cursor and onLink what becomes of overActiveRect. Only
// Browse looks at what lies under the pointer and updates the flag; the other modes set one shape
// for any page.
void PageViewInputTest::cursor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("shape");
    // 1 on something clickable, 0 not, -1 left as it was.
    QTest::addColumn<int>("onLink");
    QTest::newRow("outside items") << int(PageView::Browse) << "outside" << int(Qt::ArrowCursor) << 0;
    QTest::newRow("text") << int(PageView::TextSelect) << "page" << int(Qt::IBeamCursor) << -1;
    QTest::newRow("magnifier") << int(PageView::Magnifier) << "page" << int(Qt::CrossCursor) << -1;
    QTest::newRow("rectangle") << int(PageView::RectSelect) << "page" << int(Qt::CrossCursor) << -1;
    QTest::newRow("zoom") << int(PageView::Zoom) << "page" << int(Qt::ArrowCursor) << -1;
    QTest::newRow("table") << int(PageView::TableSelect) << "page" << int(Qt::ArrowCursor) << -1;
    QTest::newRow("browse, page") << int(PageView::Browse) << "page" << int(Qt::OpenHandCursor) << 0;
    QTest::newRow("browse, link") << int(PageView::Browse) << "link" << int(Qt::PointingHandCursor) << 1;
    QTest::newRow("browse, note") << int(PageView::Browse) << "note" << int(Qt::OpenHandCursor) << 0;
    QTest::newRow("browse, note over a link")
        << int(PageView::Browse) << "note on link" << int(Qt::OpenHandCursor) << 0;
    // The wait cursor is what the test itself sets beforehand, so this row expects the cursor to
    // be left alone while the flag is still cleared.
    QTest::newRow("browse, screen without a movie") << int(PageView::Browse) << "screen" << int(Qt::WaitCursor) << 0;
}

// One document serves all rows: a note on bare page 0, a link with a note on top of it on page 1,
// and a screen annotation without a movie on page 2.
void PageViewInputTest::cursor()
{
    QFETCH(int, mode);
    QFETCH(QString, where);
    QFETCH(int, shape);
    QFETCH(int, onLink);
    QVERIFY(open("pages 3 200 100\nlink 1 0.1 0.1 0.9 0.9 2\n"));
    addTextAnnotation(0, NormalizedRect(0.4, 0.4, 0.6, 0.6));
    addTextAnnotation(1, NormalizedRect(0.4, 0.4, 0.6, 0.6));
    auto *screen = new ScreenAnnotation;
    screen->setBoundingRectangle(NormalizedRect(0.0, 0.0, 0.2, 0.2));
    addAnnotation(2, screen);
    settle();
    Settings::setMouseMode(mode);
    QPoint p;
    if (where == QLatin1String("outside")) {
        p = QPoint(1, 1);
    } else if (where == QLatin1String("page")) {
        p = at(0, 0.1, 0.1);
    } else if (where == QLatin1String("link")) {
        // Within the link, which starts at 0.1, but outside the note, which starts at 0.4.
        p = at(1, 0.2, 0.2);
    } else if (where == QLatin1String("note")) {
        p = at(0, 0.5, 0.5);
    } else if (where == QLatin1String("note on link")) {
        p = at(1, 0.5, 0.5);
    } else {
        p = at(2, 0.1, 0.1);
    }
    // None of the tested modes uses this shape, so finding it afterwards proves that the cursor
    // was not touched.
    viewport()->setCursor(Qt::WaitCursor);
    // Starts as true, so a 0 row shows that the flag was cleared and a -1 row that it was left as
    // it was. This is why both -1 and 1 expect true.
    d()->overActiveRect = true;
    m_view->updateCursor(p + m_view->contentAreaPosition());
    QCOMPARE(int(viewport()->cursor().shape()), shape);
    QCOMPARE(d()->overActiveRect, onLink != 0);
}

// An offset of (3, 2) does not start the selection and (3, 3) does, although neither coordinate
// goes beyond 5. The limit for each axis seen in rightDragStartsRectangle() is thus not the one
// used here.
void PageViewInputTest::textDragThreshold()
{
    QVERIFY(open("feature text\npages 2 200 100\ntext 0 0.1 0.1 0.3 0.2 hello\n"));
    Settings::setMouseMode(PageView::TextSelect);
    const QPoint p = at(0, 0.2, 0.5);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    // The anchor is kept in content coordinates, so it stays with the text when the view scrolls.
    QCOMPARE(d()->selectAnchor, p + m_view->contentAreaPosition());
    mouse(QEvent::MouseMove, p + QPoint(3, 2), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!d()->textDragActive);
    mouse(QEvent::MouseMove, p + QPoint(3, 3), Qt::NoButton, Qt::LeftButton);
    QVERIFY(d()->textDragActive);
    QCOMPARE(viewport()->cursor().shape(), Qt::IBeamCursor);
    mouse(QEvent::MouseButtonRelease, p + QPoint(3, 3), Qt::LeftButton, Qt::NoButton);
    QVERIFY(d()->pressPoint.isNull());

    // A document without text support never starts one.
    m_document->closeDocument();
    QVERIFY(open("pages 2 200 100\n"));
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, p + QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!d()->textDragActive);
}

// The magnifier appears on the press, follows the pointer while the button is held, also from one
// page to another, and disappears on the release.
void PageViewInputTest::magnifierFollowsThePointer()
{
    QVERIFY(open("feature tiles\npages 2 200 100\n"));
    Settings::setMouseMode(PageView::Magnifier);
    MagnifierView *magnifier = d()->magnifier;
    const QPoint p = at(0, 0.5, 0.5);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(magnifier->isVisible());
    QCOMPARE(magnifier->shownPage(), item(0)->page());
    // at() gives whole pixels and one pixel is 0.005 of a page 200 wide, so the centre is compared
    // with some leeway.
    QVERIFY2(qAbs(magnifier->normalizedView().center().x - 0.5) < 0.01,
             qPrintable(QString::number(magnifier->normalizedView().center().x, 'g', 17)));
    mouse(QEvent::MouseMove, at(1, 0.25, 0.5), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(magnifier->shownPage(), item(1)->page());
    QVERIFY2(qAbs(magnifier->normalizedView().center().x - 0.25) < 0.01,
             qPrintable(QString::number(magnifier->normalizedView().center().x, 'g', 17)));
    // Moves without a button leave it.
    mouse(QEvent::MouseMove, at(0, 0.5, 0.5), Qt::NoButton, Qt::NoButton);
    QCOMPARE(magnifier->shownPage(), item(1)->page());
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    QVERIFY(magnifier->isHidden());
}

// While a tool is active it is offered the pointer, the pen and the Escape key before the view
// uses them. The test makes one stroke with the mouse and one with the pen and counts the
// annotations on the page.
void PageViewInputTest::annotationToolTakesThePointer()
{
    QVERIFY(open("pages 2 200 100\n"));
    // The list of tools is stored before the annotator is made. The tool is later chosen by its
    // id, 3, and not by its place in the list, which has a single entry.
    Settings::setAnnotationTools(
        {QStringLiteral("<tool id='3' type='ink'><engine type='SmoothLine' color='#00ff00'>"
                        "<annotation type='Ink' color='#00ff00' width='2'/></engine></tool>")});
    auto *annotator = new PageViewAnnotator(m_view, m_document);
    annotator->setToolsEnabled(true);
    annotator->setEnabled(true);
    // Put directly into the view's state, so that the view hands its input to this annotator
    // without the toggle action being used.
    d()->annotator = annotator;
    annotator->slotToolSelected(3);
    QVERIFY(annotator->active());

    // Outside the pages the tool's cursor gives way to the forbidden one.
    m_view->updateCursor(QPoint(1, 1) + m_view->contentAreaPosition());
    QCOMPARE(viewport()->cursor().shape(), Qt::ForbiddenCursor);
    m_view->updateCursor(at(0, 0.5, 0.5) + m_view->contentAreaPosition());
    QCOMPARE(viewport()->cursor().shape(), annotator->cursor().shape());

    // A stroke goes to the tool, not to the drag.
    VScriptedDialogResponder notice;
    // Finishing the stroke adds the annotation through the document, which may show its one-time
    // notice, so the answer is ready before the first press.
    notice.expect(VDialogResponder::MessageBox, 0);
    mouse(QEvent::MouseButtonPress, at(0, 0.2, 0.2), Qt::LeftButton, Qt::LeftButton);
    // Both points stay null, so the view began neither a click nor a drag of its own.
    QVERIFY(d()->pressPoint.isNull());
    QVERIFY(d()->grabPoint.isNull());
    mouse(QEvent::MouseMove, at(0, 0.5, 0.5), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, at(0, 0.7, 0.6), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at(0, 0.7, 0.6), Qt::LeftButton, Qt::NoButton);
    settle();
    QCOMPARE(item(0)->page()->annotations().count(), 1);
    QCOMPARE(item(0)->page()->annotations().first()->subType(), Annotation::AInk);

    // So does a pen stroke, while the pen is down and on its release.
    auto tablet = [this](QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons) {
        const QPointF global(m_view->mapToGlobal(pos));
        QTabletEvent event(type, QPointF(pos), global, QTabletEvent::Stylus, QTabletEvent::Pen,
                           type == QEvent::TabletRelease ? 0.0 : 0.5, 0, 0, 0.0, 0.0, 0, Qt::NoModifier, 1,
                           Qt::LeftButton, buttons);
        QApplication::sendEvent(m_view, &event);
    };
    // The tool may have been put away after the first stroke, in which case it is picked again
    // before the pen is used.
    if (!annotator->active()) {
        annotator->slotToolSelected(3);
    }
    QVERIFY(annotator->active());
    tablet(QEvent::TabletPress, at(0, 0.2, 0.2), Qt::LeftButton);
    QVERIFY(d()->penDown);
    tablet(QEvent::TabletMove, at(0, 0.5, 0.5), Qt::LeftButton);
    tablet(QEvent::TabletMove, at(0, 0.7, 0.6), Qt::LeftButton);
    // The release carries no button and no pressure. It must still reach the tool, or the second
    // stroke would never be finished.
    tablet(QEvent::TabletRelease, at(0, 0.7, 0.6), Qt::NoButton);
    QVERIFY(!d()->penDown);
    settle();
    QCOMPARE(item(0)->page()->annotations().count(), 2);

    // Escape released goes to the tool first, which takes it.
    d()->autoScrollStep = 3;
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_view, &escape);
    // The scroll step is unchanged because the tool used the key. Without a tool, tabletAndKeys()
    // expects the same key to set it to 0.
    QCOMPARE(d()->autoScrollStep, 3);
}

// A left click on a screen annotation runs the action attached to it, here a jump to page 2.
void PageViewInputTest::screenAnnotationAction()
{
    QVERIFY(open("pages 3 200 100\n"));
    auto *screen = new ScreenAnnotation;
    screen->setBoundingRectangle(NormalizedRect(0.2, 0.2, 0.8, 0.8));
    screen->setAction(new GotoAction(QString(), DocumentViewport(2)));
    addAnnotation(0, screen);
    settle();
    click(at(0, 0.5, 0.5), Qt::LeftButton);
    QCOMPARE(m_document->viewport().pageNumber, 2);
}

// A click on a movie starts it and shows its widget, which exists from the opening of the document
// on but is not playing before.
void PageViewInputTest::movieClick()
{
    // Movies play through the multimedia layer's stand-in back-end.
    SonivoFake::Backend::install();
    QVERIFY(open("pages 2 200 100\nmovie 0 0.2 0.2 0.8 0.8\n"));
    QCOMPARE(item(0)->videoWidgets().count(), 1);
    // Taking the first entry is valid only because the line above has checked that there is one.
    VideoWidget *video = item(0)->videoWidgets().begin().value();
    QVERIFY(!video->isPlaying());
    // Clickable: the pointing hand, and no drag is armed over it.
    m_view->updateCursor(at(0, 0.5, 0.5) + m_view->contentAreaPosition());
    QCOMPARE(viewport()->cursor().shape(), Qt::PointingHandCursor);
    // The flag marks the spot as clickable, so the press that follows is treated as a click on the
    // movie and not as the start of a drag.
    QVERIFY(d()->overActiveRect);
    click(at(0, 0.5, 0.5), Qt::LeftButton);
    QVERIFY(video->isPlaying());
    QVERIFY(video->isVisible());
}

// Two annotations cover the same spot, a note and a form widget. The menu opens already on the
// press, and a default answer closes it without choosing anything.
void PageViewInputTest::annotationMenu()
{
    QVERIFY(open("pages 2 200 100\n"));
    addTextAnnotation(0, NormalizedRect(0.4, 0.4, 0.6, 0.6));
    auto *widget = new WidgetAnnotation;
    widget->setBoundingRectangle(NormalizedRect(0.4, 0.4, 0.6, 0.6));
    addAnnotation(0, widget);
    settle();
    // The press over the notes opens their menu, without the form widget.
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, VDialogResponder::Answer());
    mouse(QEvent::MouseButtonPress, at(0, 0.5, 0.5), Qt::RightButton, Qt::RightButton);
    QCOMPARE(responder.pendingAnswers(), 0);
    // One menu for the spot, even though two annotations lie there.
    QCOMPARE(responder.requests().count(), 1);
    mouse(QEvent::MouseButtonRelease, at(0, 0.5, 0.5), Qt::RightButton, Qt::NoButton);
    // Nowhere near a note, no menu.
    mouse(QEvent::MouseButtonPress, at(0, 0.1, 0.1), Qt::RightButton, Qt::RightButton);
    // The count is still 1, which covers both the release above and the press on the empty spot.
    QCOMPARE(responder.requests().count(), 1);
}

int main(int argc, char **argv)
{
    // Set before the application object is created, as the locale is taken from the environment at
    // start. The tests compare menu entries with their English text.
    qputenv("LC_ALL", "en_US.UTF-8");
    FixtureHost::setUp();
    QApplication app(argc, argv);
    Settings::instance(QStringLiteral("perusapageviewinputtestrc"));
    PageViewInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pageviewinputtest.moc"

/*
 * Drives a running presentation with synthetic keys, wheel steps, mouse events and actions, and
 * reads the outcome from the widget's private data, such as the frame index, the strokes of a page
 * or the search bar. A test describes its document in a few lines of text, opens it through
 * startOn() and sends events to the widget this returns. init() fixes the settings and makes a new
 * fixture for each run, and cleanup() removes it again. Events sent directly take effect at once,
 * so most results are compared right away; searches, followed links and closing are waited for.
 */
#include "fakebackend.h"
#include "presentationtestsupport.h"

#include "action.h"
#include "annotations.h"
#include "handledrag.h"
#include "movie.h"
#include "page.h"
#include "presentationsearchbar.h"
#include "searchlineedit.h"
#include "smoothpathengine.h"
#include "vexatest.h"
#include "videowidget.h"

#include "vmessagebox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QToolBar>
#include <QWheelEvent>

using Perusa::Settings;
using Perusa::SettingsCore;

namespace
{
// A mouse event as the window would get it, sent straight to the widget.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &position, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The position is in widget coordinates. The button is the one that caused the event, the
    // buttons are those held afterwards: a press names the left button in both, a drag has no
    // button but left held, and a release names left with none held. sendEvent() returns after the
    // widget has handled the event, so callers can check the result on the next line.
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The delta goes into the vertical angle, in eighths of a degree, so 120 stands for one notch of a
// common wheel. The pixel delta stays empty.
void sendWheel(QWidget *widget, int delta)
{
    QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}
}

// What the presentation does with keys, the wheel, the mouse, links and
// movies, and its pencil and search bar.
class PresentationInputTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first two run once around the whole set, the next two around every test and every row of
    // a data table.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void escapeHidesTheBarThenCloses();
    void inputBeforeSetUpIsIgnored();
    void wheel_data();
    void wheel();
    void mouseButtons();
    void clickOnTheTopBarDoesNotTurn();
    void linkActsOnlyWhenReleasedOverIt();
    void linkCursorAndHitTest();
    void linkToolTip();
    void circleClickDependsOnTheCursorSetting();
    void topBarShowsAndHides();
    void movieActions_data();
    void movieActions();
    void clickOnAMovieAnnotationPlaysIt();

    void pencilStrokesStayPerPage();
    void pencilDropsPointsOutsideThePage();
    void releaseOutsideEndsTheStroke();
    void pencilPressFlagBelongsToOnePresentation();
    void pencilEngineDescription();

    void searchBarLayout();
    void searchBarSnapsAndFollows();
    void returnFindsNextAndShiftReturnPrevious();
    void searchWithoutTextLayer();

private:
    // Returns null when the document doesn't open or the presentation isn't on the wanted page, so
    // callers verify the pointer before they use it.
    PresentationWidget *startOn(const QByteArray &body, int page = 0);

    // Made in init() and deleted in cleanup(). It holds the document, the presentation and, once
    // started, its private data.
    PresentationFixture *m_fixture = nullptr;
};

// The settings instance has to exist before init() writes to it. Its own file name keeps the
// test's values apart from those of other programs.
void PresentationInputTest::initTestCase()
{
    Settings::instance(QStringLiteral("presentationinputtestrc"));
}

// The search bar's clear button fades as the tests type into it.
void PresentationInputTest::cleanupTestCase()
{
    VexaTest::letToolkitAnimationsEnd();
}

void PresentationInputTest::init()
{
    // Movies play through the multimedia layer's stand-in back-end.
    SonivoFake::Backend::install();
    // Marks the message as one not to show again. A modal box at the start would wait for a click
    // that doesn't come.
    VMessageBox::saveDontShowAgainContinue(QStringLiteral("presentationInfo"));
    useRealScreensAsTestScreens();
    // With no summary the presentation starts on a page, not on the intro, whose frame index is
    // -1.
    Settings::setSlidesShowSummary(false);
    // Without transitions a page is painted in its final state straight away, which a test relies
    // on when it reads a pixel from a grabbed image.
    Settings::setSlidesTransitionsEnabled(false);
    Settings::setSlidesShowProgress(true);
    Settings::setSlidesCursor(Settings::EnumSlidesCursor::Visible);
    Settings::setSlidesScreen(-2);
    Settings::setSlidesPencilColor(QColor(255, 0, 0));
    // Automatic advance would change the frame index behind a test's back, and looping would blur
    // what happens at the last page.
    SettingsCore::setSlidesAdvance(false);
    SettingsCore::setSlidesLoop(false);
    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Normal);
    m_fixture = new PresentationFixture;
}

// Undoes init() in reverse: the fixture goes first, then the test screens it ran on. Clearing the
// pointer keeps a deleted fixture from being taken for a live one.
void PresentationInputTest::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
    VScreens::clearTestScreens();
}

PresentationWidget *PresentationInputTest::startOn(const QByteArray &body, int page)
{
    if (!m_fixture->open(body))
        return nullptr;
    // The presentation starts at the document's current page, so the viewport is set before
    // start().
    m_fixture->document->setViewportPage(page);
    PresentationWidget *widget = m_fixture->start();
    // A start on the wrong page counts as a failure as well. Otherwise a test that expects to go
    // from page 2 to 3 would fail later with a misleading number.
    if (widget && m_fixture->d->frameIndex != page)
        return nullptr;
    return widget;
}

// The test starts on page 2 of six, counted from 0. From there forward is 3, back is 1, Home is 0
// and End is 5, so no two kinds of movement end on the same page, and 2 means that the key did
// nothing.
void PresentationInputTest::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page");
    QTest::newRow("space") << int(Qt::Key_Space) << 3;
    QTest::newRow("right") << int(Qt::Key_Right) << 3;
    QTest::newRow("down") << int(Qt::Key_Down) << 3;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 3;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 1;
    QTest::newRow("left") << int(Qt::Key_Left) << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << 1;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 1;
    QTest::newRow("home") << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 5;
    QTest::newRow("other keys") << int(Qt::Key_A) << 2;
}

void PresentationInputTest::keys()
{
    QFETCH(int, key);
    QFETCH(int, page);
    PresentationWidget *widget = startOn("pages 6 300 600\n", 2);
    QVERIFY(widget);
    QTest::keyClick(widget, Qt::Key(key));
    QCOMPARE(m_fixture->d->frameIndex, page);
}

// Escape acts in two stages: while the top bar is visible it closes just the bar, and the next
// press ends the presentation.
void PresentationInputTest::escapeHidesTheBarThenCloses()
{
    PresentationWidget *widget = startOn("pages 3 300 600\n");
    QVERIFY(widget);
    // Moving the pointer to the top edge of the widget is what opens the bar.
    sendMouse(widget, QEvent::MouseMove, QPoint(300, 0), Qt::NoButton, Qt::NoButton);
    QVERIFY(m_fixture->d->topBar->isVisible());
    QTest::keyClick(widget, Qt::Key_Escape);
    QVERIFY(m_fixture->d->topBar->isHidden());
    QVERIFY(!m_fixture->widget.isNull());
    QTest::keyClick(widget, Qt::Key_Escape);
    // The widget goes away after the key event has been handled, not during it, so its
    // disappearance is waited for.
    QTRY_VERIFY(m_fixture->widget.isNull());
}

// Covers the time between construction and set-up, when there is no current frame. The widget is
// built by hand because the fixture's start() would take it past that stage.
void PresentationInputTest::inputBeforeSetUpIsIgnored()
{
    QVERIFY(m_fixture->open("pages 3 300 600\n"));
    auto *widget = new PresentationWidget(&m_fixture->parent, m_fixture->document, m_fixture->collection);
    m_fixture->widget = widget;
    PresentationWidgetPrivate *d = PresentationWidgetPrivate::get(widget);
    QVERIFY(!d->isSetup);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(widget, &key);
    sendWheel(widget, -360);
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, QPoint(300, 0), Qt::NoButton, Qt::NoButton);
    // The inputs above would have left a trace: End, the wheel and the click by changing the frame
    // index, and the move to the top edge by showing the bar. An index of -1 means that no page
    // has been entered yet.
    QCOMPARE(d->frameIndex, -1);
    QVERIFY(d->topBar->isHidden());
    QCOMPARE(m_fixture->document->currentPage(), 0);
}

// A turn takes a full 120, a positive delta goes back, and one event moves three pages at most.
// From page 5, a delta of 240 is two steps and gives 3; 600 would be five steps but stops at 2;
// -1200 would be ten and stops at 8. Anything below 120 in size, such as 100, leaves the page
// alone.
void PresentationInputTest::wheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("page");
    QTest::newRow("600 goes back three") << 600 << 2;
    QTest::newRow("240 goes back two") << 240 << 3;
    QTest::newRow("120 goes back one") << 120 << 4;
    QTest::newRow("100 does nothing") << 100 << 5;
    QTest::newRow("-100 does nothing") << -100 << 5;
    QTest::newRow("-120 goes forward one") << -120 << 6;
    QTest::newRow("-1200 goes forward three") << -1200 << 8;
}

void PresentationInputTest::wheel()
{
    QFETCH(int, delta);
    QFETCH(int, page);
    // Page 5 of ten leaves room for three pages in both directions, so the first or last page
    // can't be what limits the movement.
    PresentationWidget *widget = startOn("pages 10 300 600\n", 5);
    QVERIFY(widget);
    sendWheel(widget, delta);
    QCOMPARE(m_fixture->d->frameIndex, page);
}

// Right goes back from 2 to 1, middle does nothing, and left goes forward to 2 again.
void PresentationInputTest::mouseButtons()
{
    PresentationWidget *widget = startOn("pages 5 300 600\n", 2);
    QVERIFY(widget);
    // The pages have equal size, so the centre of this frame is still on the page after a turn.
    const QPoint inside = m_fixture->d->frames.at(2)->geometry.center();
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, inside);
    QCOMPARE(m_fixture->d->frameIndex, 1);
    QTest::mouseClick(widget, Qt::MiddleButton, Qt::NoModifier, inside);
    QCOMPARE(m_fixture->d->frameIndex, 1);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, inside);
    QCOMPARE(m_fixture->d->frameIndex, 2);
}

// The bar is a child of the presentation, and Qt passes a mouse event that a child ignores on to
// its parent. Clicks on an empty part of the bar must end there, or they would turn the page below
// it.
void PresentationInputTest::clickOnTheTopBarDoesNotTurn()
{
    PresentationWidget *widget = startOn("pages 5 300 600\n", 2);
    QVERIFY(widget);
    sendMouse(widget, QEvent::MouseMove, QPoint(300, 1), Qt::NoButton, Qt::NoButton);
    QToolBar *bar = m_fixture->d->topBar;
    QVERIFY(bar->isVisible());
    // An empty part of the bar, right of its last button.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 20));
    QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, QPoint(bar->width() / 2, 20));
    QCOMPARE(m_fixture->d->frameIndex, 2);
}

void PresentationInputTest::linkActsOnlyWhenReleasedOverIt()
{
    // A link in the upper half of page 0 leads to page 3.
    PresentationWidget *widget = startOn("pages 5 300 600\nlink 0 0.1 0.1 0.9 0.4 3\n");
    QVERIFY(widget);
    // The link covers 0.1 to 0.4 of the page height. A quarter of the way down, 0.25, is on it,
    // and three quarters down, 0.75, is well below.
    const QRect frame = m_fixture->d->frames.at(0)->geometry;
    const QPoint onLink(frame.left() + frame.width() / 2, frame.top() + frame.height() / 4);
    const QPoint offLink(frame.left() + frame.width() / 2, frame.top() + frame.height() * 3 / 4);

    // Pressed on the link, released elsewhere: nothing, not even a page turn.
    sendMouse(widget, QEvent::MouseButtonPress, onLink, Qt::LeftButton, Qt::LeftButton);
    // The press just remembers the link. The release clears it whether or not the pointer is still
    // over it, so an abandoned press can't affect a later click.
    QVERIFY(m_fixture->d->pressedLink);
    sendMouse(widget, QEvent::MouseButtonRelease, offLink, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!m_fixture->d->pressedLink);
    QCOMPARE(m_fixture->d->frameIndex, 0);

    // Pressed and released over it: the link is followed.
    sendMouse(widget, QEvent::MouseButtonPress, onLink, Qt::LeftButton, Qt::LeftButton);
    // Still page 0 after the press: following the link is left to the release.
    QCOMPARE(m_fixture->d->frameIndex, 0);
    sendMouse(widget, QEvent::MouseButtonRelease, onLink, Qt::LeftButton, Qt::NoButton);
    QTRY_COMPARE(m_fixture->d->frameIndex, 3);
}

void PresentationInputTest::linkCursorAndHitTest()
{
    PresentationWidget *widget = startOn("pages 2 300 600\nlink 0 0.1 0.1 0.9 0.4 1\n");
    QVERIFY(widget);
    const QRect frame = m_fixture->d->frames.at(0)->geometry;
    const QPoint onLink(frame.left() + frame.width() / 2, frame.top() + frame.height() / 4);
    QRect area;
    // Takes a point in widget coordinates and returns the object under it; the area it covers, in
    // the same coordinates, comes back through the last argument.
    const void *link = widget->getObjectRect(Perusa::ObjectRect::Action, onLink.x(), onLink.y(), &area);
    QVERIFY(link);
    // The page-relative edge is scaled by the frame size and cut to whole pixels: in a frame 405
    // wide, 0.1 gives 40.5 and the area starts 40 pixels in.
    QCOMPARE(area.topLeft(), frame.topLeft() + QPoint(int(0.1 * frame.width()), int(0.1 * frame.height())));
    // Five pixels left of the frame there is no page to hit. The area still holds the result of
    // the previous call, and a miss has to reset it to null.
    QVERIFY(!widget->getObjectRect(Perusa::ObjectRect::Action, frame.left() - 5, onLink.y(), &area));
    QVERIFY(area.isNull());

    sendMouse(widget, QEvent::MouseMove, onLink, Qt::NoButton, Qt::NoButton);
    QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
    // A quarter of the height below the centre is 0.75 down the page, off the link, so the hand
    // cursor must change back to an arrow.
    sendMouse(widget, QEvent::MouseMove, frame.center() + QPoint(0, frame.height() / 4), Qt::NoButton, Qt::NoButton);
    QCOMPARE(widget->cursor().shape(), Qt::ArrowCursor);
}

void PresentationInputTest::linkToolTip()
{
    PresentationWidget *widget = startOn("pages 2 300 600\nlink 0 0.1 0.1 0.9 0.4 1\n");
    QVERIFY(widget);
    const QRect frame = m_fixture->d->frames.at(0)->geometry;
    const QPoint onLink(frame.left() + frame.width() / 2, frame.top() + frame.height() / 4);
    QRect area;
    // getObjectRect() returns an untyped pointer. The cast is valid because the requested type was
    // Action.
    const auto *link = static_cast<const Perusa::Action *>(
        widget->getObjectRect(Perusa::ObjectRect::Action, onLink.x(), onLink.y(), &area));
    QVERIFY(link);
    // QToolTip::text() is empty while no tip shows. An empty action tip would thus match it even
    // if nothing had appeared.
    QVERIFY(!link->actionTip().isEmpty());
    QHelpEvent help(QEvent::ToolTip, onLink, widget->mapToGlobal(onLink));
    QVERIFY(QApplication::sendEvent(widget, &help));
    QTRY_COMPARE(QToolTip::text(), link->actionTip());
    // Takes the first tip down before the event is sent to a place that has none.
    QToolTip::hideText();
    // Away from links the event is taken all the same, and shows nothing.
    const QPoint away(frame.center().x(), frame.bottom() - 5);
    QHelpEvent elsewhere(QEvent::ToolTip, away, widget->mapToGlobal(away));
    QVERIFY(QApplication::sendEvent(widget, &elsewhere));
    QVERIFY(elsewhere.isAccepted());
}

// The progress circle works like a clock face that starts at the top and runs clockwise, divided
// by the number of pages. A click left of the centre is three quarters round: 0.75 of 9 pages is
// 6.75, which picks page 6.
void PresentationInputTest::circleClickDependsOnTheCursorSetting()
{
    PresentationWidget *widget = startOn("pages 9 300 600\n", 1);
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;
    // Builds the overlay now instead of waiting for it to be made, since the click position is
    // derived from its geometry.
    d->generateOverlay();
    QVERIFY(d->overlayGeometry.isValid());
    // Left of the centre: three quarters in.
    const QPoint left = d->overlayGeometry.center() - QPoint(d->overlayGeometry.width() / 4, 0);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, left);
    QCOMPARE(d->frameIndex, 6);

    Settings::setSlidesCursor(Settings::EnumSlidesCursor::Hidden);
    d->generateOverlay();
    // With the cursor set to hidden the circle takes no clicks. The same point then acts as an
    // ordinary left click and moves on by one, from 6 to 7.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, left);
    QCOMPARE(d->frameIndex, 7);

    // Dragging over the circle with the button held picks too.
    Settings::setSlidesCursor(Settings::EnumSlidesCursor::Visible);
    d->generateOverlay();
    // Straight below the centre is half way round: 0.5 of 9 is 4.5, hence page 4.
    const QPoint bottom = d->overlayGeometry.center() + QPoint(0, d->overlayGeometry.height() / 4);
    // A single move with the left button held is enough to pick; no press comes before it.
    sendMouse(widget, QEvent::MouseMove, bottom, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(d->frameIndex, 4);
}

// The bar opens and closes at different heights. It opens when the pointer is at y 1 or less, and
// once open it stays until the pointer is more than one pixel below its height.
void PresentationInputTest::topBarShowsAndHides()
{
    Settings::setSlidesCursor(Settings::EnumSlidesCursor::Hidden);
    PresentationWidget *widget = startOn("pages 3 300 600\n");
    QVERIFY(widget);
    QToolBar *bar = m_fixture->d->topBar;
    sendMouse(widget, QEvent::MouseMove, QPoint(300, 2), Qt::NoButton, Qt::NoButton);
    QVERIFY(bar->isHidden());
    sendMouse(widget, QEvent::MouseMove, QPoint(300, 1), Qt::NoButton, Qt::NoButton);
    QVERIFY(bar->isVisible());
    // While the bar is open the pointer has to be visible, even with the cursor set to hidden; it
    // is blanked again when the bar goes.
    QCOMPARE(widget->cursor().shape(), Qt::ArrowCursor);
    sendMouse(widget, QEvent::MouseMove, QPoint(300, bar->height() + 1), Qt::NoButton, Qt::NoButton);
    QVERIFY(bar->isVisible());
    sendMouse(widget, QEvent::MouseMove, QPoint(300, bar->height() + 2), Qt::NoButton, Qt::NoButton);
    QVERIFY(bar->isHidden());
    QCOMPARE(widget->cursor().shape(), Qt::BlankCursor);
    // Without tracking, a widget gets move events just while a button is held, and the bar
    // couldn't be opened by pointing.
    QVERIFY(widget->hasMouseTracking());

    sendMouse(widget, QEvent::MouseMove, QPoint(300, 0), Qt::NoButton, Qt::NoButton);
    QVERIFY(bar->isVisible());
    // A pointer that leaves the widget sends no further moves, so the leave event has to close the
    // bar.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    QVERIFY(bar->isHidden());
}

// The same sequence runs once with movie actions and once with rendition actions, and both must
// have the same effect.
void PresentationInputTest::movieActions_data()
{
    QTest::addColumn<bool>("rendition");
    QTest::newRow("movie actions") << false;
    QTest::newRow("rendition actions") << true;
}

void PresentationInputTest::movieActions()
{
    QFETCH(bool, rendition);
    PresentationWidget *widget = startOn("pages 2 300 600\nmovie 0 0.1 0.1 0.5 0.5\n");
    QVERIFY(widget);
    // The cast relies on the document text, which puts one movie and nothing else on page 0.
    auto *annotation = static_cast<Perusa::MovieAnnotation *>(m_fixture->document->page(0)->annotations().first());
    // The frame keeps its video widgets by movie; value() gives null for a movie it doesn't know,
    // which the next line catches.
    VideoWidget *video = m_fixture->d->frames.at(0)->videoWidgets.value(annotation->movie());
    QVERIFY(video);

    // Turns a movie operation into either kind of action. The rendition operations are numbered
    // one higher, so a movie operation of value 0 is sent as rendition operation 1.
    auto run = [&](int movieOperation) {
        if (rendition) {
            Perusa::RenditionAction action(Perusa::RenditionAction::OperationType(movieOperation + 1),
                                           annotation->movie(), Perusa::ScriptJavaScript, QString());
            m_fixture->document->processAction(&action);
        } else {
            // The braces matter: with parentheses this line would declare a function taking a
            // parameter named movieOperation, not an object.
            Perusa::MovieAction action{Perusa::MovieAction::OperationType(movieOperation)};
            // A movie action finds its movie through the annotation, while the rendition action
            // above is given the movie itself.
            action.setAnnotation(annotation);
            m_fixture->document->processAction(&action);
        }
    };
    run(Perusa::MovieAction::MoviePlay);
    // Playing also has to make the video widget visible.
    QVERIFY(video->isVisible());
    QVERIFY(video->isPlaying());
    // Play on a playing movie starts it again: it still plays.
    run(Perusa::MovieAction::MoviePlay);
    QVERIFY(video->isPlaying());
    run(Perusa::MovieAction::MoviePause);
    QVERIFY(!video->isPlaying());
    run(Perusa::MovieAction::MovieResume);
    QVERIFY(video->isPlaying());
    run(Perusa::MovieAction::MovieStop);
    QVERIFY(!video->isPlaying());

    // On the intro page, or for a movie of no frame, nothing happens.
    Perusa::Movie stranger(QStringLiteral("other.mpg"));
    Perusa::RenditionAction foreign(Perusa::RenditionAction::RenditionPlay, &stranger, Perusa::ScriptJavaScript,
                                    QString());
    m_fixture->document->processAction(&foreign);
    // Set by hand to stand for the intro page, where there is no current frame to search for the
    // movie. The movie was stopped above, so if it played now, the action would have got through.
    // This comes last because the index no longer matches what is shown.
    m_fixture->d->frameIndex = -1;
    run(Perusa::MovieAction::MoviePlay);
    QVERIFY(!video->isPlaying());
}

// The movie fills the upper half of the page, so a point a quarter of the way down is on it. The
// press alone starts the movie, and it must not also turn the page.
void PresentationInputTest::clickOnAMovieAnnotationPlaysIt()
{
    PresentationWidget *widget = startOn("pages 2 300 600\nmovie 0 0.0 0.0 1.0 0.5\n");
    QVERIFY(widget);
    const PresentationFrame *frame = m_fixture->d->frames.at(0);
    VideoWidget *video = frame->videoWidgets.begin().value();
    video->hide(); // the widget would take the click itself
    const QPoint onMovie(frame->geometry.center().x(), frame->geometry.top() + frame->geometry.height() / 4);
    sendMouse(widget, QEvent::MouseMove, onMovie, Qt::NoButton, Qt::NoButton);
    QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
    sendMouse(widget, QEvent::MouseButtonPress, onMovie, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(video->isPlaying());
    QCOMPARE(m_fixture->d->frameIndex, 0);
}

// Draws on two pages and checks that strokes belong to the page they were drawn on, survive page
// turns and the end of pencil mode, and that erasing touches the current page alone.
void PresentationInputTest::pencilStrokesStayPerPage()
{
    PresentationWidget *widget = startOn("pages 3 300 600\n");
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;
    // Checking the action is what switches pencil mode on, and with it the drawing engine is
    // created.
    m_fixture->action("presentation_drawing_mode")->setChecked(true);
    QVERIFY(d->drawingEngine);
    // Draws a level line at half the page height, from 10 pixels inside the left edge to 10 inside
    // the right. The moves split the way into ten equal parts; multiplying by i before dividing
    // makes the last one end at b. With 280 pixels to cover, each move is 28 long.
    auto stroke = [&](int page) {
        const QRect frame = d->frames.at(page)->geometry;
        const QPoint a = frame.topLeft() + QPoint(10, frame.height() / 2);
        const QPoint b = frame.topLeft() + QPoint(frame.width() - 10, frame.height() / 2);
        sendMouse(widget, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 10; ++i)
            sendMouse(widget, QEvent::MouseMove, a + (b - a) * i / 10, Qt::NoButton, Qt::LeftButton);
        sendMouse(widget, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    };
    stroke(0);
    // In pencil mode the click drew and did not turn the page.
    QCOMPARE(d->frameIndex, 0);
    QCOMPARE(d->frames.at(0)->drawings.count(), 1);
    // The stroke shows in the pencil's colour.
    const QRect frame = d->frames.at(0)->geometry;
    // The stroke runs through the middle of the page, so the pixel at the frame's centre column
    // and half height must have the pencil's colour.
    const QImage shown = widget->grab().toImage();
    QCOMPARE(QColor(shown.pixel(frame.center().x(), frame.top() + frame.height() / 2)), QColor(255, 0, 0));

    // Turns the page by key, since a click would draw in this mode.
    QTest::keyClick(widget, Qt::Key_Right);
    QCOMPARE(d->frameIndex, 1);
    stroke(1);
    QCOMPARE(d->frames.at(1)->drawings.count(), 1);
    m_fixture->action("presentation_erase_drawings")->trigger();
    // Page 1, the current one, goes from one stroke to none, while page 0 keeps its own.
    QCOMPARE(d->frames.at(1)->drawings.count(), 0);
    QCOMPARE(d->frames.at(0)->drawings.count(), 1);

    // Off, the strokes stay and clicks turn pages again.
    m_fixture->action("presentation_drawing_mode")->setChecked(false);
    QVERIFY(!d->drawingEngine);
    QCOMPARE(widget->cursor().shape(), Qt::ArrowCursor);
    QTest::keyClick(widget, Qt::Key_Left);
    QCOMPARE(d->frames.at(0)->drawings.count(), 1);
    // The rectangle was taken from page 0, which is current again after the Left key. The click
    // moves from 0 to 1, so the mouse is back to turning pages.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, frame.center());
    QCOMPARE(d->frameIndex, 1);
}

// The pencil takes points on the page and ignores those beside it. A stroke needs its first point
// from the press, so one that starts outside stays empty even if the pointer then enters the page.
void PresentationInputTest::pencilDropsPointsOutsideThePage()
{
    PresentationWidget *widget = startOn("pages 2 300 600\n");
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;
    widget->togglePencilMode(true);
    const QRect frame = d->frames.at(0)->geometry;
    // The test needs a margin left of the page for its outside points, 10 pixels from the edge. On
    // a screen without one, this fails with the measured value instead of giving a confusing
    // result later.
    QVERIFY2(frame.left() > 20, qPrintable(QString::number(frame.left())));
    // Started left of the page: the engine never gets its first point, so
    // the moves into the page draw nothing and the release adds no stroke.
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(frame.left() - 10, 300), Qt::LeftButton, Qt::LeftButton);
    // The press is noted even though its point was dropped: the flag tells that the button went
    // down, not that a stroke began.
    QVERIFY(d->hasClicked);
    sendMouse(widget, QEvent::MouseMove, QPoint(frame.left() + 10, 300), Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, QPoint(frame.left() + 50, 300), Qt::NoButton, Qt::LeftButton);
    QVERIFY(d->drawingRect.isNull());
    sendMouse(widget, QEvent::MouseButtonRelease, QPoint(frame.left() + 50, 300), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(d->frames.at(0)->drawings.count(), 0);

    // Inside, points that leave the page are dropped, the others drawn.
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(frame.left() + 10, 300), Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, QPoint(frame.left() - 10, 310), Qt::NoButton, Qt::LeftButton);
    // So far the engine has one point, from the press. The move to the left of the page added
    // none, so there is nothing to draw yet.
    QVERIFY(d->drawingRect.isNull());
    sendMouse(widget, QEvent::MouseMove, QPoint(frame.left() + 40, 320), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!d->drawingRect.isNull());
    // The rectangle to repaint is in widget coordinates, so its centre has to lie within the
    // page's frame. Page-relative values would fall near the widget's corner.
    QVERIFY2(frame.contains(d->drawingRect.center()), qPrintable(QStringLiteral("%1,%2 outside %3,%4 %5x%6")
                                                                     .arg(d->drawingRect.center().x())
                                                                     .arg(d->drawingRect.center().y())
                                                                     .arg(frame.x())
                                                                     .arg(frame.y())
                                                                     .arg(frame.width())
                                                                     .arg(frame.height())));
    sendMouse(widget, QEvent::MouseButtonRelease, QPoint(frame.left() + 40, 320), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(d->frames.at(0)->drawings.count(), 1);
    // The finished stroke now belongs to the page, and the rectangle of the one in progress is
    // reset for the next.
    QVERIFY(d->drawingRect.isNull());
}

// The press flag has to be cleared wherever the button is released. If it stayed set, later moves
// would go on feeding the engine.
void PresentationInputTest::releaseOutsideEndsTheStroke()
{
    PresentationWidget *widget = startOn("pages 2 300 600\n");
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;
    widget->togglePencilMode(true);
    const QRect frame = d->frames.at(0)->geometry;
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(frame.left() + 10, 300), Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, QPoint(frame.left() + 40, 300), Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, QPoint(frame.left() - 10, 300), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!d->hasClicked);
    // Taken after the release, so that the stray move below can be shown to change nothing.
    const QRect before = d->drawingRect;
    // A move with the button held but no press: nothing reaches the engine.
    sendMouse(widget, QEvent::MouseMove, QPoint(frame.left() + 100, 400), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(d->drawingRect, before);
    QCOMPARE(d->frames.at(0)->drawings.count(), 0);
}

// Runs two presentations side by side, both in pencil mode, to show that the press state is kept
// per widget and isn't shared.
void PresentationInputTest::pencilPressFlagBelongsToOnePresentation()
{
    PresentationWidget *first = startOn("pages 2 300 600\n");
    QVERIFY(first);
    PresentationFixture other;
    QVERIFY(other.open("pages 2 300 600\n"));
    PresentationWidget *second = other.start();
    QVERIFY(second);
    first->togglePencilMode(true);
    second->togglePencilMode(true);
    const QRect frame = m_fixture->d->frames.at(0)->geometry;
    sendMouse(first, QEvent::MouseButtonPress, frame.center(), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(m_fixture->d->hasClicked);
    QVERIFY(!other.d->hasClicked);
    // A press in the first does not arm the second.
    sendMouse(second, QEvent::MouseMove, frame.center() + QPoint(20, 20), Qt::NoButton, Qt::LeftButton);
    // The move had the button held and a point on the page, so the missing press is what keeps the
    // second presentation from drawing.
    QVERIFY(other.d->drawingRect.isNull());
    sendMouse(first, QEvent::MouseButtonRelease, frame.center(), Qt::LeftButton, Qt::NoButton);
}

void PresentationInputTest::pencilEngineDescription()
{
    // Red, green and blue all differ here, so a swapped or lost channel would show. The colour is
    // set before pencil mode is switched on, as the engine is set up with it.
    Settings::setSlidesPencilColor(QColor(0x12, 0xab, 0xef));
    PresentationWidget *widget = startOn("pages 2 300 600\n");
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;
    widget->togglePencilMode(true);
    // The stroke keeps the annotation's colour and width 2.
    const QRect frame = d->frames.at(0)->geometry;
    sendMouse(widget, QEvent::MouseButtonPress, frame.topLeft() + QPoint(20, 100), Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, frame.topLeft() + QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, frame.topLeft() + QPoint(200, 100), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(d->frames.at(0)->drawings.count(), 1);
    // The stroke is painted on a white image the size of the frame, so positions on the page can
    // be read as pixels: the line runs at y 100 from x 20 to 200, and (100, 100) lies on it.
    QImage image(frame.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A stroke is painted to the width and height it is given, so it needs no presentation widget.
    d->frames.at(0)->drawings.first().paint(&painter, frame.width(), frame.height());
    painter.end();
    QCOMPARE(QColor(image.pixel(100, 100)), QColor(0x12, 0xab, 0xef));
    int thickness = 0;
    // Counts the rows of column 100 that aren't white, from five above the line to five below. A
    // comparison adds 0 or 1, and a soft edge would count as well, so a total of 2 means a line of
    // exactly that width.
    for (int y = 95; y <= 105; ++y)
        thickness += QColor(image.pixel(100, y)) != QColor(Qt::white);
    QCOMPARE(thickness, 2);
}

// Checks what the search bar contains and that closing it hides it without deleting it.
void PresentationInputTest::searchBarLayout()
{
    PresentationWidget *widget = startOn("pages 2 300 600\n");
    QVERIFY(widget);
    widget->slotFind();
    // Read after slotFind(), the call that opens the bar.
    PresentationSearchBar *bar = m_fixture->d->searchBar;
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->parentWidget(), widget);
    SearchLineEdit *field = bar->searchLine();
    QVERIFY(field->hasFocus() || QApplication::focusWidget() == field || !widget->isActiveWindow());
    auto *close = bar->findChild<QToolButton *>();
    QVERIFY(close);
    QCOMPARE(close->toolTip(), QStringLiteral("Close"));
    QCOMPARE(close->iconSize(), QSize(24, 24));
    QVERIFY(close->autoRaise());
    auto *next = bar->findChild<QPushButton *>();
    QVERIFY(next);
    QCOMPARE(next->text(), QStringLiteral("Find Next"));
    close->click();
    QVERIFY(bar->isHidden());
    widget->slotFind();
    // The second call shows the same object again, so the field and its text are kept and no
    // second bar is stacked on the first.
    QCOMPARE(m_fixture->d->searchBar, bar);
    QVERIFY(bar->isVisible());
    // The document's find link opens it too.
    bar->hide();
    Perusa::DocumentAction find(Perusa::DocumentAction::DocFind);
    m_fixture->document->processAction(&find);
    QVERIFY(bar->isVisible());
}

// The bar's home is the middle of the bottom edge. As long as it is snapped there it moves with
// the window; once dragged away it keeps its position.
void PresentationInputTest::searchBarSnapsAndFollows()
{
    PresentationWidget *widget = startOn("pages 2 300 600\n");
    QVERIFY(widget);
    widget->slotFind();
    PresentationSearchBar *bar = m_fixture->d->searchBar;
    // Centred across and flush with the bottom: in a window 1000 by 800, a bar of 400 by 40 would
    // be at (300, 760).
    const QPoint snap(widget->width() / 2 - bar->width() / 2, widget->height() - bar->height());
    QCOMPARE(bar->pos(), snap);
    QVERIFY(bar->isSnapped());

    QWidget *handle = bar->findChild<HandleDrag *>();
    QVERIFY(handle);
    QCOMPARE(handle->cursor().shape(), Qt::SizeAllCursor);
    // Presses near the handle's corner and covers the whole distance in one move. Positions are
    // relative to the handle, which has not moved yet when that event arrives, so the bar shifts
    // by exactly the given amount.
    auto drag = [&](const QPoint &by) {
        const QPoint start(2, 5);
        sendMouse(handle, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseMove, start + by, Qt::NoButton, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseButtonRelease, start + by, Qt::LeftButton, Qt::NoButton);
    };
    // Within 14 pixels on both axes it snaps back.
    drag(QPoint(-14, -14));
    QCOMPARE(bar->pos(), snap);
    QVERIFY(bar->isSnapped());
    // 15 to the left is one pixel too far. The 3 upwards are within the limit, but one axis beyond
    // it is enough to keep the bar where it was dropped.
    drag(QPoint(-15, -3));
    QCOMPARE(bar->pos(), snap + QPoint(-15, -3));
    QVERIFY(!bar->isSnapped());

    // Dropped elsewhere it stays put when the presentation resizes.
    widget->setWindowState(Qt::WindowNoState);
    // The window state is reset first, because a full-screen window isn't free to take the size
    // asked for.
    widget->resize(widget->width() - 100, widget->height() - 50);
    QCOMPARE(bar->pos(), snap + QPoint(-15, -3));

    // Snapped, it follows.
    bar->forceSnap();
    widget->resize(widget->width() + 60, widget->height() + 40);
    // Worked out again from the new size, since the old snap point belongs to a window of other
    // dimensions.
    QCOMPARE(bar->pos(), QPoint(widget->width() / 2 - bar->width() / 2, widget->height() - bar->height()));
}

// The word is on pages 1 and 3, with none on page 0 where the search starts. Return finds 1 and
// then 3, and with Shift it goes back to 1.
void PresentationInputTest::returnFindsNextAndShiftReturnPrevious()
{
    PresentationWidget *widget = startOn("feature text\npages 4 300 600\ntext 1 0.1 0.1 0.2 0.2 apple\n"
                                         "text 3 0.1 0.1 0.2 0.2 apple\n");
    QVERIFY(widget);
    widget->slotFind();
    SearchLineEdit *field = m_fixture->d->searchBar->searchLine();
    field->setText(QStringLiteral("apple"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(m_fixture->d->frameIndex, 1);
    QTRY_VERIFY(m_fixture->document->page(1)->hasHighlights(4));
    // The hit can be shown before the search has finished. Waiting here keeps the next Return from
    // arriving while the first search still runs.
    QTRY_VERIFY(!field->isSearchRunning());
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(m_fixture->d->frameIndex, 3);
    QTRY_VERIFY(!field->isSearchRunning());
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTRY_COMPARE(m_fixture->d->frameIndex, 1);
}

// The document text leaves out the text feature, so there is nothing to search in. The search
// still has to finish, and the presentation has to stay on its page.
void PresentationInputTest::searchWithoutTextLayer()
{
    PresentationWidget *widget = startOn("pages 3 300 600\n");
    QVERIFY(widget);
    widget->slotFind();
    SearchLineEdit *field = m_fixture->d->searchBar->searchLine();
    field->setText(QStringLiteral("nothing"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!field->isSearchRunning());
    QCOMPARE(m_fixture->d->frameIndex, 0);
}

// The fixture host is set up before the application object is created, so that its preparations
// are in place when Qt starts. The settings instance is made later, in initTestCase().
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PresentationInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "presentationinputtest.moc"

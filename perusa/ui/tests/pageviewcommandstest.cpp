/*
 * Runs the page view's commands against small fixture documents and checks what they leave behind
 * in the document, the settings and the view's private state. init() builds a new window,
 * document, view and action collection for each test, and cleanup() takes them down again. A test
 * opens a document from a short text description, then triggers an action by its name or calls a
 * slot by name through UiTestAccess. Slot names are plain strings here, so the compiler does not
 * notice a renamed slot. Tests ending in _data supply the rows for the test of the same name.
 */
#include "pageview.h"
#include "uitestaccess.h"

#include "action.h"
#include "annotations.h"
#include "document.h"
#include "fakebackend.h"
#include "fixturehost.h"
#include "page.h"
#include "pageviewannotator.h"
#include "pageviewitem.h"
#include "pageviewmessage.h"
#include "settings.h"
#include "videowidget.h"

#include "vactioncollection.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

class PageViewCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rotation();
    void fitTogglesActOnlyWhenOn();
    void viewModeAndPageSizes();
    void changeColors();
    void mouseModeHints_data();
    void mouseModeHints();
    void annotationToolsComeBackOnlyInBrowse();
    void formChangesRefreshOnce_data();
    void formChangesRefreshOnce();
    void stopBeforeSpeakingCreatesNoClient();
    void welcome();
    void movieActions_data();
    void movieActions();
    void renditionNoneDoesNothing();

private:
    PageViewPrivate *d() const { return UiTestAccess::pageViewState(m_view); }
    void open(const QByteArray &body);
    QString messageText() const { return d()->message->message(); }
    int messageTimer() const;
    MovieAnnotation *movieOn(int page) const;

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    PageView *m_view = nullptr;
    VActionCollection *m_actions = nullptr;
};

void PageViewCommandsTest::initTestCase()
{
    // Done once for the whole run; all other state is rebuilt for each test in init().
    FixtureHost::setPlentyOfMemory();
}

// The order matters. The settings are put back to their defaults before they are adjusted, the
// view reads them in reparseConfig(), and it becomes an observer before a test can open a
// document, so that it hears of the opening.
void PageViewCommandsTest::init()
{
    SonivoFake::Backend::install();
    Settings::self()->setDefaults();
    Settings::setShowScrollBars(false);
    // The hint and welcome tests read the view's on-screen message, so it is switched on here,
    // whereas the harness of the input tests switches it off.
    Settings::setShowOSD(true);
    Settings::setZoomMode(PageView::ZoomFixed);
    Settings::setIdentityAuthor(QStringLiteral("Tester"));
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_window->resize(420, 320);
    m_document = new Document(m_window);
    m_view = new PageView(m_window, m_document);
    m_view->setGeometry(0, 0, 400, 300);
    m_view->reparseConfig();
    m_document->addObserver(m_view);
    m_actions = new VActionCollection(m_window);
    // The tests look actions up by name in m_actions, so these set-up calls must have run before
    // the first lookup.
    m_view->setupBaseActions(m_actions);
    m_view->setupViewerActions(m_actions);
    m_view->setupActions(m_actions);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// The view goes before the document it observes and works on, and the window that holds them goes
// after both.
void PageViewCommandsTest::cleanup()
{
    delete m_view;
    m_view = nullptr;
    delete m_document;
    delete m_window;
    delete m_dir;
}

void PageViewCommandsTest::open(const QByteArray &body)
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), body));
    // Events posted while one round is handled may wait for the next, so several rounds run before
    // the layout is asked for. Tests can then read the page items straight after open().
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    m_view->slotRelayoutPages();
}

// Returns the interval of the message's running timer in milliseconds, or -1 when there is no
// timer or it is stopped. A message that stays until something replaces it therefore reads as -1.
int PageViewCommandsTest::messageTimer() const
{
    auto *timer = d()->message->findChild<QTimer *>();
    return timer && timer->isActive() ? timer->interval() : -1;
}

// Returns the first movie annotation on the page, or null when it has none. The subtype check is
// what makes the static_cast valid.
MovieAnnotation *PageViewCommandsTest::movieOn(int page) const
{
    for (Annotation *annotation : m_document->page(page)->annotations()) {
        if (annotation->subType() == Annotation::AMovie)
            return static_cast<MovieAnnotation *>(annotation);
    }
    return nullptr;
}

// Rotation is counted in quarter turns from 0 to 3 and wraps both ways: one turn back from 0 gives
// 3, one forward from 3 gives 0. Two more forward give 2, from where the original orientation is
// restored in a single step.
void PageViewCommandsTest::rotation()
{
    open("page 200 100\n");
    QCOMPARE(m_document->rotation(), 0);
    UiTestAccess::callSlot(m_view, "slotRotateCounterClockwise");
    QCOMPARE(m_document->rotation(), 3);
    UiTestAccess::callSlot(m_view, "slotRotateClockwise");
    QCOMPARE(m_document->rotation(), 0);
    UiTestAccess::callSlot(m_view, "slotRotateClockwise");
    UiTestAccess::callSlot(m_view, "slotRotateClockwise");
    QCOMPARE(m_document->rotation(), 2);
    UiTestAccess::callSlot(m_view, "slotRotateOriginal");
    QCOMPARE(m_document->rotation(), 0);
}

// Switching one fit action on switches others off, so an "off" signal must not touch the zoom
// mode. After three of them the mode is still the fixed zoom from init(); only the "on" call
// changes it.
void PageViewCommandsTest::fitTogglesActOnlyWhenOn()
{
    open("page 200 100\n");
    UiTestAccess::callSlot(m_view, "slotFitToWidthToggled", false);
    UiTestAccess::callSlot(m_view, "slotFitToPageToggled", false);
    UiTestAccess::callSlot(m_view, "slotAutoFitToggled", false);
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFixed));
    UiTestAccess::callSlot(m_view, "slotFitToPageToggled", true);
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFitPage));
}

void PageViewCommandsTest::viewModeAndPageSizes()
{
    open("feature pagesizes\npapersize 100 200 A\npapersize 300 400 B\npage 200 100\n");
    QAction facing(nullptr);
    // The slot receives an action and takes the view mode from its data, so a bare action with the
    // right data stands in for the menu entry.
    facing.setData(int(PageView::Facing));
    UiTestAccess::callSlot(m_view, "slotViewMode", &facing);
    QCOMPARE(Settings::viewMode(), int(PageView::Facing));
    // Chosen again: nothing is stored (the stored value is left alone).
    Settings::setViewContinuous(false);
    UiTestAccess::callSlot(m_view, "slotViewMode", &facing);
    QCOMPARE(Settings::viewMode(), int(PageView::Facing));

    QCOMPARE(m_document->pageSizes().count(), 2);
    // With two sizes the valid indexes are 0 and 1, so 2 and -1 must be ignored. The width stays
    // at the page's own 200; the first size would have made it 100 and the second 300.
    UiTestAccess::callSlot(m_view, "slotPageSizes", 2);
    UiTestAccess::callSlot(m_view, "slotPageSizes", -1);
    QCOMPARE(m_document->page(0)->width(), 200.0);
    UiTestAccess::callSlot(m_view, "slotPageSizes", 1);
    QCOMPARE(m_document->page(0)->width(), 300.0);
}

void PageViewCommandsTest::changeColors()
{
    // The starting value is read instead of assumed, and the second trigger returns the setting to
    // it.
    const bool before = SettingsCore::changeColors();
    QAction *toggle = m_actions->action(QStringLiteral("toggle_change_colors"));
    QVERIFY(toggle);
    toggle->trigger();
    QCOMPARE(SettingsCore::changeColors(), !before);
    toggle->trigger();
    QCOMPARE(SettingsCore::changeColors(), before);
}

// The duration column is compared with messageTimer(), so -1 means that the hint has no running
// timer. Of these modes only the magnifier's hint times out, after 4000 ms.
void PageViewCommandsTest::mouseModeHints_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("duration");

    QTest::newRow("zoom") << "mouse_zoom" << int(PageView::Zoom) << "Select zooming area. Right-click to zoom out."
                          << -1;
    QTest::newRow("select") << "mouse_select" << int(PageView::RectSelect)
                            << "Draw a rectangle around the text/graphics to copy." << -1;
    QTest::newRow("text") << "mouse_textselect" << int(PageView::TextSelect) << "Select text" << -1;
    QTest::newRow("table")
        << "mouse_tableselect" << int(PageView::TableSelect)
        << "Draw a rectangle around the table, then click near edges to divide up; press Esc to clear." << -1;
    QTest::newRow("magnifier") << "mouse_magnifier" << int(PageView::Magnifier) << "Click to see the magnified view."
                               << 4000;
}

// Needs the message switched on in init(). Going back to Browse must also take the hint away,
// including the ones that have no timeout.
void PageViewCommandsTest::mouseModeHints()
{
    QFETCH(QString, action);
    QFETCH(int, mode);
    QFETCH(QString, hint);
    QFETCH(int, duration);
    open("page 200 100\n");
    QAction *modeAction = m_actions->action(action);
    QVERIFY(modeAction);
    modeAction->trigger();
    QCOMPARE(Settings::mouseMode(), mode);
    QVERIFY(d()->message->isVisible());
    QCOMPARE(messageText(), hint);
    QCOMPARE(messageTimer(), duration);

    m_actions->action(QStringLiteral("mouse_drag"))->trigger();
    QCOMPARE(Settings::mouseMode(), int(PageView::Browse));
    QVERIFY(!d()->message->isVisible());
}

// The annotator remembers whether its tools were hidden by a change of mode or by the user. Only
// the first kind of hiding is undone on the return to Browse, and passing through another mode in
// between must not lose that memory.
void PageViewCommandsTest::annotationToolsComeBackOnlyInBrowse()
{
    open("page 200 100\n");
    QAction *annotate = m_actions->action(QStringLiteral("mouse_toggle_annotate"));
    QVERIFY(annotate);
    annotate->trigger();
    QVERIFY(annotate->isChecked());
    QVERIFY(d()->annotator);

    m_actions->action(QStringLiteral("mouse_textselect"))->trigger();
    QVERIFY(!annotate->isChecked());
    QVERIFY(d()->annotator->hidingWasForced());
    // The magnifier leaves them hidden; Browse brings them back.
    m_actions->action(QStringLiteral("mouse_magnifier"))->trigger();
    QVERIFY(!annotate->isChecked());
    m_actions->action(QStringLiteral("mouse_drag"))->trigger();
    QVERIFY(annotate->isChecked());

    // Hidden by the user: Browse does not bring them back.
    annotate->trigger();
    QVERIFY(!annotate->isChecked());
    m_actions->action(QStringLiteral("mouse_drag"))->trigger();
    QVERIFY(!annotate->isChecked());
}

// With forms shown the refresh waits 1000 ms; with forms hidden the interval is 0, so it runs as
// soon as the event loop turns.
void PageViewCommandsTest::formChangesRefreshOnce_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("interval");
    QTest::newRow("forms shown") << true << 1000;
    QTest::newRow("forms hidden") << false << 0;
}

// Two changes share one timer and one remembered page, and the later page wins: after pages 0 and
// 1 the remembered page is 1. A value of -1 means that nothing is waiting.
void PageViewCommandsTest::formChangesRefreshOnce()
{
    QFETCH(bool, shown);
    QFETCH(int, interval);
    open("page 200 100\npage 200 100\n");
    d()->formsVisible = shown;
    UiTestAccess::callSlot(m_view, "slotFormChanged", 0);
    UiTestAccess::callSlot(m_view, "slotFormChanged", 1);
    // No events are processed between the slot calls and this check, so even the timer with
    // interval 0 cannot have fired yet.
    QVERIFY(d()->formRefreshTimer->isActive());
    QCOMPARE(d()->formRefreshTimer->interval(), interval);
    QCOMPARE(d()->formRefreshPage, 1);
    QTRY_COMPARE_WITH_TIMEOUT(d()->formRefreshPage, -1, 10000);
    QVERIFY(!d()->formRefreshTimer->isActive());
    // Nothing left to refresh.
    UiTestAccess::callSlot(m_view, "slotRefreshPage");
    QCOMPARE(d()->formRefreshPage, -1);
}

// The speech object is made only on demand. Neither way of stopping may create it when nothing was
// ever spoken.
void PageViewCommandsTest::stopBeforeSpeakingCreatesNoClient()
{
    open("page 200 100\n");
    m_actions->action(QStringLiteral("speak_stop_all"))->trigger();
    UiTestAccess::callSlot(m_view, "slotStopSpeaks");
    QVERIFY(!d()->speech);
}

void PageViewCommandsTest::welcome()
{
    UiTestAccess::callSlot(m_view, "slotShowWelcome");
    QCOMPARE(messageText(), QStringLiteral("Welcome"));
    QCOMPARE(messageTimer(), 2000);
}

// The playing column is the state expected of the movie on the current page after the operation.
void PageViewCommandsTest::movieActions_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("playing");

    QTest::newRow("play") << int(MovieAction::MoviePlay) << true;
    QTest::newRow("stop") << int(MovieAction::MovieStop) << false;
    QTest::newRow("pause") << int(MovieAction::MoviePause) << false;
    QTest::newRow("resume") << int(MovieAction::MovieResume) << true;
}

// Each page holds one movie. The operation is first aimed at the movie on page 1, which is not
// current and so must stay idle and hidden, and then at the one on page 0, which must obey.
void PageViewCommandsTest::movieActions()
{
    QFETCH(int, operation);
    QFETCH(bool, playing);
    open("page 200 100\npage 200 100\nmovie 0 0.1 0.1 0.5 0.5\nmovie 1 0.1 0.1 0.5 0.5\n");
    // Both pages fit the view; the one nearer its centre may become current
    // on its own, so the test makes page 0 the current one.
    m_document->setViewportPage(0);
    QCoreApplication::processEvents();
    QCOMPARE(m_document->viewport().pageNumber, 0);
    MovieAnnotation *here = movieOn(0);
    MovieAnnotation *there = movieOn(1);
    QVERIFY(here && there);
    // The widgets are looked up by their movie; a missing entry gives null, which the check below
    // catches.
    VideoWidget *hereWidget = d()->pageItems.at(0)->videoWidgets().value(here->movie());
    VideoWidget *thereWidget = d()->pageItems.at(1)->videoWidgets().value(there->movie());
    QVERIFY(hereWidget && thereWidget);

    MovieAction elsewhere{MovieAction::OperationType(operation)};
    elsewhere.setAnnotation(there);
    UiTestAccess::callSlot(m_view, "slotProcessMovieAction", &elsewhere);
    QVERIFY(!thereWidget->isPlaying());
    QVERIFY(thereWidget->isHidden());

    // An idle movie would meet the expectation of the stop and pause rows without the slot doing
    // anything, so it is started first.
    if (operation == MovieAction::MovieStop || operation == MovieAction::MoviePause)
        hereWidget->play();
    MovieAction action{MovieAction::OperationType(operation)};
    action.setAnnotation(here);
    UiTestAccess::callSlot(m_view, "slotProcessMovieAction", &action);
    QCOMPARE(hereWidget->isPlaying(), playing);
    QVERIFY(!hereWidget->isHidden());
}

// The play action afterwards goes through the same slot with the same movie. It shows that the
// slot does reach this widget, so the lack of effect before comes from the operation and not from
// a failed lookup.
void PageViewCommandsTest::renditionNoneDoesNothing()
{
    open("page 200 100\nmovie 0 0.1 0.1 0.5 0.5\n");
    Movie *movie = movieOn(0)->movie();
    VideoWidget *widget = d()->pageItems.at(0)->videoWidgets().value(movie);
    QVERIFY(widget && widget->isHidden());
    RenditionAction none(RenditionAction::RenditionNone, movie, ScriptJavaScript, QString());
    UiTestAccess::callSlot(m_view, "slotProcessRenditionAction", &none);
    QVERIFY(widget->isHidden());
    RenditionAction play(RenditionAction::RenditionPlay, movie, ScriptJavaScript, QString());
    UiTestAccess::callSlot(m_view, "slotProcessRenditionAction", &play);
    QVERIFY(widget->isPlaying());
    QVERIFY(!widget->isHidden());
}

// The fixture host is set up before the application object exists, and the settings get a name of
// this test's own before init() first asks for Settings::self().
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    Settings::instance(QStringLiteral("perusapageviewcommandstestrc"));
    PageViewCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pageviewcommandstest.moc"

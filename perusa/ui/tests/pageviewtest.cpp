/*
 * Drives a PageView inside a real, shown window against small documents written from text, and
 * checks what the view lays out, requests, reports and enables. For each test or data row, init
 * builds a window, document and view from known settings, a test opens a body through the fixture
 * host, and cleanup tears it all down. Tests act through public calls, actions, key events and
 * scroll bars, then read the outcome from the view's private state or from the document's request
 * lists. Much of the view's work is deferred to the event loop, so checks after an opening or a
 * jump usually follow settle. Settings, the dialog responder and the test account are global and
 * have to be put back between tests.
 */
#include "pageview.h"
#include "uitestaccess.h"

#include "annotations.h"
#include "annotwindow.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "formwidgetiface.h"
#include "generator.h"
#include "magnifierview.h"
#include "page.h"
#include "pageviewannotator.h"
#include "pageviewitem.h"
#include "pixmaprequest.h"
#include "settings.h"

#include "vactioncollection.h"
#include "vdialogresponder.h"
#include "vscripteddialogresponder.h"
#include "vselectaction.h"
#include "vstandardaction.h"
#include "vstandardshortcut.h"
#include "vuser.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

// Qt Test finds the private slots by name, runs init and cleanup around every test function and
// data row, and calls a _data slot to fill the table for the test of the same name. Because the
// Q_OBJECT class lives in a .cpp file, its generated code has to be included at the end of the
// file.
class PageViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void actions_data();
    void actions();
    void updateActionState();
    void zoomSelector_data();
    void zoomSelector();
    void displayMessage_data();
    void displayMessage();
    void messagesWithoutOsd();
    void noteWindows();
    void reviewToggle();
    void formsToggle();
    void reparseConfig();

    void facingLayout_data();
    void facingLayout();
    void cellRoom();
    void nonContinuous();
    void notifySetup();
    void updateZoom_data();
    void updateZoom();
    void typedZoom_data();
    void typedZoom();
    void repeatedZoom();
    void fitPageWidth();
    void resizeCoalescing();

    void viewportTarget_data();
    void viewportTarget();
    void smoothMove();
    void viewportWithoutItem();
    void scrollReportsViewport();
    void requests();
    void tiledRequests();
    void preloadByMemoryLevel_data();
    void preloadByMemoryLevel();
    void canUnloadPixmap_data();
    void canUnloadPixmap();
    void notifyPageChanged();
    void capabilities();
    void keysNonContinuous();
    void escape();
    void keysDuringRubberBand();
    void emptyDocument();

private:
    // Looks the state up through m_view on each call, so it follows the view that init made last.
    // It must not be used once cleanup has deleted the view.
    PageViewPrivate *d() const { return UiTestAccess::pageViewState(m_view); }
    // Opens the fixture document, builds the items and lays them out.
    void open(const QByteArray &body);
    void setupAllActions();
    void settle();
    // The position in pageItems is the page number counted from 0. QList::at needs an index in
    // range, so the items must exist before this is called.
    PageViewItem *item(int page) const { return d()->pageItems.at(page); }
    // Gathers running requests first, then queued ones. The pointers still belong to the document
    // and are of no use once the requests have been handled or replaced.
    QList<PixmapRequest *> pendingRequests() const;

    // All of these are rebuilt by init for each row. The directory, window, document and view are
    // deleted by cleanup, the action collection is left to its parent window, and the generator is
    // merely borrowed from the opened document.
    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    PageView *m_view = nullptr;
    VActionCollection *m_actions = nullptr;
    Generator *m_generator = nullptr;
};

void PageViewTest::initTestCase()
{
    // Runs once for the whole program; neither init nor cleanup touches it again, so the tests
    // that compare memory levels all start from the same ground.
    FixtureHost::setPlentyOfMemory();
}

void PageViewTest::init()
{
    // The settings are global, so whatever the test before changed is wiped first. The overrides
    // have to come after this call, or the defaults would replace them.
    Settings::self()->setDefaults();
    // Without scroll bars the viewport keeps the full 400 by 300 pixels of the view, the numbers
    // that the expected positions below are worked out from.
    Settings::setShowScrollBars(false);
    // Has to be stored before the view is constructed, because the constructor takes its zoom mode
    // from here.
    Settings::setZoomMode(PageView::ZoomFixed);
    // With an author already known, switching review on asks no question. The review test empties
    // this again to reach the dialog.
    Settings::setIdentityAuthor(QStringLiteral("Tester"));
    // Set explicitly because several tests raise or lower it, and the number of preloaded pages
    // depends on it.
    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Normal);
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_window->resize(420, 320);
    m_document = new Document(m_window);
    m_view = new PageView(m_window, m_document);
    // The view is placed by hand and not by a layout, so a test can resize it without the window
    // undoing that.
    m_view->setGeometry(0, 0, 400, 300);
    // Applies the scroll bar setting made above; the viewport size checked at the end of init
    // relies on it.
    m_view->reparseConfig();
    // The view is attached in both its roles, as observer and as view, before any document is
    // opened, so the set-up notice of the first opening reaches it.
    m_document->addObserver(m_view);
    m_document->registerView(m_view);
    m_actions = new VActionCollection(m_window);
    m_window->show();
    // Many tests ask isVisible, which is true in Qt only when all the parents are shown too, so
    // the window must really be up before a test begins.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_view->viewport()->size(), QSize(400, 300));
}

void PageViewTest::cleanup()
{
    // The responders are local variables of the tests and are gone by now, so the installed
    // pointer is dropped before the deletions below could lead to a dialog.
    VDialogResponder::install(nullptr);
    // Null when the test opened nothing. Tests that kept the back-end busy set a huge count, which
    // is taken back here before the document is torn down.
    if (m_generator) {
        m_generator->setProperty("busyAnswers", 0);
    }
    // The observer goes before the document it watches, and both go before the window. Deleting a
    // child widget takes it out of its parent, so the window does not delete it a second time.
    delete m_view;
    m_view = nullptr;
    delete m_document;
    delete m_window;
    delete m_dir;
    // Without this, a following test that opens no document would enter the busyAnswers branch
    // above with the pointer of a deleted document's generator.
    m_generator = nullptr;
}

// A body is a few lines of text: "pages 2 200 100" gives two pages of 200 by 100, which at zoom
// 1.0 become items 200 pixels wide. A failing QVERIFY in here returns from this helper alone; the
// calling test still carries on.
void PageViewTest::open(const QByteArray &body)
{
    m_generator = FixtureHost::openDocument(m_document, m_dir->path(), body);
    QVERIFY(m_generator);
    settle();
}

// Handles what is already due and never waits. One pass may post further events, hence several
// rounds. Timers that are not yet due stay pending, so the 200 ms resize timer or a smooth move
// can still be running afterwards.
void PageViewTest::settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// The three steps build on each other: the viewer step gives zooming in a provisional shortcut,
// and the last step replaces it with the standard ones. Tests call this before open, so that the
// actions exist when the document's arrival sets their state.
void PageViewTest::setupAllActions()
{
    m_view->setupBaseActions(m_actions);
    m_view->setupViewerActions(m_actions);
    m_view->setupActions(m_actions);
}

QList<PixmapRequest *> PageViewTest::pendingRequests() const
{
    QList<PixmapRequest *> list;
    // qAsConst keeps the range loop from detaching, and so copying, the document's own container.
    for (PixmapRequest *request : qAsConst(CoreTestAccess::runningPixmapRequests(m_document))) {
        list << request;
    }
    for (PixmapRequest *request : qAsConst(CoreTestAccess::queuedPixmapRequests(m_document))) {
        list << request;
    }
    return list;
}

// --- construction and actions ---------------------------------------------------

void PageViewTest::construction()
{
    QCOMPARE(m_view->objectName(), QStringLiteral("perusa::pageView"));
    QCOMPARE(m_view->name(), QStringLiteral("PageView"));
    // Holds if the meta-object system knows the view as a scroll area and both casts give the same
    // address.
    QCOMPARE(static_cast<QAbstractScrollArea *>(m_view), qobject_cast<QAbstractScrollArea *>(m_view));
    QVERIFY(dynamic_cast<DocumentObserver *>(m_view));
    QVERIFY(dynamic_cast<View *>(m_view));
    // The magnifier is created together with the view but stays hidden until it is wanted.
    QVERIFY(d()->magnifier);
    QCOMPARE(d()->magnifier->size(), QSize(351, 201));
    QVERIFY(d()->magnifier->isHidden());
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFixed));
    QCOMPARE(d()->layout.zoomFactor, 1.0f);
    QCOMPARE(m_view->verticalScrollBar()->singleStep(), 20);
    QVERIFY(d()->resizeTimer->isSingleShot());

    // The stored zoom mode, when it is one of the four.
    Settings::setZoomMode(PageView::ZoomFitPage);
    // A second view is needed because the stored mode is read during construction. It is a local
    // with the window as parent, so it leaves the window at the end of this test, before cleanup
    // deletes the window.
    PageView other(m_window, m_document);
    QCOMPARE(UiTestAccess::pageViewState(&other)->layout.zoomMode, int(PageView::ZoomFitPage));
    QCOMPARE(other.objectName(), QStringLiteral("perusa::pageView"));
}

// Each row gives the state expected with all actions built and no document open. An action is
// looked up by name, and the text includes the ampersand that marks its keyboard mnemonic.
void PageViewTest::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");

    QTest::newRow("zoom selector") << "zoom_to" << "Zoom" << "" << false << false;
    QTest::newRow("rotate right") << "view_orientation_rotate_cw" << "Rotate &Right" << "" << false << false;
    QTest::newRow("rotate left") << "view_orientation_rotate_ccw" << "Rotate &Left" << "" << false << false;
    QTest::newRow("original") << "view_orientation_original" << "Original Orientation" << "" << false << false;
    QTest::newRow("page sizes") << "view_pagesizes" << "&Page Size" << "" << false << false;
    QTest::newRow("trim") << "view_trim_margins" << "&Trim Margins" << "" << false << false;
    QTest::newRow("fit width") << "view_fit_to_width" << "Fit &Width" << "" << false << false;
    QTest::newRow("fit page") << "view_fit_to_page" << "Fit &Page" << "" << false << false;
    QTest::newRow("auto fit") << "view_auto_fit" << "&Auto Fit" << "" << false << false;
    // The menu that holds the view modes is off, while the entries in the next rows keep their own
    // enabled flag. Disabling the menu is therefore not passed on to its entries.
    QTest::newRow("view mode") << "view_render_mode" << "&View Mode" << "" << false << false;
    QTest::newRow("single") << "view_render_mode_single" << "Single Page" << "" << true << true;
    QTest::newRow("facing") << "view_render_mode_facing" << "Facing Pages" << "" << true << false;
    QTest::newRow("centred") << "view_render_mode_facing_center_first" << "Facing Pages (Center First Page)" << ""
                             << true << false;
    QTest::newRow("overview") << "view_render_mode_overview" << "Overview" << "" << true << false;
    // Checked and enabled are independent: continuous mode and the browse tool show the default
    // settings even while they cannot be used.
    QTest::newRow("continuous") << "view_continuous" << "&Continuous" << "" << false << true;
    QTest::newRow("browse") << "mouse_drag" << "&Browse Tool" << "Ctrl+1" << false << true;
    QTest::newRow("zoom tool") << "mouse_zoom" << "&Zoom Tool" << "Ctrl+2" << false << false;
    QTest::newRow("colours") << "toggle_change_colors" << "&Toggle Change Colors" << "" << true << false;
    QTest::newRow("select") << "mouse_select" << "&Selection Tool" << "Ctrl+3" << false << false;
    QTest::newRow("text select") << "mouse_textselect" << "&Text Selection Tool" << "Ctrl+4" << false << false;
    QTest::newRow("table select") << "mouse_tableselect" << "T&able Selection Tool" << "Ctrl+5" << false << false;
    QTest::newRow("magnifier") << "mouse_magnifier" << "&Magnifier" << "Ctrl+6" << false << false;
    QTest::newRow("review") << "mouse_toggle_annotate" << "&Review" << "F6" << false << false;
    QTest::newRow("speak document") << "speak_document" << "Speak Whole Document" << "" << false << false;
    QTest::newRow("speak page") << "speak_current_page" << "Speak Current Page" << "" << false << false;
    QTest::newRow("stop speaking") << "speak_stop_all" << "Stop Speaking" << "" << false << false;
    // The scroll actions stay enabled without a document, so their slots must cope with having no
    // pages; the empty document test calls two of them that way.
    QTest::newRow("scroll up") << "view_scroll_up" << "Scroll Up" << "Shift+Up" << true << false;
    QTest::newRow("scroll down") << "view_scroll_down" << "Scroll Down" << "Shift+Down" << true << false;
    QTest::newRow("page up") << "view_scroll_page_up" << "Scroll Page Up" << "Shift+Space" << true << false;
    QTest::newRow("page down") << "view_scroll_page_down" << "Scroll Page Down" << "Space" << true << false;
    QTest::newRow("forms") << "view_toggle_forms" << "Show Forms" << "" << false << false;
}

void PageViewTest::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);

    setupAllActions();
    // What the component does after building: no document yet.
    m_view->updateActionState(false, false, false);
    QAction *action = m_actions->action(name);
    QVERIFY2(action, qPrintable(name));
    QCOMPARE(action->text(), text);
    // QKeySequence::toString gives the portable form by default, so "Ctrl+1" does not depend on
    // the platform's own notation.
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isChecked(), checked);
    QCOMPARE(m_view->actionCollection(), m_actions);
}

// Builds the actions one step at a time and calls updateActionState in between, then follows the
// same actions through an open document, a switched-off speech service and a closed document.
void PageViewTest::updateActionState()
{
    // Zoom in and out: Ctrl+Alt+Plus/Minus until the interactive setup
    // gives them the standard shortcuts.
    m_view->setupBaseActions(m_actions);
    auto *zoom = qobject_cast<VSelectAction *>(m_actions->action(QStringLiteral("zoom_to")));
    QVERIFY(zoom);
    QVERIFY(zoom->isEditable());
    // Fourteen is the length of the list for a document without tiles when the current factor
    // needs no entry of its own: three fit modes and eleven steps.
    QCOMPARE(zoom->maxComboViewCount(), 14);
    QAction *zoomIn = m_actions->action(QLatin1String(VStandardAction::name(VStandardAction::ZoomIn)));
    QVERIFY(zoomIn);
    m_view->setupViewerActions(m_actions);
    QCOMPARE(zoomIn->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Plus));
    // Steps are skipped for actions not created yet.
    m_view->updateActionState(true, true, true);
    m_view->setupActions(m_actions);
    // Compares the whole list, so the provisional Ctrl+Alt shortcut must be gone and not merely
    // have been joined by the standard ones.
    QCOMPARE(zoomIn->shortcuts(), VStandardShortcut::zoomIn());
    QCOMPARE(m_actions->action(QStringLiteral("mouse_selecttools"))->parent(), m_view);

    // Opening alone has to bring the actions up to date, as updateActionState is not called here.
    // The two papersize lines supply the names expected in the page size list.
    open("feature pagesizes\npapersize 100 200 Small\npapersize 300 400 Large\npages 2 200 100\n");
    QAction *sizes = m_actions->action(QStringLiteral("view_pagesizes"));
    QVERIFY(sizes->isEnabled());
    QCOMPARE(qobject_cast<VSelectAction *>(sizes)->items(), QStringList({"Small", "Large"}));
    for (const char *name : {"view_trim_margins", "view_render_mode", "view_continuous", "view_fit_to_width",
                             "view_orientation_rotate_cw", "mouse_drag", "mouse_textselect", "zoom_to"}) {
        QVERIFY2(m_actions->action(QLatin1String(name))->isEnabled(), name);
    }
    QVERIFY(m_actions->action(QStringLiteral("mouse_toggle_annotate"))->isEnabled());
    QVERIFY(m_actions->action(QStringLiteral("speak_document"))->isEnabled());
    // The body has no field line, so there are no forms to show and the toggle stays off.
    QVERIFY(!m_actions->action(QStringLiteral("view_toggle_forms"))->isEnabled());
    // The magnifier needs tiles.
    QVERIFY(!m_actions->action(QStringLiteral("mouse_magnifier"))->isEnabled());

    // Speech only with the speech service.
    Settings::setUseVTTSD(false);
    m_view->updateActionState(true, false, false);
    QVERIFY(!m_actions->action(QStringLiteral("speak_document"))->isEnabled());
    QVERIFY(!m_actions->action(QStringLiteral("speak_current_page"))->isEnabled());

    // Review is switched off before it is disabled.
    QAction *review = m_actions->action(QStringLiteral("mouse_toggle_annotate"));
    // setChecked emits toggled but not triggered, so this also shows that the annotator follows
    // the checked state and not the click.
    review->setChecked(true);
    QVERIFY(d()->annotator && d()->annotator->isEnabled());
    m_document->closeDocument();
    m_view->updateActionState(false, false, false);
    QVERIFY(!review->isChecked());
    QVERIFY(!review->isEnabled());
    QVERIFY(!d()->annotator->isEnabled());
    QVERIFY(!m_actions->action(QStringLiteral("zoom_to"))->isEnabled());
}

// The column "head" lists the first entries in order, "last" the final entry, and "current" the
// index that must be selected, counted from 0 with the fit modes at 0 to 2.
void PageViewTest::zoomSelector_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<float>("factor");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("current");

    const QByteArray plain = "pages 2 200 100\n";
    const QByteArray tiled = "feature tiles\npages 2 200 100\n";
    // 40% lies between two steps, so it gets an entry of its own: 12%, 25% and 33% take 3 to 5,
    // 40% lands on 6 and 50% moves to 7.
    QTest::newRow("0.4 inserted") << plain << 0.4f
                                  << QStringList{"Fit Width", "Fit Page", "Auto Fit", "12%", "25%", "33%", "40%", "50%"}
                                  << "400%" << 6;
    // The factor is already a step, so nothing is added and 50% keeps index 6.
    QTest::newRow("0.5 is a step") << plain << 0.5f
                                   << QStringList{"Fit Width", "Fit Page", "Auto Fit", "12%", "25%", "33%", "50%"}
                                   << "400%" << 6;
    // A factor that is no whole percentage is shown with a decimal, and is kept apart from the
    // neighbouring 12% entry at index 3.
    QTest::newRow("0.125 decimals") << plain << 0.125f
                                    << QStringList{"Fit Width", "Fit Page", "Auto Fit", "12%", "12.5%", "25%"} << "400%"
                                    << 4;
    // Larger than 400%, so it goes behind the fourteen usual entries, at index 14, and becomes the
    // last one.
    QTest::newRow("above the last step") << plain << 6.0f << QStringList{"Fit Width"} << "600%" << 14;
    // Tiles allow larger factors. The comma comes from the English locale that main sets, and 100%
    // is the seventh step, 3 + 6 = 9.
    QTest::newRow("tiles to 1600%") << tiled << 1.0f << QStringList{"Fit Width"} << "1,600%" << 9;
}

void PageViewTest::zoomSelector()
{
    QFETCH(QByteArray, body);
    QFETCH(float, factor);
    QFETCH(QStringList, head);
    QFETCH(QString, last);
    QFETCH(int, current);

    m_view->setupBaseActions(m_actions);
    open(body);
    // The factor is written straight into the layout state, so the selector is tested by itself.
    // Typing 600% without tiles would be cut to 400% and could not produce that row.
    d()->layout.zoomFactor = factor;
    d()->updateZoomText();
    auto *zoom = qobject_cast<VSelectAction *>(m_actions->action(QStringLiteral("zoom_to")));
    const QStringList items = zoom->items();
    QCOMPARE(items.mid(0, head.count()), head);
    QCOMPARE(items.last(), last);
    QCOMPARE(zoom->currentItem(), current);
    QVERIFY(zoom->isEnabled());

    // The fit modes select their own entries.
    d()->layout.zoomMode = PageView::ZoomFitPage;
    d()->updateZoomText();
    // Index 1 is "Fit Page"; a fit mode picks its own entry whatever the factor is.
    QCOMPARE(zoom->currentItem(), 1);
}

void PageViewTest::displayMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("duration");

    // Ten characters give 1500 ms. With twenty more in the details the text is three times as long
    // but stays for 4000 ms, so the time does not simply grow in proportion to the length.
    QTest::newRow("ten characters") << "0123456789" << "" << 1500;
    QTest::newRow("with twenty of details") << "0123456789" << "01234567890123456789" << 4000;
}

void PageViewTest::displayMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, details);
    QFETCH(int, duration);

    // A duration of -1 leaves it to the view to work out the time from the message and its
    // details.
    m_view->displayMessage(message, details, PageViewMessage::Info, -1);
    QVERIFY(d()->message->isVisible());
    // The timer belongs to the message widget, so it is found as its child, and its interval is
    // the duration that was chosen.
    auto *timer = d()->message->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), duration);

    // An empty text takes the current message away at once instead of showing an empty box.
    m_view->displayMessage(QString());
    QVERIFY(!d()->message->isVisible());
}

void PageViewTest::messagesWithoutOsd()
{
    // Starts from a hidden message, so that the visibility checks below can be put down to
    // displayMessage alone.
    d()->message->hide();
    Settings::setShowOSD(false);
    VScriptedDialogResponder responder;
    VDialogResponder::install(&responder);
    // One answer for each of the two errors. The notice that comes before them must not use one
    // up: with the on-screen display off it is dropped, while errors move to a message box.
    responder.expect(VDialogResponder::MessageBox, 0).expect(VDialogResponder::MessageBox, 0);

    m_view->displayMessage(QStringLiteral("just a notice"), QString(), PageViewMessage::Info, -1);
    QCOMPARE(responder.requests().count(), 0);
    QVERIFY(!d()->message->isVisible());

    m_view->displayMessage(QStringLiteral("it broke"), QString(), PageViewMessage::Error, -1);
    m_view->displayMessage(QStringLiteral("it broke"), QStringLiteral("because"), PageViewMessage::Error, -1);
    const QList<VDialogResponder::Request> requests = responder.requests();
    QCOMPARE(requests.count(), 2);
    QCOMPARE(requests.at(0).text, QStringLiteral("it broke"));
    QVERIFY(requests.at(0).details.isEmpty());
    QCOMPARE(requests.at(1).details, QStringLiteral("because"));
    // The box has the view as its parent, so it belongs to the right window.
    QCOMPARE(requests.at(1).parent, m_view);
    QVERIFY(!d()->message->isVisible());
}

void PageViewTest::noteWindows()
{
    open("pages 2 200 100\n");
    // The open windows are keyed by the annotation's address. This local has to outlive its
    // window, which is why the document is closed before the test ends.
    TextAnnotation annotation;
    // A null annotation must open nothing and leave no entry under a null key.
    m_view->openAnnotationWindow(nullptr, 0);
    QVERIFY(d()->noteWindows.isEmpty());
    m_view->openAnnotationWindow(&annotation, 0);
    AnnotWindow *window = d()->noteWindows.value(&annotation);
    QVERIFY(window);
    // Opening the same note again must reuse the window: still one entry, holding the same
    // pointer.
    m_view->openAnnotationWindow(&annotation, 0);
    QCOMPARE(d()->noteWindows.count(), 1);
    QCOMPARE(d()->noteWindows.value(&annotation), window);
    QVERIFY(window->isVisible());

    // The entry has to disappear with the window even when somebody else deletes it. Otherwise the
    // next opening would find the old pointer and use a deleted window.
    delete window;
    QVERIFY(d()->noteWindows.isEmpty());
    m_view->openAnnotationWindow(&annotation, 0);
    QVERIFY(d()->noteWindows.value(&annotation));
    // A new set of pages closes them all.
    m_document->closeDocument();
    settle();
    QVERIFY(d()->noteWindows.isEmpty());
}

// Walks the toggle through its ways of finding an author: one already stored, a cancelled
// question, an accepted one, and the account's full name.
void PageViewTest::reviewToggle()
{
    setupAllActions();
    open("pages 2 200 100\n");
    QAction *review = m_actions->action(QStringLiteral("mouse_toggle_annotate"));
    QAction *textSelect = m_actions->action(QStringLiteral("mouse_textselect"));

    // Text selection mode switches to browse first.
    textSelect->trigger();
    QCOMPARE(Settings::mouseMode(), int(PageView::TextSelect));
    review->trigger();
    QVERIFY(review->isChecked());
    QCOMPARE(Settings::mouseMode(), int(PageView::Browse));
    QVERIFY(d()->annotator->isEnabled());
    QVERIFY(d()->annotator->toolsEnabled());
    review->trigger();
    QVERIFY(!d()->annotator->isEnabled());

    // No author and no full name: the user is asked; cancel leaves it off.
    Settings::setIdentityAuthor(QString());
    // The account has a login name but no full name. With the author emptied as well, nothing is
    // left to take a name from and the view has to ask.
    VUser::setTestAccount(QStringLiteral("nobody"), QString());
    VScriptedDialogResponder responder;
    VDialogResponder::install(&responder);
    VDialogResponder::Answer cancel;
    // A result of 0 stands for cancel and 1 for accept; the value counts only with the latter.
    cancel.result = 0;
    responder.expect(VDialogResponder::InputDialog, cancel);
    review->trigger();
    // The responder adds up its requests over the whole test: 1 here, 2 after the accepted dialog,
    // and still 2 when the account supplies the name.
    QCOMPARE(responder.requests().count(), 1);
    QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Annotations author"));
    QCOMPARE(responder.requests().at(0).text, QStringLiteral("Please insert your name or initials:"));
    QVERIFY(!review->isChecked());
    QVERIFY(Settings::identityAuthor().isEmpty());
    QVERIFY(!d()->annotator->isEnabled());

    // Accepted: the answer is the author.
    VDialogResponder::Answer accept;
    accept.result = 1;
    accept.value = QStringLiteral("AB");
    responder.expect(VDialogResponder::InputDialog, accept);
    review->trigger();
    QVERIFY(review->isChecked());
    QCOMPARE(Settings::identityAuthor(), QStringLiteral("AB"));

    // A full name is taken without asking.
    review->trigger();
    // Review was on and has just been triggered off; the author from the dialog is removed so that
    // the next trigger has to look at the account.
    Settings::setIdentityAuthor(QString());
    // The name carries trailing commas, as in the comment field of Unix accounts. They are cut
    // off, so "Some Body,,," is stored as "Some Body".
    VUser::setTestAccount(QStringLiteral("somebody"), QStringLiteral("Some Body,,,"));
    review->trigger();
    QCOMPARE(responder.requests().count(), 2);
    QCOMPARE(Settings::identityAuthor(), QStringLiteral("Some Body"));
    // The test account is global and cleanup does not reset it, so it is put back here.
    VUser::setTestAccount(QString());
}

void PageViewTest::formsToggle()
{
    setupAllActions();
    // The field line names page 1, counted from 0, so the second item gets the widget and the
    // first has none.
    open("pages 2 200 100\nfield 1 text name = Jo\n");
    QAction *forms = m_view->toggleFormsAction();
    QCOMPARE(forms, m_actions->action(QStringLiteral("view_toggle_forms")));
    QVERIFY(forms->isEnabled());
    QCOMPARE(forms->text(), QStringLiteral("Show Forms"));
    QCOMPARE(item(0)->formWidgets().count(), 0);
    QCOMPARE(item(1)->formWidgets().count(), 1);
    // The map holds interface pointers, so a dynamic_cast is needed to reach the widget behind
    // one. The pointer is not used after the second opening below, which builds new items.
    QWidget *widget = dynamic_cast<QWidget *>(item(1)->formWidgets().values().first());
    QVERIFY(widget);
    QVERIFY(!widget->isVisible());

    forms->trigger();
    QVERIFY(d()->formsVisible);
    QCOMPARE(forms->text(), QStringLiteral("Hide Forms"));
    QVERIFY(widget->isVisible());
    forms->trigger();
    QCOMPARE(forms->text(), QStringLiteral("Show Forms"));
    QVERIFY(!widget->isVisible());

    // Without fields the toggle stays off.
    open("pages 2 200 100\n");
    QVERIFY(!forms->isEnabled());
}

void PageViewTest::reparseConfig()
{
    // Thirty rows of 112 pixels come to 3360, far more than the viewport, so the vertical bar has
    // something to scroll once bars are allowed.
    open("pages 30 200 100\n");
    Settings::setShowScrollBars(true);
    Settings::setScrollOverlap(20);
    m_view->reparseConfig();
    QCOMPARE(m_view->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(m_view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // Read after reparseConfig, because bars that appear may take room from the viewport.
    const int height = m_view->viewport()->height();
    // An overlap of 20 leaves 80 percent as the page step: 240 pixels for a height of 300. The
    // horizontal step has no overlap and is the full width.
    QCOMPARE(m_view->verticalScrollBar()->pageStep(), 80 * height / 100);
    QCOMPARE(m_view->horizontalScrollBar()->pageStep(), m_view->viewport()->width());

    // The overview's column count is applied once it changes.
    Settings::setViewMode(PageView::Summary);
    Settings::setViewColumns(4);
    m_view->reparseConfig();
    QCOMPARE(d()->overviewColumns, 4);
    // With four columns, items 0 to 3 share the first row and item 4 starts the second.
    QCOMPARE(item(1)->croppedGeometry().top(), item(0)->croppedGeometry().top());
    // QRect::bottom is the last row of pixels inside the rectangle, top + height - 1, so a gap of
    // 12 pixels shows up as 13.
    QCOMPARE(item(4)->croppedGeometry().top(), item(0)->croppedGeometry().bottom() + 13);
}

// --- layout and zoom --------------------------------------------------------

void PageViewTest::facingLayout_data()
{
    // The page counts are picked for their edge cases: too few pages to form a pair, complete
    // pairs, and with six pages a last page that has no partner.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pages");

    QTest::newRow("facing, one page") << int(PageView::Facing) << 1;
    QTest::newRow("facing, two pages") << int(PageView::Facing) << 2;
    QTest::newRow("centred first, two pages") << int(PageView::FacingFirstCentered) << 2;
    QTest::newRow("centred first, five pages") << int(PageView::FacingFirstCentered) << 5;
    QTest::newRow("centred first, six pages") << int(PageView::FacingFirstCentered) << 6;
}

void PageViewTest::facingLayout()
{
    QFETCH(int, mode);
    QFETCH(int, pages);

    // Both mode and factor are set before the opening, so the very first layout already uses them.
    Settings::setViewMode(mode);
    d()->layout.zoomFactor = 0.5f; // items of 100 x 50
    open(QStringLiteral("pages %1 200 100\n").arg(pages).toLatin1());
    QCOMPARE(item(0)->croppedWidth(), 100);
    const int full = m_view->contentAreaWidth();
    // The middle of the content, around which the two pages of a pair are placed.
    const int spine = full / 2;
    auto left = [&](int page) { return item(page)->croppedGeometry().left(); };
    auto top = [&](int page) { return item(page)->croppedGeometry().top(); };
    const int centred = (full - 100) / 2;

    // With nothing to pair up, both modes fall back to a single column. The left edge is (400 -
    // 100) / 2 = 150, and rows are 50 + 12 = 62 pixels apart.
    if ((mode == PageView::Facing && pages == 1) || (mode == PageView::FacingFirstCentered && pages == 2)) {
        // One column.
        for (int page = 0; page < pages; ++page) {
            QCOMPARE(left(page), (400 - 100) / 2);
        }
        if (pages == 2) {
            QCOMPARE(top(1), top(0) + 62);
        }
        return;
    }
    if (mode == PageView::Facing) {
        // The pages keep one pixel of distance on either side of the spine. For a content width of
        // 400 the spine is at 200, so the left page starts at 99 and the right one at 201.
        QCOMPARE(left(0), spine - 1 - 100);
        QCOMPARE(left(1), spine + 1);
        QCOMPARE(top(0), top(1));
        return;
    }
    // The first page stands alone in the middle, at 150 for a width of 400. Pages 1 and 2 form the
    // next row, and 3 and 4 the one after.
    QCOMPARE(left(0), centred);
    QVERIFY2(top(1) > top(0), qPrintable(QStringLiteral("%1 against %2").arg(top(1)).arg(top(0))));
    QCOMPARE(top(1), top(2));
    QCOMPARE(left(1), spine - 1 - 100);
    QCOMPARE(left(2), spine + 1);
    QCOMPARE(top(3), top(4));
    // Page 5 would be the left half of a fourth row; without a partner it is centred like the
    // first page.
    if (pages == 6) {
        QCOMPARE(left(5), centred);
        QVERIFY2(top(5) > top(4), qPrintable(QStringLiteral("%1 against %2").arg(top(5)).arg(top(4))));
    }
}

void PageViewTest::cellRoom()
{
    open("pages 3 595 842\n");
    // Wider than the viewport: the content is one item plus 6 pixels wide,
    // and rows are 12 pixels taller than their items.
    QCOMPARE(item(0)->croppedWidth(), 595);
    QCOMPARE(m_view->contentAreaWidth(), 595 + 6);
    // The cell's extra room adds up per row: 3 * 854 = 2562 pixels.
    QCOMPARE(m_view->contentAreaHeight(), 3 * (842 + 12));
    QCOMPARE(item(1)->croppedGeometry().top() - item(0)->croppedGeometry().top(), 842 + 12);
    // The extra 6 by 12 pixels are split evenly, which puts the item 3 from the left and 6 from
    // the top of its cell. Many expected positions in other tests rest on this.
    QCOMPARE(item(0)->croppedGeometry().left(), 3);
    QCOMPARE(item(0)->croppedGeometry().top(), 6);
}

void PageViewTest::nonContinuous()
{
    Settings::setViewContinuous(false);
    d()->layout.zoomFactor = 0.5f;
    open("pages 3 200 100\n");
    m_document->setViewportPage(1);
    settle();
    // Without continuous mode the row of the current page alone is shown; the other items still
    // exist but are hidden.
    QVERIFY(!item(0)->isVisible());
    QVERIFY(item(1)->isVisible());
    QVERIFY(!item(2)->isVisible());
    // A row of 62 pixels in a 300-pixel viewport, centred.
    QCOMPARE(m_view->contentAreaHeight(), 300);
    // (300 - 62) / 2 = 119 centres the row, and 6 more pixels lead from the cell to the item,
    // which gives 125.
    QCOMPARE(item(1)->croppedGeometry().top(), (300 - 62) / 2 + 6);
}

void PageViewTest::notifySetup()
{
    open("pages 3 200 100\n");
    // Opening a document shows a message by itself, without a call from the test.
    QVERIFY(d()->message->isVisible());
    auto *timer = d()->message->findChild<QTimer *>();
    QCOMPARE(timer->interval(), 4000);
    QCOMPARE(d()->pageItems.count(), 3);

    // The same pages again, without flags: nothing is rebuilt.
    const QVector<PageViewItem *> before = d()->pageItems;
    QVector<Page *> pages;
    for (uint i = 0; i < m_document->pages(); ++i) {
        // The document hands out const pages while notifySetup takes mutable ones. They go back to
        // the view unchanged.
        pages << const_cast<Page *>(m_document->page(int(i)));
    }
    TextAnnotation annotation;
    m_view->openAnnotationWindow(&annotation, 0);
    m_view->notifySetup(pages, 0);
    QCOMPARE(d()->pageItems, before);
    QCOMPARE(d()->noteWindows.count(), 1);
    // A new layout rebuilds, closing the note windows and the selections;
    // the table selection, which points into the old items, is ended
    // before they go (a read of a deleted item under the sanitizer build).
    d()->pagesWithTextSelection.insert(1);
    d()->tableColumns << 0.5;
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 1, 1), NormalizedRect(0, 0, 1, 1));
    m_view->notifySetup(pages, DocumentObserver::NewLayout);
    QCOMPARE(d()->pageItems.count(), 3);
    QVERIFY(d()->noteWindows.isEmpty());
    QVERIFY(d()->pagesWithTextSelection.isEmpty());
    QVERIFY(d()->tableParts.isEmpty());
    QVERIFY(d()->tableColumns.isEmpty());
    // The rebuild marks the layout as outdated and leaves the work to the event loop, so the flag
    // is still set here and is cleared by the time settle returns.
    QVERIFY(d()->layoutDirty);
    settle();
    QVERIFY(!d()->layoutDirty);
}

void PageViewTest::updateZoom_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<float>("from");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("to");

    // Pages of 200 x 100; fit width is (width - 6) / 200.
    QTest::newRow("in from 0.75") << 400 << 0.75f << int(PageView::ZoomIn) << int(PageView::ZoomFixed) << 1.0f;
    // Fit width is (186 - 6) / 200 = 0.9, which lies between 0.75 and the next step of 1.0.
    // Zooming in stops there and changes to the fit mode. At a width of 400 it would be 1.97 and
    // out of the way.
    QTest::newRow("in, fit width between")
        << 186 << 0.75f << int(PageView::ZoomIn) << int(PageView::ZoomFitWidth) << 0.9f;
    QTest::newRow("out from 1.0") << 400 << 1.0f << int(PageView::ZoomOut) << int(PageView::ZoomFixed) << 0.75f;
    // 0.12 is the lowest step and no fit factor lies below it, so both mode and factor stay.
    QTest::newRow("out at 0.12") << 400 << 0.12f << int(PageView::ZoomOut) << int(PageView::ZoomFixed) << 0.12f;
    // Without tiles 4.0 is the upper limit; the factor stays there and zooming in is switched off.
    QTest::newRow("in at the limit") << 400 << 4.0f << int(PageView::ZoomIn) << int(PageView::ZoomFixed) << 4.0f;
}

void PageViewTest::updateZoom()
{
    QFETCH(int, viewWidth);
    QFETCH(float, from);
    QFETCH(int, request);
    QFETCH(int, mode);
    QFETCH(float, to);

    m_view->setupBaseActions(m_actions);
    m_view->setupViewerActions(m_actions);
    // The width has to be in place before the zoom is asked for, as the fit factor is computed
    // from it.
    m_view->setGeometry(0, 0, viewWidth, 300);
    d()->layout.zoomFactor = from;
    open("pages 2 200 100\n");
    QAction *zoomOut = m_actions->action(QLatin1String(VStandardAction::name(VStandardAction::ZoomOut)));
    // Switched on by hand, so the row in which nothing happens has a known state to find again.
    zoomOut->setEnabled(true);
    m_view->updateZoom(PageView::ZoomMode(request));
    QCOMPARE(d()->layout.zoomMode, mode);
    QCOMPARE(d()->layout.zoomFactor, to);
    QCOMPARE(m_actions->action(QStringLiteral("view_fit_to_width"))->isChecked(), mode == PageView::ZoomFitWidth);
    if (from == 0.12f) {
        // Nothing happened, not even to the actions.
        QVERIFY(zoomOut->isEnabled());
    } else {
        // The expected states use small margins around the limits 0.1 and 4.0, so rounding cannot
        // tip them: 0.75 leaves both actions on, while 4.0 fails 3.999 > 4.0 and turns zooming in
        // off.
        QCOMPARE(zoomOut->isEnabled(), to > 0.101f);
        QCOMPARE(m_actions->action(QLatin1String(VStandardAction::name(VStandardAction::ZoomIn)))->isEnabled(),
                 4.0f - 0.001f > to);
    }
}

void PageViewTest::typedZoom_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("factor");

    QTest::newRow("300%") << QByteArray("pages 2 200 100\n") << "300%" << 3.0f;
    // A typed factor is held within the limits: 1000% becomes 4.0 here and stays 10.0 with tiles,
    // while 5% is raised to 0.1.
    QTest::newRow("1000% without tiles") << QByteArray("pages 2 200 100\n") << "1000%" << 4.0f;
    QTest::newRow("1000% with tiles") << QByteArray("feature tiles\npages 2 200 100\n") << "1000%" << 10.0f;
    QTest::newRow("5%") << QByteArray("pages 2 200 100\n") << "5%" << 0.1f;
    // Text that is no number does not leave the old factor in place; it ends at the lower limit,
    // just like a number that is too small.
    QTest::newRow("abc") << QByteArray("pages 2 200 100\n") << "abc" << 0.1f;
}

void PageViewTest::typedZoom()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, typed);
    QFETCH(float, factor);

    m_view->setupBaseActions(m_actions);
    m_view->setupViewerActions(m_actions);
    open(body);
    auto *zoom = qobject_cast<VSelectAction *>(m_actions->action(QStringLiteral("zoom_to")));
    zoom->enterText(typed);
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFixed));
    QCOMPARE(d()->layout.zoomFactor, factor);
    // The new factor must already be applied to the items on return, without the event loop: 300%
    // turns a width of 200 into 600.
    QCOMPARE(item(0)->croppedWidth(), int(200 * factor));

    // The fit entries switch to their modes.
    zoom->setCurrentItem(0);
    // Selecting an entry in code does not carry out its action, so it is triggered the way a
    // user's choice would be.
    zoom->currentAction()->trigger();
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFitWidth));
    QVERIFY(m_actions->action(QStringLiteral("view_fit_to_width"))->isChecked());
}

void PageViewTest::repeatedZoom()
{
    m_view->setupBaseActions(m_actions);
    m_view->setupViewerActions(m_actions);
    open("pages 2 200 100\n");
    m_view->updateZoom(PageView::ZoomFitWidth);
    // Kept as proof of the right place: after the item is moved by hand, a repeated fit must leave
    // it there, and an explicit new layout must bring it back to exactly this rectangle.
    const QRect before = item(0)->croppedGeometry();
    // A repeated fit mode does nothing: the items stay as they are even when
    // someone moved them.
    item(0)->moveTo(0, 0);
    m_view->updateZoom(PageView::ZoomFitWidth);
    QCOMPARE(item(0)->croppedGeometry().topLeft(), QPoint(0, 0));
    m_view->slotRelayoutPages();
    QCOMPARE(item(0)->croppedGeometry(), before);

    // The same fixed factor twice only refreshes the selector.
    d()->layout.zoomFactor = 1.5f;
    // The view is still in fit width, so this is a real change of mode and lays out again,
    // although the factor already reads 1.5: 200 * 1.5 = 300.
    m_view->setCapability(View::ZoomFactor, 1.5);
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFixed));
    QCOMPARE(item(0)->croppedWidth(), 300);
    item(0)->moveTo(0, 0);
    auto *zoom = qobject_cast<VSelectAction *>(m_actions->action(QStringLiteral("zoom_to")));
    zoom->setCurrentItem(3 + 8); // the 150% entry
    // Mode and factor are now the same as before, so the item must remain at the corner it was
    // moved to, while the selector still has to read 150%.
    m_view->updateZoom(PageView::ZoomFixed);
    QCOMPARE(item(0)->croppedGeometry().topLeft(), QPoint(0, 0));
    QCOMPARE(zoom->currentText(), QStringLiteral("150%"));
}

void PageViewTest::fitPageWidth()
{
    setupAllActions();
    Settings::setViewMode(PageView::Facing);
    open("pages 4 200 100\n");
    // True while the view is facing; false at the end, once the view is in a single column at fit
    // width and the call would change nothing.
    QVERIFY(m_view->canFitPageWidth());
    // One call has to do three things: switch to a single column, choose fit width and go to the
    // page. The actions are checked too, as they must follow a change that did not come from them.
    m_view->fitPageWidth(2);
    settle();
    QCOMPARE(Settings::viewMode(), int(PageView::Single));
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFitWidth));
    QVERIFY(m_actions->action(QStringLiteral("view_fit_to_width"))->isChecked());
    QVERIFY(!m_actions->action(QStringLiteral("view_fit_to_page"))->isChecked());
    QVERIFY(m_actions->action(QStringLiteral("view_render_mode_single"))->isChecked());
    QCOMPARE(m_document->currentPage(), 2);
    // The width of the viewport less the 6 pixels of room beside an item, 394.
    QCOMPARE(item(2)->croppedWidth(), 400 - 6);
    QVERIFY(!m_view->canFitPageWidth());
}

void PageViewTest::resizeCoalescing()
{
    open("pages 3 200 100\n");
    QSignalSpy fired(d()->resizeTimer, &QTimer::timeout);
    // Twenty resizes, from 300 to 395 pixels, follow one another without the event loop running.
    // They must lead to a single timeout and so to one new layout.
    for (int width = 300; width < 400; width += 5) {
        m_view->resize(width, 300);
    }
    QVERIFY(d()->resizeTimer->isActive());
    QCOMPARE(d()->resizeTimer->interval(), 200);
    // Ends as soon as the count is reached; the long limit is there for slow machines and does not
    // slow down a normal run.
    QTRY_COMPARE_WITH_TIMEOUT(fired.count(), 1, 10000);
    QVERIFY(!d()->resizeTimer->isActive());

    // In fit width, a resize that only hid the vertical scroll bar does not
    // lay out again.
    d()->layout.zoomMode = PageView::ZoomFitWidth;
    d()->verticalBarWasVisible = true;
    const int barWidth = m_view->verticalScrollBar()->width();
    // The arguments are the new size, then the old one. The width grows by one pixel less than the
    // bar's and the height by one: with a bar of 15 pixels, from 386 by 299 to 400 by 300.
    QResizeEvent jitter(QSize(400, 300), QSize(400 - barWidth + 1, 299));
    // The event goes straight to the handler, so the view's real size does not change and no
    // second resize disturbs the timer.
    UiTestAccess::resizeEvent(m_view, &jitter);
    QVERIFY(!d()->resizeTimer->isActive());
    // The flag is used up by the resize it explains, so the next one is judged afresh.
    QVERIFY(!d()->verticalBarWasVisible);
    // Any other resize waits for the timer.
    QResizeEvent other(QSize(400, 300), QSize(300, 300));
    UiTestAccess::resizeEvent(m_view, &other);
    QVERIFY(d()->resizeTimer->isActive());
}

// --- viewport and page images ---------------------------------------------------

void PageViewTest::viewportTarget_data()
{
    QTest::addColumn<bool>("positioned");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // With the position disabled, the anchor and coordinates in this row must have no effect.
    QTest::newRow("unpositioned") << false << 1 << 0.0 << 0.0;
    QTest::newRow("centred") << true << int(DocumentViewport::AnchorCentre) << 0.5 << 0.5;
    // An x beyond the page counts as its middle, 0.5, while the y of 0.25 still applies.
    QTest::newRow("centred, x out of range") << true << int(DocumentViewport::AnchorCentre) << 1.5 << 0.25;
    QTest::newRow("top-left") << true << int(DocumentViewport::AnchorTopLeft) << 0.25 << 0.25;
}

void PageViewTest::viewportTarget()
{
    QFETCH(bool, positioned);
    QFETCH(int, anchor);
    QFETCH(double, x);
    QFETCH(double, y);

    // The pages are larger than the viewport in both directions, so the target is not held back by
    // the edges of the content.
    open("pages 5 800 600\n");
    DocumentViewport viewport(2);
    viewport.position.enabled = positioned;
    viewport.position.anchor = DocumentViewport::Anchor(anchor);
    viewport.position.x = x;
    viewport.position.y = y;
    m_document->setViewport(viewport);
    settle();

    const QRect r = item(2)->croppedGeometry();
    QPoint target;
    if (!positioned) {
        // The target is the point that ends up in the middle of the viewport, half of 400 by 300
        // from its corner. For a bare page the top edge must show 10 pixels below the viewport's,
        // hence 150 - 10.
        target = QPoint(r.left() + r.width() / 2, r.top() + 150 - 10);
    } else if (anchor == DocumentViewport::AnchorCentre) {
        const double nx = x > 1.0 ? 0.5 : x;
        target = QPoint(r.left() + int(r.width() * nx), r.top() + int(r.height() * y));
    } else {
        // Half a viewport is added here and taken off again below, so the named point itself lands
        // in the top-left corner. With page 2 at (3, 1230), the position is 3 + 200 = 203 and 1230
        // + 150 = 1380.
        target = QPoint(r.left() + int(200 + r.width() * x), r.top() + int(150 + r.height() * y));
    }
    QCOMPARE(m_view->contentAreaPosition(), target - QPoint(200, 150));
    if (!positioned) {
        QCOMPARE(m_view->contentAreaPosition().y(), r.top() - 10);
    }
    // The change came from the document: it is not echoed back.
    QCOMPARE(m_document->viewport(), viewport);
    // Both flags are raised while the view moves itself and must be down again, or later scrolling
    // would not be reported and images would not be requested.
    QVERIFY(!d()->viewportGuard);
    QVERIFY(!d()->imageRequestsBlocked);
}

void PageViewTest::smoothMove()
{
    open("pages 5 800 600\n");
    DocumentViewport viewport(3);
    // The last argument asks for a gliding move instead of a jump.
    m_document->setViewport(viewport, nullptr, true);
    settle();
    QVERIFY(d()->smoothMoveRunning);
    QVERIFY(d()->smoothMoveTimer);
    QCOMPARE(d()->smoothMoveTimer->interval(), 25);
    // The bars are locked during the move, so the user cannot pull against the timer, and must be
    // released when it ends.
    QVERIFY(!m_view->verticalScrollBar()->isEnabled());
    QVERIFY(!m_view->horizontalScrollBar()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!d()->smoothMoveRunning, 20000);
    QVERIFY(m_view->verticalScrollBar()->isEnabled());
    QVERIFY(!d()->smoothMoveTimer->isActive());
    // A smooth move ends where a jump would, with the page 10 pixels below the top edge.
    QCOMPARE(m_view->contentAreaPosition().y(), item(3)->croppedGeometry().top() - 10);
}

void PageViewTest::viewportWithoutItem()
{
    open("pages 2 200 100\n");
    // The view loses its items while the document still has its two pages, so a viewport can name
    // a page without an item.
    m_view->notifySetup(QVector<Page *>(), 0);
    // Called by name, and directly, so the slot has run to its end before the checks. Leaving
    // early for want of an item must not leave either flag raised.
    QMetaObject::invokeMethod(m_view, "slotRealNotifyViewportChanged", Qt::DirectConnection, Q_ARG(bool, false));
    QVERIFY(!d()->viewportGuard);
    QVERIFY(!d()->imageRequestsBlocked);
}

void PageViewTest::scrollReportsViewport()
{
    open("pages 5 800 600\n");
    const QRect r = item(3)->croppedGeometry();
    // Page 3 starts at 3 * 612 + 6 = 1842, so the bar goes to 1892. The report to the document
    // must happen at once, as the event loop does not run before the checks.
    m_view->verticalScrollBar()->setValue(r.top() + 50);
    QCOMPARE(m_document->currentPage(), 3);
    const DocumentViewport viewport = m_document->viewport();
    QVERIFY(viewport.position.enabled);
    // The reported point is the middle of the visible rows, 1892 to 2191, which is 2041.5.
    // Relative to the page that is 199.5 / 600 = 0.3325.
    const double cy = (double(r.top() + 50) + double(r.top() + 50 + 299)) / 2.0;
    QCOMPARE(viewport.position.y, (cy - r.top()) / r.height());
    // Gives an echo from the document the chance to arrive; the next check would then see the bar
    // moved.
    settle();
    // The view does not move itself to its own report.
    QCOMPARE(m_view->verticalScrollBar()->value(), r.top() + 50);
}

void PageViewTest::requests()
{
    d()->layout.zoomFactor = 0.5f;
    // Opens through the fixture host and not through open, which would run the event loop before
    // the back-end can be made busy. The requests would then be served instead of staying in the
    // queue.
    m_generator = FixtureHost::openDocument(m_document, m_dir->path(), "pages 10 200 100\n");
    QVERIFY(m_generator);
    // A busy back-end leaves every request queued.
    m_generator->setProperty("busyAnswers", 1000000);
    settle();

    // 300 pixels show pages 0 to 4 (62-pixel rows); one more page on each
    // side is preloaded with a single column.
    QCOMPARE(d()->shownItems.count(), 5);
    QList<PixmapRequest *> pending = pendingRequests();
    int visible = 0;
    int preload = 0;
    for (PixmapRequest *request : pending) {
        QCOMPARE(request->observer(), static_cast<DocumentObserver *>(m_view));
        if (request->preload()) {
            // A higher number is a later turn: the visible pages ask with 1 and must come before
            // those fetched in advance with 4.
            QCOMPARE(request->priority(), 4);
            ++preload;
        } else {
            QCOMPARE(request->priority(), 1);
            QVERIFY(request->asynchronous());
            ++visible;
        }
    }
    QCOMPARE(visible, 5);
    // Normal level would preload one page on either side, but nothing comes before page 0, so page
    // 5 is the sole one.
    QCOMPARE(preload, 1);

    // Asking again replaces the queued requests instead of adding to them.
    const int count = pending.count();
    m_view->slotRequestVisiblePixmaps(-1);
    m_view->slotRequestVisiblePixmaps(-1);
    QCOMPARE(pendingRequests().count(), count);
    // The visible rectangles are the document's; the view is left out of
    // their notification.
    QCOMPARE(m_document->visiblePageRects().count(), 5);
}

void PageViewTest::tiledRequests()
{
    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Aggressive);
    d()->layout.zoomFactor = 1.0f;
    m_generator = FixtureHost::openDocument(m_document, m_dir->path(), "feature tiles\npages 2 4000 4000\n");
    QVERIFY(m_generator);
    // A busy back-end leaves every request queued.
    m_generator->setProperty("busyAnswers", 1000000);
    settle();
    QVERIFY(m_document->page(0)->hasTilesManager(m_view));
    // Moves well into the page, so the visible part has neighbours on all sides and the margin is
    // not cut off by the page's edge.
    m_view->horizontalScrollBar()->setValue(1000);
    m_view->verticalScrollBar()->setValue(1000);
    m_view->slotRequestVisiblePixmaps(-1);
    PixmapRequest *tile = nullptr;
    // Preloads and the other page are passed over; if several requests match, the last one in the
    // list is kept.
    for (PixmapRequest *request : pendingRequests()) {
        if (request->pageNumber() == 0 && !request->preload()) {
            tile = request;
        }
    }
    QVERIFY(tile);
    QVERIFY(tile->isTile());
    // The document widens the wanted part to whole tiles; it still covers
    // the visible part and the margin around it, and stays on the page.
    const QRect r = item(0)->uncroppedGeometry();
    // The margin is 512 pixels as a share of the page: 512 / 4000 = 0.128 at this zoom. One value
    // serves both directions because the pages are square.
    const double margin = 512.0 / r.height();
    const NormalizedRect &rect = tile->normalizedRect();
    // From pixels to a share of the page: with the item 3 pixels in, (1000 - 3) / 4000 is about
    // 0.249, so the tile must begin at 0.121 or further left.
    const double visibleLeft = (1000.0 - r.left()) / r.width();
    const double visibleTop = (1000.0 - r.top()) / r.height();
    const double visibleRight = (1000.0 + 399 - r.left()) / r.width();
    const double visibleBottom = (1000.0 + 299 - r.top()) / r.height();
    // Seventeen digits are enough to tell any two doubles apart, so a failure shows the real
    // difference and not a rounded one.
    const QString tileRect = QStringLiteral("%1,%2 %3,%4 margin %5")
                                 .arg(QString::number(rect.left, 'g', 17), QString::number(rect.top, 'g', 17),
                                      QString::number(rect.right, 'g', 17), QString::number(rect.bottom, 'g', 17),
                                      QString::number(margin, 'g', 17));
    QVERIFY2(rect.left <= visibleLeft - margin + 1e-6, qPrintable(tileRect));
    QVERIFY2(rect.top <= visibleTop - margin + 1e-6, qPrintable(tileRect));
    QVERIFY2(rect.right >= visibleRight + margin - 1e-6, qPrintable(tileRect));
    QVERIFY2(rect.bottom >= visibleBottom + margin - 1e-6, qPrintable(tileRect));
    QVERIFY2(rect.left >= 0.0 && rect.top >= 0.0 && rect.right <= 1.0 && rect.bottom <= 1.0, qPrintable(tileRect));
}

void PageViewTest::preloadByMemoryLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("preloads");

    // Low fetches nothing in advance, normal one page on either side, and greedy all the rest: 20
    // pages less the 5 visible ones.
    QTest::newRow("low") << int(SettingsCore::EnumMemoryLevel::Low) << 0;
    QTest::newRow("normal") << int(SettingsCore::EnumMemoryLevel::Normal) << 2;
    QTest::newRow("greedy") << int(SettingsCore::EnumMemoryLevel::Greedy) << 15;
}

void PageViewTest::preloadByMemoryLevel()
{
    QFETCH(int, level);
    QFETCH(int, preloads);

    SettingsCore::setMemoryLevel(level);
    d()->layout.zoomFactor = 0.5f;
    m_generator = FixtureHost::openDocument(m_document, m_dir->path(), "pages 20 200 100\n");
    QVERIFY(m_generator);
    // A busy back-end leaves every request queued.
    m_generator->setProperty("busyAnswers", 1000000);
    settle();
    // From the middle, pages 8 to 12 are shown.
    m_view->verticalScrollBar()->setValue(8 * 62);
    QVERIFY2(d()->shownItems.count() == 5, qPrintable(QStringLiteral("%1 shown at %2, page 8 at %3, zoom %4")
                                                          .arg(d()->shownItems.count())
                                                          .arg(m_view->contentAreaPosition().y())
                                                          .arg(item(8)->croppedGeometry().top())
                                                          .arg(d()->layout.zoomFactor)));
    int count = 0;
    for (PixmapRequest *request : pendingRequests()) {
        count += request->preload() ? 1 : 0;
    }
    QCOMPARE(count, preloads);
}

void PageViewTest::canUnloadPixmap_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("neighbourKept");

    QTest::newRow("low") << int(SettingsCore::EnumMemoryLevel::Low) << false;
    QTest::newRow("normal") << int(SettingsCore::EnumMemoryLevel::Normal) << false;
    QTest::newRow("aggressive") << int(SettingsCore::EnumMemoryLevel::Aggressive) << true;
    QTest::newRow("greedy") << int(SettingsCore::EnumMemoryLevel::Greedy) << true;
}

void PageViewTest::canUnloadPixmap()
{
    QFETCH(int, level);
    QFETCH(bool, neighbourKept);

    d()->layout.zoomFactor = 0.5f;
    open("pages 20 200 100\n");
    m_view->verticalScrollBar()->setValue(8 * 62);
    // Changed after the opening and scrolling, as the level is looked at when canUnloadPixmap is
    // asked. The visible range is the same in all rows.
    SettingsCore::setMemoryLevel(level);
    // Pages 8 and 12 are the ends of the visible range and are kept at any level. Pages 7 and 13
    // touch it and are kept at the two higher levels, while 6 and 14 may go even at greedy.
    QCOMPARE(m_view->canUnloadPixmap(8), false);
    QCOMPARE(m_view->canUnloadPixmap(12), false);
    QCOMPARE(m_view->canUnloadPixmap(7), !neighbourKept);
    QCOMPARE(m_view->canUnloadPixmap(13), !neighbourKept);
    QCOMPARE(m_view->canUnloadPixmap(6), true);
    QCOMPARE(m_view->canUnloadPixmap(14), true);
}

void PageViewTest::notifyPageChanged()
{
    open("pages 3 200 100\n");
    // Handed over to the page and not deleted by this test. The other two annotations are never
    // added to a page: one stands for a note open elsewhere, the other for a note that page 0 no
    // longer has.
    auto *onPage = new TextAnnotation;
    const_cast<Page *>(m_document->page(0))->addAnnotation(onPage);
    TextAnnotation elsewhere;
    TextAnnotation gone;
    m_view->openAnnotationWindow(onPage, 0);
    m_view->openAnnotationWindow(&elsewhere, 1);
    m_view->openAnnotationWindow(&gone, 0);
    AnnotWindow *kept = d()->noteWindows.value(onPage);
    AnnotWindow *other = d()->noteWindows.value(&elsewhere);
    // Taken as a starting point, because opening a window may already count as a load.
    const int reloads = kept->reloadCount();
    const int otherReloads = other->reloadCount();

    // Bookmarks change nothing.
    m_view->notifyPageChanged(0, DocumentObserver::BookmarkChanged | DocumentObserver::AnnotationsChanged);
    // The notice carried the annotation flag as well, yet the bookmark flag decides: all three
    // windows remain, including the one whose annotation is not on the page.
    QCOMPARE(d()->noteWindows.count(), 3);
    // Annotations: the page's windows reload, those of its annotations that
    // are gone close, and a note open on another page stays as it is.
    m_view->notifyPageChanged(0, DocumentObserver::AnnotationsChanged);
    QCOMPARE(d()->noteWindows.count(), 2);
    QCOMPARE(d()->noteWindows.value(onPage), kept);
    // Exactly one more, which also shows that the bookmark notice before it caused no reload.
    QCOMPARE(kept->reloadCount(), reloads + 1);
    QVERIFY(!d()->noteWindows.contains(&gone));
    QCOMPARE(d()->noteWindows.value(&elsewhere), other);
    QCOMPARE(other->reloadCount(), otherReloads);

    // A bounding box lays out again.
    d()->layout.zoomFactor = 0.5f;
    m_view->notifyPageChanged(1, DocumentObserver::BoundingBoxChanged);
    // Writing the factor does not move anything by itself, so a width of 200 * 0.5 = 100 proves
    // that the notice led to a new layout, and at once.
    QCOMPARE(item(1)->croppedWidth(), 100);

    // Cleared images are asked for again from the event loop.
    d()->shownItems.clear();
    m_view->notifyContentsCleared(DocumentObserver::PixmapChanged);
    // Still empty directly after the notice: the new request is left to the event loop, and the
    // list fills up once that runs.
    QVERIFY(d()->shownItems.isEmpty());
    settle();
    QVERIFY(!d()->shownItems.isEmpty());
}

void PageViewTest::capabilities()
{
    m_view->setupBaseActions(m_actions);
    open("pages 2 200 100\n");
    for (View::ViewCapability capability : {View::ZoomFactor, View::ZoomMode}) {
        QVERIFY(m_view->supportsCapability(capability));
        QCOMPARE(int(m_view->capabilityFlags(capability)), 7);
    }
    // 5 is no capability the view knows. It has to be turned down in three ways that agree: not
    // supported, no flags, and an invalid value.
    QVERIFY(!m_view->supportsCapability(View::ViewCapability(5)));
    QCOMPARE(int(m_view->capabilityFlags(View::ViewCapability(5))), 0);
    QVERIFY(!m_view->capability(View::ViewCapability(5)).isValid());

    m_view->setCapability(View::ZoomFactor, 2.0);
    QCOMPARE(m_view->capability(View::ZoomFactor).toFloat(), 2.0f);
    QCOMPARE(m_view->capability(View::ZoomMode).toInt(), int(PageView::ZoomFixed));
    QCOMPARE(item(0)->croppedWidth(), 400);
    // Neither a factor of zero nor text without a number may be taken; the 2.0 set before stays.
    m_view->setCapability(View::ZoomFactor, 0);
    m_view->setCapability(View::ZoomFactor, QStringLiteral("much"));
    QCOMPARE(m_view->capability(View::ZoomFactor).toFloat(), 2.0f);

    // Values that are not accepted leave the mode alone, whether a number or text, while 1 is
    // taken as fit width.
    m_view->setCapability(View::ZoomMode, 3);
    m_view->setCapability(View::ZoomMode, QStringLiteral("fit"));
    QCOMPARE(m_view->capability(View::ZoomMode).toInt(), int(PageView::ZoomFixed));
    m_view->setCapability(View::ZoomMode, 1);
    QCOMPARE(m_view->capability(View::ZoomMode).toInt(), int(PageView::ZoomFitWidth));
}

void PageViewTest::keysNonContinuous()
{
    Settings::setViewContinuous(false);
    open("pages 3 800 600\n");
    QCOMPARE(m_document->currentPage(), 0);
    QScrollBar *bar = m_view->verticalScrollBar();
    // One row is 612 pixels high in a viewport of 300, so there is a way to scroll within a page.
    // The key must change the page only from the very end of it.
    bar->setValue(bar->maximum());
    QTest::keyClick(m_view, Qt::Key_J);
    settle();
    QCOMPARE(m_document->currentPage(), 1);
    // Going forward shows the top of the new page, so reading carries on where it should.
    QCOMPARE(bar->value(), 0);

    m_document->setViewportPage(2);
    settle();
    bar->setValue(bar->maximum());
    // On the last page there is no next row, so the key must change neither the page nor the
    // position.
    const QPoint position = m_view->contentAreaPosition();
    QTest::keyClick(m_view, Qt::Key_J);
    settle();
    QCOMPARE(m_document->currentPage(), 2);
    QCOMPARE(m_view->contentAreaPosition(), position);

    // "K" at the top goes to the bottom of the row before.
    bar->setValue(0);
    QTest::keyClick(m_view, Qt::Key_K);
    settle();
    QCOMPARE(m_document->currentPage(), 1);
    // Compared with the maximum of the new row, read after settle, because the range belongs to
    // the row that is now shown.
    QCOMPARE(bar->value(), bar->maximum());
}

void PageViewTest::escape()
{
    setupAllActions();
    open("pages 3 200 100\n");
    QSignalSpy esc(m_view, &PageView::escPressed);
    // The state a user would reach by drawing a table selection is written in by hand: guessed
    // dividers, one selected part, a press point and a tool to go back to.
    d()->tableDividersGuessed = true;
    d()->tableColumns << 0.5;
    d()->tableParts << TableSelectionPart(item(0), NormalizedRect(0, 0, 1, 1), NormalizedRect(0, 0, 1, 1));
    d()->pressPoint = QPoint(4, 4);
    d()->previousMouseModeAction = m_actions->action(QStringLiteral("mouse_textselect"));
    QTest::keyClick(m_view, Qt::Key_Escape);
    QCOMPARE(esc.count(), 1);
    QVERIFY(d()->tableColumns.isEmpty());
    // Clearing only the dividers ends the table selection too.
    QVERIFY(d()->tableParts.isEmpty());
    QCOMPARE(d()->pressPoint, QPoint(0, 0));
    // Escape hands the mouse back to the remembered tool and then forgets it, so a second press
    // does not switch again.
    QCOMPARE(Settings::mouseMode(), int(PageView::TextSelect));
    QVERIFY(!d()->previousMouseModeAction);

    // Without guessed dividers everything goes.
    QTest::keyClick(m_view, Qt::Key_Escape);
    QCOMPARE(esc.count(), 2);
    QVERIFY(d()->tableParts.isEmpty());
}

void PageViewTest::keysDuringRubberBand()
{
    // Ten rows of 112 pixels are far taller than the viewport. A bar that stays at 0 therefore
    // means that the keys were ignored, not that there was nowhere to go.
    open("pages 10 200 100\n");
    d()->rubberBandActive = true;
    QSignalSpy esc(m_view, &PageView::escPressed);
    for (Qt::Key key : {Qt::Key_J, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Space}) {
        QTest::keyClick(m_view, key);
    }
    QCOMPARE(m_view->verticalScrollBar()->value(), 0);
    QTest::keyClick(m_view, Qt::Key_Escape);
    QCOMPARE(esc.count(), 1);
    // Escape is the one key tried here that works during the drag; it ends the rubber band and so
    // gives the others back their effect.
    QVERIFY(!d()->rubberBandActive);
    QTest::keyClick(m_view, Qt::Key_J);
    // One line of scrolling is the single step of 20 pixels.
    QCOMPARE(m_view->verticalScrollBar()->value(), 20);
}

void PageViewTest::emptyDocument()
{
    setupAllActions();
    open("pages 2 200 100\n");
    // An empty page list tells the view that there is nothing to show, although the document
    // object still has its two pages.
    m_view->notifySetup(QVector<Page *>(), DocumentObserver::NewDocument);
    settle();
    QVERIFY(d()->pageItems.isEmpty());
    // No range may be left over from the pages before, or the user could scroll through empty
    // space.
    QCOMPARE(m_view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);
    QVERIFY(!d()->message->isVisible());
    QVERIFY(!m_actions->action(QStringLiteral("zoom_to"))->isEnabled());
    QVERIFY(!m_actions->action(QStringLiteral("view_fit_to_width"))->isEnabled());

    // Harmless: slots, keys, zoom and layout with nothing to show.
    m_view->slotRelayoutPages();
    m_view->slotRequestVisiblePixmaps(5);
    m_view->updateZoom(PageView::ZoomIn);
    m_view->updateZoom(PageView::ZoomOut);
    // Without pages there is no fit factor to zoom out to.
    d()->layout.zoomMode = PageView::ZoomFixed;
    d()->layout.zoomFactor = 0.12f;
    m_view->updateZoom(PageView::ZoomOut);
    QCOMPARE(d()->layout.zoomMode, int(PageView::ZoomFixed));
    // 0.12 is the lowest step, so zooming out has to leave factor and mode as they were set.
    QCOMPARE(d()->layout.zoomFactor, 0.12f);
    m_view->updateZoom(PageView::ZoomFitPage);
    // Page 0 has no item here, so a page number that is valid in a document must still be checked
    // against the items.
    m_view->fitPageWidth(0);
    m_view->toggleFormWidgets(true);
    m_view->slotScrollDown();
    m_view->slotScrollUp();
    // Covers the keys for scrolling in all four directions, paging, leaving and going back, which
    // would otherwise look for a current item.
    for (Qt::Key key : {Qt::Key_J, Qt::Key_K, Qt::Key_H, Qt::Key_L, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Escape,
                        Qt::Key_Backspace}) {
        QTest::keyClick(m_view, key);
    }
    settle();
    QVERIFY(d()->pageItems.isEmpty());
}

// Written out instead of using QTEST_MAIN, because the locale and the fixtures have to be set up
// before the application object exists. The expected "1,600%" depends on that locale.
int main(int argc, char **argv)
{
    // Numbers as in English, with digit grouping.
    qputenv("LC_ALL", "en_US.UTF-8");
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Gives the tests a settings store of their own and has to come before init asks for
    // Settings::self for the first time.
    Settings::instance(QStringLiteral("perusapageviewtestrc"));
    PageViewTest test;
    // qExec returns 0 when everything passed, so the result can serve as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "pageviewtest.moc"

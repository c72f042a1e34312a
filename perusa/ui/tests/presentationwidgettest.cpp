#include "fakebackend.h"
#include "presentationtestsupport.h"

#include "page.h"
#include "videowidget.h"
#include "vselectaction.h"

#include "fakepowerservices.h"
#include "messagecapture.h"
#include "powermanagement.h"
#include "vcursor.h"
#include "vmessagebox.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QToolBar>
#include <QToolButton>
#include <QValidator>

#include <climits>
#include <cmath>

using Perusa::Settings;
using Perusa::SettingsCore;

// The presentation's set-up and life cycle, pages and their images,
// navigation, automatic advance, screens, rendering and the progress circle.
class PresentationWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowAndTopBar();
    void playPauseLook();
    void switchScreenOnlyWithSeveralScreens();
    void startShowsTheInformation();
    void cursorFollowsTheSetting_data();
    void cursorFollowsTheSetting();
    void suppressesPowerManagementWhileRunning();
    void destructionRestoresTheActions();

    void introPageComesFirst();
    void opensOnTheCurrentPageWithoutSummary();
    void secondSetupIsLogged();
    void frameGeometry_data();
    void frameGeometry();
    void lastPageWithAndWithoutLoop();
    void transitionOfAnyDurationRunsToTheEnd_data();
    void transitionOfAnyDurationRunsToTheEnd();
    void leavingAndEnteringPagesRunTheirActions();
    void autoAdvance_data();
    void autoAdvance();
    void zeroDurationsKeepTheEventLoopResponsive();
    void pixmapRequests_data();
    void pixmapRequests();
    void canUnloadPixmap_data();
    void canUnloadPixmap();

    void screenChoice_data();
    void screenChoice();
    void anotherScreenSizeReRendersWithoutTransition();
    void removedScreenFallsBack();

    void contentsPageAndMargins();
    void introPageGradient();
    void onlyAWideIntroLineShrinks();
    void blackScreenPaintsOnlyBlack();
    void paintingNeverRenders();

    void progressCircleGeometry();
    void progressCircleSlices_data();
    void progressCircleSlices();
    void colourMergeDividesBy255();
    void progressCircleHides();
    void pickingOnTheCircle_data();
    void pickingOnTheCircle();

private:
    // Built by init() after the settings are in place and deleted by cleanup(). A test may replace
    // it half-way, as switchScreenOnlyWithSeveralScreens() does, as long as the pointer it leaves
    // behind can be deleted or is null.
    PresentationFixture *m_fixture = nullptr;
    // Stays null when there is no session bus. The power management test then skips itself, and
    // cleanupTestCase() has nothing to stop.
    FakeServices *m_services = nullptr;
};

// Sets up what the whole run shares. The settings get a configuration name of their own, so the
// values that init() writes are kept apart from a user's.
void PresentationWidgetTest::initTestCase()
{
    Settings::instance(QStringLiteral("presentationwidgettestrc"));
    // secondSetupIsLogged() reads a debug message back, so debug output of this category has to be
    // switched on here.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    if (QDBusConnection::sessionBus().isConnected()) {
        m_services = new FakeServices;
        m_services->start();
        // Blocks until the services signal that they are up. Without this wait a test could make
        // its first power call before anything answers it.
        m_services->ready.acquire();
        Stratum::PowerManagementTesting::setSleepBus(QDBusConnection::sessionBus());
    }
}

// Gives each test the same starting point: no intro page, no transitions, no automatic advance and
// no loop, a visible cursor and the progress circle on. Tests rely on these values without setting
// them again, so changing one here changes what they check.
void PresentationWidgetTest::init()
{
    // Movies play through the multimedia layer's stand-in back-end.
    SonivoFake::Backend::install();
    // Marks the start-up information as not to be shown again, because a message box would
    // otherwise wait for an answer at each start. startShowsTheInformation() switches it back on
    // for itself.
    VMessageBox::saveDontShowAgainContinue(QStringLiteral("presentationInfo"));
    useRealScreensAsTestScreens();
    Settings::setSlidesShowSummary(false);
    Settings::setSlidesTransitionsEnabled(false);
    Settings::setSlidesTransition(Settings::EnumSlidesTransition::Replace);
    Settings::setSlidesShowProgress(true);
    Settings::setSlidesCursor(Settings::EnumSlidesCursor::Visible);
    Settings::setSlidesScreen(-2);
    // contentsPageAndMargins() compares the pixels beside the page with exactly this colour.
    Settings::setSlidesBackgroundColor(QColor(0, 0, 128));
    SettingsCore::setSlidesAdvance(false);
    // In seconds: the timer tests expect 3 * 1000 = 3000 milliseconds from it.
    SettingsCore::setSlidesAdvanceTime(3);
    SettingsCore::setSlidesLoop(false);
    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Normal);
    // Comes last, so that whatever the fixture and the document read from the settings is already
    // in place.
    m_fixture = new PresentationFixture;
}

void PresentationWidgetTest::cleanup()
{
    // The fixture goes before the test screens are cleared, so that no presentation is left to
    // react to the change of screens.
    delete m_fixture;
    m_fixture = nullptr;
    VScreens::clearTestScreens();
}

void PresentationWidgetTest::cleanupTestCase()
{
    if (m_services) {
        // The order matters: ask the services to quit, wait until they have ended, and only then
        // delete the object they run in.
        m_services->quit();
        m_services->wait();
        delete m_services;
    }
    Stratum::PowerManagementTesting::reset();
}

// Checks the window's flags and title, the contents of the hidden top bar, and the way from a
// typed page number to a frame. Numbers in the field count from 1 and frames from 0, so typing 3
// leads to frameIndex 2.
void PresentationWidgetTest::windowAndTopBar()
{
    QVERIFY(m_fixture->open("pages 3 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    QCOMPARE(widget->objectName(), QStringLiteral("presentationWidget"));
    QVERIFY(widget->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(widget->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(widget->isWindow());
    QVERIFY2(widget->windowTitle().startsWith(QStringLiteral("doc.pfixture \u2013 Presentation")),
             qPrintable(widget->windowTitle()));

    auto *bar = widget->findChild<QToolBar *>(QStringLiteral("presentationBar"));
    QVERIFY(bar);
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->geometry(), QRect(0, 0, widget->width(), 42));
    QCOMPARE(bar->iconSize(), QSize(32, 32));
    QStringList texts;
    for (QAction *action : bar->actions()) {
        // Separators and entries without a text, such as embedded widgets, are passed over; what
        // remains is the order of the buttons. The component's own actions show up under their
        // action names here.
        if (!action->isSeparator() && !action->text().isEmpty())
            texts.append(action->text());
    }
    QCOMPARE(texts,
             QStringList({QStringLiteral("Previous Page"), QStringLiteral("Next Page"),
                          QStringLiteral("presentation_play_pause"), QStringLiteral("presentation_drawing_mode"),
                          QStringLiteral("presentation_erase_drawings"), QStringLiteral("Exit Presentation Mode")}));
    auto *label = bar->findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral(" / 3 "));
    auto *field = bar->findChild<QLineEdit *>();
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("1"));
    int position = 0;
    QString typed = QStringLiteral("4");
    // With three pages, 4 is merely Intermediate. A line edit emits returnPressed only for
    // Acceptable input, so such a number can stand in the field without Return going anywhere.
    QCOMPARE(int(field->validator()->validate(typed, position)), int(QValidator::Intermediate));
    typed = QStringLiteral("3");
    QCOMPARE(int(field->validator()->validate(typed, position)), int(QValidator::Acceptable));

    // The component's actions act in the window, and are enabled.
    for (const char *name : {"presentation_play_pause", "presentation_drawing_mode", "presentation_erase_drawings",
                             "switch_blackscreen_mode", "first_page", "last_page"}) {
        QVERIFY2(widget->actions().contains(m_fixture->action(name)), name);
    }
    QVERIFY(m_fixture->action("presentation_drawing_mode")->isEnabled());

    // Typing a page in the field goes there.
    field->setText(QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(m_fixture->d->frameIndex, 2);
    QCOMPARE(field->text(), QStringLiteral("3"));
    field->setText(QStringLiteral("x"));
    // setText() bypasses the validator, and Return would emit nothing for "x", so the slot is
    // called directly. Text that is no number must leave the current page as it is.
    widget->slotPageChanged();
    QCOMPARE(m_fixture->d->frameIndex, 2);
}

// The tool tip names what the next press will do: "Play" while the advance is paused, "Pause"
// while it runs. The button, the advanceSlides flag and the timer have to change together.
void PresentationWidgetTest::playPauseLook()
{
    QVERIFY(m_fixture->open("pages 3 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    QAction *playPause = m_fixture->action("presentation_play_pause");
    QCOMPARE(playPause->toolTip(), QStringLiteral("Play"));
    QVERIFY(!m_fixture->d->nextPageTimer->isActive());
    playPause->trigger();
    QCOMPARE(playPause->toolTip(), QStringLiteral("Pause"));
    QVERIFY(m_fixture->d->advanceSlides);
    QVERIFY(m_fixture->d->nextPageTimer->isActive());
    QCOMPARE(m_fixture->d->nextPageTimer->interval(), 3000);
    playPause->trigger();
    QCOMPARE(playPause->toolTip(), QStringLiteral("Play"));
    QVERIFY(!m_fixture->d->nextPageTimer->isActive());
}

// Checks the screen menu with two screens and its absence with one. The menu is looked at on a
// newly started presentation each time.
void PresentationWidgetTest::switchScreenOnlyWithSeveralScreens()
{
    QVERIFY(m_fixture->open("pages 3 300 600\n"));
    const QRect first = VScreens::screenGeometry(0);
    // The second screen begins at first.right() + 1, since the right edge of a QRect is its last
    // column and not the one after it. The two therefore touch without overlapping.
    VScreens::setTestScreens({first, QRect(first.right() + 1, 0, 640, 480)}, 0);
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    QCOMPARE(m_fixture->d->screen, 0);
    VSelectAction *select = m_fixture->d->screenSelect;
    QVERIFY(select);
    QCOMPARE(select->text(), QStringLiteral("Switch Screen"));
    QCOMPARE(select->items(), QStringList({QStringLiteral("Screen 0"), QStringLiteral("Screen 1")}));
    QCOMPARE(select->currentItem(), 0);
    // Each entry carries its screen number as data, so the choice does not depend on reading the
    // number out of the label.
    QCOMPARE(select->action(1)->data(), QVariant(1));
    auto *button = qobject_cast<QToolButton *>(m_fixture->d->topBar->widgetForAction(select));
    QVERIFY(button);
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);

    // The first presentation has to be gone before the list of screens shrinks to one; otherwise
    // it would see its screens change instead of starting with a single one. cleanup() deletes the
    // replacement.
    delete m_fixture;
    m_fixture = new PresentationFixture;
    VScreens::setTestScreens({first}, 0);
    QVERIFY(m_fixture->open("pages 3 300 600\n"));
    QVERIFY(m_fixture->start());
    QVERIFY(!m_fixture->d->screenSelect);
}

// Undoes the suppression from init() for this one test. The responder must exist before start(),
// because it answers the message box that start() brings up; without it the call would wait for a
// user.
void PresentationWidgetTest::startShowsTheInformation()
{
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    VMessageBox::enableMessage(QStringLiteral("presentationInfo"));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok);
    QVERIFY(m_fixture->start());
    QCOMPARE(responder.requests().count(), 1);
    const VDialogResponder::Request request = responder.requests().first();
    QVERIFY2(request.text.startsWith(QStringLiteral("There are two ways of exiting presentation mode, you can press "
                                                    "either ESC key or click with the quit button")),
             qPrintable(request.text));
    QVERIFY2(request.text.endsWith(QStringLiteral("Of course you can cycle windows (Alt+TAB by default)")),
             qPrintable(request.text));
    QCOMPARE(request.dontAskAgainName, QStringLiteral("presentationInfo"));
    QVERIFY2(request.caption.isEmpty() || !request.caption.contains(QStringLiteral("presentation")),
             qPrintable(request.caption));
    QVERIFY(m_fixture->widget->isFullScreen());
}

void PresentationWidgetTest::cursorFollowsTheSetting_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("autoHide");
    QTest::addColumn<int>("shape");
    // The cursor keeps its arrow shape in this mode: the hiding is left to VCursor's automatic
    // hiding, not done through a blank shape. Only the "hidden" row sets a blank cursor.
    QTest::newRow("hidden after a delay") << 0 << true << int(Qt::ArrowCursor);
    QTest::newRow("visible") << 1 << false << int(Qt::ArrowCursor);
    QTest::newRow("hidden") << 2 << false << int(Qt::BlankCursor);
}

void PresentationWidgetTest::cursorFollowsTheSetting()
{
    QFETCH(int, mode);
    QFETCH(bool, autoHide);
    QFETCH(int, shape);
    Settings::setSlidesCursor(mode);
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    QCOMPARE(VCursor::isAutoHideEnabled(widget), autoHide);
    if (autoHide)
        QCOMPARE(VCursor::hideCursorDelay(), 3000);
    QCOMPARE(int(widget->cursor().shape()), shape);
}

// Two locks are taken at the start and given back in different ways. The first is a call that
// needs a matching UnInhibit call; the sleep lock is an open file descriptor that ends when it is
// closed, so releasing it shows on the pipe and not in the list of calls.
void PresentationWidgetTest::suppressesPowerManagementWhileRunning()
{
    if (!m_services)
        QSKIP("needs the test's own session bus");
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    // Empties the record, so that the two calls counted below can only come from this start.
    FakePower::takeCalls();
    // The name is part of both recorded calls, so it has to be set before the presentation starts.
    QCoreApplication::setApplicationName(QStringLiteral("perusa"));
    QVERIFY(m_fixture->start());
    const QStringList calls = FakePower::takeCalls();
    QCOMPARE(calls.count(), 2);
    QVERIFY2(calls.at(0).startsWith(QStringLiteral("Inhibit perusa Giving a presentation")), qPrintable(calls.at(0)));
    QCOMPARE(calls.at(1), QStringLiteral("Inhibit sleep perusa Giving a presentation block"));
    const int readEnd = m_services->loginObject->readEnd;
    // A wait of 100 milliseconds is enough to see that the lock is still held; the check after the
    // release allows up to 10 seconds, as the closing may take a moment to arrive.
    QVERIFY(!FakePower::pipeClosed(readEnd, 100));

    // Only the widget is deleted, not the fixture. The fixture's guarded pointer becomes null by
    // itself, so cleanup() does not delete the widget a second time.
    delete m_fixture->widget.data();
    const QStringList released = FakePower::takeCalls();
    QCOMPARE(released.count(), 1);
    QVERIFY2(released.first().startsWith(QStringLiteral("UnInhibit ")), qPrintable(released.first()));
    QVERIFY2(FakePower::pipeClosed(readEnd, 10000), "the sleep lock must be released");
    close(readEnd);
}

// Brings the presentation into a state with drawing mode, black screen and search highlights all
// on, then closes it. The actions outlive the window, so its destructor has to uncheck and disable
// them, and to take the highlights out of the document.
void PresentationWidgetTest::destructionRestoresTheActions()
{
    QVERIFY(m_fixture->open("feature text\ntext 0 0.1 0.1 0.2 0.2 word\npages 2 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    m_fixture->action("presentation_drawing_mode")->setChecked(true);
    QVERIFY(m_fixture->d->drawingEngine);
    m_fixture->action("switch_blackscreen_mode")->setChecked(true);
    QVERIFY(m_fixture->d->inBlackScreenMode);
    widget->slotFind();
    // The search result arrives through the event loop, hence the QTRY check below. The number 4
    // identifies this search, and the highlights are looked up by the same number before and after
    // closing.
    m_fixture->document->searchText(4, QStringLiteral("word"), true, Qt::CaseInsensitive, Perusa::Document::FindAll,
                                    false, Qt::yellow);
    QTRY_VERIFY(m_fixture->document->page(0)->hasHighlights(4));

    widget->close();
    // WA_DeleteOnClose deletes the window in a later pass of the event loop, so the guarded
    // pointer turns null some time after close() has returned.
    QTRY_VERIFY(m_fixture->widget.isNull());
    QVERIFY(!m_fixture->action("presentation_drawing_mode")->isChecked());
    QVERIFY(!m_fixture->action("presentation_drawing_mode")->isEnabled());
    QVERIFY(!m_fixture->action("switch_blackscreen_mode")->isChecked());
    QVERIFY(!m_fixture->action("switch_blackscreen_mode")->isEnabled());
    QVERIFY(!m_fixture->action("presentation_erase_drawings")->isEnabled());
    QVERIFY(!m_fixture->action("presentation_play_pause")->isEnabled());
    QVERIFY(!m_fixture->document->page(0)->hasHighlights(4));
    // Re-checking the actions reaches nobody.
    m_fixture->action("presentation_drawing_mode")->setChecked(true);
}

// A frameIndex of -1 stands for the intro page. With the summary on, the presentation starts there
// and goes on to the first page, even though the document stood on page 2.
void PresentationWidgetTest::introPageComesFirst()
{
    Settings::setSlidesShowSummary(true);
    QVERIFY(m_fixture->open("info title A Title\ninfo author Some One\npages 4 300 600\n"));
    m_fixture->document->setViewportPage(2);
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    QCOMPARE(m_fixture->d->frameIndex, -1);
    QCOMPARE(m_fixture->d->metaStrings,
             QStringList({QStringLiteral("Title: A Title"), QStringLiteral("Author: Some One"),
                          QStringLiteral("Pages: 4"), QStringLiteral("Click to begin")}));
    QVERIFY(!m_fixture->d->lastRenderedPixmap.isNull());
    // No circle on the intro page.
    QVERIFY(!m_fixture->d->overlayGeometry.isValid());

    // The point lies below the top bar, which is 42 pixels high, so the click reaches the
    // presentation itself and not a button.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 300));
    QCOMPARE(m_fixture->d->frameIndex, 0);
    QCOMPARE(m_fixture->document->currentPage(), 0);
}

// The lines of the intro page are prepared even when the page is not shown. The document names no
// author, and that line is left out rather than shown empty.
void PresentationWidgetTest::opensOnTheCurrentPageWithoutSummary()
{
    QVERIFY(m_fixture->open("info title T\npages 4 300 600\n"));
    m_fixture->document->setViewportPage(2);
    QVERIFY(m_fixture->start());
    QCOMPARE(m_fixture->d->frameIndex, 2);
    QCOMPARE(m_fixture->d->metaStrings,
             QStringList({QStringLiteral("Title: T"), QStringLiteral("Pages: 4"), QStringLiteral("Click to begin")}));
    QCOMPARE(m_fixture->d->frames.count(), 4);
}

// A changed layout passes without a message, while a new document during a running presentation is
// logged. In both cases the existing frames are kept: two pages must still give two frames and not
// four.
void PresentationWidgetTest::secondSetupIsLogged()
{
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    VexaTest::MessageCapture capture;
    QVector<Perusa::Page *> pages;
    for (int i = 0; i < 2; ++i)
        pages.append(const_cast<Perusa::Page *>(m_fixture->document->page(i)));
    widget->notifySetup(pages, Perusa::DocumentObserver::NewLayout);
    QVERIFY(capture.texts(QtDebugMsg).isEmpty());
    widget->notifySetup(pages, Perusa::DocumentObserver::NewDocument);
    QVERIFY(capture.texts(QtDebugMsg)
                .join(QLatin1Char('\n'))
                .contains(QStringLiteral("Frames setup changed while a Presentation is in progress.")));
    QCOMPARE(m_fixture->d->frames.count(), 2);
}

// The page is scaled to fit and centred. For 300 x 600 on 1920 x 1080 the height is the limit:
// 1080 high, 540 wide, and (1920 - 540) / 2 = 690 on the left. For 1000 x 500 the width is the
// limit: 960 high, and (1080 - 960) / 2 = 60 at the top.
void PresentationWidgetTest::frameGeometry_data()
{
    QTest::addColumn<double>("pageWidth");
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("portrait page on a wide screen") << 300.0 << 600.0 << 1920 << 1080 << QRect(690, 0, 540, 1080);
    QTest::newRow("landscape page on a wide screen") << 1000.0 << 500.0 << 1920 << 1080 << QRect(0, 60, 1920, 960);
    QTest::newRow("same ratio") << 1920.0 << 1080.0 << 1920 << 1080 << QRect(0, 0, 1920, 1080);
    QTest::newRow("odd margins divide down") << 301.0 << 600.0 << 1001 << 600 << QRect(350, 0, 301, 600);
    // One spare column: 1 / 2 is 0 in whole numbers, so the page sits at the left edge and the odd
    // pixel stays on the right.
    QTest::newRow("odd width on a square") << 1001.0 << 1000.0 << 1001 << 1001 << QRect(0, 0, 1001, 1000);
    // Pages of no extent count as 1 x 1: no NaN and no division by zero.
    QTest::newRow("a 0 x 0 page") << 0.0 << 0.0 << 800 << 600 << QRect(100, 0, 600, 600);
    // Only the missing side is replaced: 0 x 100 counts as 1 x 100, which gives 6 x 600 on this
    // screen and a left margin of (800 - 6) / 2 = 397.
    QTest::newRow("a page without width") << 0.0 << 100.0 << 800 << 600 << QRect(397, 0, 6, 600);
}

void PresentationWidgetTest::frameGeometry()
{
    QFETCH(double, pageWidth);
    QFETCH(double, pageHeight);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, geometry);
    Perusa::Page page(0, pageWidth, pageHeight, Perusa::Rotation0);
    PresentationFrame frame(&page);
    // The last argument is the screen's height divided by its width. Both are cast to float first,
    // as a whole-number division would give 0 for a wide screen.
    frame.recalcGeometry(width, height, float(height) / float(width));
    QCOMPARE(frame.geometry, geometry);
}

// Looping works in one direction only. Next on the last page goes to the first when the loop is
// on, but Previous on the first page stays there even then. Staying at an end brings up the
// progress circle, unless it is switched off.
void PresentationWidgetTest::lastPageWithAndWithoutLoop()
{
    QVERIFY(m_fixture->open("pages 3 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;
    widget->slotLastPage();
    QCOMPARE(d->frameIndex, 2);
    // Going to the last page may have shown the circle already. It is hidden first, so that a
    // valid geometry further down proves that the attempt to go past the end showed it.
    widget->slotHideOverlay();
    // A transition in its course ends at once at either end.
    const Perusa::PageTransition dissolve(Perusa::PageTransition::Dissolve);
    // init() has switched transitions off, so one is started by hand here.
    d->initTransition(&dissolve);
    QVERIFY(d->transitionTimer->isActive());
    widget->slotNextPage();
    QCOMPARE(d->frameIndex, 2);
    QVERIFY(d->overlayGeometry.isValid());
    QVERIFY(!d->transitionTimer->isActive());

    SettingsCore::setSlidesLoop(true);
    widget->slotNextPage();
    QCOMPARE(d->frameIndex, 0);

    widget->slotHideOverlay();
    d->initTransition(&dissolve);
    widget->slotPrevPage();
    QCOMPARE(d->frameIndex, 0);
    QVERIFY(d->overlayGeometry.isValid());
    QVERIFY(!d->transitionTimer->isActive());

    // Without the circle, the ends show nothing.
    Settings::setSlidesShowProgress(false);
    widget->slotHideOverlay();
    widget->slotPrevPage();
    QVERIFY(!d->overlayGeometry.isValid());
}

void PresentationWidgetTest::transitionOfAnyDurationRunsToTheEnd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("duration");
    const struct {
        const char *name;
        Perusa::PageTransition::Type type;
    } types[] = {{"split", Perusa::PageTransition::Split},       {"blinds", Perusa::PageTransition::Blinds},
                 {"box", Perusa::PageTransition::Box},           {"wipe", Perusa::PageTransition::Wipe},
                 {"dissolve", Perusa::PageTransition::Dissolve}, {"glitter", Perusa::PageTransition::Glitter}};
    for (const auto &t : types) {
        // A negative duration must not become a negative timer delay, and INT_MAX seconds must not
        // overflow when turned into milliseconds.
        QTest::addRow("%s, negative", t.name) << int(t.type) << -1;
        QTest::addRow("%s, huge", t.name) << int(t.type) << INT_MAX;
    }
}

void PresentationWidgetTest::transitionOfAnyDurationRunsToTheEnd()
{
    QFETCH(int, type);
    QFETCH(int, duration);
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;

    // The duration comes from the document: whatever it says, every step
    // gets a delay a timer takes, and the page is shown in the end.
    Perusa::PageTransition transition{Perusa::PageTransition::Type(type)};
    transition.setDuration(duration);
    d->initTransition(&transition);
    QVERIFY(!d->transitionRects.isEmpty());
    QVERIFY2(d->transitionDelay >= 0, qPrintable(QString::number(d->transitionDelay)));
    // The steps are called by hand instead of waiting for the timer, whose delay may be very long
    // in the huge rows. Each step takes rectangles off the list, and the loop ends when it is
    // empty.
    widget->slotTransitionStep();
    QVERIFY(d->transitionTimer->isActive());
    while (!d->transitionRects.isEmpty())
        widget->slotTransitionStep();
    d->transitionTimer->stop();
}

// Pages in the script count from 0, so page 1 is the middle one of three. The start on page 0 runs
// neither action; the first step enters page 1 and fires the opening action, and the second leaves
// it and fires the closing one.
void PresentationWidgetTest::leavingAndEnteringPagesRunTheirActions()
{
    // Page 1 opens with "go to page" (11) and closes with "find" (10); page 1
    // has a movie that plays by itself.
    QVERIFY(m_fixture->open("pages 3 300 600\npageaction 1 0 11\npageaction 1 1 10\n"
                            "movie 1 0.1 0.1 0.5 0.5 autoplay\n"));
    QSignalSpy opened(m_fixture->document, &Perusa::Document::linkGoToPage);
    QSignalSpy closed(m_fixture->document, &Perusa::Document::linkFind);
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    PresentationFrame *frame = m_fixture->d->frames.at(1);
    QCOMPARE(frame->videoWidgets.count(), 1);
    VideoWidget *video = frame->videoWidgets.begin().value();
    // The video widget exists as a child of the window from the start, but stays hidden until its
    // page is shown.
    QVERIFY(video->isHidden());
    QCOMPARE(video->parentWidget(), widget);

    widget->slotNextPage();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(closed.count(), 0);
    QVERIFY(video->isVisible());
    QTRY_VERIFY(video->isPlaying());
    // Laid over its part of the page.
    QCOMPARE(video->geometry().topLeft(),
             frame->geometry.topLeft()
                 + QPoint(int(0.1 * frame->geometry.width()), int(0.1 * frame->geometry.height())));

    widget->slotNextPage();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!video->isPlaying());
    QVERIFY(video->isHidden());
    // The find command of the closing action opened the search bar.
    QVERIFY(m_fixture->d->searchBar);
}

void PresentationWidgetTest::autoAdvance_data()
{
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<int>("interval");
    // A page's own duration counts even while the advance is paused. While it runs, the shorter of
    // the two wins: min(2, 3) seconds gives 2000 and min(5, 3) gives 3000 milliseconds. In the
    // rows with -1 as duration the page has none of its own, and an expected interval of -1 means
    // that the timer must not run at all.
    QTest::newRow("own duration while paused") << "5" << false << 5000;
    QTest::newRow("own duration while advancing, below the setting") << "2" << true << 2000;
    QTest::newRow("own duration while advancing, above the setting") << "5" << true << 3000;
    QTest::newRow("no duration while paused") << "-1" << false << -1;
    QTest::newRow("no duration while advancing") << "-1" << true << 3000;
    QTest::newRow("zero") << "0" << false << 0;
    // 1e12 seconds would be 1e15 milliseconds, far more than the int that a timer takes, so the
    // interval stops at INT_MAX.
    QTest::newRow("huge is clamped") << "1e12" << false << INT_MAX;
    QTest::newRow("huge while advancing") << "1e12" << true << 3000;
}

void PresentationWidgetTest::autoAdvance()
{
    QFETCH(QString, duration);
    QFETCH(bool, advance);
    QFETCH(int, interval);
    SettingsCore::setSlidesAdvance(advance);
    QVERIFY(m_fixture->open("pages 3 300 600\nduration 1 " + duration.toUtf8() + "\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    // With the advance on, the start has already set the timer going for page 0. Stopping it makes
    // sure that what is checked below was set on arrival at page 1.
    m_fixture->d->nextPageTimer->stop();
    widget->slotNextPage();
    QCOMPARE(m_fixture->d->frameIndex, 1);
    if (interval < 0) {
        QVERIFY(!m_fixture->d->nextPageTimer->isActive());
    } else {
        QVERIFY(m_fixture->d->nextPageTimer->isActive());
        QCOMPARE(m_fixture->d->nextPageTimer->interval(), interval);
    }
}

// A page with a duration of 0 still moves on through the timer rather than by a direct call, so
// other events get their turn. Looping is off, which is why the run comes to rest on page 4; the
// single-shot timer then shows that the event loop still serves others.
void PresentationWidgetTest::zeroDurationsKeepTheEventLoopResponsive()
{
    QVERIFY(m_fixture->open("pages 5 300 600\nduration 0 0\nduration 1 0\nduration 2 0\nduration 3 0\n"
                            "duration 4 0\n"));
    QVERIFY(m_fixture->start());
    // Each page moves on at once through the event loop, up to the last.
    QTRY_COMPARE(m_fixture->d->frameIndex, 4);
    bool ran = false;
    QTimer::singleShot(0, [&ran]() { ran = true; });
    QTRY_VERIFY(ran);
    QCOMPARE(m_fixture->d->frameIndex, 4);
}

void PresentationWidgetTest::pixmapRequests_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("requests");
    // Filled in two steps: the table puts in the page number for %1, and the test puts in the size
    // for %2, which is known only once the presentation runs.
    const QString current = QStringLiteral("request %1 %2 prio 0");
    const QString preload = QStringLiteral("request %1 %2 prio 3 async preload");
    QTest::newRow("low: the page alone") << 0 << 2 << QStringList{current.arg(2)};
    QTest::newRow("normal: one each side") << 1 << 2 << QStringList{current.arg(2), preload.arg(3), preload.arg(1)};
    QTest::newRow("aggressive: one each side") << 2 << 2 << QStringList{current.arg(2), preload.arg(3), preload.arg(1)};
    QTest::newRow("greedy: all of them") << 3 << 2
                                         << QStringList{current.arg(2), preload.arg(3), preload.arg(1), preload.arg(4),
                                                        preload.arg(0)};
    QTest::newRow("normal at the first page") << 1 << 0 << QStringList{current.arg(0), preload.arg(1)};
}

void PresentationWidgetTest::pixmapRequests()
{
    QFETCH(int, level);
    QFETCH(int, from);
    QFETCH(QStringList, requests);
    FixtureHost::setPlentyOfMemory();
    SettingsCore::setMemoryLevel(level);
    // Preloads go only to a back-end that renders in a thread.
    QVERIFY(m_fixture->open("feature threaded\npages 5 300 600\n"));
    // Starts on a page other than the one under test, so that the later move to "from" is a real
    // page change and triggers the requests.
    m_fixture->document->setViewportPage(from == 0 ? 4 : 0);
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    // What the start asked for has arrived; then nothing of the pages is
    // held at the presentation's size.
    auto held = [&]() {
        int count = 0;
        for (int i = 0; i < 5; ++i)
            count += m_fixture->document->page(i)->hasPixmap(widget);
        return count;
    };
    // The start is on the first or the last page, which has a single neighbour. That makes 1
    // pixmap at the low level, 2 at normal and aggressive, and all 5 at greedy.
    QTRY_COMPARE(held(), level == 3 ? 5 : level == 0 ? 1 : 2);
    for (int i = 0; i < 5; ++i)
        const_cast<Perusa::Page *>(m_fixture->document->page(i))->deletePixmap(widget);
    // Discards the requests made by the start, which would otherwise be counted with those of the
    // page change.
    m_fixture->takeRequests();
    m_fixture->document->setViewportPage(from);
    const QString size = QStringLiteral("%1x%2")
                             .arg(m_fixture->d->frames.at(0)->geometry.width())
                             .arg(m_fixture->d->frames.at(0)->geometry.height());
    for (QString &request : requests)
        request = request.arg(size);
    // The queue serves the neighbours in an order of its own.
    auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    QStringList got;
    // QTRY_COMPARE evaluates its arguments again on each attempt. Each round therefore adds the
    // newly arrived requests to "got", and the comparison holds once the full set is there.
    QTRY_COMPARE(sorted(got << m_fixture->takeRequests()), sorted(requests));

    // Neighbours already held at their size are not asked for again.
    if (level != 0) {
        // Only the current page's pixmap is thrown away, after the neighbour's has arrived. A new
        // round may then ask for the current page alone. The low level is left out because it
        // preloads no neighbours.
        QTRY_VERIFY(m_fixture->document->page(from + 1)->hasPixmap(widget));
        const_cast<Perusa::Page *>(m_fixture->document->page(from))->deletePixmap(widget);
        m_fixture->takeRequests();
        m_fixture->d->requestPixmaps();
        QStringList again;
        QTRY_COMPARE(again << m_fixture->takeRequests(), QStringList{requests.first()});
    }
}

// With page 2 showing, the low and normal levels protect that page only; aggressive and greedy
// also protect pages 1 and 3, the direct neighbours.
void PresentationWidgetTest::canUnloadPixmap_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<bool>>("unloadable");
    QTest::newRow("low") << 0 << QList<bool>{true, true, false, true, true};
    QTest::newRow("normal") << 1 << QList<bool>{true, true, false, true, true};
    QTest::newRow("aggressive") << 2 << QList<bool>{true, false, false, false, true};
    QTest::newRow("greedy") << 3 << QList<bool>{true, false, false, false, true};
}

void PresentationWidgetTest::canUnloadPixmap()
{
    QFETCH(int, level);
    QFETCH(QList<bool>, unloadable);
    QVERIFY(m_fixture->open("pages 5 300 600\n"));
    m_fixture->document->setViewportPage(2);
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    // Set after the start: the answer depends on the level at the time of the question, not on the
    // one the presentation began with.
    SettingsCore::setMemoryLevel(level);
    for (int page = 0; page < 5; ++page)
        QCOMPARE(widget->canUnloadPixmap(page), unloadable.at(page));
}

void PresentationWidgetTest::screenChoice_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("parentScreen");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("settingAfter");
    QTest::newRow("-2 is the component's screen") << -2 << 1 << 1 << -2;
    QTest::newRow("-1 is the primary screen") << -1 << 1 << 0 << -1;
    QTest::newRow("a screen by number") << 1 << 0 << 1 << 1;
    // A number without a screen behind it counts as -2, the screen of the parent widget, and the
    // setting itself is rewritten to -2. The last column checks this second effect.
    QTest::newRow("20 with two screens falls back") << 20 << 1 << 1 << -2;
}

void PresentationWidgetTest::screenChoice()
{
    QFETCH(int, setting);
    QFETCH(int, parentScreen);
    QFETCH(int, screen);
    QFETCH(int, settingAfter);
    const QRect first = VScreens::screenGeometry(0);
    const QRect second(first.right() + 1, 0, first.width(), first.height());
    VScreens::setTestScreens({first, second}, 0);
    Settings::setSlidesScreen(setting);
    // Moves the parent widget 10 pixels inside the chosen screen, since its position decides what
    // -2 means.
    m_fixture->parent.setGeometry(parentScreen == 0 ? QRect(first.topLeft() + QPoint(10, 10), QSize(100, 100))
                                                    : QRect(second.topLeft() + QPoint(10, 10), QSize(100, 100)));
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    QVERIFY(m_fixture->start());
    QCOMPARE(m_fixture->d->screen, screen);
    QCOMPARE(Settings::slidesScreen(), settingAfter);
}

// Transitions are switched on here on purpose. Were the change of size to start one, the last two
// checks would see its rectangles or its running timer.
void PresentationWidgetTest::anotherScreenSizeReRendersWithoutTransition()
{
    Settings::setSlidesTransitionsEnabled(true);
    Settings::setSlidesTransition(Settings::EnumSlidesTransition::Dissolve);
    QVERIFY(m_fixture->open("pages 3 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;
    // The opening page may come with a transition of its own, which has to run out before the
    // change of size can be judged.
    QTRY_VERIFY(d->transitionRects.isEmpty());
    d->transitionTimer->stop();
    const QRect oldFrame = d->frames.at(0)->geometry;
    QVERIFY(m_fixture->document->page(0)->hasPixmap(widget, oldFrame.width(), oldFrame.height()));

    // The same screen, now half as high.
    const QRect first = VScreens::screenGeometry(0);
    const QRect smaller(first.topLeft(), QSize(first.width(), first.height() / 2));
    widget->setWindowState(Qt::WindowNoState);
    VScreens::resizeTestScreen(0, smaller);
    QCOMPARE(widget->size(), smaller.size());
    QCOMPARE(d->width, smaller.width());
    QCOMPARE(d->height, smaller.height());
    const QRect newFrame = d->frames.at(0)->geometry;
    QCOMPARE(newFrame.height(), smaller.height());
    QCOMPARE(d->frames.at(2)->geometry, newFrame);
    // The pixmap of the old size must be gone at once, while the new one may arrive later from the
    // renderer, so only the second check waits.
    QVERIFY(!m_fixture->document->page(0)->hasPixmap(widget, oldFrame.width(), oldFrame.height()));
    QTRY_VERIFY(m_fixture->document->page(0)->hasPixmap(widget, newFrame.width(), newFrame.height()));
    QCOMPARE(d->lastRenderedPixmap.size(), smaller.size());
    QVERIFY(d->transitionRects.isEmpty());
    QVERIFY(!d->transitionTimer->isActive());
}

// The presentation runs on screen 1 when that screen disappears. It has to move to screen 0 and
// stay usable, which the page change at the end shows.
void PresentationWidgetTest::removedScreenFallsBack()
{
    const QRect first = VScreens::screenGeometry(0);
    VScreens::setTestScreens({first, QRect(first.right() + 1, 0, 640, 480)}, 0);
    Settings::setSlidesScreen(1);
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    QCOMPARE(m_fixture->d->screen, 1);
    widget->setWindowState(Qt::WindowNoState);
    VScreens::removeLastTestScreen();
    QCOMPARE(m_fixture->d->screen, 0);
    widget->slotNextPage();
    QCOMPARE(m_fixture->d->frameIndex, 1);
}

// Looks at the pixels on both sides of the page's edges, where an error of one pixel in the
// frame's position would show.
void PresentationWidgetTest::contentsPageAndMargins()
{
    QVERIFY(m_fixture->open("page 300 600 #ff0000\npage 300 600 #00ff00\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    Settings::setSlidesShowProgress(false);
    // The circle was switched off after the start, so the page is composed again before its image
    // is read.
    m_fixture->d->generatePage(true);
    const QImage image = m_fixture->d->lastRenderedPixmap.toImage();
    const QRect frame = m_fixture->d->frames.at(0)->geometry;
    QCOMPARE(image.size(), widget->size());
    QCOMPARE(QColor(image.pixel(frame.center())), QColor(255, 0, 0));
    QCOMPARE(QColor(image.pixel(frame.topLeft())), QColor(255, 0, 0));
    QCOMPARE(QColor(image.pixel(frame.bottomRight())), QColor(255, 0, 0));
    QCOMPARE(QColor(image.pixel(frame.left() - 1, frame.center().y())), QColor(0, 0, 128));
    // QRect::right() is the last column inside the page, so the first column of the margin is one
    // further on.
    QCOMPARE(QColor(image.pixel(frame.right() + 1, frame.center().y())), QColor(0, 0, 128));
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(0, 0, 128));

    widget->slotNextPage();
    QTRY_COMPARE(QColor(m_fixture->d->lastRenderedPixmap.toImage().pixel(frame.center())), QColor(0, 255, 0));
}

// Recomputes the grey of a row and compares it with the picture. With a height of 600, blend1 is
// 60, blend2 is 540 and square is 3600: row 0 gives 160 - 160 = 0, row 30 gives 160 - 160 * 900 /
// 3600 = 120, row 300 keeps 160, and row 599 gives 160 + 91 = 251, as the fraction is cut off.
void PresentationWidgetTest::introPageGradient()
{
    Settings::setSlidesShowSummary(true);
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    const QImage image = m_fixture->d->lastRenderedPixmap.toImage();
    const int height = image.height();
    const int blend1 = height / 10;
    const int blend2 = 9 * height / 10;
    const float square = float(blend1 * blend1);
    auto grey = [&](int y) {
        int k = 160;
        if (y < blend1)
            k -= int(float(160 * (y - blend1) * (y - blend1)) / square);
        if (y > blend2)
            k += int(float(95 * (y - blend2) * (y - blend2)) / square);
        return k;
    };
    // Columns at the right edge hold no text and, in the middle rows, no icon.
    const int x = image.width() - 1;
    for (int y : {0, 1, blend1 / 2, blend1, height / 2, blend2, blend2 + 1, height - 1}) {
        if (y < 80 || y > height - 80)
            continue; // the icon's corners, when the theme has one
        QCOMPARE(QColor(image.pixel(x, y)), QColor(grey(y), grey(y), grey(y)));
    }
    QCOMPARE(grey(0), 0);
    QCOMPARE(QColor(image.pixel(x, height / 2)), QColor(160, 160, 160));
}

// A line that fits keeps its font; a wider one is scaled by the available width over its own
// width, rounded down. A line measuring 8000 pixels at size 40 would get 40 * 800 / 8000 = 4. An
// empty line has no width to divide by and keeps its size.
void PresentationWidgetTest::onlyAWideIntroLineShrinks()
{
    QFont base;
    base.setPixelSize(40);
    const QString shortLine = QStringLiteral("Pages: 3");
    QCOMPARE(PresentationWidgetPrivate::introLineFont(base, shortLine, 800).pixelSize(), 40);
    const QString longLine(200, QLatin1Char('W'));
    const int wide = QFontMetrics(base).horizontalAdvance(longLine);
    QVERIFY2(wide > 800, qPrintable(QString::number(wide)));
    QCOMPARE(PresentationWidgetPrivate::introLineFont(base, longLine, 800).pixelSize(), int(40.0 * 800 / wide));
    QCOMPARE(PresentationWidgetPrivate::introLineFont(base, QString(), 800).pixelSize(), 40);
}

// Samples each seventh pixel in both directions, which covers the whole window without comparing
// each point. Leaving the mode must bring the page back.
void PresentationWidgetTest::blackScreenPaintsOnlyBlack()
{
    QVERIFY(m_fixture->open("page 300 600 #ff0000\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    m_fixture->action("switch_blackscreen_mode")->toggle();
    const QImage shown = widget->grab().toImage();
    for (int y = 0; y < shown.height(); y += 7) {
        for (int x = 0; x < shown.width(); x += 7)
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(Qt::black));
    }
    m_fixture->action("switch_blackscreen_mode")->toggle();
    const QImage again = widget->grab().toImage();
    QCOMPARE(QColor(again.pixel(m_fixture->d->frames.at(0)->geometry.center())), QColor(255, 0, 0));
}

// Painting may only copy the picture that is already there. A page rendered from within a paint
// event would show up among the back-end's events.
void PresentationWidgetTest::paintingNeverRenders()
{
    QVERIFY(m_fixture->open("pages 2 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    m_fixture->takeRequests();
    FixtureHost::clearEvents(m_fixture->backend);
    const QPixmap before = m_fixture->d->lastRenderedPixmap;
    widget->grab();
    widget->repaint();
    QVERIFY(FixtureHost::events(m_fixture->backend).isEmpty());
    // The cache key of a QPixmap changes when its contents are modified, so an equal key means
    // that the same picture is still in use.
    QCOMPARE(m_fixture->d->lastRenderedPixmap.cacheKey(), before.cacheKey());
}

// The circle sits 4 pixels from the top and right edges: 1920 - 4 - 120 = 1796. The size is
// written straight into the private data, so the result does not depend on the real screen.
void PresentationWidgetTest::progressCircleGeometry()
{
    QVERIFY(m_fixture->open("pages 10 300 600\n"));
    QVERIFY(m_fixture->start());
    PresentationWidgetPrivate *d = m_fixture->d;
    d->width = 1920;
    d->height = 1080;
    d->generateOverlay();
    QCOMPARE(d->overlayGeometry, QRect(1796, 4, 120, 120));
    QCOMPARE(d->overlayPixmap.size(), QSize(120, 120));
    d->width = 15;
    // Cleared first, so that the earlier valid rectangle cannot be taken for a result. At a width
    // of 15 there is no room for a circle, and the geometry has to stay invalid.
    d->overlayGeometry = QRect();
    d->generateOverlay();
    QVERIFY(!d->overlayGeometry.isValid());
}

void PresentationWidgetTest::progressCircleSlices_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("gaps");
    QTest::newRow("28 pages: slices") << 28 << true;
    QTest::newRow("29 pages: two pies") << 29 << false;
}

// Up to 28 pages each page has a slice with a visible gap beside it; from 29 on the ring is drawn
// without gaps. The test compares the opacity in the middle of a slice with that on a boundary.
void PresentationWidgetTest::progressCircleSlices()
{
    QFETCH(int, pages);
    QFETCH(bool, gaps);
    QVERIFY(m_fixture->open("pages " + QByteArray::number(pages) + " 300 600\n"));
    QVERIFY(m_fixture->start());
    PresentationWidgetPrivate *d = m_fixture->d;
    d->width = 1920;
    d->frameIndex = pages - 1; // everything done: the whole ring is bright
    d->generateOverlay();
    const QImage circle = d->overlayPixmap.toImage();
    // On the ring, clockwise from twelve o'clock.
    auto alphaAt = [&](double degrees) {
        const double radians = degrees * M_PI / 180.0;
        const int x = 60 + int(std::round(45 * std::sin(radians)));
        const int y = 60 - int(std::round(45 * std::cos(radians)));
        return qAlpha(circle.pixel(x, y));
    };
    const double slice = 360.0 / pages;
    // The middle of the second slice, and below it the boundary between the second and the third.
    // With 28 pages these lie at about 19.3 and 25.7 degrees.
    const int middle = alphaAt(slice * 1.5);
    const int boundary = alphaAt(slice * 2);
    QVERIFY2(middle > 220, qPrintable(QString::number(middle)));
    if (gaps)
        QVERIFY2(boundary < middle - 15, qPrintable(QStringLiteral("%1 %2").arg(boundary).arg(middle)));
    else
        QVERIFY2(boundary >= middle - 2, qPrintable(QStringLiteral("%1 %2").arg(boundary).arg(middle)));
}

void PresentationWidgetTest::colourMergeDividesBy255()
{
    // (x + (x >> 8) + 128) >> 8 misses by one for 126 values from 33023 on.
    for (int x = 0; x <= 65025; ++x) {
        if (PresentationWidgetPrivate::div255(x) != qRound(x / 255.0))
            QFAIL(qPrintable(QStringLiteral("div255(%1) = %2").arg(x).arg(PresentationWidgetPrivate::div255(x))));
    }
}

// Follows the circle from its appearance on a page change, through its slices and number, to its
// removal.
void PresentationWidgetTest::progressCircleHides()
{
    QVERIFY(m_fixture->open("pages 10 300 600\n"));
    PresentationWidget *widget = m_fixture->start();
    QVERIFY(widget);
    PresentationWidgetPrivate *d = m_fixture->d;
    widget->slotNextPage();
    widget->slotNextPage();
    QCOMPARE(d->frameIndex, 2);
    QVERIFY(d->overlayGeometry.isValid());
    QVERIFY(d->overlayHideTimer->isActive());
    QCOMPARE(d->overlayHideTimer->interval(), 2500);

    // Page 3 of 10: three bright slices from twelve o'clock, then dim ones,
    // and the number in the middle.
    const QImage circle = d->overlayPixmap.toImage();
    const int side = circle.width();
    auto alphaAt = [&](double degrees) {
        const double radians = degrees * M_PI / 180.0;
        const int x = side / 2 + int(std::round(side * 0.375 * std::sin(radians)));
        const int y = side / 2 - int(std::round(side * 0.375 * std::cos(radians)));
        return qAlpha(circle.pixel(x, y));
    };
    for (int slice = 0; slice < 10; ++slice) {
        // Ten pages make slices of 36 degrees, and the extra 18 lead to the middle of each, clear
        // of the gaps. Slices 0 to 2 are probed at 18, 54 and 90 degrees and must be bright.
        const int alpha = alphaAt(36.0 * slice + 18.0);
        if (slice < 3)
            QVERIFY2(alpha > 200, qPrintable(QStringLiteral("slice %1: %2").arg(slice + 1).arg(alpha)));
        else
            QVERIFY2(alpha < 130, qPrintable(QStringLiteral("slice %1: %2").arg(slice + 1).arg(alpha)));
    }
    bool text = false;
    // Searches just the middle third in both directions, which the ring does not reach at this
    // radius, so a nearly opaque pixel there belongs to the number.
    for (int y = side / 3; y < 2 * side / 3 && !text; ++y) {
        for (int x = side / 3; x < 2 * side / 3 && !text; ++x)
            text = qAlpha(circle.pixel(x, y)) > 240;
    }
    QVERIFY2(text, "the page number shows in the middle");

    widget->slotHideOverlay();
    QVERIFY(!d->overlayGeometry.isValid());
}

// The angle, measured clockwise from twelve o'clock, picks the page. With 9 pages, right is 0.25 *
// 9 = 2.25 and gives page 2, the bottom is 4.5 and gives 4, left is 6.75 and gives 6. A point just
// before twelve is about 8.9 and still gives 8, not 9.
void PresentationWidgetTest::pickingOnTheCircle_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("page");
    QTest::newRow("right: a quarter in") << 9 << QPoint(20, 0) << 2;
    QTest::newRow("bottom: the middle") << 9 << QPoint(0, 20) << 4;
    QTest::newRow("left: three quarters") << 9 << QPoint(-20, 0) << 6;
    QTest::newRow("just left of twelve: the last") << 9 << QPoint(-1, -20) << 8;
    QTest::newRow("just right of twelve: the first") << 9 << QPoint(1, -20) << 0;
    QTest::newRow("one page") << 1 << QPoint(-20, 0) << 0;
}

void PresentationWidgetTest::pickingOnTheCircle()
{
    QFETCH(int, pages);
    QFETCH(QPoint, offset);
    QFETCH(int, page);
    QVERIFY(m_fixture->open("pages " + QByteArray::number(pages) + " 300 600\n"));
    // Starts on page 1, which no row expects, so a click that does nothing cannot pass. With a
    // single page there is only page 0 to start on.
    m_fixture->document->setViewportPage(pages > 1 ? 1 : 0);
    QVERIFY(m_fixture->start());
    PresentationWidgetPrivate *d = m_fixture->d;
    d->overlayGeometry = QRect(700, 4, 50, 50);
    d->overlayClick(QPoint(725, 29) + offset);
    QCOMPARE(d->frameIndex, page);
    // The centre itself picks nothing.
    d->overlayGeometry = QRect(700, 4, 50, 50);
    d->overlayClick(QPoint(725, 29));
    QCOMPARE(d->frameIndex, page);
}

int main(int argc, char **argv)
{
    // The fixture's set-up runs before QApplication is constructed, which is why main() is written
    // out here instead of using the QTEST_MAIN macro.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PresentationWidgetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "presentationwidgettest.moc"

// The editor window's menus over the real editor component: the menus the
// active view brings are merged in with the window's own, at the window's
// merge mark, and their entries work; they leave with the view. A new view
// brings them right after its text has painted once.

#include "apptestmain.h"
#include "orvikapp.h"
#include "orvikdeferredmerge.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikviewconfig.h"
#include "orvikviemulatedcommandbar.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vactioncollection.h>
#include <vconfig.h>
#include <vglobal.h>
#include <vmainwindow.h>
#include <vmenu.h>
#include <vxmlguifactory.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QtTest>

namespace
{
// Works on its own copy, so the action keeps its text. Each ampersand goes, so "&File" becomes
// "File"; texts to compare with the result must hold none themselves.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The titles a user sees in the menu bar, in order, without mnemonics.
QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        // Plain actions and hidden menus are passed over, so a menu that stays in the bar but is
        // invisible does not count as a title.
        if (action->menu() && action->isVisible()) {
            titles << plain(action->text());
        }
    }
    return titles;
}

// The visible entry of that text (mnemonics aside) in the menu.
QAction *entry(QWidget *menu, const QString &text)
{
    // Passing null through lets lookups be nested, as in open(entry(tools, ...)): a missing menu
    // ends as a null action that one check at the end catches.
    if (!menu) {
        return nullptr;
    }
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isVisible() && plain(action->text()) == text) {
            return action;
        }
    }
    return nullptr;
}

// The entries the window's menu bar and tool bars show, one "Menu/Sub/Entry"
// or "tool bar name:entry" line each. Read through the window's base, which
// does not do a merge that still waits.
void addMenuEntries(QWidget *menu, const QString &path, QStringList &entries)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        // A hidden sub-menu is left out with all it holds, since the recursion below is not
        // reached.
        if (!action->isVisible() || action->isSeparator()) {
            continue;
        }
        // The first call passes an empty path, so lines start with a slash: "/Tools", then
        // "/Tools/Spelling", then "/Tools/Spelling/Automatic Spell Checking".
        const QString entry = path + QLatin1Char('/') + plain(action->text());
        entries << entry;
        if (action->menu()) {
            addMenuEntries(action->menu(), entry, entries);
        }
    }
}

QStringList guiEntries(QMainWindow *window)
{
    QStringList entries;
    addMenuEntries(window->QMainWindow::menuBar(), QString(), entries);
    const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
    for (QToolBar *bar : bars) {
        const QList<QAction *> actions = bar->actions();
        for (QAction *action : actions) {
            // Unlike in the menus, hidden actions are listed here too.
            if (!action->isSeparator()) {
                entries << bar->objectName() + QLatin1Char(':') + plain(action->text());
            }
        }
    }
    return entries;
}

// Notes, at the first paint of a view's text, whether the view was merged
// then and whether it had made its actions (read past the view's own
// accessor, which would make them).
class FirstPaintRecorder : public QObject
{
public:
    // Has to be made before the event loop runs again after the view was opened, or the first
    // paint is missed. The filter sits on the inner widget, as that is the one that paints the
    // text.
    explicit FirstPaintRecorder(ZazodView *view)
        : m_view(view)
    {
        view->viewInternal()->installEventFilter(this);
    }
    bool painted = false;
    bool mergedAtPaint = false;
    bool actionsMadeAtPaint = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter sees the event before its widget does, so the flags hold the state just before
        // the text is drawn. Later paints leave them as they are.
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            mergedAtPaint = m_view && m_view->factory();
            // One action stands for the whole set: if the view has made its actions, this one is
            // found by its name.
            actionsMadeAtPaint = m_view
                                 && m_view->VXMLGUIClient::actionCollection()->action(
                                     QStringLiteral("tools_toggle_write_lock"));
        }
        // False lets the event go on to the widget; with true the text would not paint at all.
        return false;
    }

private:
    // Turns null when the view is deleted, so the filter then notes false instead of following a
    // stale pointer.
    QPointer<ZazodView> m_view;
};

// Opens a menu the way the menu bar does before it shows it.
QMenu *open(QAction *entry)
{
    // A null entry, or one without a menu, gives null. The signal is emitted without popping the
    // menu up, so slots that fill the menu on demand run and no menu window blocks the test.
    QMenu *menu = entry ? entry->menu() : nullptr;
    if (menu) {
        emit menu->aboutToShow();
    }
    return menu;
}
}

// The cases share one application and its windows, so what one of them changes is seen by the next
// unless init() or settleShownWindow() sets it back.
class ZazodWindowMenusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void viewMenusMergedInOrder();
    void mergedEntriesWork();
    void firstWindowFitsItsToolBar_data();
    void firstWindowFitsItsToolBar();
    void viBarShowsItsType_data();
    void viBarShowsItsType();
    void newViewMergesAfterItsFirstPaint();
    void paintedViewMergesAtOnce();
    void onlyTheLastOfTwoNewViewsMerges();
    void closedWhileItsMergeWaits_data();
    void closedWhileItsMergeWaits();
    void unpaintedWindowStillMerges_data();
    void unpaintedWindowStillMerges();
    void readingTheGuiDoesTheWaitingMerge_data();
    void readingTheGuiDoesTheWaitingMerge();

private:
    ZazodMainWindow *window() { return ZazodApp::self()->activeMainWindow(); }
    ZazodView *openText(const QString &text);
    // The window shown and painted, with no merge left waiting.
    bool settleShownWindow();
    // The clients the window's GUI factory takes in from now on.
    QList<VXMLGUIClient *> m_added;
};

// Runs before each case and each data row. Afterwards the documents of the case before are closed
// and there is at least one window, which window() relies on.
void ZazodWindowMenusTest::init()
{
    ZazodDocManager *manager = ZazodApp::self()->documentManager();
    // The texts set by openText() may count as unsaved changes; the flag is cleared before the
    // documents are closed.
    for (Penna::Document *doc : manager->documentList()) {
        doc->setModified(false);
    }
    manager->closeAllDocuments(false);
    if (ZazodApp::self()->mainWindows() == 0) {
        ZazodApp::self()->newMainWindow();
    }
    m_added.clear();
}

// False when the window was not exposed in time. Cases that watch the waiting merge call this
// first, so that the view they open next is the only one whose merge can be noted.
bool ZazodWindowMenusTest::settleShownWindow()
{
    ZazodMainWindow *w = window();
    // An unpainted-window row that fails a check returns before it restores the window, so updates
    // and the normal state are set again here.
    w->setUpdatesEnabled(true);
    w->showNormal();
    if (!QTest::qWaitForWindowExposed(w)) {
        return false;
    }
    // Asking for the factory does a merge that still waits.
    VXMLGUIFactory *factory = w->guiFactory();
    // Keeps a single connection however often this is called; without it a second call would note
    // each client twice and the exact comparisons of m_added would fail.
    disconnect(factory, &VXMLGUIFactory::clientAdded, this, nullptr);
    connect(factory, &VXMLGUIFactory::clientAdded, this, [this](VXMLGUIClient *client) { m_added << client; });
    // A connection from an earlier call may have noted the merge that asking for the factory has
    // just done, so the list is emptied after it.
    m_added.clear();
    return true;
}

// Does not wait for a paint or a merge itself, so callers can look at the view while its merge
// still waits. Null if the activated view is not a ZazodView.
ZazodView *ZazodWindowMenusTest::openText(const QString &text)
{
    Penna::Document *doc = ZazodDocManager::self()->createDoc();
    doc->setText(text);
    auto *view = qobject_cast<ZazodView *>(window()->viewManager()->activateView(doc));
    return view;
}

void ZazodWindowMenusTest::viewMenusMergedInOrder()
{
    ZazodView *view = openText(QStringLiteral("one\ntwo\n"));
    QVERIFY(view);
    QCOMPARE(window()->viewManager()->activeView(), view);
    // The whole list is compared, so a menu that is missing, doubled or out of place fails alike.
    const QStringList merged = {"File", "Edit", "View", "Bookmarks", "Tools", "Sessions", "Settings", "Help"};
    QCOMPARE(menuTitles(window()->menuBar()), merged);

    // Another view of another document takes the place of the first: the
    // same menus, once each.
    ZazodView *second = openText(QStringLiteral("three\n"));
    QVERIFY(second && second != view);
    QCOMPARE(menuTitles(window()->menuBar()), merged);
    window()->viewManager()->activateView(view);
    QCOMPARE(menuTitles(window()->menuBar()), merged);

    // The tools menu holds the view's entries, its sub-menus included.
    QMenu *tools = open(entry(window()->menuBar(), QStringLiteral("Tools")));
    QVERIFY(tools);
    QVERIFY(entry(tools, QStringLiteral("Spelling")));
    QVERIFY(entry(tools, QStringLiteral("Word Completion")));
    // Looks for the action object and not its text: an entry of the same name left behind by the
    // second view would not pass.
    QVERIFY2(tools->actions().contains(view->actionCollection()->action(QStringLiteral("tools_toggle_write_lock"))),
             qPrintable(QStringLiteral("%1 entries").arg(tools->actions().size())));
}

void ZazodWindowMenusTest::mergedEntriesWork()
{
    ZazodView *view = openText(QStringLiteral("alpha\nbeta & gamma\ndelta\n"));
    QVERIFY(view);

    // Tools > Spelling > Automatic Spell Checking switches it on for the document.
    QVERIFY(!view->doc()->isOnTheFlySpellCheckingEnabled());
    QMenu *tools = open(entry(window()->menuBar(), QStringLiteral("Tools")));
    QMenu *spelling = open(entry(tools, QStringLiteral("Spelling")));
    QAction *automatic = entry(spelling, QStringLiteral("Automatic Spell Checking"));
    QVERIFY(automatic);
    automatic->trigger();
    QVERIFY(view->doc()->isOnTheFlySpellCheckingEnabled());
    // The second trigger takes the option back, which shows that the entry toggles.
    automatic->trigger();
    QVERIFY(!view->doc()->isOnTheFlySpellCheckingEnabled());

    // The Bookmarks menu sets a bookmark and lists the document's bookmarks.
    view->setCursorPosition(Penna::Cursor(1, 0));
    QMenu *bookmarks = open(entry(window()->menuBar(), QStringLiteral("Bookmarks")));
    QVERIFY(bookmarks);
    QAction *set = entry(bookmarks, QStringLiteral("Set Bookmark"));
    QVERIFY(set);
    set->trigger();
    // Lines count from 0, so this is the second line, "beta & gamma".
    QVERIFY(view->doc()->mark(1) & 1u);
    // Moves the cursor off the bookmarked line; otherwise the last check would hold even if the
    // entry did not jump.
    view->setCursorPosition(Penna::Cursor(0, 0));
    // Opened again so that the menu can take in the bookmark set since it was last opened.
    bookmarks = open(entry(window()->menuBar(), QStringLiteral("Bookmarks")));
    const QStringList texts = VMenu::entryTexts(bookmarks);
    QAction *line = nullptr;
    const QList<QAction *> actions = bookmarks->actions();
    for (QAction *action : actions) {
        if (action->text().startsWith(QLatin1String("2 ")) && action->data() == QVariant(1)) {
            line = action;
        }
    }
    QVERIFY2(line, qPrintable(texts.join(QLatin1Char('|'))));
    line->trigger();
    QCOMPARE(view->cursorPosition(), Penna::Cursor(1, 0));
}

void ZazodWindowMenusTest::firstWindowFitsItsToolBar_data()
{
    QTest::addColumn<QSize>("screen");
    // Without an icon theme (as here) the sixteen buttons show their texts
    // and need about 1,070 pixels; two thirds of these screens hold them.
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("2560x1440") << QSize(2560, 1440);
}

void ZazodWindowMenusTest::firstWindowFitsItsToolBar()
{
    QFETCH(QSize, screen);
    // The first window of a start without a saved size, with a view of the
    // editor component merged in.
    ZazodApp *app = ZazodApp::self();
    // Takes the last window each time, so the index stays valid while the list shrinks; the loop
    // ends because a deleted window leaves the list.
    while (app->mainWindows() > 0) {
        delete app->mainWindow(app->mainWindows() - 1);
    }
    // A size saved earlier would be used in place of the one worked out from the screen.
    VGlobal::config()->deleteGroup(QStringLiteral("MainWindow"));
    VMainWindow::setDesktopSizeOverride(screen);
    // The override is in force only while the window is made and is reset before the first check,
    // so a failing row cannot pass it on to the next.
    ZazodMainWindow *first = app->newMainWindow();
    VMainWindow::setDesktopSizeOverride(QSize());
    // At least two thirds, in whole numbers without rounding: for 1920 the least width is 1280, as
    // 1280 * 3 = 3840 = 1920 * 2; for 2560 it is 1707.
    QVERIFY2(first->width() * 3 >= screen.width() * 2,
             qPrintable(QStringLiteral("%1 of %2").arg(first->width()).arg(screen.width())));
    QVERIFY2(first->height() * 3 >= screen.height() * 2,
             qPrintable(QStringLiteral("%1 of %2").arg(first->height()).arg(screen.height())));
    QVERIFY(openText(QStringLiteral("text\n")));
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QToolBar *bar = first->toolBar();
    QVERIFY(bar->isVisible());
    // Qt's own name for the button a tool bar shows when its actions do not fit. The button may
    // exist while hidden, so only a visible one counts as folded.
    const QList<QWidget *> buttons = bar->findChildren<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
    for (QWidget *button : buttons) {
        QVERIFY2(!button->isVisible(), "the tool bar is folded");
    }
}

void ZazodWindowMenusTest::viBarShowsItsType_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("command line") << ":";
    QTest::newRow("search forward") << "/";
    QTest::newRow("search backward") << "?";
}

void ZazodWindowMenusTest::viBarShowsItsType()
{
    QFETCH(QString, key);
    ZazodView *view = openText(QStringLiteral("alpha\nbeta\n"));
    QVERIFY(view);
    window()->resize(900, 600);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // Both settings are needed for the bar and both outlive the key press, so they are set back at
    // the end.
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(true);
    view->config()->setViInputMode(true);
    view->setFocus();
    // For these ASCII characters the Unicode value equals the Qt key code, ':' being 0x3A in both.
    // The event's text carries the character, so no Shift is given for '?'.
    QKeyEvent press(QEvent::KeyPress, int(key.at(0).unicode()), Qt::NoModifier, key);
    QApplication::sendEvent(view->viewInternal(), &press);
    QKeyEvent release(QEvent::KeyRelease, int(key.at(0).unicode()), Qt::NoModifier, key);
    QApplication::sendEvent(view->viewInternal(), &release);
    // Lets layout and paint events posted by the key press be handled before positions are
    // measured.
    QApplication::processEvents();

    ZazodViEmulatedCommandBar *bar = view->viModeEmulatedCommandBar();
    QVERIFY(bar->isActive());
    QVERIFY(bar->isVisible());
    auto *label = bar->findChild<QLabel *>(QStringLiteral("bartypeindicator"));
    auto *edit = bar->findChild<QLineEdit *>(QStringLiteral("commandtext"));
    QVERIFY(label && edit);
    QCOMPARE(label->text(), key);
    QVERIFY(label->isVisible());
    QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(key),
             qPrintable(QString::number(label->width())));
    // Both rectangles are put into the bar's coordinates, so they can be compared whatever widgets
    // lie between.
    const QRect labelRect(label->mapTo(bar, QPoint(0, 0)), label->size());
    const QRect editRect(edit->mapTo(bar, QPoint(0, 0)), edit->size());
    // QRect::right() is the last column inside, so neighbours pass: a label at 4 that is 8 wide
    // ends at 11, and a field may start at 12.
    QVERIFY2(labelRect.right() < editRect.left(),
             qPrintable(QStringLiteral("%1 against %2").arg(labelRect.right()).arg(editRect.left())));
    QVERIFY2(bar->rect().contains(labelRect), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                             .arg(labelRect.x())
                                                             .arg(labelRect.y())
                                                             .arg(labelRect.width())
                                                             .arg(labelRect.height())
                                                             .arg(bar->width())
                                                             .arg(bar->height())));
    // What the window shows of it: the indicator's pixels are not the
    // background's.
    const QImage shot = bar->grab().toImage();
    bool drawn = false;
    // The corner pixel is taken as background; a single pixel that differs from it ends both
    // loops.
    const QColor background = shot.pixelColor(labelRect.left(), labelRect.top());
    for (int x = labelRect.left(); x <= labelRect.right() && !drawn; ++x) {
        for (int y = labelRect.top(); y <= labelRect.bottom() && !drawn; ++y) {
            drawn = shot.pixelColor(x, y) != background;
        }
    }
    QVERIFY2(drawn, "the indicator draws nothing");

    // Sent to the bar's field, which stands for the text while the bar is open, before the vi mode
    // is switched off.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &escape);
    view->config()->setViInputMode(false);
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(false);
}

void ZazodWindowMenusTest::newViewMergesAfterItsFirstPaint()
{
    QVERIFY(settleShownWindow());
    ZazodView *view = openText(QStringLiteral("one\ntwo\n"));
    QVERIFY(view);
    FirstPaintRecorder recorder(view);
    // No events have been handled since the view was opened, so it cannot have painted yet.
    QVERIFY2(!view->factory(), "merged before its text painted");

    QTRY_VERIFY(recorder.painted);
    QVERIFY2(!recorder.mergedAtPaint, "merged before its text painted");
    QVERIFY2(!recorder.actionsMadeAtPaint, "the view's actions were made before its text painted");
    QTRY_VERIFY(view->factory());
    // Exactly one entry: the view was merged once, and no other client was added on the way.
    QCOMPARE(m_added, QList<VXMLGUIClient *>({view}));
    const QStringList merged = guiEntries(window());
    QVERIFY2(merged.contains(QStringLiteral("/Tools/Spelling/Automatic Spell Checking")), qPrintable(merged.join('|')));

    // The same menus and tool bars as a merge done at once.
    window()->viewManager()->reactivateActiveView();
    QVERIFY(view->factory());
    // The lists keep the order of the entries, so a merge that puts the same entries elsewhere
    // fails too.
    QCOMPARE(guiEntries(window()), merged);
}

void ZazodWindowMenusTest::paintedViewMergesAtOnce()
{
    QVERIFY(settleShownWindow());
    ZazodView *first = openText(QStringLiteral("first\n"));
    QTRY_VERIFY(first && first->factory());
    ZazodView *second = openText(QStringLiteral("second\n"));
    QTRY_VERIFY(second && second->factory());
    QVERIFY(!first->factory());

    // No event loop runs between this call and the check, so the merge has to happen within the
    // call.
    window()->viewManager()->activateView(first);
    QVERIFY2(first->factory(), "a view that has painted waits for its merge");
    QVERIFY(!second->factory());
}

void ZazodWindowMenusTest::onlyTheLastOfTwoNewViewsMerges()
{
    QVERIFY(settleShownWindow());
    ZazodView *first = openText(QStringLiteral("first\n"));
    // Opened before the event loop has run, so the first view loses its place while its merge
    // still waits.
    ZazodView *second = openText(QStringLiteral("second\n"));
    QVERIFY(first && second && first != second);
    QTRY_VERIFY(second->factory());
    // Long enough for a fallback of the first one to come, had it one.
    QTest::qWait(ZazodDeferredMerge::FallbackMs + 300);
    QVERIFY(!first->factory());
    // Also catches a first view that was merged and taken out again, which its null factory alone
    // would not show.
    QCOMPARE(m_added, QList<VXMLGUIClient *>({second}));
    QCOMPARE(window()->viewManager()->activeView(), second);
}

void ZazodWindowMenusTest::closedWhileItsMergeWaits_data()
{
    QTest::addColumn<bool>("closeDocument");
    QTest::newRow("view deleted") << false;
    QTest::newRow("document closed") << true;
}

void ZazodWindowMenusTest::closedWhileItsMergeWaits()
{
    QFETCH(bool, closeDocument);
    QVERIFY(settleShownWindow());
    ZazodView *kept = openText(QStringLiteral("kept\n"));
    QTRY_VERIFY(kept && kept->factory());
    // Drops the merge of the kept view, so that the list covers what follows.
    m_added.clear();

    QPointer<ZazodView> waiting = openText(QStringLiteral("waiting\n"));
    QVERIFY(waiting && waiting != kept);
    // The guarded pointer turns null with the view, so the plain address is kept; it is only
    // compared, never followed.
    VXMLGUIClient *waitingClient = waiting.data();
    if (closeDocument) {
        QVERIFY(ZazodDocManager::self()->closeDocument(waiting->document(), false));
    } else {
        QVERIFY(window()->viewManager()->deleteView(waiting, true));
    }
    // Checked before events run again, so the view has to be gone when the closing call returns.
    QVERIFY(!waiting);
    // Outlasts the fallback, so one left running for the deleted view would have fired by now.
    QTest::qWait(ZazodDeferredMerge::FallbackMs + 300);
    QVERIFY(!m_added.contains(waitingClient));
    QCOMPARE(window()->viewManager()->activeView(), kept);
    QTRY_VERIFY(kept->factory());
}

void ZazodWindowMenusTest::unpaintedWindowStillMerges_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("hidden window") << "hidden";
    QTest::newRow("minimized window") << "minimized";
    QTest::newRow("window updates off") << "updates off";
}

void ZazodWindowMenusTest::unpaintedWindowStillMerges()
{
    QFETCH(QString, how);
    QVERIFY(settleShownWindow());
    // Each row keeps the text from painting in its own way, so the merge has to come without a
    // first paint.
    if (how == QLatin1String("hidden")) {
        window()->hide();
    } else if (how == QLatin1String("minimized")) {
        window()->showMinimized();
    } else {
        window()->setUpdatesEnabled(false);
    }
    ZazodView *view = openText(QStringLiteral("unseen\n"));
    QVERIFY(view);
    // Asks the view, not the window, as reading the window's GUI would do the merge itself.
    QTRY_VERIFY(view->factory());
    QVERIFY2(guiEntries(window()).contains(QStringLiteral("/Tools/Spelling/Automatic Spell Checking")),
             qPrintable(guiEntries(window()).join('|')));
    // Restores the window for the cases that follow.
    window()->setUpdatesEnabled(true);
    window()->showNormal();
}

void ZazodWindowMenusTest::readingTheGuiDoesTheWaitingMerge_data()
{
    QTest::addColumn<QString>("read");
    QTest::newRow("menu bar") << "menu bar";
    QTest::newRow("tool bar") << "tool bar";
    QTest::newRow("GUI factory") << "factory";
}

void ZazodWindowMenusTest::readingTheGuiDoesTheWaitingMerge()
{
    QFETCH(QString, read);
    QVERIFY(settleShownWindow());
    ZazodView *view = openText(QStringLiteral("read at once\n"));
    QVERIFY(view);
    // Each branch reads one part of the GUI and no events are handled in between, so only that
    // read can have done the merge.
    if (read == QLatin1String("menu bar")) {
        QVERIFY(window()->menuBar());
    } else if (read == QLatin1String("tool bar")) {
        QVERIFY(window()->toolBar());
    } else {
        QVERIFY(window()->guiFactory()->clients().contains(view));
    }
    QVERIFY(view->factory());
    // The read merged the view once and did not add it again.
    QCOMPARE(m_added, QList<VXMLGUIClient *>({view}));
}

static void prepareTestApplication() { }

ORVIK_APP_TEST_MAIN(ZazodWindowMenusTest)

#include "orvikwindowmenustest.moc"

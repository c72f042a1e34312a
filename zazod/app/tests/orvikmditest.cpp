// Tests of the tool-view frame: sidebars, tool views, the Tool Views menu
// and the saved layout, on a bare frame window with fake plug-ins.

#include "mditestsupport.h"
#include "orvikmdi.h"

#include <zazod/plugin.h>

#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vicon.h>
#include <vmenu.h>
#include <vscripteddialogresponder.h>

#include <QContextMenuEvent>
#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace ZazodMDI;
using Pos = VMultiTabBar::VMultiTabBarPosition;

// A plug-in whose only changeable property is its number of configuration pages, which decides
// whether a tool view's context menu offers "Configure ...". It inherits from two bases, so a
// pointer to its page interface need not equal the pointer to the plug-in and has to be obtained
// by a cast.
class PagedPlugin : public Zazod::Plugin, public Zazod::PluginConfigPageInterface
{
    Q_OBJECT
    Q_INTERFACES(Zazod::PluginConfigPageInterface)
public:
    explicit PagedPlugin(uint pages)
        : m_pages(pages)
    {
    }
    uint pageCount() const override { return m_pages; }
    // No page is ever built here: contextMenu() listens for the signal that asks for the page and
    // stops there. The remaining functions just complete the interface.
    Zazod::PluginConfigPage *createPage(uint, QWidget *, const char *) override { return nullptr; }
    QString pageName(uint) const override { return QString(); }
    QString pageHeader(uint) const override { return QString(); }
    VIcon pageIcon(uint) const override { return VIcon(); }

private:
    uint m_pages;
};

// Drives the frame window through its public calls, tab clicks, menu actions and context menus,
// and checks that tool view, tab, menu action and saved entry agree. init() and cleanup() give
// each test and each data row a fresh window, so ids and tab numbers start anew. Most tests create
// tool views with make() and call showWindow() first when visibility or focus matters. The restore
// tests need a fixed order: startRestore(), then creating the tool views, then finishRestore(),
// which applies the stored layout.
class ZazodMDITest : public QObject
{
    Q_OBJECT

    QScopedPointer<MainWindow> m_win;

    // The title is the id in capitals, so id "a" gives the menu entry "Show A". The text editor
    // inside gives the tool view something that can take the keyboard focus. The result is null
    // when the window refuses the id, for example because it is in use.
    ToolView *make(const QString &id, Pos pos, Zazod::Plugin *plugin = nullptr)
    {
        ToolView *tv = m_win->createToolView(plugin, id, pos, QPixmap(), id.toUpper());
        if (tv) {
            new QTextEdit(tv);
        }
        return tv;
    }

    // Needed before checks with isVisible() or on the focus, because neither holds in a window
    // that is not shown and active. A failing QVERIFY here leaves only this helper; the calling
    // test goes on.
    void showWindow()
    {
        m_win->resize(900, 700);
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.data()));
        QApplication::setActiveWindow(m_win.data());
    }

    // The choosable entries of the tab's context menu (titles are not listed); answers it with choice (empty: none).
    QStringList popupEntries(ToolView *tv, const QString &choice = QString())
    {
        // The responder answers dialogs and menus as long as it exists, and the answer has to be
        // queued before the event is sent. So the menu does not wait for a user, and its entries
        // can be read from the recorded request.
        VScriptedDialogResponder responder;
        VDialogResponder::Answer answer;
        answer.value = choice;
        responder.expect(VDialogResponder::PopupMenu, answer);
        VMultiTabBarTab *tab = tv->sidebar()->tab(tv->sidebar()->tabId(tv));
        // Sent to the tab itself, since the sidebar handles the context menu by watching its tabs.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), tab->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(tab, &event);
        // No menu was opened, which is reported as an empty list.
        if (responder.requests().isEmpty()) {
            return QStringList();
        }
        return responder.requests().first().buttons;
    }

private Q_SLOTS:
    void init() { m_win.reset(new MainWindow); }

    void cleanup() { m_win.reset(); }

    // Fixes the nesting of the splitters: left sidebar, middle and right sidebar in the horizontal
    // one; top, central widget and bottom in the vertical one. Saved splitter sizes rely on this
    // order. The middle parts must not be collapsible, or the user could drag the editing area
    // away.
    void widgetTree()
    {
        QSplitter *h = m_win->horizontalSplitter();
        QSplitter *v = m_win->verticalSplitter();
        QCOMPARE(h->count(), 3);
        QCOMPARE(v->count(), 3);
        QCOMPARE(h->widget(0), m_win->sidebar(VMultiTabBar::Left)->ownSplitter());
        QCOMPARE(h->widget(2), m_win->sidebar(VMultiTabBar::Right)->ownSplitter());
        QCOMPARE(v->widget(0), m_win->sidebar(VMultiTabBar::Top)->ownSplitter());
        QCOMPARE(v->widget(1), m_win->centralWidget());
        QCOMPARE(v->widget(2), m_win->sidebar(VMultiTabBar::Bottom)->ownSplitter());
        QVERIFY(!h->isCollapsible(1));
        QVERIFY(!v->isCollapsible(1));
        QCOMPARE(m_win->centralWidget()->layout()->spacing(), 0);
        // Tool views sit side by side in the top sidebar and one above the other in the left one.
        QCOMPARE(m_win->sidebar(VMultiTabBar::Top)->ownSplitter()->orientation(), Qt::Horizontal);
        QCOMPARE(m_win->sidebar(VMultiTabBar::Left)->ownSplitter()->orientation(), Qt::Vertical);
        showWindow();
        // Positions 0 to 3 are the four sides. A sidebar without tabs stays hidden even in a
        // visible window.
        for (int p = 0; p < 4; ++p) {
            QVERIFY(!m_win->sidebar(Pos(p))->isVisible());
        }
        make(QStringLiteral("a"), VMultiTabBar::Left);
        // The tab alone makes the sidebar appear; the tool view itself is still closed.
        QVERIFY(m_win->sidebar(VMultiTabBar::Left)->isVisible());
        QVERIFY(!m_win->sidebar(VMultiTabBar::Right)->isVisible());
    }

    // A new tool view starts closed, not persistent and with its tab not raised. Ids are unique
    // within one window, and calls with null or with a tool view of another window are refused
    // with false.
    void createAndLookUp()
    {
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Right);
        QVERIFY(a);
        QVERIFY(a->isHidden());
        QVERIFY(!a->toolVisible());
        QVERIFY(!a->persistent());
        QCOMPARE(a->minimumSize(), QSize(80, 80));
        QVERIFY(!a->sidebar()->isTabRaised(a->sidebar()->tabId(a)));
        QCOMPARE(a->position(), VMultiTabBar::Right);
        // A second tool view with a used id gives null, and the first one keeps its side although
        // another was asked for.
        QVERIFY(!m_win->createToolView(nullptr, QStringLiteral("a"), VMultiTabBar::Left, QPixmap(), QString()));
        QCOMPARE(a->position(), VMultiTabBar::Right);
        QCOMPARE(m_win->toolViews().size(), 1);
        // Looking up an unknown id must not leave an empty entry behind, so the number of tool
        // views is checked again.
        QVERIFY(!m_win->toolView(QStringLiteral("nothing")));
        QCOMPARE(m_win->toolViews().size(), 1);
        QAction *action = m_win->toolViewGuiClient()->actionCollection()->action(
            QStringLiteral("zazod_mdi_toolview_a"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Show A"));

        // The same id is free in another window. Its tool view must not be shown or moved by this
        // one.
        MainWindow other;
        QVERIFY(other.createToolView(nullptr, QStringLiteral("a"), VMultiTabBar::Left, QPixmap(), QString()));
        QVERIFY(!m_win->moveToolView(other.toolView(QStringLiteral("a")), VMultiTabBar::Left));
        QVERIFY(!m_win->showToolView(other.toolView(QStringLiteral("a"))));
        QVERIFY(!m_win->showToolView(nullptr));
        QVERIFY(!m_win->hideToolView(nullptr));
        QVERIFY(!m_win->moveToolView(nullptr, VMultiTabBar::Left));
    }

    // Tab ids are counted across all sidebars of the window and not used again. If a gets 1 on the
    // left, b gets 2 at the top, and a gets a higher number with every move to another side, even
    // when it returns to the left.
    void tabIdsAndMoves()
    {
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Left);
        ToolView *b = make(QStringLiteral("b"), VMultiTabBar::Top);
        const int idA = m_win->sidebar(VMultiTabBar::Left)->tabId(a);
        const int idB = m_win->sidebar(VMultiTabBar::Top)->tabId(b);
        QVERIFY2(idA >= 1, qPrintable(QStringLiteral("tab %1").arg(idA)));
        QCOMPARE(idB, idA + 1);

        MdiTestSupport::setPersistent(a, true);
        // A move to the side where the tool view already is succeeds without doing anything: the
        // tab id and the persistent mark are kept.
        QVERIFY(m_win->moveToolView(a, VMultiTabBar::Left));
        QCOMPARE(m_win->sidebar(VMultiTabBar::Left)->tabId(a), idA);
        QVERIFY(a->persistent());

        QVERIFY(m_win->showToolView(a));
        // A real move closes the tool view, clears its persistent mark and removes the old tab.
        // Callers that want it open afterwards have to show it again.
        QVERIFY(m_win->moveToolView(a, VMultiTabBar::Bottom));
        QCOMPARE(a->sidebar(), m_win->sidebar(VMultiTabBar::Bottom));
        QVERIFY(a->isHidden());
        QVERIFY(!a->persistent());
        const int idMoved = a->sidebar()->tabId(a);
        QVERIFY2(idMoved > idB, qPrintable(QStringLiteral("tab %1 after %2").arg(idMoved).arg(idB)));
        QVERIFY(!m_win->sidebar(VMultiTabBar::Left)->tab(idA));
        QVERIFY(m_win->moveToolView(a, VMultiTabBar::Left));
        QVERIFY2(a->sidebar()->tabId(a) > idMoved,
                 qPrintable(QStringLiteral("tab %1 after %2").arg(a->sidebar()->tabId(a)).arg(idMoved)));
        QCOMPARE(m_win->sidebar(VMultiTabBar::Left)->tabIds().size(), 1);
    }

    void oneOpenRule_data()
    {
        QTest::addColumn<bool>("persistent");
        QTest::newRow("non-persistent") << false;
        QTest::newRow("persistent") << true;
    }

    // Opening b closes a on the same side unless a is persistent. The open tool view c on the
    // right is left alone in both rows. Tab, menu action and visibility have to change together.
    void oneOpenRule()
    {
        QFETCH(bool, persistent);
        showWindow();
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Left);
        ToolView *b = make(QStringLiteral("b"), VMultiTabBar::Left);
        ToolView *c = make(QStringLiteral("c"), VMultiTabBar::Right);
        Sidebar *left = a->sidebar();
        QVERIFY(m_win->showToolView(c));
        QVERIFY(m_win->showToolView(a));
        MdiTestSupport::setPersistent(a, persistent);
        QVERIFY(a->toolVisible());
        QVERIFY(m_win->toolViewGuiClient()->toggleAction(a)->isChecked());
        // Created after a is open, so it counts only what opening b does to a: one change for a
        // normal tool view, none for a persistent one.
        QSignalSpy spyA(a, &ToolView::toolVisibleChanged);
        QVERIFY(m_win->showToolView(b));
        QVERIFY(b->toolVisible());
        QVERIFY(left->isTabRaised(left->tabId(b)));
        QVERIFY(b->isVisible());
        // Focus changes can arrive with later events, so this waits instead of checking once.
        QTRY_VERIFY(b->focusWidget() && b->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(c->toolVisible());
        QCOMPARE(a->toolVisible(), persistent);
        QCOMPARE(left->isTabRaised(left->tabId(a)), persistent);
        QCOMPARE(m_win->toolViewGuiClient()->toggleAction(a)->isChecked(), persistent);
        QCOMPARE(spyA.count(), persistent ? 0 : 1);
    }

    // A click on the tab opens a closed tool view and closes an open one, and the menu action does
    // the same. When the last one closes, the sidebar's splitter disappears and leaves only the
    // tabs.
    void closingAndTabClicks()
    {
        showWindow();
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Left);
        Sidebar *left = a->sidebar();
        VMultiTabBarTab *tab = left->tab(left->tabId(a));
        tab->click();
        QVERIFY(a->toolVisible());
        QVERIFY(left->ownSplitter()->isVisible());
        QVERIFY(m_win->toolViewGuiClient()->toggleAction(a)->isChecked());
        // Lets the event loop handle pending show and layout events between the two clicks, so
        // that the sidebar can get its size before it is closed and the size is remembered.
        QTest::qWait(20);
        tab->click();
        QVERIFY(!a->toolVisible());
        QVERIFY(!left->ownSplitter()->isVisible());
        QVERIFY2(left->lastSize() > 2, qPrintable(QStringLiteral("size %1").arg(left->lastSize())));
        // After closing, the focus returns to the central widget or, if that has one, to the child
        // that last had the focus.
        QTRY_COMPARE(QApplication::focusWidget(), m_win->centralWidget()->focusWidget()
                                                      ? m_win->centralWidget()->focusWidget()
                                                      : m_win->centralWidget());
        m_win->toolViewGuiClient()->toggleAction(a)->trigger();
        QVERIFY(a->toolVisible());
        QVERIFY(left->ownSplitter()->isVisible());
    }

    // A sidebar of 2 pixels or less counts as folded and must not replace the remembered size, or
    // it would reopen too narrow to see. So 55 survives a request for 2, while 3 is taken over.
    void lastSizeNeedsThreePixels()
    {
        showWindow();
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Left);
        m_win->sidebar(VMultiTabBar::Left)->setLastSize(55);
        m_win->horizontalSplitter()->setSizes({2, 500, 0});
        a->sidebar()->updateLastSize();
        QCOMPARE(a->sidebar()->lastSize(), 55);
        m_win->horizontalSplitter()->setSizes({3, 500, 0});
        m_win->sidebar(VMultiTabBar::Left)->ownSplitter()->show();
        // Set a second time because a QSplitter gives no room to a hidden child; the sizes take
        // effect for the sidebar only after show().
        m_win->horizontalSplitter()->setSizes({3, 500, 0});
        a->sidebar()->updateLastSize();
        QCOMPARE(a->sidebar()->lastSize(), 3);
    }

    // Hiding the sidebars from the menu brings up a notice that tells the user how to get them
    // back. Setting the visibility again to hidden, or showing the sidebars, asks nothing.
    void hidingSidebars()
    {
        showWindow();
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Left);
        QVERIFY(m_win->showToolView(a));
        {
            VScriptedDialogResponder responder;
            responder.expect(VDialogResponder::MessageBox, 0);
            m_win->toolViewGuiClient()->showSidebarsAction()->trigger();
            QCOMPARE(responder.requests().size(), 1);
            const VDialogResponder::Request r = responder.requests().first();
            QCOMPARE(r.caption, QString());
            // The stored choice not to be asked again is found under this name, so changing the
            // text would bring the notice back for users who switched it off.
            QCOMPARE(r.dontAskAgainName, QStringLiteral("Zazod hide sidebars notification message"));
            QVERIFY2(r.text.startsWith(QStringLiteral("<qt>You are about to hide the sidebars.")), qPrintable(r.text));
            QVERIFY2(r.text.contains(QStringLiteral("<b>View &gt; Tool Views &gt; Show Sidebars</b>")),
                     qPrintable(r.text));
            QVERIFY(!m_win->sidebarsVisible());
            QVERIFY(!m_win->sidebar(VMultiTabBar::Left)->isVisible());
            // Only the tab bars vanish; a tool view that is open stays open.
            QVERIFY(a->isVisible());
            QVERIFY(!m_win->toolViewGuiClient()->showSidebarsAction()->isChecked());
            // Hidden again, or shown: no question.
            m_win->setSidebarsVisible(false);
            m_win->setSidebarsVisible(true);
            QCOMPARE(responder.requests().size(), 1);
        }
        QVERIFY(m_win->toolViewGuiClient()->showSidebarsAction()->isChecked());
        QVERIFY(m_win->sidebar(VMultiTabBar::Left)->isVisible());
        // Showing the sidebars does not bring up one that has no tabs.
        QVERIFY(!m_win->sidebar(VMultiTabBar::Right)->isVisible());
    }

    // A tool view may be deleted directly. It then takes its tab, its menu action and its id with
    // it, and the sidebar goes away with its last tab. The id can be used again, also on another
    // side.
    void deletingToolViews()
    {
        showWindow();
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Bottom);
        ToolView *b = make(QStringLiteral("b"), VMultiTabBar::Bottom);
        Sidebar *bottom = a->sidebar();
        VActionMenu *menu = m_win->toolViewGuiClient()->toolViewMenu();
        // Four entries: the action for the sidebars, a separator, and one action for each of the
        // two tool views.
        QCOMPARE(menu->menu()->actions().size(), 4);
        QCOMPARE(menu->menu()->actions().at(2)->text(), QStringLiteral("Show A"));
        QCOMPARE(menu->menu()->actions().at(3)->text(), QStringLiteral("Show B"));
        delete a;
        QCOMPARE(bottom->tabIds().size(), 1);
        QVERIFY(!m_win->toolView(QStringLiteral("a")));
        QCOMPARE(menu->menu()->actions().size(), 3);
        QVERIFY(bottom->isVisible());
        delete b;
        QVERIFY(!bottom->isVisible());
        QVERIFY(make(QStringLiteral("a"), VMultiTabBar::Left));
    }

    // Checks names, texts and the shortcut of the Tool Views menu, and that its GUI document asks
    // for a place in the menu named "view".
    void toolViewsMenu()
    {
        VToggleAction *sidebars = m_win->toolViewGuiClient()->showSidebarsAction();
        QCOMPARE(sidebars->objectName(), QStringLiteral("zazod_mdi_sidebar_visibility"));
        QCOMPARE(sidebars->text(), QStringLiteral("Show Side&bars"));
        QCOMPARE(sidebars->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Shift+F")));
        QVERIFY(sidebars->isChecked());
        VActionMenu *menu = m_win->toolViewGuiClient()->toolViewMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("zazod_mdi_toolview_menu"));
        QCOMPARE(menu->text(), QStringLiteral("Tool &Views"));
        QCOMPARE(menu->menu()->actions().at(0), sidebars);
        QVERIFY(menu->menu()->actions().at(1)->isSeparator());
        const QDomElement root = m_win->toolViewGuiClient()->domDocument().documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("zazod_mdi_view_actions"));
        QCOMPARE(root.firstChildElement(QStringLiteral("MenuBar"))
                     .firstChildElement(QStringLiteral("Menu"))
                     .attribute(QStringLiteral("name")),
                 QStringLiteral("view"));

        VConfigGroup shortcuts(VGlobal::config(), QStringLiteral("Shortcuts"));
        // Has to be stored before the tool view is created, because its action picks up the user's
        // shortcut at that moment. The entry is deleted again below, as the global configuration
        // outlives this test.
        shortcuts.writeEntry(QStringLiteral("zazod_mdi_toolview_files"), QStringLiteral("Ctrl+Alt+K"));
        ToolView *files = make(QStringLiteral("files"), VMultiTabBar::Left);
        QCOMPARE(m_win->toolViewGuiClient()->toggleAction(files)->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Alt+K")));
        shortcuts.deleteEntry(QStringLiteral("zazod_mdi_toolview_files"));

        // The window's own GUI takes the sub-menu into its View menu.
        m_win->createShellGUI(true);
        QMenu *view = m_win->findChild<QMenu *>(QStringLiteral("view"));
        QVERIFY(view);
        QVERIFY2(view->actions().contains(menu), qPrintable(QStringLiteral("%1 actions").arg(view->actions().size())));
    }

    // The menu offers the three sides where the tool view is not, and "Configure ..." only for a
    // plug-in with at least one page.
    void contextMenu()
    {
        showWindow();
        // Created with new because the test deletes it further down, while its tool view still
        // exists.
        PagedPlugin *paged = new PagedPlugin(2);
        PagedPlugin none(0);
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Bottom, paged);
        ToolView *b = make(QStringLiteral("b"), VMultiTabBar::Left, &none);
        QCOMPARE(popupEntries(a), QStringList({QStringLiteral("Configure ..."), QStringLiteral("Make Persistent"),
                                               QStringLiteral("Left Sidebar"), QStringLiteral("Right Sidebar"),
                                               QStringLiteral("Top Sidebar")}));
        QCOMPARE(popupEntries(b), QStringList({QStringLiteral("Make Persistent"), QStringLiteral("Right Sidebar"),
                                               QStringLiteral("Top Sidebar"), QStringLiteral("Bottom Sidebar")}));

        // Called for its effect here; the returned list is not needed. The next call shows that
        // the entry now offers the opposite.
        popupEntries(a, QStringLiteral("Make Persistent"));
        QVERIFY(a->persistent());
        const QStringList persistentEntries = popupEntries(a);
        QVERIFY2(persistentEntries.contains(QStringLiteral("Make Non-Persistent")),
                 qPrintable(persistentEntries.join(QLatin1Char('|'))));

        int calls = 0;
        Zazod::PluginConfigPageInterface *asked = nullptr;
        // Starts with a value no row of pages here reaches, so that the 0 below must have come
        // from the signal.
        uint page = 99;
        // The lambda writes to local variables of this function, so the signal must not be sent
        // after the function ends.
        connect(m_win.data(), &MainWindow::sigShowPluginConfigPage, this,
                [&](Zazod::PluginConfigPageInterface *i, uint id) {
                    ++calls;
                    asked = i;
                    page = id;
                });
        popupEntries(a, QStringLiteral("Configure ..."));
        QCOMPARE(calls, 1);
        QCOMPARE(asked, static_cast<Zazod::PluginConfigPageInterface *>(paged));
        QCOMPARE(page, 0u);

        // Moving by the menu opens the tool view on its new side, which moveToolView() alone does
        // not do. The persistent mark is lost in both cases.
        popupEntries(a, QStringLiteral("Top Sidebar"));
        QCOMPARE(a->position(), VMultiTabBar::Top);
        QVERIFY(a->toolVisible());
        QVERIFY(!a->persistent());

        // The tool view outlives its plug-in and must notice that it is gone: the menu still
        // works, but no longer offers the configuration.
        delete paged;
        const QStringList unpagedEntries = popupEntries(a);
        QVERIFY2(!unpagedEntries.contains(QStringLiteral("Configure ...")),
                 qPrintable(unpagedEntries.join(QLatin1Char('|'))));

        // Anything but a tab's context menu goes on as usual.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1));
        // False means that the event is not consumed. The sidebar is passed as the watched object,
        // which is not a tab.
        QVERIFY(!a->sidebar()->eventFilter(a->sidebar(), &event));
    }

    // Without a configuration startRestore() only sets the default sizes, and isRestoring() stays
    // false. Calling finishRestore() afterwards does no harm.
    void firstStartDefaults()
    {
        m_win->startRestore(nullptr, QString());
        QVERIFY(!m_win->isRestoring());
        showWindow();
        QCOMPARE(m_win->sidebar(VMultiTabBar::Left)->lastSize(), 200);
        QCOMPARE(m_win->sidebar(VMultiTabBar::Right)->lastSize(), 200);
        QCOMPARE(m_win->sidebar(VMultiTabBar::Top)->lastSize(), 150);
        QCOMPARE(m_win->sidebar(VMultiTabBar::Bottom)->lastSize(), 200);
        m_win->finishRestore();

        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("rc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow0"));
        // The sidebars are closed and take up no room, so their remembered sizes are saved in the
        // outer places. The middle value is the real size from the splitter.
        m_win->saveSession(group);
        const QList<int> h = group.readEntry("Zazod-MDI-H-Splitter", QList<int>());
        const QList<int> v = group.readEntry("Zazod-MDI-V-Splitter", QList<int>());
        QCOMPARE(h.size(), 3);
        QCOMPARE(h.at(0), 200);
        QCOMPARE(h.at(2), 200);
        QCOMPARE(h.at(1), m_win->horizontalSplitter()->sizes().at(1));
        QCOMPARE(v.at(0), 150);
        QCOMPARE(v.at(2), 200);
        QCOMPARE(v.at(1), m_win->verticalSplitter()->sizes().at(1));
        QCOMPARE(group.readEntry("Zazod-MDI-Sidebar-Visible", false), true);
    }

    // Mixes good and broken entries. Position 3 is the bottom; 7 and "text" are no sides, so c and
    // d stay where make() puts them. A splitter list with a bad number or with two values in place
    // of three is dropped, and the default sizes apply.
    void restoreRoundTrip()
    {
        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("rc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow0"));
        group.writeEntry("Zazod-MDI-ToolView-a-Position", 3);
        group.writeEntry("Zazod-MDI-ToolView-a-Visible", true);
        group.writeEntry("Zazod-MDI-ToolView-b-Position", 3);
        group.writeEntry("Zazod-MDI-ToolView-b-Visible", true);
        group.writeEntry("Zazod-MDI-ToolView-c-Position", 7);
        group.writeEntry("Zazod-MDI-ToolView-d-Position", QStringLiteral("text"));
        group.writeEntry("Zazod-MDI-ToolView-ghost-Position", 1);
        group.writeEntry("Zazod-MDI-H-Splitter", QStringLiteral("10,x,20"));
        group.writeEntry("Zazod-MDI-V-Splitter", QList<int>({40, 50}));

        m_win->startRestore(&config, QStringLiteral("MainWindow0"));
        QVERIFY(m_win->isRestoring());
        ToolView *a = make(QStringLiteral("a"), VMultiTabBar::Left);
        ToolView *b = make(QStringLiteral("b"), VMultiTabBar::Left);
        ToolView *c = make(QStringLiteral("c"), VMultiTabBar::Right);
        ToolView *d = make(QStringLiteral("d"), VMultiTabBar::Top);
        QCOMPARE(a->position(), VMultiTabBar::Bottom);
        QCOMPARE(c->position(), VMultiTabBar::Right);
        QCOMPARE(d->position(), VMultiTabBar::Top);
        // While restoring, showToolView() and moveToolView() return true but change nothing, so a
        // plug-in cannot upset the stored layout as it starts.
        QVERIFY(m_win->showToolView(c));
        QVERIFY(!c->toolVisible());
        QVERIFY(m_win->moveToolView(a, VMultiTabBar::Left));
        QCOMPARE(a->position(), VMultiTabBar::Bottom);
        m_win->finishRestore();
        QVERIFY(!m_win->isRestoring());
        QCOMPARE(a->position(), VMultiTabBar::Bottom);
        QVERIFY(a->toolVisible());
        // Both are open on the same side though neither is persistent: the rule of one open tool
        // view does not apply to a restored layout.
        QVERIFY(b->toolVisible());
        QVERIFY(m_win->toolViewGuiClient()->toggleAction(b)->isChecked());
        // Asks whether the splitter would be visible if the window were, since this window is not
        // shown.
        QVERIFY(!m_win->sidebar(VMultiTabBar::Right)->ownSplitter()->isVisibleTo(m_win.data()));
        QCOMPARE(m_win->sidebar(VMultiTabBar::Left)->lastSize(), 200);
        QCOMPARE(m_win->sidebar(VMultiTabBar::Top)->lastSize(), 150);
        QVERIFY(m_win->showToolView(c));
        QVERIFY(c->toolVisible());

        m_win->finishRestore(); // without startRestore: nothing
        MdiTestSupport::setPersistent(c, true);
        VConfigGroup out(&config, QStringLiteral("MainWindow1"));
        m_win->saveSession(out);
        QCOMPARE(out.readEntry("Zazod-MDI-ToolView-c-Position", -1), 1);
        QCOMPARE(out.readEntry("Zazod-MDI-ToolView-c-Persistent", false), true);
        // "Sidebar-Position" is the place within the sidebar, counted from 0, so b after a has 1.
        // "Position" is the side.
        QCOMPARE(out.readEntry("Zazod-MDI-ToolView-b-Sidebar-Position", -1), 1);
        QCOMPARE(group.readEntry("Zazod-MDI-ToolView-ghost-Position", -1), 1);
        // Saving into the same group must keep entries of tool views that do not exist now, such
        // as "ghost", so that they find their place when their plug-in returns.
        m_win->saveSession(group);
        QCOMPARE(group.readEntry("Zazod-MDI-ToolView-ghost-Position", -1), 1);
    }

    // The places belong to a, b and c in that order: 2, 0, 1 puts b first, c second and a last.
    // "unchangedTabs" counts the tabs from the start that are already right and must not be
    // rebuilt.
    void restoredTabOrder_data()
    {
        QTest::addColumn<QList<int>>("places");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("unchangedTabs");
        QTest::newRow("2 0 1") << QList<int>({2, 0, 1}) << QStringList({"b", "c", "a"}) << 0;
        QTest::newRow("0 2 1") << QList<int>({0, 2, 1}) << QStringList({"a", "c", "b"}) << 1;
        QTest::newRow("right") << QList<int>({0, 1, 2}) << QStringList({"a", "b", "c"}) << 3;
        // A negative place goes to the end and not to the front: c with 0 comes first, then b with
        // 99999, then a with -1.
        QTest::newRow("negative and huge") << QList<int>({-1, 99999, 0}) << QStringList({"c", "b", "a"}) << 0;
    }

    // Reordering may replace tab widgets, but a tool view keeps its tab id. Ids 1, 2, 3 for a, b,
    // c therefore read 2, 3, 1 after the order b, c, a.
    void restoredTabOrder()
    {
        QFETCH(QList<int>, places);
        QFETCH(QStringList, order);
        QFETCH(int, unchangedTabs);
        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("rc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow0"));
        const QStringList ids = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        for (int i = 0; i < 3; ++i) {
            group.writeEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Sidebar-Position").arg(ids.at(i)), places.at(i));
        }
        m_win->startRestore(&config, QStringLiteral("MainWindow0"));
        // A QPointer becomes null when its tab is deleted, which shows at the end which tabs were
        // replaced.
        QList<QPointer<VMultiTabBarTab>> tabsBefore;
        for (const QString &id : ids) {
            ToolView *tv = make(id, VMultiTabBar::Right);
            tabsBefore.append(tv->sidebar()->tab(tv->sidebar()->tabId(tv)));
        }
        Sidebar *right = m_win->sidebar(VMultiTabBar::Right);
        const QList<int> idsBefore = right->tabIds();
        m_win->finishRestore();
        QStringList got;
        for (ToolView *tv : right->toolViews()) {
            got << tv->id();
        }
        QCOMPARE(got, order);
        QCOMPARE(right->tabIds().size(), 3);
        QList<int> expectedIds;
        for (const QString &id : order) {
            expectedIds << idsBefore.at(ids.indexOf(id));
        }
        QCOMPARE(right->tabIds(), expectedIds);
        // For the places 0, 2, 1 only the tab of a survives; the tabs from the first misplaced one
        // on are made anew.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(!tabsBefore.at(i).isNull(), i < unchangedTabs);
        }
    }

    // Restoring hidden sidebars is not an act of the user, so the notice from hidingSidebars()
    // must not appear, and the new tab must not bring the left sidebar up.
    void hiddenSidebarsRestored()
    {
        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("rc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow0"));
        group.writeEntry("Zazod-MDI-Sidebar-Visible", false);
        showWindow();
        VScriptedDialogResponder responder; // any notice would stop the test
        m_win->startRestore(&config, QStringLiteral("MainWindow0"));
        make(QStringLiteral("a"), VMultiTabBar::Left);
        m_win->finishRestore();
        QVERIFY(!m_win->toolViewGuiClient()->showSidebarsAction()->isChecked());
        QVERIFY(!m_win->sidebar(VMultiTabBar::Left)->isVisible());
        QCOMPARE(responder.requests().size(), 0);
    }
};

// The frame window works without the editor application, so Qt's ordinary test main is enough
// here.
QTEST_MAIN(ZazodMDITest)
#include "orvikmditest.moc"

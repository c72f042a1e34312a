// The main-window classes: stored window size per desktop size, caption,
// menu and tool bars from the GUI description with clients merged in and out,
// the recent-files action, the squeezed label, icons with overlays, the box.

#include "colouricontheme.h"
#include "vactioncollection.h"
#include "vactionmenu.h"
#include "vicon.h"
#include "viconloader.h"
#include "vmainwindow.h"
#include "vmenu.h"
#include "vrecentfilesaction.h"
#include "vsqueezedtextlabel.h"
#include "vvbox.h"
#include "vxmlguifactory.h"
#include "vxmlguiwindow.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace
{
// Turns a menu or tool bar into a list that QCOMPARE can check: "-" for a separator, the object
// name in square brackets for a submenu, and the plain object name for other actions. Hidden
// actions are listed too, unlike in visibleMenuTitles.
QStringList actionNames(const QWidget *container)
{
    QStringList names;
    const QList<QAction *> actions = container->actions();
    for (QAction *action : actions) {
        if (action->isSeparator()) {
            names << QStringLiteral("-");
        } else if (action->menu()) {
            names << QLatin1Char('[') + action->menu()->objectName() + QLatin1Char(']');
        } else {
            names << action->objectName();
        }
    }
    return names;
}

// The titles of the menu-bar entries a user sees, in order.
QStringList visibleMenuTitles(QMenuBar *bar)
{
    QStringList titles;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        if (action->menu() && action->isVisible()) {
            titles << action->text();
        }
    }
    return titles;
}

// The window's GUI description: File, Edit (empty), View, Settings and Help,
// with "mark" put into the menu bar at the position given.
QString shellXml(const QString &mark, int markBefore)
{
    // The index in this list is what markBefore counts: 0 is before File, 1 between File and Edit,
    // 4 before Help. The test data cuts and replaces pieces of these strings by their exact text,
    // so changes here must be carried over there.
    const QStringList menus = {
        QStringLiteral("<Menu name=\"file\"><text>File</text><Action name=\"file_new\"/></Menu>"),
        QStringLiteral("<Menu name=\"edit\"><text>Edit</text></Menu>"),
        QStringLiteral("<Menu name=\"view\"><text>View</text><Action name=\"view_split\"/></Menu>"),
        QStringLiteral("<Menu name=\"settings\"><text>Settings</text><Action name=\"win_only\"/></Menu>"),
        QStringLiteral("<Menu name=\"help\"><text>Help</text><Action name=\"file_open\"/></Menu>"),
    };
    QString bar;
    for (int i = 0; i < menus.size(); ++i) {
        // With -1 this never matches and the end check below fails as well, so the description
        // gets no mark at all.
        if (i == markBefore) {
            bar += mark;
        }
        bar += menus.at(i);
    }
    // The loop stops at index 4, so a mark for position 5, after Help, is added here.
    if (markBefore >= menus.size()) {
        bar += mark;
    }
    return QStringLiteral("<gui name=\"shell\"><MenuBar>") + bar + QStringLiteral("</MenuBar></gui>");
}

// Creates the four actions that shellXml names. The tests call this before createShellGUI, because
// a name without an action gives no menu entry.
void addShellActions(VXmlGuiWindow &window)
{
    for (const char *name : {"file_new", "file_open", "view_split", "win_only"}) {
        window.actionCollection()->addAction(QLatin1String(name));
    }
}

// A client to merge into a window, with one action per name given. Text and object name of an
// action are the same, so a failed comparison shows directly which entry is meant. The XML decides
// which of the actions appear, and where.
class Client : public VXMLGUIClient
{
public:
    explicit Client(const QString &xml, const QStringList &actions)
    {
        for (const QString &name : actions) {
            actionCollection()->addAction(name)->setText(name);
        }
        setXML(xml);
    }
};
}

class VMainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The override is set through a static function and so outlives the window of a test. QtTest
    // calls cleanup after each test function and after each data row, which keeps one desktop size
    // from reaching the next.
    void cleanup() { VMainWindow::setDesktopSizeOverride(QSize()); }

    // The desktop size is part of the entry names: on 1280x800 the window's size is stored as
    // "Width 1280" and "Height 800". On a desktop of 640x400 other names are looked up, nothing is
    // found, and the window keeps the size it has.
    void windowSizePerDesktopSize()
    {
        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("sizerc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow"));
        // Must come before saving, since the names of the entries depend on it.
        VMainWindow::setDesktopSizeOverride(QSize(1280, 800));
        {
            VMainWindow window;
            window.resize(900, 600);
            window.saveWindowSize(group);
        }
        QCOMPARE(group.readEntry("Width 1280", 0), 900);
        QCOMPARE(group.readEntry("Height 800", 0), 600);

        VMainWindow same;
        // Differs from the stored 900x600, so that a restore that does nothing is noticed. The
        // same start size shows further down that nothing was restored.
        same.resize(300, 200);
        same.restoreWindowSize(group);
        QCOMPARE(same.size(), QSize(900, 600));

        VMainWindow::setDesktopSizeOverride(QSize(640, 400));
        VMainWindow other;
        other.resize(300, 200);
        other.restoreWindowSize(group);
        QCOMPARE(other.size(), QSize(300, 200));
    }

    // Width and height are given as text, so that the rows can also store what no int holds or
    // what is no number. A result of 300x200 means that the stored size was ignored, since that is
    // the window's size before the restore.
    void storedSizeNeverExceedsTheScreen_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("size");

        QTest::newRow("the screen's size") << "1280"
                                           << "800" << QSize(1280, 800);
        // The first values past the limit: 1281 is cut to 1280 and 801 to 800, while the row above
        // keeps the limit itself.
        QTest::newRow("one past") << "1281"
                                  << "801" << QSize(1280, 800);
        QTest::newRow("largest 32-bit") << "2147483647"
                                        << "2147483647" << QSize(1280, 800);
        // Each direction is limited by itself: the width is cut to 1280, the height of 500 stays.
        QTest::newRow("wider only") << "2147483647"
                                    << "500" << QSize(1280, 500);
        // Too large for an int, the width counts as unreadable instead of being cut to 1280. The
        // height of 500 would be usable, but one unusable value discards both.
        QTest::newRow("largest 64-bit: no number") << "9223372036854775807"
                                                   << "500" << QSize(300, 200);
        QTest::newRow("negative") << "-1"
                                  << "500" << QSize(300, 200);
        QTest::newRow("zero") << "0"
                              << "0" << QSize(300, 200);
        QTest::newRow("no number") << "wide"
                                   << "high" << QSize(300, 200);
    }

    void storedSizeNeverExceedsTheScreen()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, size);

        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("sizerc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow"));
        // Written directly instead of through saveWindowSize, which could only store the size of a
        // real window. The names must match the desktop size set two lines below.
        group.writeEntry("Width 1280", width);
        group.writeEntry("Height 800", height);
        VMainWindow::setDesktopSizeOverride(QSize(1280, 800));
        VMainWindow window;
        window.resize(300, 200);
        window.restoreWindowSize(group);
        QCOMPARE(window.size(), size);
        config.markAsClean();
    }

    // Hides the menu bar in one window, saves, and applies the settings to a second window that
    // starts with its bar shown. Neither window is ever on screen, so the saved state has to come
    // from the explicit hide() and not from whether the bar can be seen: the status bar is stored
    // as "Enabled" all the same.
    void mainWindowSettingsRoundTrip()
    {
        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("settingsrc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("Settings"));
        {
            VMainWindow window;
            // Called only for its effect: the window must have a status bar for its state to be
            // saved.
            window.statusBar();
            window.menuBar()->hide();
            window.saveMainWindowSettings(group);
        }
        QCOMPARE(group.readEntry("MenuBar", QString()), QStringLiteral("Disabled"));
        QCOMPARE(group.readEntry("StatusBar", QString()), QStringLiteral("Enabled"));
        VMainWindow restored;
        restored.statusBar();
        restored.applyMainWindowSettings(group);
        // isHidden() tells whether the bar was hidden explicitly. isVisible() would be false here
        // in any case, because the window itself is not shown.
        QVERIFY(restored.menuBar()->isHidden());
    }

    void captionKeepsModifiedFlag()
    {
        VMainWindow window;
        window.setCaption(QStringLiteral("work: a.txt"), true);
        QCOMPARE(window.caption(), QStringLiteral("work: a.txt"));
        QVERIFY(window.isWindowModified());
        // caption() gives back the text as it was set, but the window title may have more after
        // it, so only its start is compared.
        QVERIFY2(window.windowTitle().startsWith(QLatin1String("work: a.txt")), qPrintable(window.windowTitle()));
        window.setCaption(QString(), false);
        QCOMPARE(window.caption(), QString());
        QVERIFY(!window.isWindowModified());
    }

    // Follows one window through its whole life with the factory: built from its own description,
    // then with a client merged in and out, then with an action list plugged and unplugged. After
    // each step back, the containers must hold what they held before.
    void shellGuiAndMergedClients()
    {
        VXmlGuiWindow window;
        for (const char *name : {"file_new", "file_open", "view_split", "win_only"}) {
            window.actionCollection()->addAction(QLatin1String(name));
        }
        window.setXML(
            QStringLiteral("<gui name=\"shell\"><MenuBar>"
                           "<Menu name=\"file\"><text>&amp;File</text><Action name=\"file_new\"/><Separator/><Action "
                           "name=\"file_open\"/></Menu>"
                           "<Menu name=\"view\"><text>&amp;View</text><Action name=\"view_split\"/><ActionList "
                           "name=\"extra\"/><Action name=\"win_only\"/></Menu>"
                           "</MenuBar>"
                           "<ToolBar name=\"mainToolBar\"><Action name=\"file_new\"/></ToolBar>"
                           "<Menu name=\"viewspace_popup\"><Action name=\"view_split\"/></Menu></gui>"));
        // Set before createShellGUI, which then also provides the "options_show_toolbar" action
        // checked below, although the description does not name it.
        window.setStandardToolBarMenuEnabled(true);
        window.createShellGUI(true);

        QVERIFY(window.guiFactory()->clients().contains(&window));
        QMenu *file = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("file"), &window));
        QVERIFY(file);
        QCOMPARE(actionNames(file), QStringList({"file_new", "-", "file_open"}));
        QCOMPARE(actionNames(window.toolBar()), QStringList({"file_new"}));
        QVERIFY(window.actionCollection()->action(QStringLiteral("options_show_toolbar")));
        // This menu stands outside the MenuBar element, so it does not belong to the bar, but the
        // factory still finds it by name for use as a context menu.
        QMenu *popup = qobject_cast<QMenu *>(
            window.guiFactory()->container(QStringLiteral("viewspace_popup"), &window));
        QVERIFY(popup);
        QCOMPARE(actionNames(popup), QStringList({"view_split"}));

        Client client(
            QStringLiteral("<gui name=\"client\"><MenuBar><Menu name=\"file\"><Action name=\"file_save\"/></Menu>"
                           "<Menu name=\"tools\"><text>Tools</text><Action name=\"tool\"/></Menu></MenuBar>"
                           "<ToolBar name=\"mainToolBar\"><Action name=\"file_save\"/></ToolBar></gui>"),
            {QStringLiteral("file_save"), QStringLiteral("tool")});
        window.guiFactory()->addClient(&client);
        // Entries that a client adds to a menu of the window come after the window's own, behind a
        // separator that neither description contains. In the tool bar they follow without one.
        QCOMPARE(actionNames(file), QStringList({"file_new", "-", "file_open", "-", "file_save"}));
        QCOMPARE(actionNames(window.toolBar()), QStringList({"file_new", "file_save"}));
        window.guiFactory()->removeClient(&client);
        // The separator put in for the client has to leave with it, or the menu would end in a
        // stray "-".
        QCOMPARE(actionNames(file), QStringList({"file_new", "-", "file_open"}));
        QCOMPARE(actionNames(window.toolBar()), QStringList({"file_new"}));

        QMenu *view = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("view"), &window));
        // The action has no parent and stays with the test: plugging a list puts actions into the
        // menu without a collection of the window holding them.
        QAction plugged(QStringLiteral("plugged"), nullptr);
        plugged.setObjectName(QStringLiteral("plugged"));
        window.plugActionList(QStringLiteral("extra"), {&plugged});
        // The list lands where its ActionList element stands, between the two actions. The
        // description has no separator there: the "-" after the list marks its place and is still
        // there when the list is unplugged, so that a later list finds the same spot.
        QCOMPARE(actionNames(view), QStringList({"view_split", "plugged", "-", "win_only"}));
        window.unplugActionList(QStringLiteral("extra"));
        QCOMPARE(actionNames(view), QStringList({"view_split", "-", "win_only"}));
    }

    // Each row gives the window's description, the client's menus, and the titles expected in the
    // bar after merging. Without a mark the client's menus go before Settings, failing that before
    // Help, failing that to the end.
    void clientMenusAtMergePoint_data()
    {
        QTest::addColumn<QString>("windowXml");
        QTest::addColumn<QString>("clientMenus");
        QTest::addColumn<QStringList>("merged");

        // Two menus of the client's own with a "file" menu between them. The window has a "file"
        // menu already, so that one must add no title to the bar, and its entry goes into the
        // existing menu.
        const QString twoMenus = QStringLiteral(
            "<Menu name=\"bookmarks\"><text>Bookmarks</text><Action name=\"one\"/></Menu>"
            "<Menu name=\"file\"><Action name=\"two\"/></Menu>"
            "<Menu name=\"tools\"><text>Tools</text><Action name=\"two\"/></Menu>");
        const QString mark = QStringLiteral("<Merge/>");
        QTest::newRow("no mark: before settings, in the client's order")
            << shellXml(QString(), -1) << twoMenus
            << QStringList({"File", "Edit", "View", "Bookmarks", "Tools", "Settings", "Help"});
        QTest::newRow("mark after file") << shellXml(
            mark, 1) << twoMenus << QStringList({"File", "Bookmarks", "Tools", "Edit", "View", "Settings", "Help"});
        QTest::newRow("mark at the end") << shellXml(
            mark, 5) << twoMenus << QStringList({"File", "Edit", "View", "Settings", "Help", "Bookmarks", "Tools"});
        // Position 3 is just before Settings, the same place that client menus take without a
        // mark.
        QTest::newRow("local mark") << shellXml(QStringLiteral("<MergeLocal/>"), 3) << twoMenus
                                    << QStringList({"File", "Edit", "View", "Bookmarks", "Tools", "Settings", "Help"});
        // shellXml puts the first mark before View, and the replacement adds a second one before
        // Settings. The client's menus appear once, at the first.
        QTest::newRow("two marks: the first holds")
            << shellXml(mark, 2).replace("<Menu name=\"settings\">", "<Merge/><Menu name=\"settings\">") << twoMenus
            << QStringList({"File", "Edit", "Bookmarks", "Tools", "View", "Settings", "Help"});
        // The lazy ".*?" stops at the first closing tag. A greedy match would run on and take the
        // Help menu away too.
        QTest::newRow("no settings menu: before help")
            << shellXml(QString(), -1).remove(QRegularExpression("<Menu name=\"settings\">.*?</Menu>")) << twoMenus
            << QStringList({"File", "Edit", "View", "Bookmarks", "Tools", "Help"});
        QTest::newRow("neither settings nor help: at the end")
            << shellXml(QString(), -1).remove(QRegularExpression("<Menu name=\"(settings|help)\">.*?</Menu>"))
            << twoMenus << QStringList({"File", "Edit", "View", "Bookmarks", "Tools"});
        // The second "bookmarks" repeats "one" and adds "three". The bar still shows a single
        // Bookmarks, and the test below expects its entries to be "one" and "three", with "one"
        // not doubled.
        QTest::newRow("a menu named twice is one menu")
            << shellXml(QString(), -1)
            << twoMenus
                   + QStringLiteral("<Menu name=\"bookmarks\"><text>Bookmarks</text><Action name=\"one\"/><Action "
                                    "name=\"three\"/></Menu>")
            << QStringList({"File", "Edit", "View", "Bookmarks", "Tools", "Settings", "Help"});
        // A separator, an action nobody has and an empty submenu do not count as content, so no
        // "Empty" shows up. The window's own Edit menu is different: it is expected in the bar
        // even while it has no entries.
        QTest::newRow("an empty menu is hidden")
            << shellXml(QString(), -1)
            << twoMenus
                   + QStringLiteral(
                       "<Menu name=\"empty\"><text>Empty</text><Separator/><Action name=\"no_such_action\"/>"
                       "<Menu name=\"inner\"><text>Inner</text></Menu></Menu>")
            << QStringList({"File", "Edit", "View", "Bookmarks", "Tools", "Settings", "Help"});
        // The elements before View still fix the place: Bookmarks and Tools come there and not
        // before Settings. On the client's side the named mark, the unknown element and the menu
        // without a name add nothing to the bar.
        QTest::newRow("unknown marks and elements are passed over")
            << shellXml(QStringLiteral("<Merge name=\"nowhere\"/><DefineGroup name=\"g\"/>"), 2)
            << QStringLiteral("<Merge name=\"nowhere\"/>") + twoMenus
                   + QStringLiteral("<Bogus/><Menu><text>Nameless</text></Menu>")
            << QStringList({"File", "Edit", "Bookmarks", "Tools", "View", "Settings", "Help"});
    }

    // Merges a client, takes it out, and merges it again, comparing the bar with the same two
    // lists each time. Anything that a removal leaves behind shows up as a difference in the
    // second round.
    void clientMenusAtMergePoint()
    {
        QFETCH(QString, windowXml);
        QFETCH(QString, clientMenus);
        QFETCH(QStringList, merged);

        VXmlGuiWindow window;
        addShellActions(window);
        window.setXML(windowXml);
        window.createShellGUI(true);
        // Only Bookmarks and Tools come from the client, so the titles of the window alone are the
        // expected ones without these two. For the first row that leaves File, Edit, View,
        // Settings, Help.
        QStringList alone = merged;
        alone.removeAll(QStringLiteral("Bookmarks"));
        alone.removeAll(QStringLiteral("Tools"));
        QCOMPARE(visibleMenuTitles(window.menuBar()), alone);

        // The added "edit" menu puts an entry into the window's empty Edit menu, which must keep
        // its place in the bar when the entry comes and goes.
        Client client(QStringLiteral("<gui name=\"client\"><MenuBar>") + clientMenus
                          + QStringLiteral("<Menu name=\"edit\"><Action name=\"three\"/></Menu></MenuBar></gui>"),
                      {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        window.guiFactory()->addClient(&client);
        QCOMPARE(visibleMenuTitles(window.menuBar()), merged);

        // Each merged menu holds its actions once and reaches them.
        auto *bookmarks = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("bookmarks"), &client));
        QVERIFY(bookmarks);
        QStringList expected = {"one"};
        // Only the row that names the menu twice finds the text more than once.
        if (clientMenus.count(QStringLiteral("name=\"bookmarks\"")) > 1) {
            expected << "three";
        }
        QCOMPARE(actionNames(bookmarks), expected);
        // Triggering the menu's entry must fire the client's own action, and exactly once.
        QSignalSpy triggered(client.actionCollection()->action(QStringLiteral("one")), &QAction::triggered);
        bookmarks->actions().first()->trigger();
        QCOMPARE(triggered.count(), 1);
        auto *file = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("file"), &window));
        QCOMPARE(actionNames(file), QStringList({"file_new", "-", "two"}));

        window.guiFactory()->removeClient(&client);
        QCOMPARE(visibleMenuTitles(window.menuBar()), alone);
        // The menu was created for the client, so the factory no longer knows it once the client
        // has gone.
        QVERIFY(!window.guiFactory()->container(QStringLiteral("bookmarks"), &client));
        QCOMPARE(actionNames(file), QStringList({"file_new"}));

        // Merged again (a view activated once more), the same menus come back.
        window.guiFactory()->addClient(&client);
        QCOMPARE(visibleMenuTitles(window.menuBar()), merged);
        window.guiFactory()->removeClient(&client);
    }

    // The first client to bring "tools" creates the menu, and the second joins it. The menu must
    // then last until both have left, whichever goes first: here the one that created it leaves
    // before the other and comes back.
    void twoClientsShareAMenuTheWindowDoesNotName()
    {
        VXmlGuiWindow window;
        addShellActions(window);
        window.setXML(shellXml(QString(), -1));
        window.createShellGUI(true);

        // An editor view and a plug-in view, say, both with a "tools" menu.
        Client view(QStringLiteral("<gui name=\"view\"><MenuBar><Menu name=\"tools\"><text>Tools</text>"
                                   "<Action name=\"spell\"/></Menu></MenuBar></gui>"),
                    {QStringLiteral("spell")});
        Client plugin(QStringLiteral("<gui name=\"plugin\"><MenuBar><Menu name=\"tools\"><text>Tools</text>"
                                     "<Action name=\"run\"/></Menu></MenuBar></gui>"),
                      {QStringLiteral("run")});
        window.guiFactory()->addClient(&view);
        window.guiFactory()->addClient(&plugin);
        QCOMPARE(visibleMenuTitles(window.menuBar()),
                 QStringList({"File", "Edit", "View", "Tools", "Settings", "Help"}));
        // The QPointer turns null when the menu is deleted, which the end of the test relies on. A
        // plain pointer would dangle there.
        QPointer<QMenu> tools = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("tools"), &plugin));
        QVERIFY(tools);
        QCOMPARE(window.guiFactory()->container(QStringLiteral("tools"), &view), tools);
        // The second client's group starts with a separator. The first group has none, since the
        // menu was empty when it came.
        QCOMPARE(actionNames(tools), QStringList({"spell", "-", "run"}));

        // The first to leave takes only its own entries (a separator at the
        // top of a menu is not drawn).
        window.guiFactory()->removeClient(&view);
        QCOMPARE(visibleMenuTitles(window.menuBar()),
                 QStringList({"File", "Edit", "View", "Tools", "Settings", "Help"}));
        // The separator belongs to the group of the client that stayed, so it now stands at the
        // top.
        QCOMPARE(actionNames(tools), QStringList({"-", "run"}));
        // A client that returns joins at the end like a new one and does not get its old place
        // back.
        window.guiFactory()->addClient(&view);
        QCOMPARE(actionNames(tools), QStringList({"-", "run", "-", "spell"}));
        window.guiFactory()->removeClient(&plugin);
        window.guiFactory()->removeClient(&view);
        // With the last client gone the menu itself must be deleted, not just taken out of the
        // bar.
        QVERIFY(!tools);
        QCOMPARE(visibleMenuTitles(window.menuBar()), QStringList({"File", "Edit", "View", "Settings", "Help"}));
    }

    // Action lists of a client work in two kinds of menu: "current" in a menu of its own, and
    // "modes" in the window's View menu. A list can be plugged before, during or after the merge,
    // and shows only while the client is merged.
    void clientActionListsInMergedMenus()
    {
        VXmlGuiWindow window;
        addShellActions(window);
        window.setXML(shellXml(QString(), -1));
        window.createShellGUI(true);

        Client client(QStringLiteral("<gui name=\"client\"><MenuBar>"
                                     "<Menu name=\"bookmarks\"><text>Bookmarks</text><Action name=\"add\"/><Separator/>"
                                     "<ActionList name=\"current\"/></Menu>"
                                     "<Menu name=\"view\"><ActionList name=\"modes\"/><Action name=\"zoom\"/></Menu>"
                                     "</MenuBar></gui>"),
                      {QStringLiteral("add"), QStringLiteral("zoom")});
        QAction early(QStringLiteral("early"), nullptr);
        early.setObjectName(QStringLiteral("early"));
        // Plugged before the merge: the list is there once the client is merged.
        client.plugActionList(QStringLiteral("current"), {&early});
        window.guiFactory()->addClient(&client);
        auto *bookmarks = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("bookmarks"), &client));
        QVERIFY(bookmarks);
        // Unlike actionNames this leaves out hidden actions, so the comparisons cover only what a
        // user sees in the menu.
        const auto visibleNames = [](QMenu *menu) {
            QStringList names;
            const QList<QAction *> actions = menu->actions();
            for (QAction *action : actions) {
                if (action->isVisible()) {
                    names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
                }
            }
            return names;
        };
        QCOMPARE(visibleNames(bookmarks), QStringList({"add", "-", "early"}));

        // Plugged while merged, a list replaces the one before it.
        QAction first(QStringLiteral("Page 1"), nullptr);
        first.setObjectName(QStringLiteral("page1"));
        QAction second(QStringLiteral("Page 3"), nullptr);
        second.setObjectName(QStringLiteral("page3"));
        client.plugActionList(QStringLiteral("current"), {&first, &second});
        // "early" is gone without having been unplugged: plugging under the same name takes the
        // earlier list out first.
        QCOMPARE(visibleNames(bookmarks), QStringList({"add", "-", "page1", "page3"}));
        QAction mode(QStringLiteral("Mode"), nullptr);
        mode.setObjectName(QStringLiteral("mode"));
        client.plugActionList(QStringLiteral("modes"), {&mode});
        auto *view = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("view"), &window));
        // The separator sets off everything the client adds to this menu. Behind it the list comes
        // before "zoom", as in the client's description.
        QCOMPARE(visibleNames(view), QStringList({"view_split", "-", "mode", "zoom"}));

        client.unplugActionList(QStringLiteral("current"));
        // The remaining "-" is the Separator element of the description, not part of the list. The
        // list's place is kept, so the next plug puts its action there again.
        QCOMPARE(visibleNames(bookmarks), QStringList({"add", "-"}));
        client.plugActionList(QStringLiteral("current"), {&second});
        QCOMPARE(visibleNames(bookmarks), QStringList({"add", "-", "page3"}));

        // Leaving, the client takes its lists out of the window's own menus.
        window.guiFactory()->removeClient(&client);
        // Both the plugged "mode" and the described "zoom" leave, together with their separator.
        QCOMPARE(visibleNames(view), QStringList({"view_split"}));
        QVERIFY2(!visibleMenuTitles(window.menuBar()).contains(QStringLiteral("Bookmarks")),
                 qPrintable(visibleMenuTitles(window.menuBar()).join(QLatin1String(", "))));
        QAction later(QStringLiteral("later"), nullptr);
        // Plugging into a client that is not merged must not reach the window's menu, even though
        // the client was merged there before.
        client.plugActionList(QStringLiteral("modes"), {&later});
        QCOMPARE(visibleNames(view), QStringList({"view_split"}));
    }

    // When a client has an action menu under the same name as a Menu element, that action menu
    // goes into the bar. This matters for menus filled on opening: a menu built from the
    // description would never receive the entries.
    void clientActionMenuStandsForItsMenu()
    {
        VXmlGuiWindow window;
        addShellActions(window);
        window.setXML(shellXml(QString(), -1));
        window.createShellGUI(true);

        // The client's own "bookmarks" action menu lists its entries when it
        // opens; the window shows that menu, not a copy of the description.
        Client client(QStringLiteral("<gui name=\"client\"><MenuBar>"
                                     "<Menu name=\"bookmarks\"><text>Bookmarks</text><Action name=\"toggle\"/></Menu>"
                                     "</MenuBar></gui>"),
                      {QStringLiteral("toggle")});
        auto *actionMenu = new VActionMenu(QStringLiteral("&Bookmarks"), client.actionCollection());
        // The name has to equal the one in the Menu element, since that is how the two are
        // matched.
        client.actionCollection()->addAction(QStringLiteral("bookmarks"), actionMenu);
        int shown = 0;
        connect(actionMenu->menu(), &QMenu::aboutToShow, this, [&]() {
            ++shown;
            actionMenu->menu()->clear();
            actionMenu->menu()->addAction(QStringLiteral("line 3"));
        });
        window.guiFactory()->addClient(&client);
        // "&Bookmarks" with the ampersand is the action's own text. The description says
        // "Bookmarks", so this also shows which of the two menus is in the bar.
        QCOMPARE(visibleMenuTitles(window.menuBar()),
                 QStringList({"File", "Edit", "View", "&Bookmarks", "Settings", "Help"}));
        // File, Edit and View are entries 0 to 2, so the client's menu is entry 3.
        QAction *entry = window.menuBar()->actions().at(3);
        QCOMPARE(entry->menu(), actionMenu->menu());
        // Emitted by hand, which runs the slot at once without opening a popup.
        emit entry->menu()->aboutToShow();
        QCOMPARE(shown, 1);
        // The "toggle" entry of the description must not appear: the menu holds only what the slot
        // put in.
        QCOMPARE(VMenu::entryTexts(entry->menu()), QStringList({"line 3"}));

        window.guiFactory()->removeClient(&client);
        QVERIFY(!window.menuBar()->actions().contains(actionMenu));
        QCOMPARE(visibleMenuTitles(window.menuBar()), QStringList({"File", "Edit", "View", "Settings", "Help"}));
    }

    // Adds, stores, loads and selects recent files. With room for three, the five additions give
    // a; b a; c b a; then a moves to the front as a c b; and d pushes out b, leaving d a c.
    void recentFiles()
    {
        VRecentFilesAction action(QStringLiteral("Open &Recent"), nullptr);
        action.setMaxItems(3);
        for (const char *path : {"/tmp/a.txt", "/tmp/b.txt", "/tmp/c.txt", "/tmp/a.txt", "/tmp/d.txt"}) {
            action.addUrl(VUrl(QLatin1String(path)));
        }
        QCOMPARE(action.urls().toStringList(),
                 QStringList({"file:///tmp/d.txt", "file:///tmp/a.txt", "file:///tmp/c.txt"}));
        QCOMPARE(action.actions().first()->text(), QStringLiteral("d.txt"));

        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("recentrc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("Recent Files"));
        action.saveEntries(group);
        // Numbering starts at 1 with the newest file, and a local file is stored as a plain path,
        // not as a URL.
        QCOMPARE(group.readEntry("File1", QString()), QStringLiteral("/tmp/d.txt"));

        VRecentFilesAction loaded(QStringLiteral("Open &Recent"), nullptr);
        loaded.loadEntries(group);
        QCOMPARE(loaded.urls().toStringList(), action.urls().toStringList());

        QStringList selected;
        connect(&loaded, &VRecentFilesAction::urlSelected, this,
                [&selected](const VUrl &url) { selected << url.toLocalFile(); });
        // Entry 1 is the second newest, a.txt. The URL passed on must belong to the entry chosen.
        loaded.actions().at(1)->trigger();
        QCOMPARE(selected, QStringList({"/tmp/a.txt"}));

        // The group has no entries. Loading replaces the list, so the files loaded before must be
        // gone instead of staying.
        loaded.loadEntries(VConfigGroup(&config, QStringLiteral("Nothing")));
        QVERIFY(loaded.urls().isEmpty());
    }

    // Each row gives the stored entries, newest first, then the URLs expected after loading and
    // the texts shown for them.
    void recentFilesOnceWithTheirFolders_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one of a name") << QStringList{"/w/mensura/converter.cpp", "/w/notes.txt"}
                                       << QStringList{"file:///w/mensura/converter.cpp", "file:///w/notes.txt"}
                                       << QStringList{"converter.cpp", "notes.txt"};
        // Only the entries whose names clash get a folder in front; notes.txt stays as it is.
        QTest::newRow("two of a name") << QStringList{"/w/mensura/converter.cpp", "/w/old/converter.cpp",
                                                      "/w/notes.txt"}
                                       << QStringList{"file:///w/mensura/converter.cpp", "file:///w/old/converter.cpp",
                                                      "file:///w/notes.txt"}
                                       << QStringList{"mensura/converter.cpp", "old/converter.cpp", "notes.txt"};
        // The nearest folder is "src" for both and does not tell them apart, so one more level is
        // shown.
        QTest::newRow("same folder name, further up")
            << QStringList{"/a/src/c.cpp", "/b/src/c.cpp"} << QStringList{"file:///a/src/c.cpp", "file:///b/src/c.cpp"}
            << QStringList{"a/src/c.cpp", "b/src/c.cpp"};
        // Older versions stored paths and URLs; the newest spelling wins.
        QTest::newRow("one file in three spellings")
            << QStringList{"/w/mensura/converter.cpp", "file:///w/mensura/converter.cpp",
                           "/w/x/../mensura/converter.cpp"}
            << QStringList{"file:///w/mensura/converter.cpp"} << QStringList{"converter.cpp"};
        // A bare name cannot be tied to a folder, so the entry is dropped. It must not count as a
        // clash either: the remaining file shows just its name.
        QTest::newRow("a name without a folder names no file")
            << QStringList{"converter.cpp", "/w/old/converter.cpp"} << QStringList{"file:///w/old/converter.cpp"}
            << QStringList{"converter.cpp"};
    }

    // Each file once, newest first, and entries of the same name with as
    // many folders as tell them apart.
    void recentFilesOnceWithTheirFolders()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, urls);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("recentrc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("Recent Files"));
        for (int i = 0; i < stored.size(); ++i) {
            group.writeEntry(QStringLiteral("File%1").arg(i + 1), stored.at(i));
            // The stored names are empty, so the texts shown have to be worked out from the paths.
            group.writeEntry(QStringLiteral("Name%1").arg(i + 1), QString());
        }
        VRecentFilesAction action(QStringLiteral("Open &Recent"), nullptr);
        action.loadEntries(group);
        QCOMPARE(action.urls().toStringList(), urls);
        QStringList shown;
        for (QAction *entry : action.actions()) {
            shown << entry->text();
        }
        QCOMPARE(shown, texts);

        // Opened again in another spelling: moved to the front, still once.
        const QFileInfo last(VUrl(urls.last()).toLocalFile());
        // For /w/notes.txt this gives "/w/./notes.txt", a different string for the same file. If
        // paths were compared as written, the list would grow by one and the size check below
        // would fail.
        action.addUrl(VUrl(last.path() + QStringLiteral("/./") + last.fileName()));
        QCOMPARE(action.urls().size(), urls.size());
        QCOMPARE(action.urls().first().url(), urls.last());
        // The last of a name alone shows the name alone.
        while (action.urls().size() > 1) {
            action.removeUrl(action.urls().first());
        }
        // The texts have to be worked out again when a file is removed: "old/converter.cpp"
        // becomes "converter.cpp" once the other file of that name has gone.
        QCOMPARE(action.actions().first()->text(), action.urls().first().fileName());
    }

    // The label shows a shortened text while fullText() keeps the whole, so widening the label can
    // bring the whole text back.
    void squeezedLabel()
    {
        VSqueezedTextLabel label;
        // 204 characters are far too many for a width of 100 pixels, and the distinct end shows
        // which side was cut.
        const QString text = QString(200, QLatin1Char('x')) + QStringLiteral("tail");
        label.resize(100, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        label.setText(text);
        QCOMPARE(label.fullText(), text);
        QVERIFY2(label.text().size() < text.size(), qPrintable(label.text()));
        // U+2026 is the ellipsis character, a single character and not three dots.
        QVERIFY2(label.text().contains(QChar(0x2026)), qPrintable(label.text()));
        // Cutting on the left keeps the end of the text. The label must shorten the text anew on
        // this call, without a new setText or resize.
        label.setTextElideMode(Qt::ElideLeft);
        QVERIFY2(label.text().endsWith(QLatin1String("tail")), qPrintable(label.text()));
        // Measured with the label's own font, with 10 pixels to spare, so the text fits on any
        // machine. Once nothing is cut, no tool tip is needed and it must be empty.
        label.resize(label.fontMetrics().horizontalAdvance(text) + 10, 20);
        QTRY_COMPARE(label.text(), text);
        QCOMPARE(label.toolTip(), QString());
    }

    // Plain colours make the drawing measurable: the icon is red and the overlay green, so single
    // pixels tell which of them is on top.
    void iconWithOverlay()
    {
        QTemporaryDir dir;
        QVERIFY(VexaTest::installColourIconTheme(
            dir.path(), {{QStringLiteral("document-save"), Qt::red}, {QStringLiteral("emblem-important"), Qt::green}}));
        const QImage plain = VIcon(QStringLiteral("document-save")).pixmap(16, 16).toImage();
        const QImage marked = VIcon(QStringLiteral("document-save"), VIconLoader::global(),
                                    {QStringLiteral("emblem-important")})
                                  .pixmap(16, 16)
                                  .toImage();
        QCOMPARE(QColor(plain.pixel(15, 15)), QColor(Qt::red));
        // In an image of 16 pixels, (15, 15) is the bottom right corner, where the overlay is
        // drawn. The opposite corner (0, 0) must keep the icon's red, so the overlay may not cover
        // the whole icon.
        QCOMPARE(QColor(marked.pixel(15, 15)), QColor(Qt::green));
        QCOMPARE(QColor(marked.pixel(0, 0)), QColor(Qt::red));

        const VIcon missing(QStringLiteral("no-such-icon"), VIconLoader::global(),
                            {QStringLiteral("emblem-important")});
        // An overlay alone makes no icon: without the base the result is null, although the
        // overlay exists in the theme.
        QVERIFY(missing.isNull());
        const QImage missingOverlay = VIcon(QStringLiteral("document-save"), VIconLoader::global(),
                                            {QStringLiteral("no-such-emblem")})
                                          .pixmap(16, 16)
                                          .toImage();
        // The other way round, a missing overlay does no harm, and the base icon is drawn
        // unmarked.
        QCOMPARE(QColor(missingOverlay.pixel(15, 15)), QColor(Qt::red));
    }

    void boxStacksChildren()
    {
        VVBox box;
        // Passing the box as parent is all it takes: the labels are never added to a layout by
        // hand, and the box deletes them as its children.
        auto *top = new QLabel(QStringLiteral("top"), &box);
        auto *bottom = new QLabel(QStringLiteral("bottom"), &box);
        box.resize(100, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // QRect's bottom() is the last row inside the rectangle, so labels that touch still pass
        // and overlapping ones fail.
        QVERIFY2(top->geometry().bottom() <= bottom->geometry().top(),
                 qPrintable(QStringLiteral("top ends at %1, bottom starts at %2")
                                .arg(top->geometry().bottom())
                                .arg(bottom->geometry().top())));
        // A true result means that the box found the label among the widgets it arranges.
        QVERIFY(box.setStretchFactor(bottom, 10));
    }
};

QTEST_MAIN(VMainWindowTest)
#include "vmainwindowtest.moc"

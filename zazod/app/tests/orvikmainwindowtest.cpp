// The editor main window: numbering, the size rule, construction with the
// restore phase and the GUI file, options, caption, session and window
// properties, destruction, shortcut overrides and activation.

#include "apptestsupport.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vrecentfilesaction.h>
#include <vscripteddialogresponder.h>
#include <vxmlguifactory.h>

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

// Builds real editor windows inside the running test application and checks what they show, store
// and read back. newWindow() makes the windows and lists them in m_windows, and cleanup() deletes
// whatever is still listed. The windows share state that outlives a single test: the global
// configuration, the desktop size override, the document manager and the session name. A test that
// changes a part of this which cleanup() does not reset has to put it back itself. The _data slots
// supply rows, and the slot of the same name runs once for each row.
class ZazodMainWindowTest : public QObject
{
    Q_OBJECT

private:
    // Windows that cleanup() still has to delete. A test that deletes a window itself must take it
    // out of this list first, otherwise it is deleted twice.
    QList<ZazodMainWindow *> m_windows;
    // One directory for the whole run, so the tests that keep a configuration here use different
    // file names, such as sessionrc and windowrc.
    QTemporaryDir m_dir;

    // Goes through the application object instead of calling new, so that the window is registered
    // as in normal use. With the defaults there is no session group to read, and the size comes
    // from the global configuration or the size rule.
    ZazodMainWindow *newWindow(VConfig *config = nullptr, const QString &group = QString())
    {
        auto *window = ZazodApp::self()->newMainWindow(config, group);
        m_windows << window;
        return window;
    }
    VConfigGroup general() const { return VConfigGroup(VGlobal::config(), QStringLiteral("General")); }

private Q_SLOTS:
    // Runs after every test and after every data row, also when one fails. The order matters: a
    // window writes its size and options to the global configuration while it is destroyed, so the
    // two groups can be erased only after the windows are gone. The other way round, the next test
    // would start with the size of the last window.
    void cleanup()
    {
        qDeleteAll(m_windows);
        m_windows.clear();
        // Follows the deletion of the windows, because their sizes are stored under keys that
        // contain the desktop size, such as "Width 1280".
        VMainWindow::setDesktopSizeOverride(QSize());
        VGlobal::config()->deleteGroup(QStringLiteral("MainWindow"));
        VGlobal::config()->deleteGroup(QStringLiteral("General"));
        AppTestSupport::closeAllDocuments();
    }

    // Names come from a counter that only moves forward. If it stands at 5, the first two windows
    // are #5 and #6, and the next one is #7 although both are deleted by then. The start value is
    // read, not assumed, because earlier tests may have made windows already.
    void objectNamesNeverReused()
    {
        const int first = ZazodMainWindow::uniqueID;
        ZazodMainWindow *a = newWindow();
        ZazodMainWindow *b = newWindow();
        QCOMPARE(a->objectName(), QStringLiteral("__ZazodMainWindow#%1").arg(first));
        QCOMPARE(b->objectName(), QStringLiteral("__ZazodMainWindow#%1").arg(first + 1));
        m_windows.removeAll(a);
        m_windows.removeAll(b);
        delete a;
        delete b;
        QCOMPARE(newWindow()->objectName(), QStringLiteral("__ZazodMainWindow#%1").arg(first + 2));
    }

    // In "stored" the screen stands before the equals sign and the window size after it. An empty
    // text means that nothing is stored and the default applies.
    void sizeRule_data()
    {
        QTest::addColumn<QSize>("desktop");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QSize>("size");

        // The default is two thirds of the screen, rounded up: 1280 * 2 / 3 is 853.3 and gives
        // 854, and 800 * 2 / 3 is 533.3 and gives 534.
        QTest::newRow("nothing stored") << QSize(1280, 800) << QString() << QSize(854, 534);
        QTest::newRow("nothing stored, large screen") << QSize(2560, 1440) << QString() << QSize(1707, 960);
        // Two thirds of 1024 would be 683, so this row shows the lower limit of 700 for the width.
        // The height is the plain 512.
        QTest::newRow("nothing stored, 1024x768") << QSize(1024, 768) << QString() << QSize(700, 512);
        // The lower limits give way to the screen: 700 would not fit into 640, so the window gets
        // the full 640x400.
        QTest::newRow("small screen") << QSize(640, 400) << QString() << QSize(640, 400);
        QTest::newRow("left by the last window") << QSize(1280, 800) << "1280x800=900x600" << QSize(900, 600);
        // The keys carry the screen's numbers. "Width 1024" is not looked up on a screen 1280
        // wide, so the default applies as if nothing were stored.
        QTest::newRow("stored for another screen") << QSize(1280, 800) << "1024x768=900x600" << QSize(854, 534);
        // A stored size never makes a window larger than the screen.
        QTest::newRow("the screen's size") << QSize(1280, 800) << "1280x800=1280x800" << QSize(1280, 800);
        QTest::newRow("one past the screen") << QSize(1280, 800) << "1280x800=1281x801" << QSize(1280, 800);
        QTest::newRow("largest 32-bit numbers")
            << QSize(1280, 800) << "1280x800=2147483647x2147483647" << QSize(1280, 800);
        // Width and height are limited separately: the width drops to 1280 while the stored 600 is
        // kept.
        QTest::newRow("width alone too large") << QSize(1280, 800) << "1280x800=2147483647x600" << QSize(1280, 600);
        // These values do not fit into an int, so they count as unreadable and lead to the
        // default. The largest 32-bit values are still numbers, and are cut down to the screen
        // instead.
        QTest::newRow("largest 64-bit numbers: no numbers")
            << QSize(1280, 800) << "1280x800=9223372036854775807x9223372036854775807" << QSize(854, 534);
        // Sizes below one are refused and not raised to some minimum, so this row and the next
        // give the same default as an empty configuration.
        QTest::newRow("negative") << QSize(1280, 800) << "1280x800=-900x-600" << QSize(854, 534);
        QTest::newRow("zero") << QSize(1280, 800) << "1280x800=0x0" << QSize(854, 534);
        QTest::newRow("not numbers") << QSize(1280, 800) << "1280x800=wide x high" << QSize(854, 534);
    }

    void sizeRule()
    {
        QFETCH(QSize, desktop);
        QFETCH(QString, stored);
        QFETCH(QSize, size);

        // Has to come before newWindow(), since the size is worked out while the window is built.
        VMainWindow::setDesktopSizeOverride(desktop);
        if (!stored.isEmpty()) {
            // "1280x800=900x600" becomes the screen parts 1280 and 800 and the window parts 900
            // and 600, which are written as "Width 1280" = 900 and "Height 800" = 600.
            const QStringList parts = stored.split(QLatin1Char('='));
            const QStringList screen = parts.at(0).split(QLatin1Char('x'));
            const QStringList window = parts.at(1).split(QLatin1Char('x'));
            VConfigGroup group(VGlobal::config(), QStringLiteral("MainWindow"));
            // As the file holds them: text, whatever it reads as.
            group.writeEntry(QStringLiteral("Width %1").arg(screen.at(0)), window.at(0));
            group.writeEntry(QStringLiteral("Height %1").arg(screen.at(1)), window.at(1));
        }
        QCOMPARE(newWindow()->size(), size);
    }

    void firstWindowShowsItsWholeToolBar()
    {
        // Without a stored size the first window is large enough for its
        // tool bar: nothing is folded away behind the extension button.
        VMainWindow::setDesktopSizeOverride(QSize(1024, 768));
        // On this screen the default width is the lower limit of 700, so the test checks that 700
        // pixels are enough for the tool bar.
        ZazodMainWindow *window = newWindow();
        window->show();
        // A child widget counts as visible only once its window is shown, so the checks below mean
        // nothing before this point.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QToolBar *bar = window->toolBar();
        QVERIFY(bar->isVisible());
        // Qt's tool bar creates this button itself and offers no accessor for it, so it is looked
        // up by the object name Qt gives it.
        const QList<QWidget *> buttons = bar->findChildren<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
        for (QWidget *button : buttons) {
            QVERIFY2(!button->isVisible(), "the tool bar is folded");
        }
        const QList<QAction *> actions = bar->actions();
        for (QAction *action : actions) {
            // Separators and actions that are hidden on purpose have no button to look for. For
            // the others, a button without room would be hidden, which the next check reports by
            // action name.
            if (action->isVisible() && !action->isSeparator()) {
                QWidget *widget = bar->widgetForAction(action);
                QVERIFY2(widget && widget->isVisible(), qPrintable(action->objectName()));
            }
        }
    }

    // Nothing is stored, so the second window would get 854x534 by the default rule. It takes
    // 820x610 from the window that is already open. Tests that expect a default or stored size
    // therefore must not have another window open.
    void secondWindowTakesTheActiveSize()
    {
        VMainWindow::setDesktopSizeOverride(QSize(1280, 800));
        ZazodMainWindow *first = newWindow();
        first->resize(820, 610);
        QCOMPARE(newWindow()->size(), QSize(820, 610));
    }

    // The group handed to the window beats the global "MainWindow" group: both have an entry for
    // this screen, and 1000x700 wins over 900x600. The configuration object is local and gone
    // before cleanup() deletes the window, so a window must not use it after construction.
    void storedGroupSizeWins()
    {
        VMainWindow::setDesktopSizeOverride(QSize(1280, 800));
        VConfig config(m_dir.filePath(QStringLiteral("sessionrc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow0"));
        group.writeEntry("Width 1280", 1000);
        group.writeEntry("Height 800", 700);
        VConfigGroup(VGlobal::config(), QStringLiteral("MainWindow")).writeEntry("Width 1280", 900);
        VConfigGroup(VGlobal::config(), QStringLiteral("MainWindow")).writeEntry("Height 800", 600);
        QCOMPARE(newWindow(&config, QStringLiteral("MainWindow0"))->size(), QSize(1000, 700));
    }

    // Runs the same four cases against two groups, eight rows in all, because the size can enter
    // by two ways and both have to respect the screen.
    void storedSessionSizesAreClamped_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("size");

        // The window's own group (read while it is built) and its settings
        // group (read when a session restores it).
        for (const QString group : {QStringLiteral("MainWindow0"), QStringLiteral("MainWindow0 Settings")}) {
            const QByteArray name = group.toUtf8();
            QTest::newRow(name + ": largest 32-bit") << group << "2147483647" << "2147483647" << QSize(1280, 800);
            QTest::newRow(name + ": one past") << group << "1281" << "801" << QSize(1280, 800);
            QTest::newRow(name + ": height too large") << group << "1000" << "2147483647" << QSize(1000, 800);
            QTest::newRow(name + ": fits") << group << "1000" << "700" << QSize(1000, 700);
        }
    }

    // Each row fills one of the two groups. With "MainWindow0" the size is read during
    // construction; with "MainWindow0 Settings" the window is built with the default size first
    // and restoreWindowConfig() changes it afterwards. Both calls are made for every row, so the
    // group left empty must not disturb the result.
    void storedSessionSizesAreClamped()
    {
        QFETCH(QString, group);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, size);

        VMainWindow::setDesktopSizeOverride(QSize(1280, 800));
        VConfig config(m_dir.filePath(QStringLiteral("clampedrc")), VConfig::SimpleConfig);
        VConfigGroup stored(&config, group);
        stored.writeEntry("Width 1280", width);
        stored.writeEntry("Height 800", height);
        ZazodMainWindow *window = newWindow(&config, QStringLiteral("MainWindow0"));
        window->restoreWindowConfig(VConfigGroup(&config, QStringLiteral("MainWindow0 Settings")));
        // The size is compared after the window is on screen, so that a change made while showing
        // it would be noticed as well.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), size);
        // The rows share one file name. Dropping the pending entries keeps the sizes of this row
        // from being written out and found by the next one.
        config.markAsClean();
    }

    // The window must be a client of its own GUI factory, otherwise the containers below cannot be
    // found for it. The factory is asked for them by the names used in the GUI file.
    void guiFileIsTheWindowsOwn()
    {
        ZazodMainWindow *window = newWindow();
        QCOMPARE(window->xmlFile(), QStringLiteral("orvikui.rc"));
        QVERIFY2(window->guiFactory()->clients().contains(window),
                 qPrintable(QStringLiteral("%1 clients").arg(window->guiFactory()->clients().size())));
        QVERIFY(window->guiFactory()->container(QStringLiteral("viewspace_popup"), window));
        QMenu *view = qobject_cast<QMenu *>(window->guiFactory()->container(QStringLiteral("view"), window));
        QVERIFY(view);
        // This element is the place where the tool-view frame merges its menu. Its own GUI
        // document has a root element of the same name, so the two have to stay equal.
        const QString gui = window->domDocument().toString();
        QVERIFY2(gui.contains(QLatin1String("zazod_mdi_view_actions")), qPrintable(gui));
        QCOMPARE(window->toolBar()->objectName(), QStringLiteral("mainToolBar"));
    }

    // Checks the text of the GUI file only, not whether an action of that name exists. A new
    // action that should appear in a menu or tool bar belongs in this list too.
    void guiFilePlacesEveryActionName()
    {
        ZazodMainWindow *window = newWindow();
        const QString xml = window->domDocument().toString();
        const QStringList names{"file_new",
                                "file_open",
                                "file_open_recent",
                                "file_save_all",
                                "file_reload_all",
                                "file_close_orphaned",
                                "file_close",
                                "file_close_other",
                                "file_close_all",
                                "file_quit",
                                "view_new_view",
                                "view_quick_open",
                                "fullscreen",
                                "file_open_with",
                                "options_configure_keybinding",
                                "options_configure_toolbars",
                                "options_configure",
                                "help_show_tip",
                                "help_plugins_contents",
                                "help_about_editor",
                                "sessions_new",
                                "sessions_open",
                                "sessions_save",
                                "sessions_save_as",
                                "sessions_manage",
                                "sessions_list",
                                "options_show_statusbar",
                                "options_show_menubar",
                                "settings_show_full_path",
                                "view_split_vert",
                                "view_split_horiz",
                                "view_close_current_space",
                                "view_close_others",
                                "go_next_split_view",
                                "go_prev_split_view",
                                "view_split_move_right",
                                "view_split_move_left",
                                "view_split_move_up",
                                "view_split_move_down",
                                "show_cursor_pos",
                                "show_char_count",
                                "show_insert_mode",
                                "show_select_mode",
                                "show_encoding",
                                "show_doc_name"};
        for (const QString &name : names) {
            // The search includes the quotes, so that "file_close" is not satisfied by
            // "file_close_all", nor "options_configure" by "options_configure_toolbars".
            QVERIFY2(xml.contains(QStringLiteral("name=\"%1\"").arg(name)), qPrintable(name));
        }
    }

    // Relies on cleanup() having erased the "General" group, so that the built-in defaults show
    // through. The document manager is shared by the windows, which is why other tests have to put
    // its two values back to true and 30.
    void optionDefaults()
    {
        VScriptedDialogResponder noDialogs;
        ZazodMainWindow *window = newWindow();
        QVERIFY(!window->modNotificationEnabled());
        QVERIFY(ZazodDocManager::self()->metaInfosEnabled());
        QCOMPARE(ZazodDocManager::self()->metaInfosLifetimeDays(), 30);
        QVERIFY(!window->actionCollection()->action(QStringLiteral("settings_show_full_path"))->isChecked());
        QVERIFY(window->showStatusBar());
        QVERIFY(window->actionCollection()->action(QStringLiteral("options_show_menubar"))->isChecked());
    }

    // Every option is first stored with the opposite of its default, so a value that is not read
    // shows up at once. The second half erases the group and lets saveOptions() fill it again,
    // which makes its key list exactly what the window writes.
    void optionsReadAndSaved()
    {
        VConfigGroup group = general();
        group.writeEntry("Modified Notification", true);
        group.writeEntry("Save Meta Infos", false);
        group.writeEntry("Days Meta Infos", 12);
        group.writeEntry("Show Full Path in Title", true);
        group.writeEntry("Show Status Bar", false);
        group.writeEntry("Show Menu Bar", false);

        VScriptedDialogResponder noDialogs; // hiding the menu bar warns nobody
        ZazodMainWindow *window = newWindow();
        // Connected after the window is built, so changes during construction do not count. The
        // one signal must come from the readOptions() call.
        QSignalSpy toggled(window, &ZazodMainWindow::statusBarToggled);
        window->readOptions();
        QCOMPARE(toggled.count(), 1);
        QVERIFY(window->modNotificationEnabled());
        QVERIFY(!ZazodDocManager::self()->metaInfosEnabled());
        QCOMPARE(ZazodDocManager::self()->metaInfosLifetimeDays(), 12);
        QVERIFY(!window->showStatusBar());
        // The window is not shown in this test, so isVisible() would be false in any case.
        // isHidden() tells whether the menu bar itself was hidden.
        QVERIFY(window->menuBar()->isHidden());

        group.deleteGroup();
        // The option was read as false and is now switched on, so the saved value must come from
        // the action and not from what was read before.
        window->actionCollection()->action(QStringLiteral("options_show_statusbar"))->setChecked(true);
        // Writes out the changes made so far. Whatever makes the configuration dirty afterwards is
        // the work of saveOptions().
        QVERIFY(VGlobal::config()->sync());
        window->saveOptions();
        QVERIFY2(VGlobal::config()->isDirty(), "saveOptions leaves writing the file to others");
        const VConfigGroup saved = general();
        QStringList keys = saved.keyList();
        keys.sort();
        // "Modified Notification" is missing on purpose: the window reads it, but saveOptions()
        // does not write it.
        QCOMPARE(keys, QStringList({"Days Meta Infos", "Save Meta Infos", "Show Full Path in Title", "Show Menu Bar",
                                    "Show Status Bar"}));
        // The fallback values, false here and 0 below, differ from the expected ones, so a missing
        // key cannot pass.
        QCOMPARE(saved.readEntry("Show Status Bar", false), true);
        QCOMPARE(saved.readEntry("Days Meta Infos", 0), 12);
        // The document manager outlives the window and cleanup() does not touch these two values,
        // so they go back to the defaults that optionDefaults() expects.
        ZazodDocManager::self()->setMetaInfosEnabled(true);
        ZazodDocManager::self()->setMetaInfosLifetimeDays(30);
    }

    // In "expected", %1 stands for the full path of the file, which is not known until the test
    // has made its temporary directory.
    void caption_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<bool>("hasUrl");
        QTest::addColumn<bool>("showPath");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("expected");

        QTest::newRow("session prefix") << "work" << true << false << false << "work: a.txt";
        QTest::newRow("session and path") << "work" << true << true << false << "work: %1";
        QTest::newRow("anonymous session") << "" << true << false << false << "a.txt";
        // A document without a URL has no path to show, so the option is ignored and the name
        // stays.
        QTest::newRow("no URL keeps the name") << "" << false << true << false << "Untitled";
        QTest::newRow("read only") << "" << true << false << true << "a.txt [read only]";
    }

    // With a URL the document is opened from a real file; without one the test uses the document
    // that exists anyway. The session name is set before the window is built, and the other
    // properties before updateCaption() is called.
    void caption()
    {
        QFETCH(QString, session);
        QFETCH(bool, hasUrl);
        QFETCH(bool, showPath);
        QFETCH(bool, readOnly);
        QFETCH(QString, expected);

        AppTestSupport::setSessionName(session);
        ZazodMainWindow *window = newWindow();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QFile(path).open(QIODevice::WriteOnly);
        Penna::Document
            *doc = hasUrl ? window->viewManager()->openUrl(VUrl::fromPath(path), QString())
                          : window->viewManager()->activateView(ZazodDocManager::self()->document(0))->document();
        window->actionCollection()->action(QStringLiteral("settings_show_full_path"))->setChecked(showPath);
        static_cast<FakeDocument *>(doc)->setReadWrite(!readOnly);
        window->updateCaption(doc);
        // arg() is called only where there is a %1 to fill, since Qt prints a warning for a text
        // without a place marker.
        QCOMPARE(window->caption(), expected.contains(QLatin1String("%1")) ? expected.arg(path) : expected);
        QVERIFY(!window->isWindowModified());
        if (!readOnly) {
            // No updateCaption() here: the window has to notice the change of the document by
            // itself. Read-only rows leave this step out.
            static_cast<FakeDocument *>(doc)->setModified(true);
            QVERIFY(window->isWindowModified());
        }
        // The session name belongs to the application and is not reset by cleanup(), so it would
        // become a prefix in the captions of later tests.
        AppTestSupport::setSessionName(QString());
    }

    // A renamed document changes the caption only while it is the active one, and does so without
    // a call to updateCaption().
    void captionIgnoresInactiveDocuments()
    {
        ZazodMainWindow *window = newWindow();
        auto *active = static_cast<FakeDocument *>(ZazodDocManager::self()->document(0));
        auto *other = static_cast<FakeDocument *>(ZazodDocManager::self()->createDoc());
        window->viewManager()->activateView(active);
        active->setDocumentName(QStringLiteral("shown.txt"));
        QCOMPARE(window->caption(), QStringLiteral("shown.txt"));
        other->setDocumentName(QStringLiteral("other.txt"));
        QCOMPARE(window->caption(), QStringLiteral("shown.txt"));

        // Holds its own copy of the list, because deleteView() takes views away from the manager
        // during the loop.
        const QList<Penna::View *> views = window->viewManager()->views();
        for (Penna::View *view : views) {
            window->viewManager()->deleteView(view, true);
        }
        // With no view left there is no active document. Even a document passed in directly is
        // then not shown, and the caption is empty.
        window->updateCaption(other);
        QCOMPARE(window->caption(), QString());
    }

    // Unlike saveOptions(), saveWindowConfig() writes the file to disk at once, which the check
    // for the file shows.
    void windowConfigState()
    {
        ZazodMainWindow *window = newWindow();
        VConfig config(m_dir.filePath(QStringLiteral("windowrc")), VConfig::SimpleConfig);
        const VConfigGroup group(&config, QStringLiteral("MainWindow0 Settings"));
        window->saveWindowConfig(group);
        QCOMPARE(group.readEntry("WindowState", -1), int(window->windowState()));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("windowrc"))));

        // 2 is the value of Qt::WindowMaximized.
        VConfigGroup(&config, QStringLiteral("Maximized")).writeEntry("WindowState", 2);
        window->restoreWindowConfig(VConfigGroup(&config, QStringLiteral("Maximized")));
        QCOMPARE(int(window->windowState()), 2);
        // The group has no entry, so the window falls back to 8, the value of Qt::WindowActive.
        // This also takes back the maximized state set just before.
        window->restoreWindowConfig(VConfigGroup(&config, QStringLiteral("Empty")));
        QCOMPARE(int(window->windowState()), 8);
    }

    void sessionPropertiesRoundTrip()
    {
        ZazodMainWindow *window = newWindow();
        window->fileOpenRecent()->addUrl(VUrl::fromPath(QStringLiteral("/tmp/one.txt")));
        VConfig config(m_dir.filePath(QStringLiteral("propsrc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow0"));
        window->saveProperties(group);
        QCOMPARE(VConfigGroup(&config, QStringLiteral("Recent Files")).readEntry("File1", QString()),
                 QStringLiteral("/tmp/one.txt"));
        QVERIFY(group.hasKey(QStringLiteral("Zazod-MDI-Sidebar-Style")));

        ZazodMainWindow *other = newWindow();
        other->readProperties(group);
        QCOMPARE(other->fileOpenRecent()->urls().toStringList(), QStringList({"file:///tmp/one.txt"}));

        window->saveGlobalProperties(&config);
        QVERIFY(VConfigGroup(&config, QStringLiteral("General")).hasKey(QStringLiteral("Last Session")));
    }

    // The destructor saves the size under the keys of the current screen, and the options as well.
    // No other window is open at the end, so the new window's 777x555 can come only from the
    // stored entries.
    void destructionStoresTheSize()
    {
        VMainWindow::setDesktopSizeOverride(QSize(1280, 800));
        ZazodMainWindow *window = newWindow();
        window->resize(777, 555);
        m_windows.removeAll(window);
        delete window;
        const VConfigGroup group(VGlobal::config(), QStringLiteral("MainWindow"));
        QCOMPARE(group.readEntry("Width 1280", 0), 777);
        QCOMPARE(group.readEntry("Height 800", 0), 555);
        QVERIFY(general().hasKey(QStringLiteral("Show Status Bar")));
        QCOMPARE(newWindow()->size(), QSize(777, 555));
    }

    // The window passes on the very event it received, once, so pointers are compared. sendEvent()
    // returns after the event is handled, so the event on the stack is valid throughout.
    void shortcutOverrideIsAnnounced()
    {
        ZazodMainWindow *window = newWindow();
        QList<QEvent *> announced;
        connect(window, &ZazodMainWindow::unhandledShortcutOverride, this, [&announced](QEvent *e) { announced << e; });
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(window, &override);
        QCOMPARE(announced, QList<QEvent *>() << &override);
    }

    // Checks two effects of activation: the central widget hands its focus to the active view, and
    // slotWindowActivated() brings the page with the view manager to the front, whatever page was
    // chosen before.
    void activationSetsTheFocusProxy()
    {
        ZazodMainWindow *window = newWindow();
        Penna::View *view = window->viewManager()->activateView(ZazodDocManager::self()->createDoc());
        QCOMPARE(window->centralWidget()->focusProxy(), view);
        auto *stack = window->viewManager()->parentWidget();
        auto *main = qobject_cast<QStackedWidget *>(stack);
        QVERIFY(main);
        main->setCurrentIndex(0);
        window->slotWindowActivated();
        QCOMPARE(main->currentWidget(), static_cast<QWidget *>(window->viewManager()));
    }

    // An unknown plug-in name gives a null view. Asking for a configuration page without a plug-in
    // and without a view must do nothing, which the silent viewChanged signal confirms.
    void pluginViewAndConfigPageWithoutViews()
    {
        ZazodMainWindow *window = newWindow();
        QVERIFY(!window->pluginView(QStringLiteral("nosuchplugin")));
        window->viewManager()->deleteView(window->viewManager()->activeView(), true);
        QSignalSpy changed(window->viewManager(), &ZazodViewManager::viewChanged);
        window->showPluginConfigPage(nullptr, 0);
        QCOMPARE(changed.count(), 0);
    }

    void activeDocumentUrl()
    {
        ZazodMainWindow *window = newWindow();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("u.txt"));
        QFile(path).open(QIODevice::WriteOnly);
        window->viewManager()->openUrl(VUrl::fromPath(path), QString());
        QCOMPARE(window->activeDocumentUrl().toLocalFile(), path);
        window->viewManager()->deleteView(window->viewManager()->activeView(), true);
        // Activation stays blocked while the URL is asked for without a view, so the answer must
        // be an empty URL. The block is lifted again before cleanup() closes the documents.
        window->viewManager()->setViewActivationBlocked(true);
        QVERIFY2(window->activeDocumentUrl().isEmpty(), qPrintable(window->activeDocumentUrl().toString()));
        window->viewManager()->setViewActivationBlocked(false);
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
APP_TEST_MAIN(ZazodMainWindowTest)
#include "orvikmainwindowtest.moc"

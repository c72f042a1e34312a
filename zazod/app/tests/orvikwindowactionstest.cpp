// The commands of a main window: its action table, Open With with the
// desktop's applications, dropping files, folders and text, the close
// commands, the menu-bar switch, new windows, full screen, shortcuts, tool
// bars, help and about.

#include "apptestsupport.h"
#include "argumentrecorder.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikpluginmanager.h"
#include "orvikviewmanager.h"
#include "orvikviewspace.h"

#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vxmlguifactory.h>
#include <vactionmenu.h>
#include <vdialog.h>
#include <vedittoolbar.h>
#include <vmenu.h>
#include <vmessagebox.h>
#include <vopenwithdialog.h>
#include <vscripteddialogresponder.h>
#include <vshortcutsdialog.h>
#include <vlineedit.h>
#include <vtoolinvocation.h>
#include <vurl.h>

#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QFile>
#include <QKeySequenceEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using Responder = VDialogResponder;

// Takes the shortcut events of an action, so that a test sees the key reach
// it without running the command behind it.
class ShortcutCatcher : public QObject
{
public:
    // Number of shortcut events held back so far. A test sends one key sequence and expects
    // exactly 1 here; 0 means that the key never reached the watched action.
    int caught = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning true ends the delivery, so the action never gets the event and does not emit
        // triggered(). Other event types pass through untouched, which leaves the action working
        // normally otherwise.
        if (event->type() == QEvent::Shortcut) {
            ++caught;
            return true;
        }
        return false;
    }
};

// The fixture gives each test function, and each data row of one, its own main window through
// init() and cleanup(). The temporary folder, the recorder program, the configuration and the
// document manager are shared by the whole run. A test that changes one of these therefore has to
// put it back, or measure relative to a count taken beforehand, as many tests do with documents().
class ZazodWindowActionsTest : public QObject
{
    Q_OBJECT

private:
    // Set by init() for every test. It can be null when cleanup() runs, because
    // windowDeletedDuringCloseAll() deletes the window itself and clears the pointer.
    ZazodMainWindow *m_window = nullptr;
    // One folder for the whole run, so files written by earlier tests are still there. Tests that
    // compare complete listings drop a subfolder of their own, such as tree or many.
    QTemporaryDir m_dir;
    // Path of the helper program that writes down the arguments it was started with. It is set
    // once in initTestCase(), and both the desktop entries and openWithOther() build command lines
    // from it.
    QString m_record;

    // Goes through m_window on each call, so neither this nor action() may be used once the window
    // has been deleted.
    ZazodViewManager *manager() const { return m_window->viewManager(); }
    QAction *action(const char *name) const { return m_window->actionCollection()->action(QLatin1String(name)); }

    // Writes the file below the temporary folder first and then opens it in the current window.
    // The cast is unchecked: it relies on the manager handing out the fake editor's documents.
    FakeDocument *openFile(const QString &relative, const QByteArray &content = "text\n")
    {
        const QString path = AppTestSupport::writeFile(m_dir, relative, content);
        return static_cast<FakeDocument *>(manager()->openUrl(VUrl::fromPath(path), QString()));
    }

    // Builds a scripted reply that first runs a function on the open dialog and then closes it
    // with the given result. The function is copied into the reply, but whatever it captured by
    // reference has to live until the dialog has run, so callers keep those variables in the same
    // test body.
    static Responder::Answer answer(int result, const std::function<void(QWidget *)> &during)
    {
        Responder::Answer a;
        a.result = result;
        a.interact = [result, during](QWidget *w) {
            during(w);
            return result;
        };
        return a;
    }

    // The Open With menu as it opens.
    QStringList openWithEntries() const
    {
        // The menu is filled when it is about to show, so the signal is emitted by hand and no
        // popup is needed. Tests call this before openWithEntry(), which just reads what the menu
        // already holds.
        QMenu *menu = static_cast<VActionMenu *>(action("file_open_with"))->menu();
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction *entry : menu->actions()) {
            texts << entry->text();
        }
        return texts;
    }

    // Finds an entry by its exact text, mnemonic included, so the last entry is asked for as
    // "&Other...". The result is null when nothing matches. Fetch the pointer after the latest
    // openWithEntries(), since opening the menu rebuilds its entries.
    QAction *openWithEntry(const QString &text) const
    {
        for (QAction *entry : static_cast<VActionMenu *>(action("file_open_with"))->menu()->actions()) {
            if (entry->text() == text) {
                return entry;
            }
        }
        return nullptr;
    }

    // Untitled documents have no local URL and are left out, so the empty document that remains
    // after closing everything does not disturb a comparison. The list is sorted to match the
    // sorted expectations, and a file opened twice would appear twice and fail the comparison.
    QStringList openLocalPaths() const
    {
        QStringList paths;
        for (Penna::Document *doc : ZazodDocManager::self()->documentList()) {
            if (doc->url().isLocalFile()) {
                paths << doc->url().toLocalFile();
            }
        }
        paths.sort();
        return paths;
    }

    // Takes one of two routes. With a view as target, the view's own signal carries the event,
    // which lets the window know the pane that was hit. With no target, or one that is not a
    // FakeView, the window's slot is called directly. The event holds just a pointer to the data,
    // which stays with the caller.
    void drop(QMimeData *data, QObject *target = nullptr)
    {
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        if (auto *view = qobject_cast<FakeView *>(target)) {
            emit view->dropEventPass(&event);
        } else {
            // The application delivers a drop only to the target of a running drag.
            m_window->slotDropEvent(&event);
        }
    }

private Q_SLOTS:
    // Runs once, before the first init(). It prepares the recorder program and four desktop
    // entries that differ in what the Open With menu should do with them.
    void initTestCase()
    {
        m_record = m_dir.filePath(QStringLiteral("bin/record"));
        QDir().mkpath(m_dir.filePath(QStringLiteral("bin")));
        QVERIFY(ArgumentRecorder::write(m_record));

        // Adds the header that all the entries share, so a body begins with its Name line. The
        // files land in xdg/applications, the place where applications are looked up below a data
        // directory.
        const auto entry = [this](const QString &file, const QString &body) {
            AppTestSupport::writeFile(m_dir, QStringLiteral("xdg/applications/") + file,
                                      ("[Desktop Entry]\nType=Application\n" + body).toUtf8());
        };
        // The recorder's first argument is its output file, and %F then stands for the files to
        // open. Both paths are filled in by a single arg() call, so a percent sign in the first
        // path cannot be taken for the second placeholder, and %F stays as it is.
        entry(QStringLiteral("a-recorder.desktop"),
              QStringLiteral("Name=Recorder\nIcon=recorder\nExec=\"%1\" \"%2\" %F\nMimeType=text/plain;\n")
                  .arg(m_record, m_dir.filePath(QStringLiteral("recorded"))));
        // An entry for the editor itself. It handles text/plain like the recorder, yet
        // openWithMenu() expects it to be missing from the menu.
        entry(QStringLiteral("b-zazod.desktop"), QStringLiteral("Name=Zazod\nExec=zazod %U\nMimeType=text/plain;\n"));
        // The command has three quotation marks, so one of them is never closed and the line
        // cannot be split into arguments. The entry is still listed in the menu; it fails when it
        // is chosen.
        entry(QStringLiteral("c-broken.desktop"),
              QStringLiteral("Name=Broken\nExec=\"%1 \"%2\" %f\nMimeType=text/plain;\n")
                  .arg(m_record, m_dir.filePath(QStringLiteral("broken"))));
        // Handles images only, so it must not be offered for a text file.
        entry(QStringLiteral("d-pictures.desktop"),
              QStringLiteral("Name=Pictures\nExec=pics %f\nMimeType=image/png;\n"));
        // The variable is set before init() creates a window. The test's folder comes first and
        // the system folders follow, so applications installed on the machine may appear in the
        // menu as well.
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(m_dir.filePath(QStringLiteral("xdg"))) + ":/usr/local/share:/usr/share");
    }

    void init()
    {
        m_window = AppTestSupport::newShownWindow();
        // Later steps send events to the window and check whether parts of it are hidden, so the
        // test does not start until the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    // Qt Test calls this after a failed test too. Deleting all windows also removes extra ones,
    // such as the second window that newWindowAndFullScreen() opens.
    void cleanup()
    {
        AppTestSupport::finishWindowCase(m_window);
        AppTestSupport::deleteAllWindows();
    }

    void actionTable()
    {
        // The order matters, because the names are compared as a list in the order in which the
        // collection returns its actions.
        const QStringList table{"options_show_statusbar",
                                "options_show_menubar",
                                "settings_show_full_path",
                                "file_new",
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
                                "sessions_list"};
        QStringList created;
        // Actions outside the table are skipped, so adding a new one does not fail this test.
        // Removing, renaming or reordering a listed one does.
        for (QAction *a : m_window->actionCollection()->actions()) {
            if (table.contains(a->objectName())) {
                created << a->objectName();
            }
        }
        QStringList expected = table;
        // The handbook entry exists only when there are plug-ins.
        if (ZazodPluginManager::self()->pluginList().isEmpty()) {
            expected.removeAll(QStringLiteral("help_plugins_contents"));
        }
        QCOMPARE(created, expected);

        // The texts are compared with their mnemonic marks, so moving an ampersand counts as a
        // change.
        QCOMPARE(action("file_close_other")->text(), QStringLiteral("Close Other"));
        QCOMPARE(action("file_close_all")->text(), QStringLiteral("Clos&e All"));
        QCOMPARE(action("file_close_all")->whatsThis(), QStringLiteral("Close all open documents."));
        QCOMPARE(action("view_new_view")->text(), QStringLiteral("&New Window"));
        QCOMPARE(action("file_open_with")->text(), QStringLiteral("Open W&ith"));
        QCOMPARE(action("help_about_editor")->text(), QStringLiteral("&About Editor Component"));
        QCOMPARE(action("sessions_list")->text(), QStringLiteral("&Quick Open Session"));
        // Other tests build on this default: shortcutsWorkWithTheMenuBarHidden() types Ctrl+L, and
        // keyBindingsDialogStoresTheShortcut() sets it back at its end.
        QCOMPARE(action("file_save_all")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QVERIFY(action("fullscreen")->isCheckable());
    }

    // Walks the action through three states: disabled for an untitled document, enabled once that
    // document has a file, and disabled again after switching to a new untitled one.
    void openWithFollowsTheDocumentsUrl()
    {
        // Closing everything still leaves a view with an empty document, and that is the document
        // used here.
        AppTestSupport::closeAllDocuments();
        FakeDocument *untitled = static_cast<FakeDocument *>(manager()->activeView()->document());
        manager()->activateView(untitled);
        QVERIFY(!action("file_open_with")->isEnabled());

        const QString path = m_dir.filePath(QStringLiteral("saved.txt"));
        QVERIFY(untitled->saveAs(VUrl::fromPath(path)));
        untitled->setDocumentName(QStringLiteral("saved.txt"));
        // The document was not activated again after saveAs(), so the action has to follow changes
        // of the document already shown and not just a switch between documents.
        QVERIFY(action("file_open_with")->isEnabled());

        manager()->activateView(AppTestSupport::newDocument());
        QVERIFY(!action("file_open_with")->isEnabled());
    }

    void openWithMenu()
    {
        openFile(QStringLiteral("menu.txt"));
        const QStringList entries = openWithEntries();
        // Just the first two entries and the last one are compared by position, since applications
        // of the machine may stand between them.
        QCOMPARE(entries.mid(0, 2), (QStringList{QStringLiteral("Recorder"), QStringLiteral("Broken")}));
        QVERIFY2(!entries.contains(QStringLiteral("Zazod")), qPrintable(entries.join(QLatin1Char('|'))));
        QVERIFY2(!entries.contains(QStringLiteral("Pictures")), qPrintable(entries.join(QLatin1Char('|'))));
        QCOMPARE(entries.last(), QStringLiteral("&Other..."));
        // Each application entry carries the path of its desktop file as data, and choosing the
        // entry starts from that path. openWithFailures() makes use of this by swapping the data.
        QCOMPARE(openWithEntry(QStringLiteral("Recorder"))->data().toString(),
                 m_dir.filePath(QStringLiteral("xdg/applications/a-recorder.desktop")));
        QCOMPARE(openWithEntry(QStringLiteral("&Other..."))->data().toString(), QString());
        // Opened again, the menu is rebuilt, not extended.
        QCOMPARE(openWithEntries(), entries);
    }

    // Whatever a file is called, the program gets its path as one argument.
    void openWithPassesOneArgument_data()
    {
        QTest::addColumn<QString>("name");
        // In a shell, the first name would end one command and begin another, the second would
        // create a file y, and the third would fall apart at its blanks. In every row the recorder
        // must report one argument, equal to the full path.
        QTest::newRow("semicolon") << QStringLiteral("a;rm x");
        QTest::newRow("substitution") << QStringLiteral("$(touch y).txt");
        QTest::newRow("quotes and blanks") << QStringLiteral("it's \"a\" file.txt");
    }

    void openWithPassesOneArgument()
    {
        QFETCH(QString, name);
        const QString out = m_dir.filePath(QStringLiteral("recorded"));
        // Each row records into the same file. Without removing it, the wait below would be
        // satisfied at once by the arguments of the previous row.
        QFile::remove(out);
        FakeDocument *doc = openFile(QStringLiteral("odd/") + name);
        QVERIFY(doc);
        openWithEntries();
        m_window->slotOpenWithMenuAction(openWithEntry(QStringLiteral("Recorder")));
        // The program runs as a separate process, so its output appears some time after the slot
        // has returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 30000);
        QCOMPARE(ArgumentRecorder::recorded(out), QStringList{m_dir.filePath(QStringLiteral("odd/") + name)});
        // A command substitution would create y in the working directory of whatever ran it, so
        // both the file's folder and the test's own directory are checked.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("odd/y"))));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("y"))));
    }

    // Covers two ways in which a listed application cannot be started: a command line that cannot
    // be split, and a desktop file that is gone. Each must end in one error box with nothing
    // started.
    void openWithFailures()
    {
        openFile(QStringLiteral("fail.txt"));
        openWithEntries();
        QAction *broken = openWithEntry(QStringLiteral("Broken"));
        QAction *recorder = openWithEntry(QStringLiteral("Recorder"));
        QVERIFY(broken && recorder);

        VScriptedDialogResponder responder;
        responder.expect(Responder::MessageBox, 0, QStringLiteral("error"));
        m_window->slotOpenWithMenuAction(broken);
        QCOMPARE(responder.pendingAnswers(), 0);

        // The entry's desktop file went away after the menu was built.
        const QString vanished = m_dir.filePath(QStringLiteral("vanished.desktop"));
        // Pointing the entry at a path that does not exist has the same effect as deleting the
        // desktop file, and leaves the real one in place for other tests.
        recorder->setData(vanished);
        responder.expect(Responder::MessageBox, 0, QStringLiteral("error"));
        m_window->slotOpenWithMenuAction(recorder);
        QCOMPARE(responder.pendingAnswers(), 0);
        // The responder keeps the requests of both rounds, so the box of the second failure is the
        // last one.
        const Responder::Request box = responder.requests().last();
        QCOMPARE(box.text, QStringLiteral("Application '%1' not found.").arg(vanished));
        QCOMPARE(box.caption, QStringLiteral("Application not found"));
        QCOMPARE(box.parent, static_cast<QWidget *>(m_window));

        // A program started by mistake would need a moment to write its file, so the check for its
        // absence waits first.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("broken"))));
    }

    void openWithOther()
    {
        // The output file is called other and is removed again before the cancelled round. That
        // also frees the name for the folder other, into which closeOtherKeepsTheActiveDocument()
        // writes.
        const QString out = m_dir.filePath(QStringLiteral("other"));
        FakeDocument *doc = openFile(QStringLiteral("other.txt"));
        openWithEntries();
        VScriptedDialogResponder responder;
        // Starts as the window and not as null, so that the null expected below proves both that
        // the callback ran and that the dialog has no parent.
        QWidget *parent = m_window;
        responder.expect(Responder::Dialog,
                         answer(QDialog::Accepted,
                                [&](QWidget *w) {
                                    auto *dialog = static_cast<VOpenWithDialog *>(w);
                                    parent = dialog->parentWidget();
                                    // The typed command has no placeholder for files. The recorder
                                    // still has to receive the document's path, so the path must
                                    // be appended to such a command.
                                    dialog->commandLine()->setText(QStringLiteral("\"%1\" \"%2\"").arg(m_record, out));
                                }),
                         QStringLiteral("VOpenWithDialog"));
        m_window->slotOpenWithMenuAction(openWithEntry(QStringLiteral("&Other...")));
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(parent, static_cast<QWidget *>(nullptr));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 30000);
        QCOMPARE(ArgumentRecorder::recorded(out), QStringList{doc->url().toLocalFile()});

        // Cancelled, nothing starts.
        QFile::remove(out);
        responder.expect(Responder::Dialog, int(QDialog::Rejected), QStringLiteral("VOpenWithDialog"));
        m_window->slotOpenWithMenuAction(openWithEntry(QStringLiteral("&Other...")));
        QCOMPARE(responder.pendingAnswers(), 0);
    }

    void dragIsAcceptedForUrlsAndText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("urls") << QStringLiteral("text/uri-list") << true;
        QTest::newRow("text") << QStringLiteral("text/plain") << true;
        QTest::newRow("other") << QStringLiteral("application/x-other") << false;
    }

    void dragIsAcceptedForUrlsAndText()
    {
        QFETCH(QString, format);
        QFETCH(bool, accepted);
        QMimeData data;
        // The content is the same in all rows, so the format name alone decides the outcome.
        data.setData(format, "file:///tmp/x\n");
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts in the opposite state, so the result must come from the window's
        // handler. For "urls" it starts refused and has to be accepted; for "other" it starts
        // accepted and has to be refused.
        event.setAccepted(!accepted);
        QCoreApplication::sendEvent(m_window, &event);
        QCOMPARE(event.isAccepted(), accepted);
    }

    // Every file below the folder opens, hidden ones left out; links to
    // folders are not followed and an unreadable folder is skipped.
    void droppedFolderOpensEveryFileBelow()
    {
        // Documents left open by earlier steps would show up in openLocalPaths() and spoil the
        // comparison.
        AppTestSupport::closeAllDocuments();
        const QString root = m_dir.filePath(QStringLiteral("tree"));
        // Two files are hidden themselves, one lies in a hidden folder, and one lies in a folder
        // that is locked below. That leaves one.txt, two.txt and three.txt as the ones to open.
        for (const char *file : {"one.txt", "sub/two.txt", "sub/deeper/three.txt", ".hidden", ".hiddendir/four.txt",
                                 "sub/.five", "locked/six.txt"}) {
            QVERIFY(!AppTestSupport::writeFile(m_dir, QStringLiteral("tree/") + QLatin1String(file)).isEmpty());
        }
        // This link leads from sub back to the root, and the next one from the root to itself. A
        // search that followed them would go round in circles or find the same files again under
        // longer paths.
        QVERIFY(QFile::link(root, root + QStringLiteral("/sub/up")));
        QVERIFY(QFile::link(QStringLiteral("."), root + QStringLiteral("/self")));
        // Without any permission an ordinary user cannot list the folder. A superuser still can,
        // and then six.txt is opened but is also in the expected list, because that list comes
        // from find under the same user.
        QFile::setPermissions(root + QStringLiteral("/locked"), QFileDevice::Permissions());

        QProcess find;
        // Anything with a leading dot is pruned, folders with all their content, and of the rest
        // regular files are printed. By default find does not follow links.
        find.start(QStringLiteral("find"),
                   {root, QStringLiteral("-name"), QStringLiteral(".*"), QStringLiteral("-prune"), QStringLiteral("-o"),
                    QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-print")});
        // Just the end of the process is checked. The exit code is not, since find reports a
        // failure when it meets a folder that it cannot read.
        QVERIFY(find.waitForFinished(60000));
        QStringList expected = QString::fromLocal8Bit(find.readAllStandardOutput())
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        expected.sort();
        // Guards the expectation itself. An empty list from find would otherwise match right away,
        // before any dropped file had been opened.
        QVERIFY2(expected.contains(root + QStringLiteral("/sub/deeper/three.txt")), qPrintable(expected.join('\n')));
        QVERIFY2(!expected.contains(root + QStringLiteral("/sub/.five")), qPrintable(expected.join('\n')));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(root)});
        drop(&data);
        // The folder is still being read after the drop returns, so the set of open documents is
        // polled until it matches.
        QTRY_COMPARE_WITH_TIMEOUT(openLocalPaths(), expected, 30000);
        // Gives the owner access again, so that the temporary folder can be removed with
        // everything in it.
        QFile::setPermissions(root + QStringLiteral("/locked"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Every file of a dropped folder opens, but only the last one of each
    // listed batch gets a view: activating each file's view in turn made
    // large folders slow. The pane shows one of the dropped files.
    void droppedFolderShowsOneFile()
    {
        AppTestSupport::closeAllDocuments();
        QStringList expected;
        for (int i = 0; i < 40; ++i) {
            // Numbers are padded to two digits, so 7 gives file07.txt and the names run from
            // file00.txt to file39.txt.
            expected << AppTestSupport::writeFile(m_dir,
                                                  QStringLiteral("many/file%1.txt").arg(i, 2, 10, QLatin1Char('0')));
        }
        expected.sort();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("many")))});
        drop(&data);
        QTRY_COMPARE_WITH_TIMEOUT(openLocalPaths(), expected, 30000);

        ZazodViewSpace *space = manager()->activeViewSpace();
        QVERIFY(space);
        // The limit leaves room for the empty document's view and for a few batches. One view per
        // file would give at least 40.
        QVERIFY2(space->views().size() < 5, qPrintable(QString::number(space->views().size())));
        Penna::View *active = manager()->activeView();
        QVERIFY(active);
        // The active view must show one of the dropped files and not the empty document that was
        // there before.
        QVERIFY2(expected.contains(active->document()->url().toLocalFile()),
                 qPrintable(active->document()->url().toLocalFile()));
        QVERIFY2(space->views().contains(active), qPrintable(QStringLiteral("%1 views").arg(space->views().size())));
    }

    // Files dropped on a view of the inactive pane must open in that pane and make it the active
    // one, leaving the other pane as it was.
    void droppedFilesOpenInTheirPane()
    {
        AppTestSupport::closeAllDocuments();
        manager()->slotSplitViewSpaceVert();
        QCOMPARE(manager()->viewSpaces().size(), 2);
        ZazodViewSpace *active = manager()->viewSpaces().at(0);
        ZazodViewSpace *target = manager()->viewSpaces().at(1);
        // The pane that is not the target is made active on purpose. Otherwise the files would end
        // up in the right place even if the drop ignored where it landed.
        manager()->setActiveSpace(active);
        QCOMPARE(manager()->activeViewSpace(), active);

        const QString a = AppTestSupport::writeFile(m_dir, QStringLiteral("pane/a.txt"));
        const QString b = AppTestSupport::writeFile(m_dir, QStringLiteral("pane/b.txt"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
        drop(&data, target->views().first());

        // No waiting is needed here: single files are opened before the drop returns, unlike the
        // content of a folder.
        QCOMPARE(manager()->activeViewSpace(), target);
        QStringList inTarget;
        for (Penna::View *view : target->views()) {
            inTarget << view->document()->url().toLocalFile();
        }
        QVERIFY2(inTarget.contains(a), qPrintable(inTarget.join(QLatin1Char('|'))));
        QVERIFY2(inTarget.contains(b), qPrintable(inTarget.join(QLatin1Char('|'))));
        // The split left this pane with one view, and a dropped file opened here by mistake would
        // add another.
        QCOMPARE(active->views().size(), 1);
    }

    void droppedTextBecomesANewDocument()
    {
        // Counted relative to the current state, because the window already comes with a document.
        const uint before = ZazodDocManager::self()->documents();
        QMimeData data;
        data.setText(QStringLiteral("dropped\ntext"));
        drop(&data);
        QCOMPARE(ZazodDocManager::self()->documents(), before + 1);
        Penna::Document *doc = manager()->activeView()->document();
        QCOMPARE(doc->text(), QStringLiteral("dropped\ntext"));
        QVERIFY2(doc->url().isEmpty(), qPrintable(doc->url().toString()));
    }

    // Two kinds of useless drop: data in a format that is neither URLs nor text, and an event with
    // no data object at all. The slot must check for null before it asks about formats.
    void dropWithoutUsableDataDoesNothing()
    {
        const uint before = ZazodDocManager::self()->documents();
        QMimeData data;
        data.setData(QStringLiteral("application/x-other"), "x");
        drop(&data);
        QDropEvent empty(QPointF(5, 5), Qt::CopyAction, nullptr, Qt::LeftButton, Qt::NoModifier);
        m_window->slotDropEvent(&empty);
        QCOMPARE(ZazodDocManager::self()->documents(), before);
    }

    void closeAll_data()
    {
        QTest::addColumn<bool>("suppressed");
        QTest::addColumn<int>("warningAnswer");
        QTest::addColumn<bool>("closed");
        // The warning answer decides whether the documents close. In the last row no warning
        // appears, so its answer of 0 is never used.
        QTest::newRow("continue") << false << int(VMessageBox::Continue) << true;
        QTest::newRow("cancel") << false << int(VMessageBox::Cancel) << false;
        QTest::newRow("warning suppressed") << true << 0 << true;
    }

    void closeAll()
    {
        QFETCH(bool, suppressed);
        QFETCH(int, warningAnswer);
        QFETCH(bool, closed);
        FakeDocument *modified = openFile(QStringLiteral("closeall/modified.txt"));
        // The change makes the document count as modified, and this is what brings up the save
        // question once closing goes ahead.
        modified->setText(QStringLiteral("changed"));
        openFile(QStringLiteral("closeall/plain.txt"));
        const uint before = ZazodDocManager::self()->documents();
        if (suppressed) {
            // Stores the "do not ask again" choice under the same name that the warning uses, so
            // closing goes straight to the save question.
            VMessageBox::saveDontShowAgainContinue(QStringLiteral("closeAll"));
        }

        VScriptedDialogResponder responder;
        if (!suppressed) {
            // Answers are scripted in the order in which the boxes appear: first this warning,
            // then the save dialog. After Cancel there is no second box, so none is scripted for
            // that row.
            responder.expect(Responder::MessageBox, warningAnswer, QStringLiteral("warningContinueCancel"));
        }
        if (closed) {
            // One save question for all; Discard.
            responder.expect(Responder::Dialog, int(VDialog::No), QStringLiteral("ZazodSaveModifiedDialog"));
        }
        action("file_close_all")->trigger();
        // Stands before the first comparison because a failed QCOMPARE leaves the function. The
        // suppressed warning would then stay in the configuration and upset later tests.
        VMessageBox::enableMessage(QStringLiteral("closeAll"));
        QCOMPARE(responder.pendingAnswers(), 0);
        if (!suppressed) {
            const Responder::Request warning = responder.requests().first();
            QCOMPARE(warning.text,
                     QStringLiteral("This will close all open documents. Are you sure you want to continue?"));
            QCOMPARE(warning.caption, QStringLiteral("Close all documents"));
            QCOMPARE(warning.dontAskAgainName, QStringLiteral("closeAll"));
        }
        if (closed) {
            // Closing everything never leaves the manager empty: one untitled, unmodified document
            // takes the place of the others.
            QCOMPARE(ZazodDocManager::self()->documents(), 1u);
            Penna::Document *left = ZazodDocManager::self()->document(0);
            QVERIFY2(left->url().isEmpty(), qPrintable(left->url().toString()));
            QVERIFY(!left->isModified());
        } else {
            QCOMPARE(ZazodDocManager::self()->documents(), before);
        }
    }

    // The window deleted while the save question runs: nothing is closed and
    // the window is not used afterwards.
    void windowDeletedDuringCloseAll()
    {
        FakeDocument *modified = openFile(QStringLiteral("gone/modified.txt"));
        modified->setText(QStringLiteral("changed"));
        const uint before = ZazodDocManager::self()->documents();
        VScriptedDialogResponder responder;
        responder.expect(Responder::MessageBox, VMessageBox::Continue, QStringLiteral("warningContinueCancel"));
        responder.expect(Responder::Dialog,
                         answer(int(VDialog::No),
                                [this](QWidget *) {
                                    // The window is deleted while its own slot is still on the
                                    // call stack. Clearing the member lets the test see that this
                                    // happened and keeps cleanup() from working with a dangling
                                    // pointer.
                                    delete m_window;
                                    m_window = nullptr;
                                }),
                         QStringLiteral("ZazodSaveModifiedDialog"));
        // The call goes through a local copy because the member is cleared on the way. After the
        // call the copy points to a deleted object and must not be used.
        ZazodMainWindow *window = m_window;
        window->slotDocumentCloseAll();
        QCOMPARE(responder.pendingAnswers(), 0);
        QVERIFY(!m_window);
        QCOMPARE(ZazodDocManager::self()->documents(), before);
    }

    void closeOtherKeepsTheActiveDocument()
    {
        openFile(QStringLiteral("other/a.txt"));
        FakeDocument *b = openFile(QStringLiteral("other/b.txt"));
        // The command keeps the document of the active view, so b is activated explicitly and the
        // test does not depend on which file opening left active.
        manager()->activateView(b);
        action("file_close_other")->trigger();
        QCOMPARE(ZazodDocManager::self()->documents(), 1u);
        QCOMPARE(ZazodDocManager::self()->document(0), static_cast<Penna::Document *>(b));
    }

    void closeSelectedClosesTheListed()
    {
        FakeDocument *a = openFile(QStringLiteral("selected/a.txt"));
        FakeDocument *b = openFile(QStringLiteral("selected/b.txt"));
        FakeDocument *c = openFile(QStringLiteral("selected/c.txt"));
        // The slot is looked up by name at run time, and the argument's type name has to match its
        // declaration, or the call returns false. The extra parentheses keep the comma in {a, c}
        // from splitting the macro argument.
        const bool invoked = QMetaObject::invokeMethod(
            m_window, "slotDocumentCloseSelected", Q_ARG(QList<Penna::Document *>, (QList<Penna::Document *>{a, c})));
        QVERIFY(invoked);
        const QList<Penna::Document *> &left = ZazodDocManager::self()->documentList();
        // a and c are deleted by now if the command worked. Their pointers are just compared with
        // the list and never followed.
        QVERIFY2(!left.contains(a), qPrintable(QStringLiteral("%1 documents").arg(left.size())));
        QVERIFY2(left.contains(b), qPrintable(QStringLiteral("%1 documents").arg(left.size())));
        QVERIFY2(!left.contains(c), qPrintable(QStringLiteral("%1 documents").arg(left.size())));
    }

    void hidingTheMenuBarWarnsAndFillsTheContextMenu()
    {
        openFile(QStringLiteral("menubar.txt"));
        auto *view = static_cast<FakeView *>(manager()->activeView());
        QVERIFY(view);
        // Lives on the stack, so the view has to let go of it before the function ends; the last
        // line does that.
        QMenu contextMenu;
        view->setContextMenu(&contextMenu);
        QAction *showMenuBar = action("options_show_menubar");
        // The shortcut is quoted in the message box, so it is fixed here to make the expected text
        // certain.
        showMenuBar->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));

        VScriptedDialogResponder responder;
        responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
        showMenuBar->trigger();
        QCOMPARE(responder.pendingAnswers(), 0);
        const Responder::Request box = responder.requests().first();
        QCOMPARE(box.text, QStringLiteral("This will hide the menu bar completely. You can show it again by typing %1.")
                               .arg(QKeySequence(QStringLiteral("Ctrl+M")).toString(QKeySequence::NativeText)));
        QCOMPARE(box.caption, QStringLiteral("Hide menu bar"));
        QCOMPARE(box.dontAskAgainName, QStringLiteral("HideMenuBarWarning"));
        QVERIFY(m_window->menuBar()->isHidden());
        // With the menu bar gone, the context menu offers the switch as a way back. The entry has
        // to go again when the bar returns, as checked below.
        QVERIFY2(contextMenu.actions().contains(showMenuBar),
                 qPrintable(QStringLiteral("%1 entries").arg(contextMenu.actions().size())));

        // Showing the bar again needs no confirmation, so no answer is scripted for this step.
        showMenuBar->trigger();
        QVERIFY(!m_window->menuBar()->isHidden());
        QVERIFY2(!contextMenu.actions().contains(showMenuBar),
                 qPrintable(QStringLiteral("%1 entries").arg(contextMenu.actions().size())));
        view->setContextMenu(nullptr);
    }

    void shortcutsWorkWithTheMenuBarHidden_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("keys");

        // Adding a modifier and a key gives one combined key code, which makes a sequence of a
        // single step.
        QTest::newRow("show menu bar") << "options_show_menubar" << QKeySequence(Qt::CTRL + Qt::Key_M);
        QTest::newRow("quit") << "file_quit" << QKeySequence(Qt::CTRL + Qt::Key_Q);
        QTest::newRow("split vertically") << "view_split_vert" << QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_L);
        QTest::newRow("split horizontally") << "view_split_horiz" << QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_T);
        QTest::newRow("save all") << "file_save_all" << QKeySequence(Qt::CTRL + Qt::Key_L);
        QTest::newRow("quick open") << "view_quick_open" << QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_O);
        QTest::newRow("close") << "file_close" << QKeySequence(Qt::CTRL + Qt::Key_W);
    }

    void shortcutsWorkWithTheMenuBarHidden()
    {
        QFETCH(QString, name);
        QFETCH(QKeySequence, keys);

        openFile(QStringLiteral("shortcuts.txt"));
        QAction *showMenuBar = action("options_show_menubar");
        // setChecked() does not emit triggered(), so the slot has to be called as well. It takes
        // its direction from the action's state and not from its argument:
        // savedHiddenMenuBarHidesWithoutBox() also passes false after checking the action. No box
        // is scripted, unlike when the action is triggered.
        showMenuBar->setChecked(false);
        m_window->toggleShowMenuBar(false);
        QVERIFY(m_window->menuBar()->isHidden());
        m_window->activateWindow();
        // Window shortcuts are matched for the active window only, so keys typed earlier would be
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(m_window));

        // The shortcut reaches the action; what it would do is held back.
        QAction *target = m_window->actionCollection()->action(name);
        QVERIFY(target);
        QVERIFY2(target->shortcuts().contains(keys), qPrintable(QKeySequence::listToString(target->shortcuts())));
        ShortcutCatcher catcher;
        target->installEventFilter(&catcher);
        QTest::keySequence(m_window, keys);
        // The filter has to go before Ctrl+M is typed below. In the "show menu bar" row both key
        // presses reach the same action: the first is caught and leaves the bar hidden, the second
        // must really show it.
        target->removeEventFilter(&catcher);
        QCOMPARE(catcher.caught, 1);

        // Control+M itself brings the menu bar back.
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL + Qt::Key_M));
        QVERIFY(!m_window->menuBar()->isHidden());
        QVERIFY(showMenuBar->isChecked());
    }

    void savedHiddenMenuBarHidesWithoutBox()
    {
        // The setting is written after the window from init() is finished and before a new one is
        // created, so the new window starts with the stored value.
        AppTestSupport::finishWindowCase(m_window);
        VConfigGroup(VGlobal::config(), QStringLiteral("General")).writeEntry("Show Menu Bar", false);
        // Created before the window and given no answers, so that a box shown during start-up
        // would be recorded as a request.
        VScriptedDialogResponder responder;
        m_window = AppTestSupport::newShownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(m_window->menuBar()->isHidden());
        QCOMPARE(responder.requests().size(), 0);
        action("options_show_menubar")->setChecked(true);
        m_window->toggleShowMenuBar(false);
    }

    void newWindowAndFullScreen()
    {
        const int before = ZazodApp::self()->mainWindows();
        action("view_new_view")->trigger();
        QCOMPARE(ZazodApp::self()->mainWindows(), before + 1);

        // The same action switches both ways. The state is a set of flags, so the full-screen bit
        // is tested alone and a maximized window would not matter.
        action("fullscreen")->trigger();
        QVERIFY(m_window->windowState() & Qt::WindowFullScreen);
        action("fullscreen")->trigger();
        QVERIFY(!(m_window->windowState() & Qt::WindowFullScreen));
    }

    void keyBindingsDialogStoresTheShortcut()
    {
        VScriptedDialogResponder responder;
        QStringList titles;
        responder.expect(
            Responder::Dialog,
            answer(QDialog::Accepted,
                   [&](QWidget *w) {
                       auto *dialog = static_cast<VShortcutsDialog *>(w);
                       QTreeWidget *tree = dialog->actionTree();
                       for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                           // Collected for the check after the dialog: the tree has one top-level
                           // item for each client of the window's GUI factory.
                           titles << tree->topLevelItem(i)->text(0);
                       }
                       const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("Save All"),
                                                                              Qt::MatchExactly | Qt::MatchRecursive);
                       // A failure here returns from the callback and not from the test. The
                       // shortcut is then left unset, and the comparisons after the dialog fail
                       // too.
                       QCOMPARE(found.size(), 1);
                       tree->setCurrentItem(found.first());
                       // The editor acts on the tree's current item, so the item has to be
                       // selected before the keys are set.
                       dialog->sequenceEdit()->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Shift+K")));
                   }),
            QStringLiteral("VShortcutsDialog"));
        action("options_configure_keybinding")->trigger();
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(titles.size(), m_window->guiFactory()->clients().size());
        QCOMPARE(action("file_save_all")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
        // The new shortcut must reach the live action and also the configuration, under the group
        // of this action collection, where a later window can find it.
        const VConfigGroup shortcuts(VGlobal::config(), m_window->actionCollection()->configGroup());
        QCOMPARE(shortcuts.readEntry("file_save_all", QString()), QStringLiteral("Ctrl+Shift+K"));
        // The configuration outlives this window. Without resetting the shortcut and deleting the
        // entry, tests that type Ctrl+L for Save All would depend on the order in which they run.
        action("file_save_all")->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
        VConfigGroup(VGlobal::config(), m_window->actionCollection()->configGroup()).deleteEntry("file_save_all");
    }

    void toolBarEditorAppliesTheSettings()
    {
        VScriptedDialogResponder responder;
        bool applied = false;
        responder.expect(Responder::Dialog,
                         answer(QDialog::Accepted,
                                [&](QWidget *w) {
                                    auto *dialog = static_cast<VEditToolBar *>(w);
                                    // Connected before apply(), because the signal is expected
                                    // during that call. The flag is captured by reference and is
                                    // read after the dialog has closed.
                                    connect(dialog, &VEditToolBar::newToolBarConfig, [&applied]() { applied = true; });
                                    dialog->apply();
                                }),
                         QStringLiteral("VEditToolBar"));
        action("options_configure_toolbars")->trigger();
        QCOMPARE(responder.pendingAnswers(), 0);
        QVERIFY(applied);
        QVERIFY(VGlobal::config()->hasGroup(QStringLiteral("MainWindow")));
    }

    void helpAndAbout()
    {
        // Requests pile up across tests, and the comparison below covers the whole list.
        VToolInvocation::clearHelpRequests();
        // Called directly and not through its action, since the handbook entry is missing from the
        // action collection when there are no plug-ins.
        m_window->pluginHelp();
        QCOMPARE(VToolInvocation::helpRequests(),
                 (QList<QPair<QString, QString>>{qMakePair(QString(), QStringLiteral("zazod-plugins"))}));

        VScriptedDialogResponder responder;
        responder.expect(Responder::Dialog, int(QDialog::Accepted), QStringLiteral("VAboutApplicationDialog"));
        action("help_about_editor")->trigger();
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(responder.requests().first().parent, static_cast<QWidget *>(m_window));
    }
};

APP_TEST_MAIN(ZazodWindowActionsTest)

#include "orvikwindowactionstest.moc"

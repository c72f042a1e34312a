// The view manager: finding and activating views, the GUI merge around
// activation, creating and deleting views, the reactions to documents, the
// Open dialog with its large-file question, closing the lone untitled
// document, the action table and the reports to the activity manager.

#include "apptestsupport.h"
#include "fakeactivitymanager.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"
#include "orvikviewspace.h"

#include <resourceinstance.h>
#include <vactioncollection.h>
#include <vmessagebox.h>
#include <vrecentfilesaction.h>
#include <vscripteddialogresponder.h>
#include <vxmlguifactory.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace
{
// Counts the shows and hides of a widget.
class ShowHideRecorder : public QObject
{
public:
    // Qt drops an event filter by itself when the filter object is destroyed, so a recorder on the
    // stack may go out of scope before the widget it watches.
    explicit ShowHideRecorder(QWidget *widget) { widget->installEventFilter(this); }
    // Kept in order of arrival, so a test can compare the whole sequence and notice a surplus hide
    // or show as well as a missing one.
    QStringList events;

protected:
    // Returning false passes the event on, so the widget still reacts to being shown or hidden
    // while it is watched.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            events << QStringLiteral("show");
        } else if (event->type() == QEvent::Hide) {
            events << QStringLiteral("hide");
        }
        return false;
    }
};

// Gives the file its length through resize() instead of writing data, which keeps the cases with
// 10 to 20 MiB files quick. False means that the open or the resize failed; the file is closed
// when the local QFile goes away.
bool makeFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}
}

// Qt Test runs the private slots as test cases, each between init() and cleanup(). A slot whose
// name ends in _data fills the table for the slot of the same name, which then runs once per row.
// The cases drive the manager of a real main window, while documents and views are the fake
// editor's, so their calls and actions can be inspected.
class ZazodViewManagerTest : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before every case and data row; cleanup() hands it to the shared
    // teardown.
    ZazodMainWindow *m_window = nullptr;

    // Reads through m_window on every call, so it must not be used outside the span between init()
    // and cleanup().
    ZazodViewManager *manager() const { return m_window->viewManager(); }
    FakeDocument *newDocument() const { return AppTestSupport::newDocument(); }

private Q_SLOTS:
    // A fresh window per case means that view counts, stamps and the active view start anew. The
    // document manager is reached through self() and outlives the window, which is why several
    // cases compare document counts with a value taken beforehand.
    void init()
    {
        m_window = ZazodApp::self()->newMainWindow();
        QVERIFY(m_window);
    }

    void cleanup() { AppTestSupport::finishWindowCase(m_window); }

    // Clears the active view behind the manager's back and then asks for it, so the answer has to
    // come from the fallback through the active space.
    void activeViewFallsBackInOrder()
    {
        FakeDocument *doc = newDocument();
        QVERIFY(manager()->createView(doc));
        Penna::View *first = manager()->activeView();
        QVERIFY(first);
        QCOMPARE(first->document(), static_cast<Penna::Document *>(doc));
        // Without a flagged view, the active space's current view is taken and activated.
        manager()->setActiveView(nullptr);
        QCOMPARE(manager()->activeView(), first);
        QVERIFY(manager()->activeViewSpace()->isActiveSpace());
    }

    // Follows two views through activation and counts GUI merges separately from viewChanged. The
    // stamps run downwards: a gets 0, b gets -1, and reactivating b gives it -2, so the lowest
    // value marks the view used last.
    void activationReportsMergesOnceAndStamps()
    {
        // The count is static and is set before the views are made, so that their collections hold
        // fake_action_4, which the menu checks below look up.
        FakeDocument::s_viewActionCount = 5;
        QList<VXMLGUIClient *> added;
        // The factory reports each client it takes in, so the length of this list is the number of
        // merges.
        connect(m_window->guiFactory(), &VXMLGUIFactory::clientAdded, this,
                [&added](VXMLGUIClient *client) { added << client; });
        QSignalSpy changed(manager(), &ZazodViewManager::viewChanged);
        Penna::View *a = manager()->activateView(newDocument());
        Penna::View *b = manager()->activateView(newDocument());
        QCOMPARE(added.count(), 2);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(manager()->lruViews().value(a), qint64(0));
        QCOMPARE(manager()->lruViews().value(b), qint64(-1));

        // b is active already: no second merge and no further signal.
        manager()->activateView(b);
        QCOMPARE(added.count(), 2);
        QCOMPARE(changed.count(), 2);

        // Unlike activateView() on the active view, this merges the GUI again and stamps the view
        // anew, so the merge count goes from 2 to 3.
        manager()->reactivateActiveView();
        QCOMPARE(added.count(), 3);
        QCOMPARE(manager()->lruViews().value(b), qint64(-2));
        QVERIFY2(m_window->guiFactory()->clients().contains(b),
                 qPrintable(QStringLiteral("%1 clients").arg(m_window->guiFactory()->clients().size())));
        QVERIFY2(!m_window->guiFactory()->clients().contains(a), "the inactive view is still a client");

        // The view's actions are in the window's menus while it is active.
        QMenu *edit = qobject_cast<QMenu *>(m_window->guiFactory()->container(QStringLiteral("edit"), m_window));
        QVERIFY(edit);
        QVERIFY2(edit->actions().contains(b->actionCollection()->action(QStringLiteral("fake_action_4"))),
                 qPrintable(QStringLiteral("%1 actions").arg(edit->actions().size())));
        QVERIFY2(!edit->actions().contains(a->actionCollection()->action(QStringLiteral("fake_action_4"))),
                 "the inactive view's action is still in the menu");
        // The static count outlives this case, so later ones would otherwise build their views
        // with five actions.
        FakeDocument::s_viewActionCount = 3;
    }

    // The events column holds the exact sequence expected while the GUI is swapped; an empty list
    // means that the bar must not be touched at all.
    void toolBarAroundTheSwap_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("visible: hidden and shown") << true << QStringList({"hide", "show"});
        QTest::newRow("hidden: stays hidden") << false << QStringList();
    }

    // Checks that a visible tool bar is hidden once and shown once around a view change, and that
    // a hidden one does not appear in passing.
    void toolBarAroundTheSwap()
    {
        QFETCH(bool, visible);
        QFETCH(QStringList, events);

        // isVisible() is true only when the parents are visible too, so the window has to be on
        // screen before the bar's state means anything.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        manager()->activateView(newDocument());
        // Made before the recorder exists, so that nothing but the activation itself falls into
        // the recorded stretch.
        FakeDocument *second = newDocument();
        m_window->toolBar()->setVisible(visible);
        // Installed after setVisible(), because the test's own hiding of the bar would otherwise
        // be counted.
        ShowHideRecorder recorder(m_window->toolBar());
        manager()->activateView(second);
        QCOMPARE(recorder.events, events);
        QCOMPARE(m_window->toolBar()->isVisible(), visible);
    }

    // Covers the refusal while activation is blocked, the creation without a given document, the
    // order of the two signals and what a new view carries.
    void createView()
    {
        QSignalSpy created(manager(), &ZazodViewManager::viewCreated);
        // Both signals write into one list, which shows their order relative to each other; two
        // separate spies would give counts but not the sequence.
        QStringList order;
        connect(manager(), &ZazodViewManager::viewCreated, this, [&order]() { order << QStringLiteral("created"); });
        connect(manager(), &ZazodViewManager::viewChanged, this, [&order]() { order << QStringLiteral("changed"); });

        // Blocked before the document is made, because a new document in a window without an
        // active view is given one at once, and the count of 0 below would not hold.
        manager()->setViewActivationBlocked(true);
        QVERIFY(!manager()->createView(newDocument()));
        QCOMPARE(manager()->viewCount(), 0);
        manager()->setViewActivationBlocked(false);

        // With a null document the manager makes one itself, so the count rises by one and the new
        // view shows a document with an empty URL.
        const uint before = ZazodDocManager::self()->documents();
        QVERIFY(manager()->createView(nullptr));
        QCOMPARE(ZazodDocManager::self()->documents(), before + 1);
        Penna::View *view = manager()->activeView();
        QVERIFY(view);
        QVERIFY2(view->document()->url().isEmpty(), qPrintable(view->document()->url().toString()));
        // Just the first two entries are compared; signals that follow them do not matter here.
        QCOMPARE(order.mid(0, 2), QStringList({"created", "changed"}));
        // These two actions must be gone from the view's collection. Finding fake_action_0
        // afterwards shows that the collection was not simply empty.
        QVERIFY(!view->actionCollection()->action(QStringLiteral("set_confdlg")));
        QVERIFY(!view->actionCollection()->action(QStringLiteral("editor_options")));
        QVERIFY(view->actionCollection()->action(QStringLiteral("fake_action_0")));

        // The reporter to the activity manager is found as a child of the view, so Qt deletes it
        // together with the view. A second one would report every event twice.
        const QList<Ambit::ResourceInstance *> reporters = view->findChildren<Ambit::ResourceInstance *>();
        QCOMPARE(reporters.size(), 1);
    }

    // A null view is ignored, deleting null counts as success, and a null document yields the view
    // that is active already. None of this emits viewChanged or changes the number of views.
    void nullArgumentsDoNothing()
    {
        Penna::View *view = manager()->activateView(newDocument());
        QSignalSpy changed(manager(), &ZazodViewManager::viewChanged);
        // The cast picks the overload: activateView() takes a view or a document, and a bare
        // nullptr would be ambiguous.
        manager()->activateView(static_cast<Penna::View *>(nullptr));
        QVERIFY(manager()->deleteView(nullptr, true));
        QCOMPARE(manager()->activateView(static_cast<Penna::Document *>(nullptr)), view);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(manager()->viewCount(), 1);
    }

    void closeViews_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("blocked: nothing emitted") << true;
        QTest::newRow("not blocked: one signal from the event loop") << false;
    }

    // Closes the two views of one document out of three in the window and looks at when the change
    // is announced.
    void closeViews()
    {
        QFETCH(bool, blocked);

        FakeDocument *doc = newDocument();
        // activateView() makes the document's first view and createView() adds another one,
        // although the document has a view already.
        manager()->activateView(doc);
        manager()->createView(doc);
        manager()->activateView(newDocument());
        QCOMPARE(manager()->viewCount(), 3);

        QSignalSpy changed(manager(), &ZazodViewManager::viewChanged);
        manager()->setViewActivationBlocked(blocked);
        manager()->closeViews(doc);
        QCOMPARE(manager()->viewCount(), 1);
        // Nothing may be emitted from inside closeViews(); the signal comes once control is back
        // in the event loop, which the wait below lets run.
        QCOMPARE(changed.count(), 0);
        QTest::qWait(20);
        QCOMPARE(changed.count(), blocked ? 0 : 1);
        // Lifted again so that the teardown does not meet a window with activation blocked.
        manager()->setViewActivationBlocked(false);
    }

    // Deleting the only view leaves the window with an empty view space, and the same space object
    // at that; the next document then fills it.
    void lastSpaceStaysAndGetsAViewAgain()
    {
        Penna::View *view = manager()->activateView(newDocument());
        ZazodViewSpace *space = manager()->activeViewSpace();
        QVERIFY(manager()->deleteView(view, true));
        QCOMPARE(manager()->viewSpaceCount(), 1);
        QCOMPARE(manager()->activeViewSpace(), space);
        QCOMPARE(manager()->viewCount(), 0);

        // A new document finds no active view: it gets one.
        FakeDocument *doc = newDocument();
        QCOMPARE(manager()->viewCount(), 1);
        QCOMPARE(manager()->activeView()->document(), static_cast<Penna::Document *>(doc));
    }

    // Two situations: a document without a view goes away unnoticed, and a document that goes away
    // while the window has no view makes the manager show another one.
    void documentDeletedReaction()
    {
        FakeDocument *kept = newDocument();
        // The window has an active view by now, so this document gets none and closing it cannot
        // change the view count.
        FakeDocument *gone = newDocument();
        manager()->activateView(kept);
        const int views = manager()->viewCount();
        QVERIFY(ZazodDocManager::self()->closeDocument(gone, false));
        QCOMPARE(manager()->viewCount(), views);

        // Without an active view, the manager's last document gets one.
        manager()->deleteView(manager()->activeView(), true);
        QCOMPARE(manager()->viewCount(), 0);
        // Arriving in a window without views, this document is given one. That view is deleted
        // again so that the closing below finds no active view.
        FakeDocument *other = newDocument();
        manager()->deleteView(manager()->activeView(), true);
        QVERIFY(ZazodDocManager::self()->closeDocument(other, false));
        QCOMPARE(manager()->viewCount(), 1);
        ZazodDocManager *docs = ZazodDocManager::self();
        // Read after the closing, since the index counts the documents that remain: with n of them
        // the last one is at n - 1.
        QCOMPARE(manager()->activeView()->document(), docs->document(docs->documents() - 1));
    }

    // The sizes are in bytes, and -1 stands for a file that is never created. The items are the
    // list entries expected in the question; an empty string means that no question may come.
    void openDialogLargeFiles_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<QString>("items");

        // 10485760 is 10 * 1048576, and the limit itself still passes; one byte more asks. Sizes
        // are shown in whole units, so 10485761 bytes read as 10MB and 15 MiB plus a byte as 15MB.
        QTest::newRow("exactly 10 MiB asks nothing") << QList<qint64>{10485760} << QString();
        QTest::newRow("one byte more") << QList<qint64>{10485761} << "<li>f0.bin (10MB)</li>";
        QTest::newRow("15 MiB and a byte, with a small one")
            << QList<qint64>{100, 15 * 1048576 + 1} << "<li>f1.bin (15MB)</li>";
        QTest::newRow("vanished file counts as 0") << QList<qint64>{-1} << QString();
        QTest::newRow("two large") << QList<qint64>{10485761, 20 * 1048576}
                                   << "<li>f0.bin (10MB)</li><li>f1.bin (20MB)</li>";
    }

    // Runs the Open dialog against scripted answers and compares what the dialog and the question
    // were given with what was opened afterwards.
    void openDialogLargeFiles()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QString, items);

        QTemporaryDir dir;
        QStringList files;
        for (int i = 0; i < sizes.size(); ++i) {
            // The index becomes part of the name, which is how the expected items can speak of
            // f0.bin and f1.bin. A file of size -1 is still in the list, so the dialog returns a
            // path that does not exist.
            files << dir.filePath(QStringLiteral("f%1.bin").arg(i));
            if (sizes.at(i) >= 0) {
                QVERIFY(makeFile(files.last(), sizes.at(i)));
            }
        }
        // The active document decides where the dialog starts, so a document with a known URL is
        // opened first.
        const QString start = dir.filePath(QStringLiteral("start.txt"));
        QVERIFY(makeFile(start, 1));
        manager()->openUrl(VUrl::fromPath(start), QString());
        ZazodDocManager::self()->editor()->setDefaultEncoding(QStringLiteral("ISO-8859-2"));

        // Declining comes first, because it must leave the document count alone. A row without a
        // question opens its files in that first pass and stops there, since the files would no
        // longer be new to the document manager in a second one.
        for (bool proceed : {false, true}) {
            VScriptedDialogResponder responder;
            VDialogResponder::Answer answer;
            answer.result = 1;
            answer.value = files;
            answer.encoding = QStringLiteral("KOI8-R");
            responder.expect(VDialogResponder::EncodingFileDialog, answer);
            if (!items.isEmpty()) {
                // Scripted only when a question is due. An answer left over would show in
                // pendingAnswers(), so the count of 0 below proves that the box did appear.
                responder.expect(VDialogResponder::MessageBox, proceed ? VMessageBox::Yes : VMessageBox::No);
            }
            const uint before = ZazodDocManager::self()->documents();
            manager()->slotDocumentOpen();
            QCOMPARE(responder.pendingAnswers(), 0);
            const VDialogResponder::Request dialog = responder.requests().first();
            QCOMPARE(dialog.caption, QStringLiteral("Open File"));
            QCOMPARE(dialog.details, QStringLiteral("ISO-8859-2"));
            QCOMPARE(dialog.initialValue.toString(), VUrl::fromPath(start).url());
            if (!items.isEmpty()) {
                // Requests are kept in the order they came up: the file dialog is at 0, the
                // question at 1.
                const VDialogResponder::Request box = responder.requests().at(1);
                QCOMPARE(box.caption, QStringLiteral("Opening Large File"));
                QCOMPARE(box.text,
                         QStringLiteral("<p>You are attempting to open one or more large files:</p><ul>%1</ul>"
                                        "<p>Do you want to proceed?</p><p><strong>Beware that zazod may "
                                        "stop responding for some time when opening large files."
                                        "</strong></p>")
                             .arg(items));
            }
            const bool opens = proceed || items.isEmpty();
            // Declining drops the whole selection, small files included. The vanished file counts
            // as opened too, as its row expects one more document.
            QCOMPARE(ZazodDocManager::self()->documents(), before + (opens ? uint(files.size()) : 0u));
            if (opens) {
                Penna::Document *last = ZazodDocManager::self()->findDocument(VUrl::fromPath(files.last()));
                QVERIFY(last);
                QVERIFY(ZazodDocManager::self()->documentInfo(last)->openedFromDialog);
                // With several files chosen, the last one ends up in the active view.
                QCOMPARE(manager()->activeView()->document(), last);
                break;
            }
        }
    }

    // The answer 0 cancels the dialog, where the case above accepts with 1. No document may be
    // made from it.
    void openDialogCancelled()
    {
        manager()->activateView(newDocument());
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::EncodingFileDialog, 0);
        const uint before = ZazodDocManager::self()->documents();
        manager()->slotDocumentOpen();
        QCOMPARE(ZazodDocManager::self()->documents(), before);
    }

    // A lone untitled document without content is emptied through closeUrl() and kept as the same
    // object. Once it holds text, closing replaces it with another, so the count stays at 1 both
    // times.
    void closingTheLoneUntitledDocument()
    {
        ZazodDocManager *docs = ZazodDocManager::self();
        // The case depends on starting with exactly one document, since the special treatment is
        // for the last one left.
        QCOMPARE(docs->documents(), 1u);
        auto *doc = static_cast<FakeDocument *>(docs->document(0));
        manager()->activateView(doc);
        manager()->slotDocumentClose();
        QCOMPARE(doc->closeUrlCalls, 1);
        QCOMPARE(docs->documents(), 1u);
        QCOMPARE(docs->document(0), static_cast<Penna::Document *>(doc));

        doc->insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
        // With the modified flag off, the text is what tells this closing from the one before.
        doc->setModified(false);
        // The replacement may reuse the closed document's address, so the
        // closed one is watched rather than compared.
        QPointer<FakeDocument> closed(doc);
        manager()->slotDocumentClose();
        QCOMPARE(docs->documents(), 1u);
        QVERIFY(closed.isNull());
    }

    // The list of recent files is filled on opening and again on saving.
    void recentFilesFollowOpening()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recent.txt"));
        QVERIFY(makeFile(path, 3));
        manager()->openUrl(VUrl::fromPath(path), QString());
        QCOMPARE(m_window->fileOpenRecent()->urls().first().toLocalFile(), path);

        // A save enters the document again; an untitled one stays out.
        Penna::Document *doc = ZazodDocManager::self()->findDocument(VUrl::fromPath(path));
        // Emptied so that an entry found below can only come from the save.
        m_window->fileOpenRecent()->clear();
        FakeDocument *untitled = newDocument();
        // The signal is emitted by hand, so no file is written; the document has no URL to enter.
        emit untitled->documentSavedOrUploaded(untitled, false);
        QCOMPARE(m_window->fileOpenRecent()->urls().size(), 0);
        emit doc->documentSavedOrUploaded(doc, true);
        QCOMPARE(m_window->fileOpenRecent()->urls().toStringList(), QStringList() << VUrl::fromPath(path).url());
    }

    // The texts include the ampersand that marks the mnemonic, so moving it to another letter
    // fails a row. An empty QKeySequence means that the action has no shortcut.
    void actionTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        // The space actions are off while the window has a single view space.
        QTest::addColumn<bool>("enabled");

        QTest::newRow("split vertical") << "view_split_vert" << "Split Ve&rtical" << QKeySequence("Ctrl+Shift+L")
                                        << true;
        QTest::newRow("split horizontal")
            << "view_split_horiz" << "Split &Horizontal" << QKeySequence("Ctrl+Shift+T") << true;
        QTest::newRow("close current") << "view_close_current_space" << "Cl&ose Current View"
                                       << QKeySequence("Ctrl+Shift+R") << false;
        QTest::newRow("close others") << "view_close_others" << "Close Inactive Views" << QKeySequence() << false;
        QTest::newRow("next") << "go_next_split_view" << "Next Split View" << QKeySequence("F8") << false;
        QTest::newRow("previous") << "go_prev_split_view" << "Previous Split View" << QKeySequence("Shift+F8") << false;
        QTest::newRow("right") << "view_split_move_right" << "Move Splitter Right" << QKeySequence() << true;
        QTest::newRow("left") << "view_split_move_left" << "Move Splitter Left" << QKeySequence() << true;
        QTest::newRow("up") << "view_split_move_up" << "Move Splitter Up" << QKeySequence() << true;
        QTest::newRow("down") << "view_split_move_down" << "Move Splitter Down" << QKeySequence() << true;
    }

    // Looks the action up by the name under which the window's collection holds it. A missing
    // action ends the row at the null check, before it is dereferenced.
    void actionTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);

        QAction *action = m_window->actionCollection()->action(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->isEnabled(), enabled);
    }

    // Checks the sequence of the actions in the collection, then that each status item's toggle
    // emits its own signal with the new state.
    void actionOrderAndToggles()
    {
        const QStringList expected{"view_split_vert",       "view_split_horiz",     "view_close_current_space",
                                   "view_close_others",     "go_next_split_view",   "go_prev_split_view",
                                   "view_split_move_right", "view_split_move_left", "view_split_move_up",
                                   "view_split_move_down",  "show_cursor_pos",      "show_char_count",
                                   "show_insert_mode",      "show_select_mode",     "show_encoding",
                                   "show_doc_name"};
        QStringList names;
        const QList<QAction *> actions = m_window->actionCollection()->actions();
        for (QAction *action : actions) {
            // Actions of other origin are skipped, so they may stand in between; the order of the
            // listed ones relative to each other is what counts, and a missing one fails too.
            if (expected.contains(action->objectName())) {
                names << action->objectName();
            }
        }
        QCOMPARE(names, expected);

        // The signals are kept as strings so that one loop can serve them. A misspelt name is not
        // caught by the compiler; it leaves the spy without a signal, and the count below fails.
        const QList<QPair<const char *, const char *>> toggles{
            {"show_cursor_pos", SIGNAL(cursorPositionItemVisibilityChanged(bool))},
            {"show_char_count", SIGNAL(charactersCountItemVisibilityChanged(bool))},
            {"show_insert_mode", SIGNAL(insertModeItemVisibilityChanged(bool))},
            {"show_select_mode", SIGNAL(selectModeItemVisibilityChanged(bool))},
            {"show_encoding", SIGNAL(encodingItemVisibilityChanged(bool))},
            {"show_doc_name", SIGNAL(documentNameItemVisibilityChanged(bool))}};
        for (const auto &toggle : toggles) {
            QSignalSpy spy(manager(), toggle.second);
            QAction *action = m_window->actionCollection()->action(QLatin1String(toggle.first));
            QVERIFY(action->isCheckable());
            // Flips whatever state the action had, so the check does not depend on the default;
            // the signal has to carry the state after the flip.
            action->toggle();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.first().first().toBool(), action->isChecked());
        }
        QCOMPARE(manager()->isCharactersCountVisible(),
                 m_window->actionCollection()->action(QStringLiteral("show_char_count"))->isChecked());
    }

    // Opens, activates and deletes a view on a real file and reads back the events the fake
    // service received for it.
    void activityReports()
    {
        // Declared ahead of the opening so that it is there to receive the first report.
        FakeActivityManager fake;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("act.txt"));
        QVERIFY(makeFile(path, 2));
        const QString uri = QUrl::fromLocalFile(path).toString();

        Penna::Document *doc = manager()->openUrl(VUrl::fromPath(path), QString());
        Penna::View *view = manager()->activeView();
        QCOMPARE(view->document(), doc);
        // The view is active already. This emits no viewChanged, yet it is reported as a focus
        // again, hence the two 4s in the list.
        manager()->activateView(view);
        manager()->deleteView(view, true);

        // Reads the calls afresh each time it is run, because reports may arrive later and the
        // comparison below is retried. Argument 2 is the resource and 3 the event; filtering by
        // URI keeps reports on other documents out.
        const auto events = [&fake, &uri]() {
            QList<uint> list;
            const QList<FakeActivityManager::Call> calls = fake.calls(QStringLiteral("RegisterResourceEvent"));
            for (const FakeActivityManager::Call &call : calls) {
                if (call.arguments.value(2).toString() == uri) {
                    list << call.arguments.value(3).toUInt();
                }
            }
            return list;
        };
        // Opened, focused at the first activation and at the second, closed.
        QTRY_COMPARE(events(), (QList<uint>{1, 4, 4, 3}));
    }
};

// The test class has Q_OBJECT and lives in a source file, so the generated moc code has to be
// included after it.
APP_TEST_MAIN(ZazodViewManagerTest)
#include "orvikviewmanagertest.moc"

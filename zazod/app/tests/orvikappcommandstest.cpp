// The application's editor commands: their words and registration, writing,
// quitting and closing through the active window after the command returned,
// new documents in split panes, and the edit command's file names.

#include "apptestsupport.h"
#include "fakeeditor.h"

#include "orvikappcommands.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"
#include "orvikviewspace.h"

#include <vscripteddialogresponder.h>
#include <vurl.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

// Feeds command lines straight to the command object together with the active view of a shown main
// window, then compares save and reload counters, document and pane counts, and the number of
// windows. Closing and quitting take effect only when events run, so several cases check the state
// right after run() and again after settle() or quit(). init() gives each case a new window and
// responder, and cleanup() removes them along with the documents. The temporary folder is shared
// by the cases, so a file written by one is still there for the next.
class ZazodAppCommandsTest : public QObject
{
    Q_OBJECT

private:
    // Null between cases and once quit() has seen the last window go; manager() dereferences it
    // unchecked, so nothing may go through manager() after a successful quit().
    ZazodMainWindow *m_window = nullptr;
    QTemporaryDir m_dir;
    // Every case runs with a responder that expects nothing: a question would end the test.
    QScopedPointer<VScriptedDialogResponder> m_responder;

    ZazodAppCommands *commands() const { return ZazodAppCommands::m_instance; }
    ZazodViewManager *manager() const { return m_window->viewManager(); }
    ZazodDocManager *docs() const { return ZazodDocManager::self(); }
    // The cast is unchecked: it holds because the documents in this test are made by the fake
    // editor. There must be an active view, since its result is dereferenced directly.
    FakeDocument *activeDocument() const { return static_cast<FakeDocument *>(manager()->activeView()->document()); }

    QString writeFile(const QString &name, const QByteArray &content = "text\n")
    {
        return AppTestSupport::writeFile(m_dir, name, content);
    }

    // Rewrites the file with "text\n" before opening it, so whatever an earlier case left under
    // the same name does not matter. Cases that call a close or edit command straight afterwards
    // rely on the opened document becoming the active one.
    FakeDocument *openFile(const QString &name)
    {
        return static_cast<FakeDocument *>(manager()->openUrl(VUrl::fromPath(writeFile(name)), QString()));
    }

    // Calls exec() directly instead of looking the word up in the editor, which is why "w" can be
    // run here although cmds() does not list it. The result tells that the command was accepted;
    // its window action may still be waiting for settle().
    bool run(const QString &line, QString *message = nullptr)
    {
        QString msg;
        const bool ok = commands()->exec(manager()->activeView(), line, msg);
        if (message) {
            *message = msg;
        }
        return ok;
    }

    // Lets the commands' window actions run.
    void settle() { QTest::qWait(0); }

    // The window is gone when the application quit.
    bool quit()
    {
        settle();
        // Counted only after the events have run, because the window is still there when the
        // command returns. If a window remains, m_window is kept so that the failing case can
        // still be cleaned up.
        if (ZazodApp::self()->mainWindows() == 0) {
            m_window = nullptr;
            return true;
        }
        return false;
    }

private Q_SLOTS:
    void init()
    {
        m_responder.reset(new VScriptedDialogResponder);
        m_window = AppTestSupport::newShownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Commands act on the active view, so the start-up document is given one explicitly before
        // the case begins.
        manager()->activateView(docs()->document(0));
        QVERIFY(manager()->activeView());
    }

    void cleanup()
    {
        // An answer still pending would mean that a scripted question was never asked.
        QCOMPARE(m_responder->pendingAnswers(), 0);
        AppTestSupport::deleteAllWindows();
        m_window = nullptr;
        // The responder is dropped last, so a question raised while windows and documents are
        // being removed would still meet it.
        AppTestSupport::closeAllDocuments();
        m_responder.reset();
    }

    void wordsAndRegistration()
    {
        QVERIFY(commands());
        // Family by family, in the order of the command table.
        const QStringList words{"q",    "qa",      "qall",   "q!",    "qa!",     "qall!",  "wq",
                                "wqa",  "wa",      "x",      "xa",    "new",     "vnew",   "e",
                                "edit", "tabe",    "tabedit", "tabnew", "enew",  "sp",     "split",
                                "vs",   "vsplit",  "only",   "bd",    "bdelete", "tabc",   "tabclose"};
        // Compared as a whole list, so a changed order fails just as a missing or an extra word
        // does.
        QCOMPARE(commands()->cmds(), words);
        QVERIFY2(!commands()->cmds().contains(QStringLiteral("w")),
                 qPrintable(commands()->cmds().join(QLatin1Char('|'))));

        FakeEditor *editor = FakeEditor::install();
        QVERIFY2(editor->commands().contains(commands()),
                 qPrintable(QStringLiteral("%1 commands registered").arg(editor->commands().size())));
        QCOMPARE(editor->queryCommand(QStringLiteral("wq")), commands());

        // A second object is refused while the first holds the words, and
        // registered once they are free; its destructor takes it out again.
        QScopedPointer<ZazodAppCommands> second(new ZazodAppCommands);
        // Refused means not listed at all: the object exists, but none of the words lead to it.
        QCOMPARE(editor->commands().count(second.data()), 0);
        // Frees the words. The second object does not move up by itself; registration is tried on
        // construction, so a third one is needed to show that the words can be taken again.
        QVERIFY(editor->unregisterCommand(commands()));
        QScopedPointer<ZazodAppCommands> third(new ZazodAppCommands);
        QVERIFY2(editor->commands().contains(third.data()),
                 qPrintable(QStringLiteral("%1 commands registered").arg(editor->commands().size())));
        third.reset();
        // With the third object gone and the first unregistered, "wq" must have no owner. The
        // second object is still alive here, which also shows that it never got the words.
        QVERIFY2(editor->commandList().isEmpty() || !editor->commandList().contains(QStringLiteral("wq")),
                 qPrintable(editor->commandList().join(QLatin1Char('|'))));
        // Puts the first object back, as the editor outlives this case and later ones should find
        // the commands registered.
        QVERIFY(editor->registerCommand(commands()));
        QVERIFY(commands() == ZazodAppCommands::m_instance);
    }

    void emptyAndUnknownLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing") << QString();
        QTest::newRow("blanks") << QStringLiteral("  \t ");
        QTest::newRow("unknown word") << QStringLiteral("frobnicate all");
        QTest::newRow("word of another command") << QStringLiteral("set-tab-width 4");
    }

    // Such lines count as handled: exec() returns true, leaves the message alone and changes
    // nothing.
    void emptyAndUnknownLines()
    {
        QFETCH(QString, line);
        FakeDocument *doc = activeDocument();
        // Makes the document modified, so that a save or a reload by mistake would also show in
        // the modified flag checked below.
        doc->setText(QStringLiteral("x"));
        // A preset text tells "message not written" apart from "message set to empty".
        QString msg = QStringLiteral("untouched");
        QVERIFY(commands()->exec(manager()->activeView(), line, msg));
        settle();
        QCOMPARE(msg, QStringLiteral("untouched"));
        QCOMPARE(docs()->documents(), 1u);
        QCOMPARE(manager()->viewCount(), 1);
        QCOMPARE(doc->documentSaveCalls + doc->reloadCalls, 0);
        QVERIFY(doc->isModified());
        // Cleared so that closing the document in cleanup() has no unsaved change to ask about.
        doc->setModified(false);
    }

    void write()
    {
        FakeDocument *a = openFile(QStringLiteral("a.txt"));
        FakeDocument *b = openFile(QStringLiteral("b.txt"));
        a->setText(QStringLiteral("a"));
        b->setText(QStringLiteral("b"));
        // "w" writes the active document only, so b must be active for the counters to read 1 for
        // b and 0 for a.
        manager()->activateView(b);
        QString msg;
        QVERIFY(run(QStringLiteral("w"), &msg));
        QCOMPARE(msg, QStringLiteral("Document written to disk"));
        QCOMPARE(b->documentSaveCalls, 1);
        QCOMPARE(a->documentSaveCalls, 0);
        QVERIFY(!b->isModified());

        // At this point a is the one still modified; its counter goes from 0 to 1.
        QVERIFY(run(QStringLiteral("wa"), &msg));
        QCOMPARE(msg, QStringLiteral("All documents written to disk"));
        QCOMPARE(a->documentSaveCalls, 1);
        QVERIFY(!a->isModified());
        // Lets any window action run first, so the count proves that writing alone closes no
        // window.
        settle();
        QCOMPARE(ZazodApp::self()->mainWindows(), 1);
    }

    void writeAndQuitWithOnePane()
    {
        FakeDocument *doc = openFile(QStringLiteral("wq.txt"));
        // Leaves the reopened file as the single document, which the count below confirms. The
        // pointer from the first opening must not be used after this, so doc is assigned again.
        AppTestSupport::closeAllDocuments();
        doc = openFile(QStringLiteral("wq.txt"));
        QCOMPARE(docs()->documents(), 1u);
        doc->setText(QStringLiteral("changed"));
        QVERIFY(run(QStringLiteral("wq")));
        QCOMPARE(doc->documentSaveCalls, 1);
        // Nothing goes before the command has returned.
        QCOMPARE(ZazodApp::self()->mainWindows(), 1);
        QVERIFY(quit());
        // Read from disk because the document may be gone with the window; this shows that the
        // text was written before the application quit.
        QFile file(m_dir.filePath(QStringLiteral("wq.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("changed"));
    }

    // With more than one pane "q" closes the active pane and nothing else: 2 panes become 1, while
    // both documents stay open and the window remains.
    void quitWithTwoPanesClosesThePane()
    {
        FakeDocument *a = openFile(QStringLiteral("a.txt"));
        FakeDocument *b = openFile(QStringLiteral("b.txt"));
        manager()->slotSplitViewSpaceVert();
        QCOMPARE(manager()->count(), 2);
        const uint documents = docs()->documents();
        QVERIFY(run(QStringLiteral("q")));
        QCOMPARE(manager()->count(), 2);
        settle();
        QCOMPARE(manager()->count(), 1);
        QCOMPARE(docs()->documents(), documents);
        QVERIFY2(docs()->findDocument(a) >= 0 && docs()->findDocument(b) >= 0,
                 qPrintable(QStringLiteral("at %1 and %2").arg(docs()->findDocument(a)).arg(docs()->findDocument(b))));
        QCOMPARE(ZazodApp::self()->mainWindows(), 1);
    }

    void quitWithoutSavingAsksNothing()
    {
        FakeDocument *doc = activeDocument();
        doc->setText(QStringLiteral("lost on purpose"));
        QVERIFY(run(QStringLiteral("q!")));
        // The modified flag is cleared while the command runs, before the window closes, which is
        // what keeps the close from asking. It has to be checked before quit(), as the document
        // may not outlive the window.
        QVERIFY(!doc->isModified());
        QCOMPARE(doc->documentSaveCalls, 0);
        QVERIFY(quit());
    }

    void quitAllWithoutSaving()
    {
        FakeDocument *a = openFile(QStringLiteral("a.txt"));
        FakeDocument *b = openFile(QStringLiteral("b.txt"));
        a->setText(QStringLiteral("a"));
        b->setText(QStringLiteral("b"));
        QVERIFY(run(QStringLiteral("qa!")));
        // Both documents lose their modified flag, not just the active one, since a single
        // modified document would be enough to raise a question on quitting.
        QVERIFY(!a->isModified() && !b->isModified());
        QCOMPARE(a->documentSaveCalls + b->documentSaveCalls, 0);
        QVERIFY(quit());
    }

    // While other documents are open, "x" saves the active one if it is modified and closes it,
    // and the application goes on.
    void exitWithThreeDocuments()
    {
        FakeDocument *a = openFile(QStringLiteral("a.txt"));
        FakeDocument *b = openFile(QStringLiteral("b.txt"));
        FakeDocument *c = openFile(QStringLiteral("c.txt"));
        manager()->activateView(b);
        b->setText(QStringLiteral("changed"));
        const uint documents = docs()->documents();
        // At least three, not exactly three, as the start-up document may or may not still be
        // counted. The later checks are therefore relative: from 3 documents the count goes to 2,
        // then to 1.
        QVERIFY2(documents >= 3, qPrintable(QStringLiteral("%1 documents").arg(documents)));
        QPointer<FakeDocument> guard(b);
        QVERIFY(run(QStringLiteral("x")));
        QCOMPARE(b->documentSaveCalls, 1);
        QCOMPARE(a->documentSaveCalls + c->documentSaveCalls, 0);
        settle();
        // The document may be deleted or merely taken off the list. The guarded pointer becomes
        // null in the first case, so findDocument() is asked only about a living object.
        QVERIFY2(!guard || docs()->findDocument(guard.data()) < 0,
                 qPrintable(QStringLiteral("still listed at %1").arg(docs()->findDocument(guard.data()))));
        QCOMPARE(docs()->documents(), documents - 1);
        QCOMPARE(ZazodApp::self()->mainWindows(), 1);

        // Unmodified: closed without a save.
        manager()->activateView(a);
        QVERIFY(run(QStringLiteral("x")));
        QCOMPARE(a->documentSaveCalls, 0);
        settle();
        QCOMPARE(docs()->documents(), documents - 2);
    }

    void exitAll()
    {
        FakeDocument *a = openFile(QStringLiteral("a.txt"));
        FakeDocument *b = openFile(QStringLiteral("b.txt"));
        a->setText(QStringLiteral("a"));
        b->setText(QStringLiteral("b"));
        QVERIFY(run(QStringLiteral("xa")));
        // Checked before quit(), while both documents are certain to exist.
        QVERIFY(!a->isModified() && !b->isModified());
        QCOMPARE(a->documentSaveCalls, 1);
        QCOMPARE(b->documentSaveCalls, 1);
        QVERIFY(quit());
    }

    void closeCommands_data()
    {
        QTest::addColumn<QString>("word");
        for (const char *word : {"bd", "bdelete", "tabc", "tabclose"}) {
            QTest::newRow(word) << QString::fromLatin1(word);
        }
    }

    void closeCommands()
    {
        QFETCH(QString, word);
        openFile(QStringLiteral("a.txt"));
        FakeDocument *b = openFile(QStringLiteral("b.txt"));
        QPointer<FakeDocument> guard(b);
        const uint documents = docs()->documents();
        QVERIFY(run(word));
        // The count is unchanged on return: the view that ran the command must not be destroyed
        // while the command is still using it.
        QCOMPARE(docs()->documents(), documents);
        settle();
        QCOMPARE(docs()->documents(), documents - 1);
        QVERIFY2(!guard || docs()->findDocument(guard.data()) < 0,
                 qPrintable(QStringLiteral("still listed at %1").arg(docs()->findDocument(guard.data()))));
    }

    void newDocumentsInPanes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("panes");
        // The direction in which the panes are laid out, not that of the dividing line:
        // Qt::Horizontal places them side by side, so the vertical splits "vs" and "vnew" expect
        // it. -1 stands for no split, and the check is then skipped.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("newDocument");
        QTest::newRow("vnew: beside") << QStringLiteral("vnew") << 2 << int(Qt::Horizontal) << true;
        QTest::newRow("new: below") << QStringLiteral("new") << 2 << int(Qt::Vertical) << true;
        QTest::newRow("enew: no split") << QStringLiteral("enew") << 1 << -1 << true;
        QTest::newRow("tabnew: a new document") << QStringLiteral("tabnew") << 1 << -1 << true;
        QTest::newRow("sp") << QStringLiteral("sp") << 2 << int(Qt::Vertical) << false;
        QTest::newRow("split") << QStringLiteral("split") << 2 << int(Qt::Vertical) << false;
        QTest::newRow("vs") << QStringLiteral("vs") << 2 << int(Qt::Horizontal) << false;
        QTest::newRow("vsplit") << QStringLiteral("vsplit") << 2 << int(Qt::Horizontal) << false;
    }

    void newDocumentsInPanes()
    {
        QFETCH(QString, line);
        QFETCH(int, panes);
        QFETCH(int, orientation);
        QFETCH(bool, newDocument);
        FakeDocument *current = openFile(QStringLiteral("current.txt"));
        const uint documents = docs()->documents();
        QVERIFY(run(line));
        settle();
        QCOMPARE(manager()->count(), panes);
        if (orientation >= 0) {
            QCOMPARE(int(manager()->orientation()), orientation);
        }
        QCOMPARE(docs()->documents(), documents + (newDocument ? 1 : 0));
        // One comparison covers both kinds of row: a plain split shows the same document in the
        // new pane, while the others must have moved to a different one.
        QCOMPARE(activeDocument() != current, newDocument);
        if (newDocument) {
            QVERIFY2(activeDocument()->url().isEmpty(), qPrintable(activeDocument()->url().toString()));
            // Matters for "tabnew", which makes a new document when it stands alone but reloads
            // the current one when followed by "!".
            QCOMPARE(current->reloadCalls, 0);
        }
        if (panes == 2) {
            // The new pane is the active one, placed first.
            QCOMPARE(manager()->widget(0), static_cast<QWidget *>(manager()->activeViewSpace()));
        }
    }

    void only()
    {
        manager()->slotSplitViewSpaceVert();
        manager()->slotSplitViewSpaceHoriz();
        // Each split adds one pane to the one at the start: 1 + 2 = 3.
        QCOMPARE(manager()->viewSpaceCount(), 3);
        ZazodViewSpace *active = manager()->activeViewSpace();
        QVERIFY(run(QStringLiteral("only")));
        settle();
        QCOMPARE(manager()->viewSpaceCount(), 1);
        // Counting is not enough: the pane that was active must be the survivor, not just one of
        // the three.
        QCOMPARE(manager()->activeViewSpace(), active);
    }

    void editReloads_data()
    {
        QTest::addColumn<QString>("line");
        // "tabnew" appears only with "!", since without it the word creates a document. The rows
        // with one and two blanks show that the spacing before "!" does not matter.
        for (const char *line : {"e", "edit", "tabe", "tabedit", "e !", "edit  !", "tabnew !"}) {
            QTest::newRow(line) << QString::fromLatin1(line);
        }
    }

    void editReloads()
    {
        QFETCH(QString, line);
        FakeDocument *doc = openFile(QStringLiteral("reloaded.txt"));
        const uint documents = docs()->documents();
        QVERIFY(run(line));
        // Read without settle(): the reload happens inside the command, unlike closing and
        // quitting.
        QCOMPARE(doc->reloadCalls, 1);
        QCOMPARE(docs()->documents(), documents);
    }

    void editOpensActivatesOrCreates()
    {
        FakeDocument *c = openFile(QStringLiteral("c.txt"));
        const QString notes = m_dir.filePath(QStringLiteral("notes.txt"));
        // The folder outlives a case, so a leftover file is removed to be sure that the
        // missing-file path is taken.
        QFile::remove(notes);

        // Missing: made empty, under the active document's folder.
        QVERIFY(run(QStringLiteral("e notes.txt")));
        FakeDocument *created = activeDocument();
        QVERIFY(created != c);
        QCOMPARE(created->url(), VUrl::fromPath(notes));
        QVERIFY(QFile::exists(notes));
        QCOMPARE(QFileInfo(notes).size(), 0);

        // Open already: activated, not opened twice.
        manager()->activateView(c);
        // Taken after the new document was made, so an unchanged count means that the second
        // command reused it.
        const uint documents = docs()->documents();
        QVERIFY(run(QStringLiteral("tabe notes.txt")));
        QCOMPARE(activeDocument(), created);
        QCOMPARE(docs()->documents(), documents);

        // There on disk: opened with its text, nothing written.
        writeFile(QStringLiteral("there.txt"), "kept\n");
        // Made active again before each name, because relative names are resolved against the
        // folder of the active document.
        manager()->activateView(c);
        QVERIFY(run(QStringLiteral("edit    there.txt")));
        FakeDocument *there = activeDocument();
        QCOMPARE(there->url(), VUrl::fromPath(m_dir.filePath(QStringLiteral("there.txt"))));
        // The file holds "kept\n"; the document's text comes back without the final line end.
        QCOMPARE(there->text(), QStringLiteral("kept"));
        QCOMPARE(there->saveCalls, 0);

        // Blanks between the words of a name become single blanks; "#" is part of the name.
        manager()->activateView(c);
        // Two blanks after the command and three inside the name: the first group only separates,
        // the second shrinks to one, giving "my notes#1.txt".
        QVERIFY(run(QStringLiteral("e  my   notes#1.txt")));
        QCOMPARE(activeDocument()->url().toLocalFile(), m_dir.filePath(QStringLiteral("my notes#1.txt")));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("my notes#1.txt"))));
    }

    void editTargets_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        // The plain names as urllib.parse.urljoin resolves them against file:///a/b/c.txt.
        const QString base = QStringLiteral("file:///a/b/c.txt");
        QTest::newRow("name") << base << "notes.txt" << "file:///a/b/notes.txt";
        QTest::newRow("subfolder") << base << "sub/n.txt" << "file:///a/b/sub/n.txt";
        QTest::newRow("parent") << base << "../n.txt" << "file:///a/n.txt";
        QTest::newRow("dot") << base << "./n.txt" << "file:///a/b/n.txt";
        QTest::newRow("absolute") << base << "/etc/n.txt" << "file:///etc/n.txt";
        // The folder /a/b is two levels deep, so two of the four steps up reach the root and the
        // other two have no effect.
        QTest::newRow("above the root") << base << "../../../../n.txt" << "file:///n.txt";
        QTest::newRow("dot-dot inside") << base << "x/../y.txt" << "file:///a/b/y.txt";
        QTest::newRow("mixed") << base << "d/./e/../f.txt" << "file:///a/b/d/f.txt";
        // Names taken literally, where a URL reference would lose or change a part.
        QTest::newRow("hash") << base << "notes#1.txt" << "file:///a/b/notes%231.txt";
        QTest::newRow("question mark") << base << "a?b" << "file:///a/b/a%3Fb";
        // Typed text is not decoded: the "%" itself is encoded as "%25" and the "25" after it
        // stays, which gives "50%2525".
        QTest::newRow("percent") << base << "50%25" << "file:///a/b/50%2525";
        QTest::newRow("blank") << base << "a b.txt" << "file:///a/b/a%20b.txt";
        // URLs are URLs.
        QTest::newRow("file URL") << base << "file:///x" << "file:///x";
        QTest::newRow("remote URL") << base << "sftp://host/x" << "sftp://host/x";
        // The scheme and host come from the base, so a plain name next to a remote document stays
        // remote and does not become a local path.
        QTest::newRow("remote base") << "sftp://host/dir/f.txt" << "g.txt" << "sftp://host/dir/g.txt";
    }

    void editTargets()
    {
        QFETCH(QString, base);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        const VUrl url = ZazodAppCommands::resolveEditTarget(argument, VUrl(QUrl(base)));
        // Compared fully encoded, so that an encoded "#" or "?" in a file name cannot be mistaken
        // for the start of a fragment or a query.
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    }

    // An empty base has no folder to resolve against; the process's current directory is used in
    // its place.
    void editTargetWithoutActiveDocument()
    {
        const VUrl url = ZazodAppCommands::resolveEditTarget(QStringLiteral("n.txt"), VUrl());
        QCOMPARE(url.toLocalFile(), QDir::current().filePath(QStringLiteral("n.txt")));
    }

    void help_data()
    {
        QTest::addColumn<QString>("word");
        // The beginning of the expected help text. Words of one family share a text, such as "w"
        // and "wa"; an empty start marks a word without help.
        QTest::addColumn<QString>("start");
        QTest::newRow("w") << "w" << "<p><b>w/wa &mdash; write document(s) to disk</b></p>";
        QTest::newRow("wa") << "wa" << "<p><b>w/wa &mdash; write document(s) to disk</b></p>";
        QTest::newRow("q") << "q" << "<p><b>q/qa/wq/wqa &mdash; [write and] quit</b></p>";
        QTest::newRow("wqa") << "wqa" << "<p><b>q/qa/wq/wqa &mdash; [write and] quit</b></p>";
        QTest::newRow("x") << "x" << "<p><b>x/xa &mdash; write and quit</b></p>";
        QTest::newRow("sp") << "sp" << "<p><b>sp,split&mdash; Split horizontally the current view into two</b></p>";
        QTest::newRow("vsplit") << "vsplit"
                                << "<p><b>vs,vsplit&mdash; Split vertically the current view into two</b></p>";
        QTest::newRow("vnew") << "vnew" << "<p><b>[v]new &mdash; split view and create new document</b></p>";
        QTest::newRow("e") << "e" << "<p><b>e[dit] &mdash; reload current document</b></p>";
        QTest::newRow("tabnew") << "tabnew" << "<p><b>e[dit] &mdash; reload current document</b></p>";
        QTest::newRow("bd") << "bd" << QString();
        QTest::newRow("enew") << "enew" << QString();
        QTest::newRow("only") << "only" << QString();
    }

    void help()
    {
        QFETCH(QString, word);
        QFETCH(QString, start);
        QString msg;
        // The return value tells whether there is help. For an empty start it is the deciding
        // check, since any message begins with an empty string.
        QCOMPARE(commands()->help(manager()->activeView(), word, msg), !start.isEmpty());
        QVERIFY2(msg.startsWith(start), qPrintable(msg));
    }
};

APP_TEST_MAIN(ZazodAppCommandsTest)

#include "orvikappcommandstest.moc"

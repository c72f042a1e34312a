// The dialog listing documents changed on disk: its rows and buttons, the
// ignore, overwrite and reload actions on the checked rows, the rows it keeps
// and replaces, and View Difference through diff(1), real and broken.

#include "apptestsupport.h"
#include "fakeeditor.h"
#include "fakeopener.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikmwmodonhddialog.h"

#include <vdialog.h>
#include <vmessagebox.h>
#include <vpushbutton.h>
#include <vrun.h>
#include <vscripteddialogresponder.h>
#include <vstandardguiitem.h>
#include <vurl.h>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTreeWidget>
#include <QtTest>

using Reason = Penna::ModificationInterface::ModifiedOnDiskReason;

namespace
{
// Held in one place because every row of brokenDiff expects this same text, however diff broke. It
// is compared word for word.
const QString DiffFailed = QStringLiteral("The diff command failed. Please make sure that diff(1) is installed and "
                                          "in your PATH.");

// The cast is unchecked, so it relies on the list holding nothing but ZazodDocItem rows. The index
// must be in range, since topLevelItem() gives null for any other; tests therefore compare the row
// count before asking for a row.
ZazodDocItem *row(ZazodMwModOnHdDialog &dialog, int i)
{
    return static_cast<ZazodDocItem *>(dialog.documentList()->topLevelItem(i));
}

// Reads the flag from the document manager's record and not from the document, so a test sees
// whether an action also reached the manager.
Reason reasonOf(Penna::Document *doc)
{
    return ZazodDocManager::self()->documentInfo(doc)->modifiedOnDiskReason;
}

// Collects what View Difference hands to the desktop.
struct PatchCatcher {
    // The three lists grow together, one entry per call of the opener: the same index in each
    // belongs to the same patch, and their size is the number of calls.
    QList<QByteArray> patches;
    QStringList mimeTypes;
    QStringList paths;
    // opens: whether the desktop finds an application for the patch.
    explicit PatchCatcher(bool opens = true)
    {
        // The handler keeps a pointer to this object, which must therefore stay where it was built
        // until the destructor takes the handler out again.
        VRun::setOpener([this, opens](const VUrl &url, const QString &mimetype) {
            QFile file(url.toLocalFile());
            // The patch is read during the call, so later checks work on the bytes and do not need
            // the file to be there still. A file that cannot be opened leaves a marker instead of
            // an empty patch.
            patches << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
            mimeTypes << mimetype;
            paths << url.toLocalFile();
            return opens;
        });
    }
    // The opener is global to the process. Left in place it would write into a destroyed catcher,
    // and desktopOpener would not reach the default one.
    ~PatchCatcher() { VRun::setOpener(nullptr); }
};

// Puts a folder first on PATH while it lives.
struct PathPrefix {
    // Filled in the initialiser list, before the constructor body overwrites PATH, so the
    // destructor can put the old value back.
    QByteArray saved;
    explicit PathPrefix(const QString &dir, bool only = false)
        : saved(qgetenv("PATH"))
    {
        // With PATH /usr/bin and folder /tmp/x the result is /tmp/x:/usr/bin, or just /tmp/x when
        // only is set. Programs in the folder win in the first case; in the second nothing else
        // can be found at all.
        qputenv("PATH", only ? dir.toLocal8Bit() : dir.toLocal8Bit() + ':' + saved);
    }
    ~PathPrefix() { qputenv("PATH", saved); }
};
}

// QtTest runs the private slots as tests and calls a slot once per row of the slot with the same
// name plus _data. Message boxes are answered by a VScriptedDialogResponder, which has to be alive
// before the step that raises the box.
class ZazodMwModOnHdDialogTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run, as the test object outlives the single tests. Names such as
    // a.txt are used again by several tests, and each use writes the file anew.
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &content)
    {
        return AppTestSupport::writeFile(m_dir, name, content);
    }

    // A document of the document manager opened from a file, then flagged.
    FakeDocument *changedOnDisk(const QString &name, Reason reason, bool modifiedInEditor = false)
    {
        // The file has to exist before the manager opens it. The cast below holds only while the
        // manager creates FakeDocument objects.
        const QString path = writeFile(name, "line\n");
        auto *doc = static_cast<FakeDocument *>(ZazodDocManager::self()->openUrl(VUrl::fromPath(path)));
        // An edited document gets a row that starts unchecked, which the tests use to keep one
        // document out of an action.
        if (modifiedInEditor) {
            doc->setText(QStringLiteral("edited"));
        }
        doc->setModifiedOnDisk(reason);
        return doc;
    }

    // Runs View Difference on the dialog's first row and waits for its end.
    bool runDiff(ZazodMwModOnHdDialog &dialog)
    {
        // The button follows the current row, so a row has to be chosen before the button can be
        // clicked.
        dialog.documentList()->setCurrentItem(row(dialog, 0));
        if (!dialog.diffButton()->isEnabled()) {
            // False means either that the button was disabled for this row or, further down, that
            // diff was still running after two minutes. A diff that ran and failed still gives
            // true.
            return false;
        }
        dialog.diffButton()->click();
        QElapsedTimer timer;
        timer.start();
        // Under load diff may take a while; it ends on its own.
        while (dialog.diffRunning() && timer.elapsed() < 120000) {
            // The click returns while diff is still running, and its end is noticed through
            // events, so the event loop has to be turned here.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
        return !dialog.diffRunning();
    }

    // What diff itself writes for that input and file.
    QByteArray diffOf(const QByteArray &input, const QString &path)
    {
        QProcess diff;
        diff.setProcessChannelMode(QProcess::MergedChannels);
        // The dash makes diff read its first side from standard input, so the editor's text is the
        // old side and the file on disk the new one. With -b a change in the amount of white space
        // does not count.
        diff.start(QStringLiteral("diff"), {QStringLiteral("-ub"), QStringLiteral("-"), path});
        diff.write(input);
        // Diff reads until the end of its input; without closing the channel it would wait for
        // more until the timeout.
        diff.closeWriteChannel();
        diff.waitForFinished(60000);
        return diff.readAll();
    }

private Q_SLOTS:
    // QtTest calls this after each test and each data row, also when a check failed and left the
    // test early. Dialogs on the stack are gone by then, so they do not see these documents close.
    void cleanup() { AppTestSupport::closeAllDocuments(); }

    void construction()
    {
        FakeDocument *modified = changedOnDisk(QStringLiteral("m.txt"), Penna::ModificationInterface::OnDiskModified);
        // The only one of the three that is also edited, so its row is the one expected to be
        // unchecked below.
        FakeDocument *created = changedOnDisk(QStringLiteral("c.txt"), Penna::ModificationInterface::OnDiskCreated,
                                              true);
        FakeDocument *deleted = changedOnDisk(QStringLiteral("d.txt"), Penna::ModificationInterface::OnDiskDeleted);
        ZazodMwModOnHdDialog dialog({modified, created, deleted}, nullptr, "named");

        QCOMPARE(dialog.caption(), QStringLiteral("Documents Modified on Disk"));
        QCOMPARE(dialog.objectName(), QStringLiteral("named"));
        QVERIFY(dialog.isModal());
        // The comparison is exact, so an additional Cancel or Close button would fail here too.
        QCOMPARE(dialog.buttons(), VDialog::User1 | VDialog::User2 | VDialog::User3);
        QCOMPARE(dialog.buttonText(VDialog::User1), QStringLiteral("&Ignore Changes"));
        QCOMPARE(dialog.button(VDialog::User1)->toolTip(),
                 QStringLiteral("Remove modified flag from selected documents"));
        QCOMPARE(dialog.buttonText(VDialog::User2), VStandardGuiItem::overwrite().text());
        QCOMPARE(dialog.button(VDialog::User2)->toolTip(),
                 QStringLiteral("Overwrite selected documents, discarding disk changes"));
        QCOMPARE(dialog.buttonText(VDialog::User3), QStringLiteral("&Reload"));
        QCOMPARE(dialog.button(VDialog::User3)->toolTip(), QStringLiteral("Reload selected documents from disk"));
        QCOMPARE(dialog.defaultButton(), VDialog::User3);

        // The label is looked for among all child labels by its full text; one match is enough,
        // whatever other labels the dialog has.
        bool labelFound = false;
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            labelFound |= label->text()
                          == QLatin1String(
                              "<qt>The documents listed below have changed on disk.<p>Select one or more at "
                              "once, and press an action button until the list is empty.</p></qt>");
        }
        QVERIFY(labelFound);

        QTreeWidget *list = dialog.documentList();
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Filename"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Status on Disk"));
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->topLevelItemCount(), 3);
        // Rows are expected in the order in which the documents were handed to the constructor, so
        // index i fits both lists.
        const QStringList statuses{QStringLiteral("Modified"), QStringLiteral("Created"), QStringLiteral("Deleted")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(row(dialog, i)->text(1), statuses.at(i));
        }
        QCOMPARE(row(dialog, 0)->text(0), m_dir.filePath(QStringLiteral("m.txt")));
        QCOMPARE(row(dialog, 0)->checkState(0), Qt::Checked);
        QCOMPARE(row(dialog, 1)->checkState(0), Qt::Unchecked);

        VPushButton *diff = dialog.diffButton();
        QCOMPARE(diff->text(), QStringLiteral("&View Difference"));
        QVERIFY2(diff->whatsThis().startsWith(QLatin1String("Calculates the difference")),
                 qPrintable(diff->whatsThis()));
        // No row is current yet, so there is nothing to compare.
        QVERIFY(!diff->isEnabled());
        list->setCurrentItem(row(dialog, 0));
        QVERIFY(diff->isEnabled());
        // The rows are visited as 0, 2, 1 so that the button has to change at each step: on for
        // the modified file, off for the deleted one, on again for the created one.
        list->setCurrentItem(row(dialog, 2));
        QVERIFY(!diff->isEnabled());
        list->setCurrentItem(row(dialog, 1));
        QVERIFY(diff->isEnabled());
    }

    void actions_data()
    {
        QTest::addColumn<int>("button");
        // Expected calls on each checked document. Ignore has 0 and 0: it clears the flag without
        // touching the text or the file.
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("reloads");
        QTest::newRow("ignore") << int(VDialog::User1) << 0 << 0;
        QTest::newRow("overwrite") << int(VDialog::User2) << 1 << 0;
        QTest::newRow("reload") << int(VDialog::User3) << 0 << 1;
    }

    void actions()
    {
        QFETCH(int, button);
        QFETCH(int, saves);
        QFETCH(int, reloads);
        FakeDocument *a = changedOnDisk(QStringLiteral("a.txt"), Penna::ModificationInterface::OnDiskModified);
        FakeDocument *b = changedOnDisk(QStringLiteral("b.txt"), Penna::ModificationInterface::OnDiskCreated);
        FakeDocument *edited = changedOnDisk(QStringLiteral("e.txt"), Penna::ModificationInterface::OnDiskModified,
                                             true);
        ZazodMwModOnHdDialog dialog({a, b, edited});
        dialog.show();

        // The first click works on a and b only, whose rows start checked, and must leave the
        // dialog open because a row remains.
        dialog.button(VDialog::ButtonCode(button))->click();
        // The row of the document modified in the editor was not checked.
        QCOMPARE(dialog.documentList()->topLevelItemCount(), 1);
        QCOMPARE(row(dialog, 0)->document, edited);
        QVERIFY(dialog.isVisible());
        for (FakeDocument *doc : {a, b}) {
            QCOMPARE(reasonOf(doc), Penna::ModificationInterface::OnDiskUnmodified);
            QCOMPARE(doc->saveCalls, saves);
            QCOMPARE(doc->reloadCalls, reloads);
        }
        // Both counters start at zero and count calls, so a sum of 0 means that neither a save nor
        // a reload happened.
        QCOMPARE(edited->saveCalls + edited->reloadCalls, 0);
        QCOMPARE(reasonOf(edited), Penna::ModificationInterface::OnDiskModified);
        QCOMPARE(edited->text(), QStringLiteral("edited"));

        // Checking the last row by hand lets the same button empty the list, and that closes the
        // dialog with the same result for all three actions.
        row(dialog, 0)->setCheckState(0, Qt::Checked);
        dialog.button(VDialog::ButtonCode(button))->click();
        QCOMPARE(dialog.documentList()->topLevelItemCount(), 0);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), 4);
    }

    void overwriteFailing()
    {
        FakeDocument *a = changedOnDisk(QStringLiteral("a.txt"), Penna::ModificationInterface::OnDiskModified);
        FakeDocument *b = changedOnDisk(QStringLiteral("b.txt"), Penna::ModificationInterface::OnDiskCreated);
        // The failing document comes first on purpose: b being saved below shows that one failure
        // does not stop the rest of the loop.
        a->failSave = true;
        ZazodMwModOnHdDialog dialog({a, b});
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));

        // The slot is called directly. Its message box is answered by the script, so the call
        // returns without a user.
        dialog.slotUser2();
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(responder.requests().first().text,
                 QStringLiteral("Could not save the document \n'%1'").arg(a->url().pathOrUrl()));
        // Only the failed document keeps its row and its flag, so the user can try again or choose
        // another action for it.
        QCOMPARE(dialog.documentList()->topLevelItemCount(), 1);
        QCOMPARE(row(dialog, 0)->document, a);
        QCOMPARE(reasonOf(a), Penna::ModificationInterface::OnDiskModified);
        QCOMPARE(reasonOf(b), Penna::ModificationInterface::OnDiskUnmodified);
        QCOMPARE(b->saveCalls, 1);
    }

    void escapeAndCloseDoNothingWhileRowsRemain()
    {
        FakeDocument *a = changedOnDisk(QStringLiteral("a.txt"), Penna::ModificationInterface::OnDiskModified);
        ZazodMwModOnHdDialog dialog({a});
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // close() returns false when the close event was refused, so this checks the refusal
        // itself and the next line its effect.
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.documentList()->topLevelItemCount(), 1);
    }

    void addDocumentReplacesItsRow()
    {
        FakeDocument *a = changedOnDisk(QStringLiteral("a.txt"), Penna::ModificationInterface::OnDiskModified);
        FakeDocument *b = changedOnDisk(QStringLiteral("b.txt"), Penna::ModificationInterface::OnDiskModified);
        ZazodMwModOnHdDialog dialog({a, b});
        // Unchecked so that the later check can tell a row that was kept from one that was built
        // again: a rebuilt row of an unedited document would be checked.
        row(dialog, 1)->setCheckState(0, Qt::Unchecked);

        // The reason has to change before addDocument(), as the new row takes its status text from
        // it.
        a->setModifiedOnDisk(Penna::ModificationInterface::OnDiskDeleted);
        dialog.addDocument(a);
        QCOMPARE(dialog.documentList()->topLevelItemCount(), 2);
        // The old row of a is removed and the new one appended, so the order goes from a, b to b,
        // a while the count stays 2.
        QCOMPARE(row(dialog, 0)->document, b);
        QCOMPARE(row(dialog, 0)->checkState(0), Qt::Unchecked);
        QCOMPARE(row(dialog, 1)->document, a);
        QCOMPARE(row(dialog, 1)->text(1), QStringLiteral("Deleted"));

        FakeDocument *c = changedOnDisk(QStringLiteral("c.txt"), Penna::ModificationInterface::OnDiskCreated);
        dialog.addDocument(c);
        QCOMPARE(dialog.documentList()->topLevelItemCount(), 3);
        QCOMPARE(row(dialog, 2)->text(1), QStringLiteral("Created"));
    }

    void closedDocumentLeavesTheList()
    {
        FakeDocument *a = changedOnDisk(QStringLiteral("a.txt"), Penna::ModificationInterface::OnDiskModified);
        FakeDocument *b = changedOnDisk(QStringLiteral("b.txt"), Penna::ModificationInterface::OnDiskModified);
        ZazodMwModOnHdDialog dialog({a, b});
        // Nothing is called on the dialog here; it has to drop the row by itself when the manager
        // closes the document, or it would keep a pointer to it.
        ZazodDocManager::self()->closeDocument(a, false);
        QCOMPARE(dialog.documentList()->topLevelItemCount(), 1);
        QCOMPARE(row(dialog, 0)->document, b);
    }

    void destructorClearsTheWindowsPointer()
    {
        FakeDocument *a = changedOnDisk(QStringLiteral("a.txt"), Penna::ModificationInterface::OnDiskModified);
        // Two dialogs live at once, but the window's pointer names only the second. Destroying the
        // first must leave the pointer alone; only the dialog it names may clear it.
        auto *other = new ZazodMwModOnHdDialog({a});
        auto *dialog = new ZazodMwModOnHdDialog({a});
        ZazodMainWindow::s_modOnHdDialog = dialog;
        delete other;
        QCOMPARE(ZazodMainWindow::s_modOnHdDialog, dialog);
        delete dialog;
        // The cast gives both sides of QCOMPARE the same type, which its template needs.
        QCOMPARE(ZazodMainWindow::s_modOnHdDialog, static_cast<ZazodMwModOnHdDialog *>(nullptr));
    }

    void viewDifference_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("onDisk");
        // Identical in the sense of diff -b, not byte for byte: the row with two spaces against
        // one counts as identical.
        QTest::addColumn<bool>("identical");
        QTest::newRow("changed lines") << QStringLiteral(
            "UTF-8") << QStringList{QStringLiteral("one"), QStringLiteral("two changed"), QStringLiteral("three")}
                                       << QByteArray("one\ntwo\nthree\n") << false;
        QTest::newRow("white space only")
            << QStringLiteral("UTF-8") << QStringList{QStringLiteral("one  two"), QStringLiteral("three")}
            << QByteArray("one two\nthree") << true;
        // In ISO-8859-1 each accented letter is one byte, as in the file. If the dialog sent UTF-8
        // instead, the é would go out as two bytes and both lines would show as changed.
        QTest::newRow("Latin-1 document, same text")
            << QStringLiteral("ISO-8859-1") << QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("na\u00efve")}
            << QByteArray("caf\xe9\nna\xefve") << true;
        QTest::newRow("Latin-1 document, one line changed")
            << QStringLiteral("ISO-8859-1") << QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("cr\u00e8me")}
            << QByteArray("caf\xe9\nna\xefve") << false;
    }

    void viewDifference()
    {
        QFETCH(QString, encoding);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, onDisk);
        QFETCH(bool, identical);
        FakeDocument *doc = changedOnDisk(QStringLiteral("diffed.txt"), Penna::ModificationInterface::OnDiskModified);
        doc->setEncoding(encoding);
        doc->setText(lines);
        // Written over the file after the document was opened, so the editor's text and the disk
        // part ways as they would after a change from outside.
        const QString path = writeFile(QStringLiteral("diffed.txt"), onDisk);

        PatchCatcher catcher;
        VScriptedDialogResponder responder;
        // The box is announced only for equal texts. For the other rows a patch is expected and no
        // answer is prepared.
        if (identical) {
            responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
        }
        ZazodMwModOnHdDialog dialog({doc});
        QVERIFY(runDiff(dialog));
        QCOMPARE(responder.pendingAnswers(), 0);
        // The button and the cursor must be back to normal after either outcome, or the dialog
        // would look busy with nothing running.
        QVERIFY(dialog.diffButton()->isEnabled());
        QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);

        if (identical) {
            QCOMPARE(responder.requests().first().text,
                     QStringLiteral("Ignoring amount of white space changed, the files are identical."));
            QCOMPARE(responder.requests().first().caption, QStringLiteral("Diff Output"));
            QCOMPARE(catcher.patches.size(), 0);
            return;
        }
        QCOMPARE(catcher.patches.size(), 1);
        QCOMPARE(catcher.mimeTypes.first(), QStringLiteral("text/x-patch"));
        // The desktop knows a patch by its name.
        QVERIFY2(catcher.paths.first().endsWith(QLatin1String(".diff")), qPrintable(catcher.paths.first()));
        QTextCodec *codec = QTextCodec::codecForName(encoding.toLatin1());
        // The same bytes the dialog is expected to feed to diff: lines joined by a newline, none
        // after the last, in the document's own encoding.
        const QByteArray input = codec->fromUnicode(lines.join(QLatin1Char('\n')));
        const QByteArray expected = diffOf(input, path);
        // The header lines carry the time of the run; the hunks must be the same.
        auto hunks = [](const QByteArray &patch) { return patch.mid(patch.indexOf("\n@@")); };
        QVERIFY2(!expected.isEmpty(), "diff on PATH gave no output");
        QCOMPARE(hunks(catcher.patches.first()), hunks(expected));
    }

    // No application shows the patch: the user is told where it is.
    void differenceNobodyShows()
    {
        FakeDocument *doc = changedOnDisk(QStringLiteral("unshown.txt"), Penna::ModificationInterface::OnDiskModified);
        doc->setText(QStringLiteral("other"));
        // The catcher still records the path but answers that no application was found, so the
        // message can be checked against the very path that was handed over.
        PatchCatcher catcher(false);
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
        ZazodMwModOnHdDialog dialog({doc});
        QVERIFY(runDiff(dialog));
        QCOMPARE(catcher.paths.size(), 1);
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(responder.requests().first().caption, QStringLiteral("Error Showing Diff"));
        QCOMPARE(responder.requests().first().text,
                 QStringLiteral("The difference was written to %1, but no application could be started to show it.")
                     .arg(catcher.paths.first()));
        QVERIFY(dialog.diffButton()->isEnabled());
    }

    void desktopOpener_data() { FakeOpener::addRows(); }

    // The desktop's own opener, judged by its exit status, while the dialog
    // stays usable; a failure names the file.
    void desktopOpener()
    {
        QFETCH(int, behaviour);
        QFETCH(bool, fails);
        FakeDocument *doc = changedOnDisk(QStringLiteral("opened.txt"), Penna::ModificationInterface::OnDiskModified);
        doc->setText(QStringLiteral("other"));
        // No PatchCatcher here, so VRun uses its default way of opening. The fake has to be set up
        // before the dialog reaches for it.
        FakeOpener opener{FakeOpener::Behaviour(behaviour)};
        VScriptedDialogResponder responder;
        // Prepared before the run, because a failure may be reported while runDiff() is still
        // turning the event loop.
        if (fails) {
            responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
        }
        ZazodMwModOnHdDialog dialog({doc});
        QVERIFY(runDiff(dialog));
        // runDiff() waits for diff only, not for the opener, so its start is polled for. With none
        // installed there is no start to wait for.
        if (behaviour != FakeOpener::NoneInstalled) {
            QTRY_VERIFY_WITH_TIMEOUT(opener.started(), 20000);
            QVERIFY2(opener.opened().endsWith(QLatin1String(".diff")), qPrintable(opener.opened()));
        }
        if (fails) {
            QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, 20000);
            QCOMPARE(responder.requests().first().caption, QStringLiteral("Error Showing Diff"));
            const QString text = responder.requests().first().text;
            QVERIFY2(text.startsWith(QLatin1String("The difference was written to /")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String(".diff, but no application could be started")), qPrintable(text));
            return;
        }
        QCOMPARE(responder.requests().size(), 0);
        QVERIFY(dialog.diffButton()->isEnabled());
        // The answer is scripted only now, after the check that no box has appeared: an opener
        // that keeps running must not be taken for a failure. Stopping it then has to bring up
        // exactly one.
        if (behaviour == FakeOpener::NeverExits) {
            // Ended by force, it failed.
            responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
            opener.stop();
            QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, 20000);
        }
    }

    void secondViewDifferenceWhileOneRunsIsIgnored()
    {
        FakeDocument *doc = changedOnDisk(QStringLiteral("twice.txt"), Penna::ModificationInterface::OnDiskModified);
        doc->setText(QStringLiteral("other"));
        PatchCatcher catcher;
        ZazodMwModOnHdDialog dialog({doc});
        dialog.documentList()->setCurrentItem(row(dialog, 0));
        // The slot is used and not the button, since the button is disabled during a run and a
        // second click would not get through to the guard in the slot.
        dialog.slotDiff();
        QVERIFY(dialog.diffRunning());
        QVERIFY(!dialog.diffButton()->isEnabled());
        dialog.slotDiff();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.diffRunning(), 60000);
        // Lets events still waiting be handled, so that a patch from a second run would be counted
        // by the next check.
        QTest::qWait(0);
        QCOMPARE(catcher.patches.size(), 1);
    }

    void noDifferenceForDeletedOrRemoteFiles()
    {
        FakeDocument *deleted = changedOnDisk(QStringLiteral("gone.txt"), Penna::ModificationInterface::OnDiskDeleted);
        FakeDocument *untitled = AppTestSupport::newDocument();
        // Flagged as modified, a status that normally allows a comparison, so the missing file is
        // what keeps the button off.
        untitled->setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);
        ZazodMwModOnHdDialog dialog({deleted, untitled});
        for (int i = 0; i < 2; ++i) {
            dialog.documentList()->setCurrentItem(row(dialog, i));
            QVERIFY(!dialog.diffButton()->isEnabled());
            // Called past the disabled button: the slot has to refuse by itself and start nothing.
            dialog.slotDiff();
            QVERIFY(!dialog.diffRunning());
        }
    }

    void brokenDiff_data()
    {
        QTest::addColumn<QByteArray>("script");
        // An empty script stands for no program at all; brokenDiff then creates no file and hides
        // the rest of PATH.
        QTest::newRow("no diff on PATH") << QByteArray();
        // Diff ends with 0 for equal files, 1 for differing ones and 2 for trouble, so status 1 is
        // a success and 2 has to be reported.
        QTest::newRow("diff ends with status 2") << QByteArray("#!/bin/sh\necho 'diff: trouble' >&2\nexit 2\n");
        // The script first reads all of its input, so the dialog can finish writing and what it
        // meets is the crash.
        QTest::newRow("diff crashes") << QByteArray("#!/bin/sh\ncat >/dev/null\nkill -SEGV $$\n");
        // The literal is split because E is a hexadecimal digit: written in one piece, it would be
        // read as part of the \x escape.
        QTest::newRow("diff is no program") << QByteArray("\x7f"
                                                          "ELF garbage");
    }

    void brokenDiff()
    {
        QFETCH(QByteArray, script);
        FakeDocument *doc = changedOnDisk(QStringLiteral("broken.txt"), Penna::ModificationInterface::OnDiskModified);
        doc->setText(QStringLiteral("other"));
        QTemporaryDir bin;
        if (!script.isEmpty()) {
            QFile fake(bin.filePath(QStringLiteral("diff")));
            QVERIFY(fake.open(QIODevice::WriteOnly));
            fake.write(script);
            fake.close();
            // Without the execute permission the file would be passed over in the search of PATH,
            // and the real diff could run instead.
            fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The scripts need the old PATH for cat, so it is cut off only in the row without a
        // script. Declared after bin, this is destroyed first, so PATH is restored before the
        // folder goes.
        PathPrefix path(bin.path(), script.isEmpty());
        PatchCatcher catcher;
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));

        ZazodMwModOnHdDialog dialog({doc});
        // True although diff failed: even a program that could not start has to leave the dialog
        // in the state of not running.
        QVERIFY(runDiff(dialog));
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(responder.requests().first().text, DiffFailed);
        QCOMPARE(responder.requests().first().caption, QStringLiteral("Error Creating Diff"));
        // Whatever the broken program wrote, such as its error line, must not be shown to the user
        // as a patch.
        QCOMPARE(catcher.patches.size(), 0);
        QVERIFY(dialog.diffButton()->isEnabled());
        QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    }
};

APP_TEST_MAIN(ZazodMwModOnHdDialogTest)

#include "orvikmwmodonhddialogtest.moc"

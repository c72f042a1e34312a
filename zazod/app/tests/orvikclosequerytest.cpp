// A main window's close query and its disk-change prompts: the
// modified-on-disk dialog before the save dialog, the abort when a document
// opens meanwhile, the platform close hook with one and with two windows,
// and queued disk-change notices gathered in one dialog.

#include "apptestsupport.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikmwmodonhddialog.h"
#include "orvikviewmanager.h"

#include <vdialog.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>
#include <vurl.h>
#include <vwindowsystem.h>

#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using Responder = VDialogResponder;

// Runs one window, made afresh for each case, against dialogs that are answered by script. A case
// tells a responder beforehand which dialogs to expect and what they return. Afterwards
// pendingAnswers() shows whether the expected ones ran, and the size of requests() shows that no
// other did.
class ZazodCloseQueryTest : public QObject
{
    Q_OBJECT

private:
    ZazodMainWindow *m_window = nullptr;
    // Set only by the cases that need a second window. Null otherwise, which cleanup() may delete
    // all the same.
    ZazodMainWindow *m_other = nullptr;
    QTemporaryDir m_dir;

    // The cast is unchecked: it holds only while the running editor is the fake one, whose
    // documents are FakeDocument objects.
    FakeDocument *openFile(const QString &name)
    {
        const QString path = AppTestSupport::writeFile(m_dir, name);
        return static_cast<FakeDocument *>(ZazodDocManager::self()->openUrl(VUrl::fromPath(path)));
    }

    // Builds an answer that runs a hook while the dialog is open and then returns a fixed result.
    // Cases use the hook to look into the dialog or to change documents beneath it. Both arguments
    // are captured by value, as the lambda outlives this call.
    static Responder::Answer answer(int result, const std::function<void(QWidget *)> &during = nullptr)
    {
        Responder::Answer a;
        a.interact = [result, during](QWidget *dialog) {
            // The default hook is empty, and calling an empty std::function would throw.
            if (during) {
                during(dialog);
            }
            return result;
        };
        return a;
    }

private Q_SLOTS:
    void init()
    {
        m_window = ZazodApp::self()->newMainWindow();
        QVERIFY(m_window);
        m_window->viewManager()->activateView(ZazodDocManager::self()->document(0));
    }

    void cleanup()
    {
        delete m_other;
        // Reset so that the next cleanup() does not delete the same window again.
        m_other = nullptr;
        AppTestSupport::finishWindowCase(m_window);
        // The pointer is static and so shared by all windows; one left set would carry over into
        // the next case.
        QCOMPARE(ZazodMainWindow::s_modOnHdDialog, static_cast<ZazodMwModOnHdDialog *>(nullptr));
    }

    // A save answer of -1 means that no save dialog may appear. A disk answer of 0 ends the query
    // at once, while 4 lets it go on to the save dialog, whose answer then decides the result.
    void queryAsksDiskChangesFirst_data()
    {
        QTest::addColumn<int>("diskAnswer");
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<bool>("result");
        QTest::newRow("disk dialog cancelled: no save dialog") << 0 << -1 << false;
        QTest::newRow("save dialog cancelled") << 4 << int(QDialog::Rejected) << false;
        QTest::newRow("both agreed") << 4 << int(QDialog::Accepted) << true;
    }

    // One document has unsaved text and another has changed on disk, so that both dialogs have a
    // reason to appear and their order can be seen.
    void queryAsksDiskChangesFirst()
    {
        QFETCH(int, diskAnswer);
        QFETCH(int, saveAnswer);
        QFETCH(bool, result);
        FakeDocument *modified = openFile(QStringLiteral("modified.txt"));
        modified->setText(QStringLiteral("changed"));
        FakeDocument *onDisk = openFile(QStringLiteral("ondisk.txt"));
        onDisk->setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);

        VScriptedDialogResponder responder;
        responder.expect(Responder::Dialog,
                         answer(diskAnswer,
                                [onDisk](QWidget *w) {
                                    auto *dialog = static_cast<ZazodMwModOnHdDialog *>(w);
                                    // Only the document changed on disk is listed, not the one
                                    // with unsaved text.
                                    QCOMPARE(dialog->documentList()->topLevelItemCount(), 1);
                                    QCOMPARE(
                                        static_cast<ZazodDocItem *>(dialog->documentList()->topLevelItem(0))->document,
                                        static_cast<Penna::Document *>(onDisk));
                                }),
                         QStringLiteral("ZazodMwModOnHdDialog"));
        // QDialog::Rejected is 0 and Accepted is 1, so both rows with a save dialog pass this test
        // and only -1 skips it.
        if (saveAnswer >= 0) {
            responder.expect(Responder::Dialog, saveAnswer, QStringLiteral("ZazodSaveModifiedDialog"));
        }
        const uint documents = ZazodDocManager::self()->documents();
        QCOMPARE(m_window->queryClose_internal(), result);
        QCOMPARE(responder.pendingAnswers(), 0);
        // The query only asks. Even when it returns true, no document has been closed and the
        // unsaved text is still marked modified.
        QCOMPARE(ZazodDocManager::self()->documents(), documents);
        QVERIFY(modified->isModified());
    }

    // The document passed in is to stay open, so its unsaved text is no reason to ask.
    void queryLeavesTheStayingDocument()
    {
        FakeDocument *staying = openFile(QStringLiteral("staying.txt"));
        staying->setText(QStringLiteral("changed"));
        // Nothing else is modified: no dialog at all.
        VScriptedDialogResponder responder;
        QVERIFY(m_window->queryClose_internal(staying));
        QCOMPARE(responder.requests().size(), 0);
    }

    // The new document is made from inside the save dialog, so the dialog is accepted for a set of
    // documents that is no longer the whole one. The query must then return false in spite of the
    // acceptance.
    void documentOpenedMeanwhileAborts()
    {
        openFile(QStringLiteral("modified.txt"))->setText(QStringLiteral("changed"));
        VScriptedDialogResponder responder;
        responder.expect(Responder::Dialog, answer(QDialog::Accepted, [](QWidget *) { AppTestSupport::newDocument(); }),
                         QStringLiteral("ZazodSaveModifiedDialog"));
        responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
        QVERIFY(!m_window->queryClose_internal());
        QCOMPARE(responder.pendingAnswers(), 0);
        // The message box comes after the save dialog, so it is the last request.
        QCOMPARE(responder.requests().last().text,
                 QStringLiteral("New file opened while trying to close Zazod, closing aborted."));
        QCOMPARE(responder.requests().last().caption, QStringLiteral("Closing Aborted"));
    }

    void promptWhilePromptingAnswersAtOnce()
    {
        openFile(QStringLiteral("ondisk.txt"))->setModifiedOnDisk(Penna::ModificationInterface::OnDiskDeleted);
        VScriptedDialogResponder responder;
        // Starts false so that the case fails if the nested call never ran.
        bool inner = false;
        responder.expect(Responder::Dialog,
                         answer(4, [this, &inner](QWidget *) { inner = m_window->showModOnDiskPrompt(); }),
                         QStringLiteral("ZazodMwModOnHdDialog"));
        QVERIFY(m_window->showModOnDiskPrompt());
        QVERIFY(inner);
        // One request for two calls: the nested one returned true without a dialog of its own.
        QCOMPARE(responder.requests().size(), 1);
    }

    void closingOneOfTwoWindowsAsksNothing()
    {
        m_other = ZazodApp::self()->newMainWindow();
        openFile(QStringLiteral("modified.txt"))->setText(QStringLiteral("changed"));
        VScriptedDialogResponder responder;
        QCloseEvent event;
        // The event goes straight to the second window's close hook. The first window still
        // stands, so the modified document needs no question yet.
        QApplication::sendEvent(m_other, &event);
        QCOMPARE(responder.requests().size(), 0);
    }

    void closingTheLastWindowAsks()
    {
        openFile(QStringLiteral("modified.txt"))->setText(QStringLiteral("changed"));
        VScriptedDialogResponder responder;
        responder.expect(Responder::Dialog, int(QDialog::Rejected), QStringLiteral("ZazodSaveModifiedDialog"));
        // Shown first, as the visibility check after the refused close would otherwise prove
        // nothing.
        m_window->show();
        QVERIFY(!m_window->close());
        QCOMPARE(responder.pendingAnswers(), 0);
        QVERIFY(m_window->isVisible());
    }

    void queuedNoticesGatherInOneDialog()
    {
        m_other = ZazodApp::self()->newMainWindow();
        FakeDocument *first = openFile(QStringLiteral("first.txt"));
        FakeDocument *second = openFile(QStringLiteral("second.txt"));
        first->setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);
        second->setModifiedOnDisk(Penna::ModificationInterface::OnDiskCreated);
        // Both windows must accept notices, since a window with notification off drops them.
        m_window->setModNotificationEnabled(true);
        m_other->setModNotificationEnabled(true);

        VScriptedDialogResponder responder;
        int rows = 0;
        bool onAllDesktops = false;
        ZazodMwModOnHdDialog *shown = nullptr;
        // The hook runs inside the queueModifiedOnDisc() call on the first window, so the locals
        // it captures by reference are still alive.
        responder.expect(Responder::Dialog,
                         answer(4,
                                [&](QWidget *w) {
                                    shown = static_cast<ZazodMwModOnHdDialog *>(w);
                                    // Read while the dialog is open, because it is gone once the
                                    // call returns.
                                    onAllDesktops = VWindowSystem::isOnAllDesktops(w);
                                    QCOMPARE(ZazodMainWindow::s_modOnHdDialog, shown);
                                    // A notice for another window joins the open dialog.
                                    m_other->queueModifiedOnDisc(second);
                                    // The first document is already listed, so this repeat must
                                    // add no row: first and second make two.
                                    m_other->queueModifiedOnDisc(first);
                                    rows = shown->documentList()->topLevelItemCount();
                                }),
                         QStringLiteral("ZazodMwModOnHdDialog"));
        m_window->queueModifiedOnDisc(first);
        QCOMPARE(responder.requests().size(), 1);
        QCOMPARE(rows, 2);
        QVERIFY(onAllDesktops);
        QCOMPARE(ZazodMainWindow::s_modOnHdDialog, static_cast<ZazodMwModOnHdDialog *>(nullptr));
        // The prompt flag is cleared: the close query asks again.
        responder.expect(Responder::Dialog, 4, QStringLiteral("ZazodMwModOnHdDialog"));
        QVERIFY(m_window->showModOnDiskPrompt());
        QCOMPARE(responder.requests().size(), 2);
    }

    void queuedNoticesIgnored()
    {
        FakeDocument *doc = openFile(QStringLiteral("doc.txt"));
        doc->setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);
        VScriptedDialogResponder responder;
        m_window->setModNotificationEnabled(false);
        m_window->queueModifiedOnDisc(doc);
        QCOMPARE(responder.requests().size(), 0);

        // A document closed before its notice arrived.
        m_window->setModNotificationEnabled(true);
        // The call is posted while the document is open and delivered by qWait(0), after
        // closeDocument(). A queued call also needs its argument type known to Qt's meta-type
        // system.
        QMetaObject::invokeMethod(m_window, "queueModifiedOnDisc", Qt::QueuedConnection, Q_ARG(Penna::Document *, doc));
        ZazodDocManager::self()->closeDocument(doc, false);
        QTest::qWait(0);
        QCOMPARE(responder.requests().size(), 0);
    }
};

APP_TEST_MAIN(ZazodCloseQueryTest)

#include "orvikclosequerytest.moc"

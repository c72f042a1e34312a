// The save dialog shown before modified documents are closed: its rows and
// buttons, the save run row by row with its stops, save-as for untitled
// documents, and what queryClose reports for each way out.

#include "apptestsupport.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orviksavemodifieddialog.h"

#include <vdialog.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>
#include <vstandardguiitem.h>
#include <vurl.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using Row = AbstractZazodSaveModifiedDialogCheckListItem;

namespace
{
const QString SorryText = QStringLiteral("Data you requested to be saved could not be written. Please choose how "
                                         "you want to proceed.");

// The cast is unchecked and relies on the dialog filling its list with items of this type alone.
// An index past the end gives a null pointer, so callers stay within the number of documents they
// passed.
Row *row(ZazodSaveModifiedDialog &dialog, int i)
{
    return static_cast<Row *>(dialog.documentList()->topLevelItem(i));
}

VDialogResponder::Answer pressing(VDialog::ButtonCode button)
{
    VDialogResponder::Answer answer;
    answer.interact = [button](QWidget *w) {
        auto *dialog = static_cast<VDialog *>(w);
        dialog->show();
        dialog->button(button)->click();
        return dialog->result();
    };
    return answer;
}
}

class ZazodSaveModifiedDialogTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves all cases, so files from an earlier case are still there in a later one.
    // Each case therefore writes or removes the files it depends on before using them.
    QTemporaryDir m_dir;

    // A modified document of the document manager with a file of that name.
    FakeDocument *modifiedFile(const QString &name)
    {
        // The file must exist before it is opened. Setting the text afterwards makes the document
        // modified, while the disk keeps "old" until a save writes "new text", so the contents
        // tell whether a save took place.
        const QString path = AppTestSupport::writeFile(m_dir, name, "old\n");
        auto *doc = static_cast<FakeDocument *>(ZazodDocManager::self()->openUrl(VUrl::fromPath(path)));
        doc->setText(QStringLiteral("new text"));
        return doc;
    }

    FakeDocument *modifiedUntitled()
    {
        FakeDocument *doc = AppTestSupport::newDocument();
        doc->setText(QStringLiteral("unsaved"));
        return doc;
    }

    QByteArray contents(const QString &name)
    {
        QFile file(m_dir.filePath(name));
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private Q_SLOTS:
    // Runs after each case, also after a failed one. The dialogs live on the stack of the case and
    // are gone by then, so no row is left pointing at a closed document.
    void cleanup() { AppTestSupport::closeAllDocuments(); }

    void construction()
    {
        FakeDocument *a = modifiedFile(QStringLiteral("a.txt"));
        FakeDocument *untitled = modifiedUntitled();
        // The dialog is never shown here: rows, texts and buttons have to be ready as soon as it
        // is constructed.
        ZazodSaveModifiedDialog dialog(nullptr, {a, untitled});

        QCOMPARE(dialog.caption(), QStringLiteral("Save Documents"));
        QCOMPARE(dialog.objectName(), QStringLiteral("ZazodSaveModifiedDialog"));
        QVERIFY(dialog.isModal());
        QLabel *label = dialog.findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("<qt>The following documents have been modified. Do you want to "
                                               "save them before closing?</qt>"));
        QTreeWidget *list = dialog.documentList();
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Documents"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Location"));
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(row(dialog, 0)->text(0), QStringLiteral("a.txt"));
        QCOMPARE(row(dialog, 0)->text(1), m_dir.filePath(QStringLiteral("a.txt")));
        QCOMPARE(row(dialog, 1)->text(0), untitled->documentName());
        // An untitled document has no file yet, so its location stays empty until a save-as gives
        // it one.
        QCOMPARE(row(dialog, 1)->text(1), QString());
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(row(dialog, i)->checkState(0), Qt::Checked);
            QCOMPARE(row(dialog, i)->state(), Row::StateInitial);
            QVERIFY(row(dialog, i)->icon(0).isNull());
        }

        QCOMPARE(dialog.buttons(), VDialog::User1 | VDialog::No | VDialog::Cancel);
        QCOMPARE(dialog.buttonText(VDialog::User1), VStandardGuiItem::save().text());
        QCOMPARE(dialog.buttonText(VDialog::No), VStandardGuiItem::discard().text());
        QCOMPARE(dialog.buttonText(VDialog::Cancel), VStandardGuiItem::cancel().text());
        // Cancel is the default, so an unconsidered Enter neither discards nor writes anything.
        QCOMPARE(dialog.defaultButton(), VDialog::Cancel);
        QVERIFY(dialog.button(VDialog::Cancel)->isDefault());
        QVERIFY(dialog.isButtonEnabled(VDialog::User1));
        QPushButton *selectAll = dialog.findChild<QPushButton *>(QStringLiteral("selectAll"));
        QVERIFY(selectAll);
        QCOMPARE(selectAll->text(), QStringLiteral("Se&lect All"));
        QCOMPARE(a->saveCalls, 0);
    }

    // Save is enabled as long as at least one row is checked. The checked rows go 2, 1, 0, 1, and
    // the button is off only at 0. Select All then starts from 0 and must both check the rows and
    // enable the button again.
    void uncheckingEveryRowDisablesSave()
    {
        ZazodSaveModifiedDialog dialog(nullptr,
                                       {modifiedFile(QStringLiteral("a.txt")), modifiedFile(QStringLiteral("b.txt"))});
        row(dialog, 0)->setCheckState(0, Qt::Unchecked);
        QVERIFY(dialog.isButtonEnabled(VDialog::User1));
        row(dialog, 1)->setCheckState(0, Qt::Unchecked);
        QVERIFY(!dialog.isButtonEnabled(VDialog::User1));
        row(dialog, 0)->setCheckState(0, Qt::Checked);
        QVERIFY(dialog.isButtonEnabled(VDialog::User1));

        row(dialog, 0)->setCheckState(0, Qt::Unchecked);
        dialog.findChild<QPushButton *>(QStringLiteral("selectAll"))->click();
        QCOMPARE(row(dialog, 0)->checkState(0), Qt::Checked);
        QCOMPARE(row(dialog, 1)->checkState(0), Qt::Checked);
        QVERIFY(dialog.isButtonEnabled(VDialog::User1));
    }

    void waysOut_data()
    {
        // The numbers are matched by the switch in waysOut, where 4 falls to the default branch.
        // The result says whether closing may go on, which is why Discard gives true although
        // nothing is saved.
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Save, every save succeeds") << 0 << true << true;
        QTest::newRow("Discard") << 1 << true << false;
        QTest::newRow("Cancel") << 2 << false << false;
        QTest::newRow("Escape") << 3 << false << false;
        QTest::newRow("the window's close button") << 4 << false << false;
    }

    void waysOut()
    {
        QFETCH(int, way);
        QFETCH(bool, result);
        QFETCH(bool, saved);
        FakeDocument *a = modifiedFile(QStringLiteral("a.txt"));
        FakeDocument *b = modifiedFile(QStringLiteral("b.txt"));

        VScriptedDialogResponder responder;
        VDialogResponder::Answer answer;
        // queryClose builds its dialog itself and returns only when that is finished, so the test
        // can reach it just through this callback. The dialog is shown first because the key press
        // and the close need a visible window; its result becomes the answer.
        answer.interact = [way](QWidget *w) {
            auto *dialog = static_cast<VDialog *>(w);
            dialog->show();
            switch (way) {
            case 0:
                dialog->button(VDialog::User1)->click();
                break;
            case 1:
                dialog->button(VDialog::No)->click();
                break;
            case 2:
                dialog->button(VDialog::Cancel)->click();
                break;
            case 3:
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            default:
                dialog->close();
                break;
            }
            return dialog->result();
        };
        responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("ZazodSaveModifiedDialog"));

        QCOMPARE(ZazodSaveModifiedDialog::queryClose(nullptr, {a, b}), result);
        // Zero pending answers proves that the dialog really came up; without this check a
        // queryClose that answered by itself could pass for some rows.
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(responder.requests().first().caption, QStringLiteral("Save Documents"));
        QCOMPARE(a->saveCalls, saved ? 1 : 0);
        QCOMPARE(b->saveCalls, saved ? 1 : 0);
        // Discarding leaves the documents modified: queryClose only gives an answer and does not
        // touch them.
        QCOMPARE(a->isModified(), !saved);
        if (saved) {
            QCOMPARE(contents(QStringLiteral("a.txt")), QByteArray("new text"));
        }
    }

    void secondOfThreeFails()
    {
        FakeDocument *a = modifiedFile(QStringLiteral("a.txt"));
        FakeDocument *b = modifiedFile(QStringLiteral("b.txt"));
        FakeDocument *c = modifiedFile(QStringLiteral("c.txt"));
        b->failSave = true;
        // Built directly instead of through queryClose, because the rows have to be inspected
        // between the two attempts.
        ZazodSaveModifiedDialog dialog(nullptr, {a, b, c});
        dialog.show();
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));

        // The first run saves a, fails on b and stops there with the message, so c is never tried
        // and the dialog stays open.
        dialog.button(VDialog::User1)->click();
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(responder.requests().first().text, SorryText);
        QCOMPARE(responder.requests().first().parent, &dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(row(dialog, 0)->state(), Row::StateSaveOk);
        QVERIFY(!row(dialog, 0)->icon(0).isNull());
        QCOMPARE(row(dialog, 1)->state(), Row::StateSaveFailed);
        QVERIFY(!row(dialog, 1)->icon(0).isNull());
        QCOMPARE(row(dialog, 2)->state(), Row::StateInitial);
        QCOMPARE(c->saveCalls, 0);
        QVERIFY(b->isModified());

        // In the second run a is skipped because it is saved already, b because it is unchecked,
        // and c is saved. Each document thus ends with one save call, the one for b being the
        // failed attempt. The dialog then accepts although b is still unsaved.
        row(dialog, 1)->setCheckState(0, Qt::Unchecked);
        dialog.button(VDialog::User1)->click();
        QCOMPARE(row(dialog, 1)->state(), Row::StateInitial);
        QVERIFY(row(dialog, 1)->icon(0).isNull());
        QCOMPARE(a->saveCalls, 1);
        QCOMPARE(b->saveCalls, 1);
        QCOMPARE(c->saveCalls, 1);
        QCOMPARE(row(dialog, 2)->state(), Row::StateSaveOk);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void saveAsUntitled()
    {
        FakeDocument *untitled = modifiedUntitled();
        // Set to one encoding here and answered with another below, so the test can tell the value
        // offered to the file dialog from the one chosen in it.
        untitled->setEncoding(QStringLiteral("ISO-8859-1"));
        ZazodSaveModifiedDialog dialog(nullptr, {untitled});
        dialog.show();
        const QString target = m_dir.filePath(QStringLiteral("saved-as.txt"));
        // If the target existed, the question about overwriting would come up, and the script
        // holds no answer for it.
        QFile::remove(target);

        VScriptedDialogResponder responder;
        VDialogResponder::Answer chosen;
        chosen.result = QDialog::Accepted;
        chosen.value = VUrl::fromPath(target).url();
        chosen.encoding = QStringLiteral("UTF-16");
        responder.expect(VDialogResponder::EncodingFileDialog, chosen, QStringLiteral("getSaveUrlAndEncoding"));

        dialog.button(VDialog::User1)->click();
        QCOMPARE(responder.pendingAnswers(), 0);
        const VDialogResponder::Request request = responder.requests().first();
        QCOMPARE(request.caption, QStringLiteral("Save As (%1)").arg(untitled->documentName()));
        QCOMPARE(request.details, QStringLiteral("ISO-8859-1"));
        QCOMPARE(request.parent, &dialog);
        QCOMPARE(untitled->encoding(), QStringLiteral("UTF-16"));
        QCOMPARE(untitled->url(), VUrl::fromPath(target));
        QCOMPARE(row(dialog, 0)->text(1), target);
        QCOMPARE(row(dialog, 0)->state(), Row::StateSaveOk);
        // The bytes are the plain text although UTF-16 was chosen: the fake document keeps the
        // encoding as a property and does not apply it when writing.
        QCOMPARE(contents(QStringLiteral("saved-as.txt")), QByteArray("unsaved"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The states travel as int because the enumeration is not registered as a meta type here. Only
    // a cancelled file dialog leaves the row in its initial state; a refused overwrite counts as a
    // failure.
    void saveAsStops_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("state");
        QTest::newRow("no file chosen: silent stop") << 0 << int(Row::StateInitial);
        QTest::newRow("overwrite refused") << 1 << int(Row::StateSaveFailed);
        QTest::newRow("overwrite accepted") << 2 << int(Row::StateSaveOk);
        QTest::newRow("remote save failing in the background") << 3 << int(Row::StateSaveFailed);
    }

    void saveAsStops()
    {
        QFETCH(int, way);
        QFETCH(int, state);
        FakeDocument *untitled = modifiedUntitled();
        ZazodSaveModifiedDialog dialog(nullptr, {untitled});
        dialog.show();
        // The existing file holds a text of its own, so the final comparison shows whether it was
        // overwritten.
        const QString existing = m_dir.filePath(QStringLiteral("existing.txt"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();

        VScriptedDialogResponder responder;
        VDialogResponder::Answer chosen;
        // Way 0 rejects the file dialog, so the address set along with it must be ignored. Way 3
        // picks a remote target whose save fails, and the local file has to stay untouched.
        chosen.result = way == 0 ? int(QDialog::Rejected) : int(QDialog::Accepted);
        chosen.value = way == 3 ? QStringLiteral("sftp://127.0.0.1:1/nowhere/x.txt") : VUrl::fromPath(existing).url();
        responder.expect(VDialogResponder::EncodingFileDialog, chosen);
        // Answers are queued in the order the boxes appear: file dialog, overwrite question,
        // failure message. Way 1 meets all three, way 2 the first two, way 3 the first and the
        // last, and way 0 just the file dialog.
        if (way == 1 || way == 2) {
            responder.expect(VDialogResponder::MessageBox, way == 1 ? VMessageBox::Cancel : VMessageBox::Continue,
                             QStringLiteral("warningContinueCancel"));
        }
        if (way == 1 || way == 3) {
            responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
        }

        dialog.button(VDialog::User1)->click();
        QCOMPARE(responder.pendingAnswers(), 0);
        // Read right after the click returns, so for the remote target the dialog must have waited
        // for the background save to end before it set the state.
        QCOMPARE(int(row(dialog, 0)->state()), state);
        QCOMPARE(dialog.isVisible(), state != Row::StateSaveOk);
        if (way == 1 || way == 2) {
            // Request 0 is the file dialog, which makes the overwrite question number 1.
            const VDialogResponder::Request question = responder.requests().at(1);
            QCOMPARE(question.text, QStringLiteral("A file named \"existing.txt\" already exists. Are you sure you "
                                                   "want to overwrite it?"));
            QCOMPARE(question.caption, QStringLiteral("Overwrite File?"));
            QCOMPARE(question.buttons.first(), VStandardGuiItem::overwrite().text());
        }
        // Only the accepted overwrite may change the file; in the other three ways it keeps its
        // text and the document stays modified.
        QCOMPARE(contents(QStringLiteral("existing.txt")), way == 2 ? QByteArray("unsaved") : QByteArray("keep me"));
        QCOMPARE(untitled->isModified(), state != Row::StateSaveOk);
    }
};

APP_TEST_MAIN(ZazodSaveModifiedDialogTest)

#include "orviksavemodifieddialogtest.moc"

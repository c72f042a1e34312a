// The password dialog through the dialog responder: what it shows, and the
// password and keep box a scripted answer gives back.

#include "vpassworddialog.h"
#include "vscripteddialogresponder.h"

#include <QCheckBox>
#include <QtTest>

// Runs a password dialog against scripted answers and checks both sides of the exchange. Each row
// of answers_data() supplies flags, a result and a tick; answers() queues a matching answer, calls
// exec(), then compares the dialog's state and the recorded request. The responder must exist and
// hold its answer before exec() is called, because nobody is there to close the dialog.
class VPasswordDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("keep");

        QTest::newRow("accepted, kept") << int(VPasswordDialog::ShowKeepPassword) << int(QDialog::Accepted) << true
                                        << true;
        QTest::newRow("accepted, not kept")
            << int(VPasswordDialog::ShowKeepPassword) << int(QDialog::Accepted) << false << false;
        // The tick is set here too, yet false is expected: keepPassword() needs the box to be on
        // offer as well as ticked.
        QTest::newRow("no keep box: never kept")
            << int(VPasswordDialog::NoFlags) << int(QDialog::Accepted) << true << false;
        QTest::newRow("cancelled") << int(VPasswordDialog::ShowKeepPassword) << int(QDialog::Rejected) << false
                                   << false;
    }

    void answers()
    {
        QFETCH(int, flags);
        QFETCH(int, result);
        QFETCH(bool, tick);
        QFETCH(bool, keep);

        VScriptedDialogResponder responder;
        VDialogResponder::Answer answer;
        answer.result = result;
        answer.value = QStringLiteral("typed");
        // The password arrives through answer.value, so this callback sets just the keep box. For
        // a widget of another type it returns -1, which is neither Rejected (0) nor Accepted (1)
        // and so matches no row.
        answer.interact = [tick, result](QWidget *dialog) {
            auto *password = qobject_cast<VPasswordDialog *>(dialog);
            if (password) {
                password->setKeepPassword(tick);
            }
            return password ? result : -1;
        };
        responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("VPasswordDialog"));

        VPasswordDialog dialog(nullptr, VPasswordDialog::Flags(flags));
        dialog.setWindowTitle(QStringLiteral("Document Password"));
        dialog.setPrompt(QStringLiteral("Please enter the password to read the document:"));
        dialog.addCommentLine(QString(), QStringLiteral("No password store is available."));
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(dialog.password(), QStringLiteral("typed"));
        QCOMPARE(dialog.keepPassword(), keep);

        // value(0) yields a default-constructed request if nothing was recorded, so the
        // comparisons below fail instead of the list access asserting.
        const VDialogResponder::Request request = responder.requests().value(0);
        QCOMPARE(request.caption, QStringLiteral("Document Password"));
        QCOMPARE(request.text, QStringLiteral("Please enter the password to read the document:"));
        QCOMPARE(request.details, QStringLiteral("No password store is available."));
        QCOMPARE(request.options, flags);
        QCOMPARE(request.buttons.size(), 2);
        // The keep box shows only when asked for.
        QCOMPARE(dialog.findChild<QCheckBox *>()->isVisibleTo(&dialog),
                 bool(flags & VPasswordDialog::ShowKeepPassword));
    }
};

QTEST_MAIN(VPasswordDialogTest)
#include "vpassworddialogtest.moc"

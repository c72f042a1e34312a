// The progress dialog behind the dialog responder: showing it is one
// recorded request with its caption, label, range and buttons.

#include <vdialog.h>
#include <vprogressdialog.h>
#include <vscripteddialogresponder.h>

#include <QProgressBar>
#include <QtTest>

// Shows a progress dialog while a scripted responder is in place, and checks what was recorded and
// whether the dialog counts as cancelled. The rows pair the allowCancel setting with an answer;
// the expectation must be queued and the dialog set up before show(), which is where the request
// is made. A second test uses the label and bar without showing anything.
class VProgressDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownThroughResponder_data()
    {
        QTest::addColumn<bool>("allowCancel");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cancelled");
        // The script answers Cancel although no such button is offered, and the dialog must not
        // count as cancelled.
        QTest::newRow("no cancel button") << false << int(VDialog::Cancel) << false;
        QTest::newRow("cancel offered, not taken") << true << 0 << false;
        QTest::newRow("cancel taken") << true << int(VDialog::Cancel) << true;
    }
    void shownThroughResponder()
    {
        QFETCH(bool, allowCancel);
        QFETCH(int, answer);
        QFETCH(bool, cancelled);
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("VProgressDialog"));
        VProgressDialog dialog(nullptr, QStringLiteral("Working"), QStringLiteral("Doing things..."));
        dialog.setAllowCancel(allowCancel);
        // The request's initialValue is compared with 7, the top of this range; the bar's current
        // value is never set here.
        dialog.progressBar()->setRange(0, 7);
        dialog.show();
        // Zero pending answers means show() has already used up the scripted one, so first() below
        // has a request to return.
        QCOMPARE(responder.pendingAnswers(), 0);
        const VDialogResponder::Request request = responder.requests().first();
        QCOMPARE(request.caption, QStringLiteral("Working"));
        QCOMPARE(request.text, QStringLiteral("Doing things..."));
        QCOMPARE(request.initialValue.toInt(), 7);
        QCOMPARE(request.buttons.size(), allowCancel ? 1 : 0);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.wasCancelled(), cancelled);
        dialog.hide(); // hiding asks nothing
    }

    void labelAndProgress()
    {
        VProgressDialog dialog;
        dialog.setLabelText(QStringLiteral("later"));
        QCOMPARE(dialog.labelText(), QStringLiteral("later"));
        dialog.progressBar()->setRange(0, 3);
        // QProgressBar ignores values outside its range, so 2 is kept because it lies within 0 to
        // 3.
        dialog.progressBar()->setValue(2);
        QCOMPARE(dialog.progressBar()->value(), 2);
        QVERIFY(dialog.allowCancel());
    }
};

QTEST_MAIN(VProgressDialogTest)

#include "vprogressdialogtest.moc"

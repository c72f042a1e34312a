// The dialog responder seam: scripted answers, remembered answers and the
// immediate failure on a request nobody scripted.

#include "vcolordialog.h"
#include "vconfiggroup.h"
#include "vencodingfiledialog.h"
#include "vfiledialog.h"
#include "vglobal.h"
#include "vdialog.h"
#include "vexaprint.h"
#include "vfontdialog.h"
#include "vinputdialog.h"
#include "vmenu.h"
#include "vmessagebox.h"
#include "vmimetypechooserdialog.h"
#include "vprintpreview.h"
#include "vscripteddialogresponder.h"

#include <QApplication>

#include <cstdio>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace
{
using Responder = VDialogResponder;

// Each kind of box, called the way the callers do.
int ask(const QString &variant, const QString &text, const QString &caption, const QString &name)
{
    // The names here are the same strings the responder records as Request::variant, so
    // scriptedAnswers() can use one column both to choose the call and to check the record.
    if (variant == QLatin1String("questionYesNo")) {
        return VMessageBox::questionYesNo(nullptr, text, caption, VStandardGuiItem::yes(), VStandardGuiItem::no(),
                                          name);
    }
    if (variant == QLatin1String("questionYesNoCancel")) {
        return VMessageBox::questionYesNoCancel(nullptr, text, caption, VStandardGuiItem::yes(), VStandardGuiItem::no(),
                                                VStandardGuiItem::cancel(), name);
    }
    if (variant == QLatin1String("warningYesNo")) {
        return VMessageBox::warningYesNo(nullptr, text, caption, VStandardGuiItem::yes(), VStandardGuiItem::no(), name);
    }
    if (variant == QLatin1String("warningYesNoCancel")) {
        // Save and discard sit in the yes and no positions, so the box reports them as Yes and No:
        // a user who discards gives No.
        return VMessageBox::warningYesNoCancel(nullptr, text, caption, VStandardGuiItem::save(),
                                               VStandardGuiItem::discard(), VStandardGuiItem::cancel(), name);
    }
    if (variant == QLatin1String("warningContinueCancel")) {
        // Both option bits are set so that dangerousOptionIsRecorded() can find them in the
        // request. The button reads as overwrite but still answers Continue.
        return VMessageBox::warningContinueCancel(nullptr, text, caption, VStandardGuiItem::overwrite(),
                                                  VStandardGuiItem::cancel(), name,
                                                  VMessageBox::Options(VMessageBox::Notify | VMessageBox::Dangerous));
    }
    if (variant == QLatin1String("information")) {
        // The one-button boxes have their result supplied here as a fixed Ok, so that they fit the
        // same table as the asking boxes. This return says nothing about what the responder
        // answered.
        VMessageBox::information(nullptr, text, caption, name);
        return VMessageBox::Ok;
    }
    if (variant == QLatin1String("sorry")) {
        // No name is passed on for this box and the three below, so they cannot take part in the
        // tests of remembered answers.
        VMessageBox::sorry(nullptr, text, caption);
        return VMessageBox::Ok;
    }
    if (variant == QLatin1String("detailedSorry")) {
        VMessageBox::detailedSorry(nullptr, text, QStringLiteral("the details"), caption);
        return VMessageBox::Ok;
    }
    if (variant == QLatin1String("error")) {
        VMessageBox::error(nullptr, text, caption);
        return VMessageBox::Ok;
    }
    if (variant == QLatin1String("detailedError")) {
        VMessageBox::detailedError(nullptr, text, QStringLiteral("the details"), caption);
        return VMessageBox::Ok;
    }
    // qFatal() ends the program, so a mistyped variant in a data table cannot pass unnoticed. The
    // return after it merely satisfies the function's return type.
    qFatal("test asks for an unknown variant %s", qPrintable(variant));
    return -1;
}

// Builds an answer with the "do not ask again" tick, which the short form of expect() taking a
// plain result does not express.
Responder::Answer answer(int result, bool dontAskAgain = false)
{
    Responder::Answer a;
    a.result = result;
    a.dontAskAgain = dontAskAgain;
    return a;
}

// The child-process scenarios of unexpectedRequestFails.
int runChildScenario(const QByteArray &scenario)
{
    // The responder lives on the stack for the whole scenario and starts with no answers. Apart
    // from "remembered-in-child", each branch makes a request that its script does not cover, so
    // the process is expected to end inside that call.
    VScriptedDialogResponder responder;
    if (scenario == "nothing-scripted") {
        VMessageBox::warningContinueCancel(nullptr, QStringLiteral("Overwrite the file?"),
                                           QStringLiteral("Overwrite File?"));
    } else if (scenario == "wrong-kind") {
        // An answer is waiting, but for a file dialog. It must not be handed to a message box
        // merely because it is next in line.
        responder.expect(Responder::FileDialog, QDialog::Accepted);
        VMessageBox::questionYesNo(nullptr, QStringLiteral("Continue from top?"), QStringLiteral("Continue search?"));
    } else if (scenario == "wrong-variant") {
        // Kind and result would be acceptable, but the third argument ties the answer to
        // questionYesNo, and an error box is what arrives.
        responder.expect(Responder::MessageBox, VMessageBox::Yes, QStringLiteral("questionYesNo"));
        VMessageBox::error(nullptr, QStringLiteral("Could not write."), QStringLiteral("Save failed"));
    } else if (scenario == "button-not-offered") {
        // No variant is named, so kind alone matches. The failure has to come from the button:
        // this box offers Continue and Cancel, and Yes is neither.
        responder.expect(Responder::MessageBox, VMessageBox::Yes);
        VMessageBox::warningContinueCancel(nullptr, QStringLiteral("Data loss may occur."),
                                           QStringLiteral("Possible Data Loss"));
    } else if (scenario == "menu-entry-not-offered") {
        VDialogResponder::Answer answer;
        answer.value = QStringLiteral("Paste");
        responder.expect(Responder::PopupMenu, answer);
        QMenu menu(QStringLiteral("Edit menu"));
        menu.addAction(QStringLiteral("Copy"));
        // The scripted entry exists but is disabled. A user could not choose it, so the script may
        // not either, and it has to count as not offered.
        menu.addAction(QStringLiteral("Paste"))->setEnabled(false);
        VMenu::execPopup(&menu, QPoint());
    } else if (scenario == "dialog-exec") {
        // A plain VDialog run through exec() reaches the responder as well, with its caption as
        // the means of telling which dialog it was.
        VDialog dialog;
        dialog.setCaption(QStringLiteral("Snippets"));
        dialog.exec();
    } else if (scenario == "remembered-in-child") {
        // The parent ticked "do not ask again": no request may come.
        const int answer = VMessageBox::warningContinueCancel(nullptr, QStringLiteral("again?"), QString(),
                                                              VStandardGuiItem::cont(), VStandardGuiItem::cancel(),
                                                              QStringLiteral("zazod_ignore_modonhd"));
        // Said on standard output: a sanitizer may change the exit code.
        fputs(answer == VMessageBox::Continue ? "remembered: continue\n" : "remembered: asked\n", stdout);
        // The parent reads this text through a pipe, where standard output is normally buffered,
        // so it is pushed out before returning.
        fflush(stdout);
        return 0;
    } else if (scenario == "second-unscripted") {
        // One answer for two boxes: the first uses it up, and the second must fail instead of
        // receiving the same answer again.
        responder.expect(Responder::MessageBox, VMessageBox::Ok);
        VMessageBox::sorry(nullptr, QStringLiteral("first"), QStringLiteral("One"));
        VMessageBox::sorry(nullptr, QStringLiteral("The diff command failed."), QStringLiteral("Error Creating Diff"));
    }
    // Reaching this line means the unexpected request was answered: wrong.
    return 0;
}
}

// Each test installs a VScriptedDialogResponder, queues answers with expect(), calls a dialog the
// way an application would and then compares both the returned value and the recorded request. The
// cases that must end the process run in a child started from this same executable.
class VDialogResponderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. Remembered answers are kept in the
    // configuration, so without this reset a name ticked in one row would silence the box in the
    // next, and its scripted answer would stay unused.
    void init() { VMessageBox::enableAllMessages(); }

    // Each row gives the box to call, the result put in the script, the result the caller must see
    // and the button texts in the order they are offered.
    void scriptedAnswers_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("scripted");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("buttons");

        QTest::newRow("question yes") << "questionYesNo" << int(VMessageBox::Yes) << int(VMessageBox::Yes)
                                      << QStringList{VStandardGuiItem::yes().text(), VStandardGuiItem::no().text()};
        QTest::newRow("question no") << "questionYesNo" << int(VMessageBox::No) << int(VMessageBox::No)
                                     << QStringList{VStandardGuiItem::yes().text(), VStandardGuiItem::no().text()};
        QTest::newRow("question cancel") << "questionYesNoCancel" << int(VMessageBox::Cancel)
                                         << int(VMessageBox::Cancel)
                                         << QStringList{VStandardGuiItem::yes().text(), VStandardGuiItem::no().text(),
                                                        VStandardGuiItem::cancel().text()};
        QTest::newRow("warning yes/no") << "warningYesNo" << int(VMessageBox::No) << int(VMessageBox::No)
                                        << QStringList{VStandardGuiItem::yes().text(), VStandardGuiItem::no().text()};
        // Scripting No here stands for pressing discard; the expected texts show that the custom
        // button labels reach the request in place of yes and no.
        QTest::newRow("save/discard/cancel")
            << "warningYesNoCancel" << int(VMessageBox::No) << int(VMessageBox::No)
            << QStringList{VStandardGuiItem::save().text(), VStandardGuiItem::discard().text(),
                           VStandardGuiItem::cancel().text()};
        QTest::newRow("continue") << "warningContinueCancel" << int(VMessageBox::Continue) << int(VMessageBox::Continue)
                                  << QStringList{VStandardGuiItem::overwrite().text(),
                                                 VStandardGuiItem::cancel().text()};
        QTest::newRow("continue cancelled")
            << "warningContinueCancel" << int(VMessageBox::Cancel) << int(VMessageBox::Cancel)
            << QStringList{VStandardGuiItem::overwrite().text(), VStandardGuiItem::cancel().text()};
        // Zero is no button choice. The one-button boxes accept it from the script, and the
        // expected Ok is what ask() returns for them.
        QTest::newRow("information") << "information" << 0 << int(VMessageBox::Ok)
                                     << QStringList{VStandardGuiItem::ok().text()};
        QTest::newRow("sorry") << "sorry" << 0 << int(VMessageBox::Ok) << QStringList{VStandardGuiItem::ok().text()};
        QTest::newRow("detailed sorry") << "detailedSorry" << 0 << int(VMessageBox::Ok)
                                        << QStringList{VStandardGuiItem::ok().text()};
        QTest::newRow("error") << "error" << 0 << int(VMessageBox::Ok) << QStringList{VStandardGuiItem::ok().text()};
        QTest::newRow("detailed error") << "detailedError" << 0 << int(VMessageBox::Ok)
                                        << QStringList{VStandardGuiItem::ok().text()};
    }

    void scriptedAnswers()
    {
        QFETCH(QString, variant);
        QFETCH(int, scripted);
        QFETCH(int, expected);
        QFETCH(QStringList, buttons);

        VScriptedDialogResponder responder;
        // Naming the variant makes the answer valid for that box alone, so a call that went
        // through another variant would stop the test instead of passing.
        responder.expect(Responder::MessageBox, scripted, variant);
        const int result = ask(variant, QStringLiteral("The text"), QStringLiteral("The caption"), QString());
        QCOMPARE(result, expected);
        // Nothing pending together with exactly one request shows that the answer was consumed
        // once, with no second box behind the first.
        QCOMPARE(responder.pendingAnswers(), 0);
        QCOMPARE(responder.requests().size(), 1);
        const Responder::Request request = responder.requests().first();
        QCOMPARE(request.kind, Responder::MessageBox);
        QCOMPARE(request.variant, variant);
        QCOMPARE(request.caption, QStringLiteral("The caption"));
        QCOMPARE(request.text, QStringLiteral("The text"));
        QCOMPARE(request.buttons, buttons);
        // The details text is passed by ask() in the two detailed variants, so there is nothing to
        // compare for the others.
        if (variant.startsWith(QLatin1String("detailed"))) {
            QCOMPARE(request.details, QStringLiteral("the details"));
        }
    }

    void answersComeInOrder()
    {
        VScriptedDialogResponder responder;
        // expect() can be chained, and the queue is served first in, first out. The three results
        // differ, so a swapped pair would show up as a wrong button.
        responder.expect(Responder::MessageBox, VMessageBox::No)
            .expect(Responder::MessageBox, VMessageBox::Continue)
            .expect(Responder::MessageBox, VMessageBox::Yes);
        QCOMPARE(ask(QStringLiteral("questionYesNo"), QStringLiteral("first"), QString(), QString()),
                 int(VMessageBox::No));
        QCOMPARE(ask(QStringLiteral("warningContinueCancel"), QStringLiteral("second"), QString(), QString()),
                 int(VMessageBox::Continue));
        QCOMPARE(ask(QStringLiteral("warningYesNo"), QStringLiteral("third"), QString(), QString()),
                 int(VMessageBox::Yes));
        // The record keeps the order of the calls too, so entry n of the requests belongs to
        // answer n of the script.
        const QList<Responder::Request> requests = responder.requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(0).text, QStringLiteral("first"));
        QCOMPARE(requests.at(1).text, QStringLiteral("second"));
        QCOMPARE(requests.at(2).text, QStringLiteral("third"));
    }

    void dangerousOptionIsRecorded()
    {
        VScriptedDialogResponder responder;
        responder.expect(Responder::MessageBox, VMessageBox::Cancel);
        ask(QStringLiteral("warningContinueCancel"), QStringLiteral("exists"), QStringLiteral("Overwrite File?"),
            QString());
        // The options are a set of flags, so each is tested with a mask. Comparing for equality
        // would fail here, because ask() passes both together.
        QVERIFY(responder.requests().first().options & VMessageBox::Dangerous);
        QVERIFY(responder.requests().first().options & VMessageBox::Notify);
    }

    // The rows spell out the rule: Yes, No, Continue and the plain Ok are remembered when ticked.
    // Cancel is not, since remembering it would block the action for good without the user seeing
    // why.
    void dontAskAgainHonoured_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("answered");
        QTest::addColumn<bool>("remembered");

        QTest::newRow("yes remembered") << "questionYesNo" << int(VMessageBox::Yes) << true;
        QTest::newRow("no remembered") << "questionYesNo" << int(VMessageBox::No) << true;
        QTest::newRow("warning no remembered") << "warningYesNo" << int(VMessageBox::No) << true;
        QTest::newRow("yes of three remembered") << "warningYesNoCancel" << int(VMessageBox::Yes) << true;
        QTest::newRow("cancel of three not remembered") << "warningYesNoCancel" << int(VMessageBox::Cancel) << false;
        QTest::newRow("continue remembered") << "warningContinueCancel" << int(VMessageBox::Continue) << true;
        QTest::newRow("cancel not remembered") << "warningContinueCancel" << int(VMessageBox::Cancel) << false;
        QTest::newRow("information not shown again") << "information" << int(VMessageBox::Ok) << true;
    }

    void dontAskAgainHonoured()
    {
        QFETCH(QString, variant);
        QFETCH(int, answered);
        QFETCH(bool, remembered);

        const QString name = QStringLiteral("zazod_close_modonhd_1");
        VScriptedDialogResponder responder;
        // The answer comes with the tick set in all rows, even for Cancel. Whether it is stored
        // then depends on the button, not on the tick alone.
        responder.expect(Responder::MessageBox, answer(answered, true));
        QCOMPARE(ask(variant, QStringLiteral("first"), QString(), name), answered);
        QCOMPARE(responder.requests().first().dontAskAgainName, name);

        if (remembered) {
            // No request this time: an unexpected one would stop the test.
            QCOMPARE(ask(variant, QStringLiteral("second"), QString(), name), answered);
            // Still one request, so the second result came from the stored answer. In the "no
            // remembered" row, for instance, No is returned twice but was scripted once.
            QCOMPARE(responder.requests().size(), 1);
        } else {
            // A Cancel was not stored, so the box comes up again and needs an answer of its own;
            // the count then reaches two.
            responder.expect(Responder::MessageBox, answer(answered));
            QCOMPARE(ask(variant, QStringLiteral("second"), QString(), name), answered);
            QCOMPARE(responder.requests().size(), 2);
        }
    }

    // The same name is used twice without the tick. Merely giving a name must not store anything,
    // so both queued answers are needed.
    void untickedAnswerAsksAgain()
    {
        VScriptedDialogResponder responder;
        responder.expect(Responder::MessageBox, answer(VMessageBox::Continue, false))
            .expect(Responder::MessageBox, answer(VMessageBox::Continue, false));
        const QString name = QStringLiteral("Backup Failed Warning");
        ask(QStringLiteral("warningContinueCancel"), QStringLiteral("a"), QString(), name);
        ask(QStringLiteral("warningContinueCancel"), QStringLiteral("b"), QString(), name);
        QCOMPARE(responder.requests().size(), 2);
    }

    // The two names differ in their last character alone. The first is ticked and stored, and the
    // second must still ask: it returns its own Cancel, not the remembered Continue.
    void rememberedAnswersAreSeparateByName()
    {
        VScriptedDialogResponder responder;
        responder.expect(Responder::MessageBox, answer(VMessageBox::Continue, true))
            .expect(Responder::MessageBox, answer(VMessageBox::Cancel));
        ask(QStringLiteral("warningContinueCancel"), QStringLiteral("a"), QString(),
            QStringLiteral("zazod_close_modonhd_1"));
        QCOMPARE(ask(QStringLiteral("warningContinueCancel"), QStringLiteral("b"), QString(),
                     QStringLiteral("zazod_close_modonhd_3")),
                 int(VMessageBox::Cancel));
        QCOMPARE(responder.requests().size(), 2);
    }

    void enableMessageAsksAgain()
    {
        VScriptedDialogResponder responder;
        const QString name = QStringLiteral("DoNotShowAgainContinueSearchDialog");
        responder.expect(Responder::MessageBox, answer(VMessageBox::Yes, true));
        ask(QStringLiteral("questionYesNo"), QStringLiteral("a"), QString(), name);
        // Starts as No, the opposite of the ticked answer, so that finding Yes afterwards proves
        // the value was written by the lookup.
        VMessageBox::ButtonCode stored = VMessageBox::No;
        // False means the box is to be skipped, in which case the remembered button is handed back
        // through the second argument.
        QVERIFY(!VMessageBox::shouldBeShownYesNo(name, stored));
        QCOMPARE(stored, VMessageBox::Yes);
        // Forgets this single name, whereas init() clears them all. The box is due again, and a
        // differing answer below shows that the old Yes is really gone.
        VMessageBox::enableMessage(name);
        QVERIFY(VMessageBox::shouldBeShownYesNo(name, stored));
        responder.expect(Responder::MessageBox, answer(VMessageBox::No));
        QCOMPARE(ask(QStringLiteral("questionYesNo"), QStringLiteral("b"), QString(), name), int(VMessageBox::No));
    }

    void rememberedAnswerIsStoredInTheConfiguration()
    {
        VScriptedDialogResponder responder;
        // One box of each family is ticked because they are stored differently: a yes/no question
        // keeps which button was pressed, while a continue box just keeps that it should not be
        // shown.
        responder.expect(Responder::MessageBox, answer(VMessageBox::No, true))
            .expect(Responder::MessageBox, answer(VMessageBox::Continue, true));
        ask(QStringLiteral("questionYesNo"), QStringLiteral("a"), QString(),
            QStringLiteral("DoNotShowAgainContinueSearchDialog"));
        ask(QStringLiteral("warningContinueCancel"), QStringLiteral("b"), QString(),
            QStringLiteral("zazod_ignore_modonhd"));
        const VConfigGroup group(VGlobal::config(), QStringLiteral("Notification Messages"));
        // The entry names are the "do not ask again" names themselves. The values are "no" for the
        // pressed button and "false" for "show this again".
        QCOMPARE(group.readEntry("DoNotShowAgainContinueSearchDialog", QString()), QStringLiteral("no"));
        QCOMPARE(group.readEntry("zazod_ignore_modonhd", QString()), QStringLiteral("false"));

        // Another process of the same program does not ask either.
        QProcess child;
        // The child gets the parent's whole environment plus the variable that main() looks for.
        // Keeping the rest matters, because the child has to find the same configuration as its
        // parent.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEXA_RESPONDER_SCENARIO"), QStringLiteral("remembered-in-child"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        // The limit is 60000 milliseconds, one minute. A box that really opened in the child would
        // wait for a user, and this turns that into a failure instead of a stuck run.
        QVERIFY2(child.waitForFinished(60000), "the child process hung on a dialog");
        const QByteArray said = child.readAllStandardOutput();
        // The result is taken from the printed text. On failure the child's error output is added,
        // as that is where an unexpected request is reported.
        QVERIFY2(said.contains("remembered: continue"),
                 qPrintable(QString::fromLocal8Bit(said + child.readAllStandardError())));

        VMessageBox::enableAllMessages();
        // A new group object is made for the look after the reset, separate from the one that read
        // the entries above.
        const VConfigGroup after(VGlobal::config(), QStringLiteral("Notification Messages"));
        QVERIFY(!after.hasKey(QStringLiteral("zazod_ignore_modonhd")));
    }

    void fileDialogs_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expectedUrl");

        QTest::newRow("local file") << int(QDialog::Accepted) << "/tmp/notes.txt" << "file:///tmp/notes.txt";
        QTest::newRow("remote file") << int(QDialog::Accepted) << "http://127.0.0.1:1/a.txt"
                                     << "http://127.0.0.1:1/a.txt";
        // A path is scripted although the dialog is cancelled, to show that the value is ignored
        // once the result is Rejected and the caller gets an empty URL.
        QTest::newRow("cancelled") << int(QDialog::Rejected) << "/tmp/ignored" << "";
    }

    void fileDialogs()
    {
        QFETCH(int, result);
        QFETCH(QString, chosen);
        QFETCH(QString, expectedUrl);

        VScriptedDialogResponder responder;
        Responder::Answer a;
        a.result = result;
        a.value = chosen;
        responder.expect(Responder::FileDialog, a, QStringLiteral("getSaveUrl"));
        const VUrl url = VFileDialog::getSaveUrl(VUrl(), QString(), nullptr, QString());
        QCOMPARE(url.isEmpty() ? QString() : url.url(), expectedUrl);

        // The same answer is extended and queued again, now for the dialog that returns an
        // encoding as well. That is a separate request kind, so the two are not interchangeable in
        // a script.
        a.encoding = QStringLiteral("ISO-8859-15");
        responder.expect(Responder::EncodingFileDialog, a, QStringLiteral("getSaveUrlAndEncoding"));
        const VEncodingFileDialog::Result r = VEncodingFileDialog::getSaveUrlAndEncoding(
            QStringLiteral("UTF-8"), QString(), QString(), nullptr, QStringLiteral("Save File"));
        QCOMPARE(responder.requests().last().caption, QStringLiteral("Save File"));
        // The encoding the caller starts with is recorded in the details field, before the answer
        // replaces it.
        QCOMPARE(responder.requests().last().details, QStringLiteral("UTF-8"));
        if (expectedUrl.isEmpty()) {
            // After a cancel the list of URLs is empty and the encoding is the UTF-8 passed in,
            // not the scripted ISO-8859-15. A caller can thus go on using the encoding without
            // checking for the cancel first.
            QCOMPARE(r.URLs.toStringList(), QStringList());
            QCOMPARE(r.encoding, QStringLiteral("UTF-8"));
        } else {
            QCOMPARE(r.URLs.size(), 1);
            QCOMPARE(r.URLs.first().url(), expectedUrl);
            QCOMPARE(r.encoding, QStringLiteral("ISO-8859-15"));
        }
    }

    // The input holds one filter per line, patterns before the bar and label after it. Qt wants
    // the label first with the patterns in parentheses, and joins filters with two semicolons.
    void filterConversion_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");

        QTest::newRow("empty") << "" << "";
        QTest::newRow("one pattern line") << "*.cpp *.h|C++ Files" << "C++ Files (*.cpp *.h)";
        QTest::newRow("two lines") << "*.txt|Text\n*|All Files" << "Text (*.txt);;All Files (*)";
        // Without a bar there is no label, so the pattern serves as its own: *.diff becomes
        // "*.diff (*.diff)".
        QTest::newRow("bare pattern") << "*.diff" << "*.diff (*.diff)";
    }

    void filterConversion()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(VFileDialog::toQtFilter(filter), qt);
    }

    void dialogExecAnswered_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("expected");

        QTest::newRow("ok accepts") << int(VDialog::Ok) << int(QDialog::Accepted);
        QTest::newRow("cancel rejects") << int(VDialog::Cancel) << int(QDialog::Rejected);
        // Ok and Cancel close the dialog by themselves. User1 does not, so the result is whatever
        // the dialog's own handler passes to done(), here the arbitrary 42.
        QTest::newRow("user1 leaves result to the dialog") << int(VDialog::User1) << 42;
    }

    void dialogExecAnswered()
    {
        QFETCH(int, button);
        QFETCH(int, expected);

        VDialog dialog;
        dialog.setCaption(QStringLiteral("File Was Changed on Disk"));
        dialog.setButtons(VDialog::Ok | VDialog::Cancel | VDialog::User1);
        // Stands in for application code reacting to a custom button; without it the User1 row
        // would have nothing to set a result.
        connect(&dialog, &VDialog::user1Clicked, &dialog, [&dialog]() { dialog.done(42); });
        VScriptedDialogResponder responder;
        Responder::Answer a;
        // Instead of a fixed result the answer carries a function, which gets the dialog that was
        // about to run. It presses the button through the normal slot, so the signal handlers run
        // as for a user, and the value it returns becomes the result of exec().
        a.interact = [button](QWidget *w) {
            auto *d = qobject_cast<VDialog *>(w);
            d->slotButtonClicked(button);
            return d->result();
        };
        responder.expect(Responder::Dialog, a);
        QCOMPARE(dialog.exec(), expected);
        QCOMPARE(responder.requests().first().caption, QStringLiteral("File Was Changed on Disk"));
        // The request holds the dialog object itself, not a copy, which is what lets a script work
        // on its widgets.
        QCOMPARE(responder.requests().first().dialog, static_cast<QWidget *>(&dialog));
    }

    void inputDialog_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("expectedOk");
        QTest::addColumn<QString>("expectedText");

        QTest::newRow("accepted") << int(QDialog::Accepted) << "A. Author" << true << "A. Author";
        // An accepted empty text and a cancel return the same empty string. The ok flag is what
        // separates them, so both rows are needed.
        QTest::newRow("accepted empty") << int(QDialog::Accepted) << "" << true << "";
        QTest::newRow("cancelled") << int(QDialog::Rejected) << "ignored" << false << "";
    }

    void inputDialog()
    {
        QFETCH(int, result);
        QFETCH(QString, typed);
        QFETCH(bool, expectedOk);
        QFETCH(QString, expectedText);

        VScriptedDialogResponder responder;
        Responder::Answer a;
        a.result = result;
        a.value = typed;
        responder.expect(Responder::InputDialog, a);
        // Set to the opposite of the expected value, so the check below fails if getText() leaves
        // the flag alone.
        bool ok = !expectedOk;
        const QString text = VInputDialog::getText(QStringLiteral("Annotations author"),
                                                   QStringLiteral("Please insert your name or initials:"), QString(),
                                                   &ok);
        QCOMPARE(ok, expectedOk);
        QCOMPARE(text, expectedText);
        QCOMPARE(responder.requests().first().caption, QStringLiteral("Annotations author"));
        QCOMPARE(responder.requests().first().text, QStringLiteral("Please insert your name or initials:"));
    }

    void colorAndFontDialogs()
    {
        VScriptedDialogResponder responder;
        Responder::Answer colour;
        colour.result = QDialog::Accepted;
        colour.value = QColor(Qt::red);
        // Two answers for two calls: the first changes the colour, the second cancels and has to
        // leave it as it was.
        responder.expect(Responder::ColorDialog, colour).expect(Responder::ColorDialog, QDialog::Rejected);

        QColor c(Qt::blue);
        QCOMPARE(VColorDialog::getColor(c, QColor(Qt::green)), int(QDialog::Accepted));
        QCOMPARE(c, QColor(Qt::red));
        // The colour held by the caller's variable at the time of the call is recorded as the
        // initial value, so it is the blue from before the answer, even though the variable is red
        // by now.
        QCOMPARE(responder.requests().at(0).initialValue.value<QColor>(), QColor(Qt::blue));
        QCOMPARE(VColorDialog::getColor(c), int(QDialog::Rejected));
        // The cancelled call kept the red of the first answer; the variable is both input and
        // output and is written on acceptance.
        QCOMPARE(c, QColor(Qt::red));

        Responder::Answer font;
        font.result = QDialog::Accepted;
        QFont chosen(QStringLiteral("DejaVu Sans Mono"), 13);
        font.value = chosen;
        responder.expect(Responder::FontDialog, font).expect(Responder::FontDialog, QDialog::Rejected);
        // Family and size both differ from the chosen font, so an answer that was applied in part
        // would not compare equal.
        QFont f(QStringLiteral("DejaVu Sans"), 9);
        QCOMPARE(VFontDialog::getFont(f), int(QDialog::Accepted));
        QCOMPARE(f, chosen);
        QCOMPARE(VFontDialog::getFont(f), int(QDialog::Rejected));
        QCOMPARE(f, chosen);
    }

    // The default choice (an invalid answer): the plain call answers the
    // default colour, the other form an invalid colour; a real colour and a
    // cancel behave alike in both.
    void colorDialogDefaultChoice_data()
    {
        // This column selects the function under test: false for getColor(), true for
        // getColorOrDefault(). The default passed to either is green, the starting colour is blue.
        QTest::addColumn<bool>("orDefault");
        QTest::addColumn<int>("result");
        QTest::addColumn<QColor>("answer");
        QTest::addColumn<int>("expectedResult");
        QTest::addColumn<QColor>("expected");
        const QColor initial(Qt::blue);
        const QColor chosen(Qt::red);
        // The invalid QColor() stands for picking "default". Plain getColor() turns it into the
        // green default, and the row after this one expects it to come back still invalid.
        QTest::newRow("default choice answers the default")
            << false << int(QDialog::Accepted) << QColor() << int(QDialog::Accepted) << QColor(Qt::green);
        QTest::newRow("default choice answers invalid")
            << true << int(QDialog::Accepted) << QColor() << int(QDialog::Accepted) << QColor();
        QTest::newRow("a colour, plain") << false << int(QDialog::Accepted) << chosen << int(QDialog::Accepted)
                                         << chosen;
        QTest::newRow("a colour, or default")
            << true << int(QDialog::Accepted) << chosen << int(QDialog::Accepted) << chosen;
        // The answer is invalid here as well, but the dialog is cancelled, so the variable keeps
        // its blue. An invalid colour after acceptance and a cancel must not be confused.
        QTest::newRow("cancelled, or default")
            << true << int(QDialog::Rejected) << QColor() << int(QDialog::Rejected) << initial;
    }

    void colorDialogDefaultChoice()
    {
        QFETCH(bool, orDefault);
        QFETCH(int, result);
        QFETCH(QColor, answer);
        QFETCH(int, expectedResult);
        QFETCH(QColor, expected);
        VScriptedDialogResponder responder;
        Responder::Answer colour;
        colour.result = result;
        colour.value = answer;
        responder.expect(Responder::ColorDialog, colour);
        QColor c(Qt::blue);
        const int got = orDefault ? VColorDialog::getColorOrDefault(c, QColor(Qt::green))
                                  : VColorDialog::getColor(c, QColor(Qt::green));
        QCOMPARE(got, expectedResult);
        // Validity is compared first because it is the whole point of the "default" rows; the
        // colour itself is compared when there is one to expect.
        QCOMPARE(c.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(c, expected);
        // The default colour is recorded as text with its alpha part in front, so opaque green
        // reads #ff00ff00.
        QCOMPARE(responder.requests().first().details, QColor(Qt::green).name(QColor::HexArgb));
    }

    void mimeTypeChooserAndPrintDialog()
    {
        VScriptedDialogResponder responder;
        Responder::Answer chosen;
        chosen.result = QDialog::Accepted;
        // Scripted with text/x-csrc first, while the chooser is expected to return text/plain
        // first: the order of the answer is not the order of the result.
        chosen.value = QStringList{QStringLiteral("text/x-csrc"), QStringLiteral("text/plain")};
        responder.expect(Responder::MimeTypeChooser, chosen);
        VMimeTypeChooserDialog chooser(QStringLiteral("Select Mime Types"), QStringLiteral("Select..."),
                                       {QStringLiteral("text/plain")}, QStringLiteral("text"));
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        QCOMPARE(chooser.mimeTypes(), (QStringList{QStringLiteral("text/plain"), QStringLiteral("text/x-csrc")}));
        // The types ticked at the start are recorded as the initial value, so a test can check
        // what a user would have seen selected.
        QCOMPARE(responder.requests().first().initialValue.toStringList(), QStringList{QStringLiteral("text/plain")});
        // The patterns come from the MIME database for the chosen types, not from the script.
        // text/x-csrc contributes *.c, and the message lists what was found if it does not.
        QVERIFY2(chooser.patterns().contains(QStringLiteral("*.c")),
                 qPrintable(chooser.patterns().join(QLatin1Char(' '))));

        responder.expect(Responder::PrintDialog, QDialog::Rejected);
        QPrinter printer;
        // The scoped pointer owns the returned dialog. Being declared after the printer, it is
        // destroyed before it, so the dialog never outlives the printer it was given.
        QScopedPointer<QPrintDialog> dialog(
            VexaPrint::createPrintDialog(&printer, VexaPrint::SystemSelectsPages, QList<QWidget *>()));
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        QCOMPARE(responder.requests().last().kind, Responder::PrintDialog);
    }

    // The preview asks for its pages before the answer, as showing would,
    // and nothing is printed on the real printer meanwhile.
    void printPreviewAsksForPages()
    {
        VScriptedDialogResponder responder;
        // Starts at -1 for "the function never ran"; it becomes -2 if the dialog is no preview or
        // has no preview widget, so a failure shows which step went wrong.
        int shownPages = -1;
        Responder::Answer closed;
        closed.interact = [&shownPages](QWidget *dialog) {
            auto *preview = qobject_cast<VPrintPreview *>(dialog);
            shownPages = preview && preview->previewWidget() ? preview->previewWidget()->pageCount() : -2;
            return int(QDialog::Rejected);
        };
        // For a general dialog the variant is the class name, so another dialog opened in its
        // place would not receive this answer.
        responder.expect(Responder::Dialog, closed, QStringLiteral("VPrintPreview"));
        QPrinter printer;
        VPrintPreview preview(&printer);
        int requests = 0;
        // Paints two pages, with newPage() between the two texts. The target is the printer object
        // handed in by the preview, which records the pages, and not the one created above.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&requests](QPrinter *target) {
            ++requests;
            QPainter painter(target);
            painter.drawText(QPointF(10, 10), QStringLiteral("one"));
            target->newPage();
            painter.drawText(QPointF(10, 10), QStringLiteral("two"));
        });
        QCOMPARE(preview.exec(), int(QDialog::Rejected));
        // One paint request, two pages: the pages were ready when the scripted function counted
        // them, and answering did not make the preview paint again.
        QCOMPARE(requests, 1);
        QCOMPARE(shownPages, 2);
        QCOMPARE(responder.requests().size(), 1);
    }

    // Each row names a scenario of runChildScenario() and the pieces of text the error output must
    // hold, so that a failing test tells which dialog was unexpected.
    void unexpectedRequestFails_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QStringList>("named");

        QTest::newRow("nothing scripted")
            << QByteArray("nothing-scripted") << QStringList{"Overwrite File?", "Overwrite the file?"};
        // Besides the caption and text of the box that came, the message has to name the kind that
        // was scripted, here a file dialog.
        QTest::newRow("other kind scripted")
            << QByteArray("wrong-kind") << QStringList{"Continue search?", "Continue from top?", "file dialog"};
        QTest::newRow("other variant scripted")
            << QByteArray("wrong-variant") << QStringList{"Save failed", "Could not write.", "questionYesNo"};
        QTest::newRow("button not offered")
            << QByteArray("button-not-offered") << QStringList{"Possible Data Loss", "Data loss may occur."};
        QTest::newRow("dialog exec") << QByteArray("dialog-exec") << QStringList{"Snippets"};
        // The message must give the entry that was asked for and the entries that could have been
        // chosen; Copy is the enabled one.
        QTest::newRow("menu entry not offered") << QByteArray("menu-entry-not-offered") << QStringList{"Paste", "Copy"};
        QTest::newRow("second request unscripted")
            << QByteArray("second-unscripted") << QStringList{"Error Creating Diff", "The diff command failed."};
    }

    void popupMenu_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("top-level entry") << "Copy" << "Copy";
        // An entry in a sub-menu is addressed by a path with a slash between the levels. The text
        // is a backslash, the letter n, a tab and a label, not a line break.
        QTest::newRow("entry of a sub-menu") << "Add.../\\n\tLine break" << "\\n\tLine break";
        // The part after a tab is shown as a shortcut, so a script may leave it out: the part
        // before the tab is enough to find the entry, and its full text is still what comes back.
        QTest::newRow("the text before the tab") << "Add.../\\n" << "\\n\tLine break";
        // An empty answer stands for closing the menu without a choice: no action is returned and
        // none is triggered.
        QTest::newRow("dismissed") << "" << "";
    }

    void popupMenu()
    {
        QFETCH(QString, answer);
        QFETCH(QString, chosen);

        QMenu menu(QStringLiteral("Edit"));
        QAction *copy = menu.addAction(QStringLiteral("Copy"));
        menu.addSeparator();
        QMenu *sub = menu.addMenu(QStringLiteral("Add..."));
        QAction *lineBreak = sub->addAction(QStringLiteral("\\n\tLine break"));
        QStringList triggered;
        // Both choosable actions are watched, so the list shows that the chosen one fired exactly
        // once and the other did not.
        for (QAction *action : {copy, lineBreak})
            connect(action, &QAction::triggered, this, [&triggered, action] { triggered << action->text(); });

        VScriptedDialogResponder responder;
        VDialogResponder::Answer scripted;
        scripted.value = answer;
        QMenu *seen = nullptr;
        // Notes which menu the responder was given. The zero it returns picks nothing; the entry
        // is found through the scripted text.
        scripted.interact = [&seen](QWidget *dialog) {
            seen = qobject_cast<QMenu *>(dialog);
            return 0;
        };
        responder.expect(Responder::PopupMenu, scripted);
        QAction *result = VMenu::execPopup(&menu, QPoint(10, 20));

        QCOMPARE(seen, &menu);
        // The caller learns of the choice in two ways, by the returned action and by its triggered
        // signal, as with a menu on screen. Both have to agree.
        QCOMPARE(result ? result->text() : QString(), chosen);
        QCOMPARE(triggered, chosen.isEmpty() ? QStringList() : QStringList{chosen});
        const VDialogResponder::Request request = responder.requests().first();
        QCOMPARE(request.caption, QStringLiteral("Edit"));
        QCOMPARE(request.initialValue.toPoint(), QPoint(10, 20));
        // The separator is left out of the recorded entries. The sub-menu is listed itself and
        // then its content by full path, in the same notation that a script uses.
        QCOMPARE(request.buttons, QStringList({QStringLiteral("Copy"), QStringLiteral("Add..."),
                                               QStringLiteral("Add.../\\n\tLine break")}));
    }

    // An unexpected request ends the process, which would take the whole test run with it, so each
    // scenario runs in a child of this executable. The parent then checks how it ended and what it
    // wrote.
    void unexpectedRequestFails()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QStringList, named);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEXA_RESPONDER_SCENARIO"), QString::fromLatin1(scenario));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY2(child.waitForFinished(60000), "the child process hung on a dialog");
        const QString output = QString::fromLocal8Bit(child.readAllStandardError());
        // Either a crash or a non-zero exit code counts, since an abort is reported differently
        // from platform to platform. A normal exit with zero means the request was answered after
        // all.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0,
                 qPrintable(QStringLiteral("the unexpected request was answered; output: ") + output));
        // qAsConst() keeps the loop from detaching the shared list. Each piece is looked for
        // separately, so the wording and order of the message are free to change.
        for (const QString &part : qAsConst(named)) {
            QVERIFY2(output.contains(part), qPrintable(QStringLiteral("\"%1\" missing from: %2").arg(part, output)));
        }
    }
};

// Written out instead of using the Qt Test macro, because the same executable also has to act as
// the child process.
int main(int argc, char **argv)
{
    // Created before the scenario is looked up, as the scenarios build widgets and need an
    // application object too.
    QApplication app(argc, argv);
    const QByteArray scenario = qgetenv("VEXA_RESPONDER_SCENARIO");
    // With the variable set, the scenario is run and no tests are. Otherwise the child would run
    // the suite itself and start children of its own.
    if (!scenario.isEmpty()) {
        return runChildScenario(scenario);
    }
    VDialogResponderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "vdialogrespondertest.moc"

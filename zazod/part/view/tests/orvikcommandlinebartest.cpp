// The classic command line: skipped blanks and colons, ranges, help pages,
// the messages of unknown, failing and succeeding commands, the hide timer,
// the shared history with its recall selection, Escape, the help button and
// the completion objects of commands. Fake commands stand in the registry.

#include "orvikcmd.h"
#include "orvikcmdlineedit.h"
#include "orvikcommandlinebar.h"
#include "orvikviewbar.h"
#include "orvikviinputmodemanager.h"
#include "viewfixture.h"

#include <penna/command.h>
#include <penna/commandextension.h>
#include <penna/rangecommand.h>

#include <vcompletion.h>
#include <vnotification.h>
#include <vtoolinvocation.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

using namespace ViewFixture;

namespace
{
// A command of the fake family: its names, what its runs answer and what it
// was called with.
class FakeCommand : public Penna::Command, public Penna::RangeCommand, public Penna::CommandExtension
{
public:
    // The names given here are what the registry finds the command by. One object can answer to
    // several, and the recorded calls tell which was used.
    explicit FakeCommand(const QStringList &names)
        : m_names(names)
    {
    }

    const QStringList &cmds() override { return m_names; }

    // The run without a range. It notes the hide count before answering, so a test can tell
    // whether the bar was asked to hide before or after the command ran.
    bool exec(Penna::View *, const QString &cmd, QString &msg) override
    {
        calls << cmd;
        hiddenWhenRun << hideCountNow();
        msg = message;
        return result;
    }

    // The run with a range keeps its own lists and its own result, so a test can prove which of
    // the two overloads was taken.
    bool exec(Penna::View *, const QString &cmd, QString &msg, const Penna::Range &range) override
    {
        rangedCalls << cmd;
        ranges << range;
        msg = message;
        return rangedResult;
    }

    bool supportsRange(const QString &) override { return rangeSupported; }

    bool help(Penna::View *, const QString &cmd, QString &msg) override
    {
        if (!hasHelp)
            return false;
        msg = QStringLiteral("help of ") + cmd;
        return true;
    }

    void flagCompletions(QStringList &) override { }
    // Each call makes a new object without a parent and leaves its deletion to the caller. The
    // guarded pointers kept here turn null on deletion, which is how commandCompletionObject()
    // checks that none is left over.
    VCompletion *completionObject(Penna::View *, const QString &) override
    {
        if (!offersCompletion)
            return nullptr;
        auto *completion = new VCompletion;
        completion->setItems({QStringLiteral("alpha"), QStringLiteral("beta")});
        completions << completion;
        return completion;
    }
    bool wantsToProcessText(const QString &) override { return wantsText; }
    void processText(Penna::View *, const QString &text) override { processed << text; }

    // Answers 0 until a test puts in its own counter. init() does so for the b command only.
    std::function<int()> hideCountNow = [] { return 0; };
    QStringList calls;
    QStringList rangedCalls;
    QList<Penna::Range> ranges;
    QList<int> hiddenWhenRun;
    QList<QPointer<VCompletion>> completions;
    QString message;
    bool result = true;
    bool rangedResult = true;
    bool rangeSupported = true;
    bool hasHelp = true;
    bool offersCompletion = false;
    bool wantsText = false;
    QStringList processed;

private:
    QStringList m_names;
};

// A command without range support.
class PlainCommand : public Penna::Command
{
public:
    const QStringList &cmds() override
    {
        // cmds() returns a reference, so the list has to outlive the call.
        static const QStringList names{QStringLiteral("plain")};
        return names;
    }
    bool exec(Penna::View *, const QString &cmd, QString &) override
    {
        calls << cmd;
        return true;
    }
    bool help(Penna::View *, const QString &, QString &) override { return false; }
    QStringList calls;
};
}

class CommandLineBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void nothingToRun_data();
    void nothingToRun();
    void bareNumberRunsGoto();
    void rangeIsParsedAndStoredAsTyped_data();
    void rangeIsParsedAndStoredAsTyped();
    void rangedFailureIsFinal();
    void help_data();
    void help();
    void rangeNotAllowed_data();
    void rangeNotAllowed();
    void unknownCommand();
    void successWithoutMessageHidesAtOnce();
    void successWithMessageHidesLater();
    void failure_data();
    void failure();
    void bufferCommandsHideFirst();
    void sameLineTwiceIsOneEntry();
    void historyWalk();
    void recalledEntrySelection_data();
    void recalledEntrySelection();
    void escapeClearsAndHides_data();
    void escapeClearsAndHides();
    void messageGivesWayOnFocus();
    void helpButton();
    void commandCompletionObject();
    void argumentsGoToProcessText();
    void whatsThisQueryGivesHelp();

private:
    // Hands the text straight to execute(), without typing it into the line. What the line shows
    // afterwards is therefore the work of the command run, not of the input.
    void run(const QString &text) { f->view->cmdLineBar()->execute(text); }
    // A successful command gives the text area the focus; the keys of the
    // next test steps are meant for the line again.
    void focusLine()
    {
        line()->setFocus();
        QTRY_VERIFY(line()->hasFocus());
    }
    ZazodCmdLineEdit *line() const { return f->view->cmdLineBar()->lineEdit(); }

    std::unique_ptr<Fixture> f;
    // The test object keeps ownership of the three commands although the registry refers to them.
    // They are made anew for each test, so flags and recorded calls start fresh.
    FakeCommand *fake = nullptr;
    FakeCommand *buffer = nullptr;
    PlainCommand *plain = nullptr;
    std::unique_ptr<QSignalSpy> hidden;
};

// Runs before each test and each data row. The registry is one shared object and its history is
// not cleared here, so tests compare history lengths with an earlier value or look at the newest
// entry.
void CommandLineBarTest::init()
{
    f.reset(new Fixture(numberedLines(12)));
    fake = new FakeCommand({QStringLiteral("fake"), QStringLiteral("fail"), QStringLiteral("nohelp")});
    buffer = new FakeCommand({QStringLiteral("b")});
    plain = new PlainCommand;
    QVERIFY(ZazodCmd::self()->registerCommand(fake));
    QVERIFY(ZazodCmd::self()->registerCommand(buffer));
    QVERIFY(ZazodCmd::self()->registerCommand(plain));
    f->view->switchToCmdLine();
    // The spy is made after the switch to the command line, so it counts only the hide requests
    // that come from the test itself.
    hidden.reset(new QSignalSpy(line(), &ZazodCmdLineEdit::hideRequested));
    // The function looks the spy up when the command runs, not now, so it gives the count at that
    // moment.
    buffer->hideCountNow = [this] { return hidden->count(); };
}

// The spy and the view go first, while the commands still exist. Each command is then taken out of
// the registry before it is deleted, so the registry is not left with a dangling pointer.
void CommandLineBarTest::cleanup()
{
    hidden.reset();
    f.reset();
    // The casts give the list one element type, as the two command classes differ.
    for (Penna::Command *command : {static_cast<Penna::Command *>(fake), static_cast<Penna::Command *>(buffer),
                                    static_cast<Penna::Command *>(plain)}) {
        ZazodCmd::self()->unregisterCommand(command);
        delete command;
    }
}

void CommandLineBarTest::nothingToRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("blanks and colons") << QStringLiteral(" :: : ");
}

void CommandLineBarTest::nothingToRun()
{
    QFETCH(QString, text);

    // The text is a marker: if execute() cleared the line or wrote a message for blank input, it
    // would be gone.
    line()->setText(QStringLiteral("as it was"));
    QWidget *focus = QApplication::focusWidget();
    const int history = ZazodCmd::self()->historyLength();
    run(text);
    QCOMPARE(ZazodCmd::self()->historyLength(), history);
    QCOMPARE(line()->text(), QStringLiteral("as it was"));
    QVERIFY(!line()->messageMode());
    QCOMPARE(QApplication::focusWidget(), focus);
    QVERIFY(!line()->hideTimer()->isActive());
}

void CommandLineBarTest::bareNumberRunsGoto()
{
    run(QStringLiteral(":5"));
    QCOMPARE(f->view->cursorPosition().line(), 4);
    QCOMPARE(ZazodCmd::self()->fromHistory(ZazodCmd::self()->historyLength() - 1), QStringLiteral("5goto 5"));
}

void CommandLineBarTest::rangeIsParsedAndStoredAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QString>("stored");

    QTest::newRow("whole document") << "%fake x" << Penna::Range(0, 0, 11, 0) << "%fake x";
    QTest::newRow("two lines") << " : 3,5fake" << Penna::Range(2, 0, 4, 0) << "3,5fake";
}

void CommandLineBarTest::rangeIsParsedAndStoredAsTyped()
{
    QFETCH(QString, text);
    QFETCH(Penna::Range, range);
    QFETCH(QString, stored);

    run(text);
    QCOMPARE(fake->ranges, QList<Penna::Range>{range});
    QVERIFY2(fake->calls.isEmpty(), qPrintable(fake->calls.join(QLatin1Char('|'))));
    QCOMPARE(ZazodCmd::self()->fromHistory(ZazodCmd::self()->historyLength() - 1), stored);
}

void CommandLineBarTest::rangedFailureIsFinal()
{
    // A ranged run that failed is not followed by a run on the cursor line.
    fake->rangedResult = false;
    // The beep count is a running total, so only the difference to this value says something about
    // the run.
    const int beeps = VNotification::beepCount();
    run(QStringLiteral("2,3fake"));
    QCOMPARE(fake->rangedCalls, QStringList{QStringLiteral("fake")});
    QVERIFY2(fake->calls.isEmpty(), qPrintable(fake->calls.join(QLatin1Char('|'))));
    QCOMPARE(line()->text(), QStringLiteral("Command \"fake\" failed."));
    QCOMPARE(VNotification::beepCount(), beeps + 1);
    // The failed line is kept whole, with its range, so that it can be brought back for
    // correction.
    QCOMPARE(line()->oldText(), QStringLiteral("2,3fake"));
}

void CommandLineBarTest::help_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    const QString general = QStringLiteral("This is the Revuvidur <b>command line</b>");
    QTest::newRow("help") << "help" << QString() << general;
    QTest::newRow("help and a blank") << "help " << QString() << general;
    // The names have to appear in the order of registration in init(), with the three names of the
    // first command side by side.
    QTest::newRow("list") << "help list" << "Available Commands" << "fake fail nohelp b plain";
    QTest::newRow("unknown name") << "help nosuch" << QString() << "No such command <b>nosuch</b>";
    // The name goes into a rich text page, so its angle brackets must come out escaped or they
    // would act as markup.
    QTest::newRow("markup in the name") << "help <i>" << QString() << "No such command <b>&lt;i&gt;</b>";
    QTest::newRow("a command's help") << "help fake" << "fake" << "help of fake";
}

void CommandLineBarTest::help()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, body);

    // Help ends up in the popup and leaves the line empty. It counts as a success: the line goes
    // into the history and no old text is kept.
    run(text);
    const QString page = line()->popupText();
    QVERIFY2(page.contains(QStringLiteral("<b>Help: <big>") + title + QStringLiteral("</big>")), qPrintable(page));
    QVERIFY2(page.contains(body), qPrintable(page));
    QVERIFY2(line()->text().isEmpty(), qPrintable(line()->text()));
    QCOMPARE(ZazodCmd::self()->fromHistory(ZazodCmd::self()->historyLength() - 1), text);
    QVERIFY2(line()->oldText().isEmpty(), qPrintable(line()->oldText()));
    // Asking for help on a command must not run it.
    QVERIFY2(fake->calls.isEmpty(), qPrintable(fake->calls.join(QLatin1Char('|'))));
}

void CommandLineBarTest::rangeNotAllowed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a range command") << "2,3plain" << "Error: No range allowed for command \"plain\".";
    QTest::newRow("range refused") << "2fake" << "Error: No range allowed for command \"fake\".";
}

void CommandLineBarTest::rangeNotAllowed()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    // This matters only for the "2fake" row. The plain command is refused because its class has no
    // range interface at all.
    fake->rangeSupported = false;
    const int beeps = VNotification::beepCount();
    run(text);
    QCOMPARE(line()->text(), message);
    // A refused range gives a message but no beep, unlike an unknown or a failing command.
    QCOMPARE(VNotification::beepCount(), beeps);
    QVERIFY2(plain->calls.isEmpty(), qPrintable(plain->calls.join(QLatin1Char('|'))));
    QVERIFY2(
        fake->calls.isEmpty() && fake->rangedCalls.isEmpty(),
        qPrintable(fake->calls.join(QLatin1Char('|')) + QLatin1Char(' ') + fake->rangedCalls.join(QLatin1Char('|'))));
}

void CommandLineBarTest::unknownCommand()
{
    const int beeps = VNotification::beepCount();
    run(QStringLiteral("zzz 1"));
    // The message quotes the whole line with its arguments, not just the first word.
    QCOMPARE(line()->text(), QStringLiteral("No such command: \"zzz 1\""));
    QCOMPARE(VNotification::beepCount(), beeps + 1);
    QVERIFY(line()->messageMode());
}

void CommandLineBarTest::successWithoutMessageHidesAtOnce()
{
    run(QStringLiteral("fake"));
    QCOMPARE(fake->calls, QStringList{QStringLiteral("fake")});
    // The request is already there when run() returns, so no timer is involved when the command
    // has nothing to say.
    QCOMPARE(hidden->count(), 1);
    QVERIFY2(line()->oldText().isEmpty(), qPrintable(line()->oldText()));
}

void CommandLineBarTest::successWithMessageHidesLater()
{
    fake->message = QStringLiteral("done");
    run(QStringLiteral("fake"));
    QCOMPARE(line()->text(), QStringLiteral("Success: done"));
    QCOMPARE(hidden->count(), 0);
    QVERIFY(line()->hideTimer()->isActive());
    QCOMPARE(line()->hideTimer()->interval(), 4000);

    // The timer's end hides the bar unless the line has the focus.
    QApplication::setActiveWindow(f->view);
    line()->setFocus();
    QVERIFY(line()->hasFocus());
    // The slot is called directly to spare the test the four seconds of the timer. With focus in
    // the line the request is held back; once the view has the focus, the same call sends it.
    line()->hideLineEdit();
    QCOMPARE(hidden->count(), 0);
    f->view->setFocus();
    line()->hideLineEdit();
    QCOMPARE(hidden->count(), 1);
}

// The text of a failure is shown as it is when it fits on one line, a general sentence stands in
// for an empty one, and a text with a line break goes to the popup.
void CommandLineBarTest::failure_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("popup");

    QTest::newRow("no message") << QString() << "Command \"fail\" failed." << QString();
    QTest::newRow("one line") << "bad argument" << "bad argument" << QString();
    // The line keeps what it held (nothing here) and a popup shows the text.
    QTest::newRow("two lines") << "first\nsecond" << QString() << "first\nsecond";
}

void CommandLineBarTest::failure()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, popup);

    fake->result = false;
    fake->message = message;
    const int beeps = VNotification::beepCount();
    const int history = ZazodCmd::self()->historyLength();
    run(QStringLiteral("fail"));
    QCOMPARE(line()->text(), shown);
    QCOMPARE(line()->popupText(), popup);
    QCOMPARE(VNotification::beepCount(), beeps + 1);
    // A failing line is not added to the history. It is kept only as the line's old text, and the
    // next success clears that.
    QCOMPARE(ZazodCmd::self()->historyLength(), history);
    QCOMPARE(line()->oldText(), QStringLiteral("fail"));
}

void CommandLineBarTest::bufferCommandsHideFirst()
{
    // The bar stays in place, so that only the line's own focus moves count.
    disconnect(line(), &ZazodCmdLineEdit::hideRequested, f->view->cmdLineBar(), &ZazodViewBarWidget::hideMe);
    QApplication::setActiveWindow(f->view);
    line()->setFocus();
    QVERIFY(line()->hasFocus());
    run(QStringLiteral("b 2"));
    // The count of 1 was taken inside exec(), so the hide request came before the command ran, not
    // after it.
    QCOMPARE(buffer->hiddenWhenRun, QList<int>{1});
    QVERIFY(line()->hasFocus());

    // Any other command gives the view the focus.
    run(QStringLiteral("fake"));
    QVERIFY(!line()->hasFocus());
    // The cast is there because QCOMPARE wants the same type on both sides.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->area()));
}

void CommandLineBarTest::sameLineTwiceIsOneEntry()
{
    const int history = ZazodCmd::self()->historyLength();
    run(QStringLiteral("fake twice"));
    run(QStringLiteral("fake twice"));
    // A line equal to the newest entry is not stored again, so two runs add one entry.
    QCOMPARE(ZazodCmd::self()->historyLength(), history + 1);
}

void CommandLineBarTest::historyWalk()
{
    run(QStringLiteral("fake one"));
    run(QStringLiteral("fake two"));
    fake->result = false;
    // This line fails, so the history ends with "fake two" and the first Up shows that entry, not
    // the failed line.
    run(QStringLiteral("fail three"));

    focusLine();
    QTest::keyClick(line(), Qt::Key_Up);
    QCOMPARE(line()->text(), QStringLiteral("fake two"));
    QTest::keyClick(line(), Qt::Key_Up);
    QCOMPARE(line()->text(), QStringLiteral("fake one"));
    QTest::keyClick(line(), Qt::Key_Down);
    QCOMPARE(line()->text(), QStringLiteral("fake two"));
    // Past the newest entry the failed line comes back.
    QTest::keyClick(line(), Qt::Key_Down);
    QCOMPARE(line()->text(), QStringLiteral("fail three"));

    // After a success there is none.
    fake->result = true;
    run(QStringLiteral("fake four"));
    focusLine();
    // The success emptied the old text, so going down past the newest entry now gives an empty
    // line.
    QTest::keyClick(line(), Qt::Key_Down);
    QCOMPARE(line()->text(), QString());
}

void CommandLineBarTest::recalledEntrySelection_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("selected");

    // Recall selects the part most likely to be changed, so that typing replaces it: the flags
    // after the last slash here, the value in the next row, and nothing when there are no
    // arguments.
    QTest::newRow("substitution flags") << "fake s/foo/bar/g" << "g";
    QTest::newRow("setting value") << "fake set-tab-width 4" << "4";
    QTest::newRow("no arguments") << "fake" << "";
}

void CommandLineBarTest::recalledEntrySelection()
{
    QFETCH(QString, entry);
    QFETCH(QString, selected);

    run(entry);
    focusLine();
    QTest::keyClick(line(), Qt::Key_Up);
    QCOMPARE(line()->text(), entry);
    QCOMPARE(line()->selectedText(), selected);
}

void CommandLineBarTest::escapeClearsAndHides_data()
{
    // Key and modifiers travel through the table as int and are turned back into their Qt types
    // for keyClick().
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("vi");

    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+[") << int(Qt::Key_BracketLeft) << int(Qt::ControlModifier) << false;
    QTest::newRow("Escape in vi mode") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
}

void CommandLineBarTest::escapeClearsAndHides()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, vi);

    f->view->config()->setViInputMode(vi);
    if (vi)
        f->view->getViInputModeManager()->viEnterVisualMode();
    QApplication::setActiveWindow(f->view);
    line()->setFocus();
    line()->setText(QStringLiteral("half typed"));
    QTest::keyClick(line(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(line()->text().isEmpty(), qPrintable(line()->text()));
    QVERIFY(!line()->hasFocus());
    // Exactly one request is expected: clearing the line and giving up the focus must not send a
    // second one.
    QCOMPARE(hidden->count(), 1);
    if (vi)
        f->view->config()->setViInputMode(false);
}

void CommandLineBarTest::messageGivesWayOnFocus()
{
    fake->result = false;
    fake->message = QStringLiteral("no");
    run(QStringLiteral("fail again"));
    QCOMPARE(line()->text(), QStringLiteral("no"));
    // The event is sent by hand, so the test depends neither on an active window nor on where the
    // focus really is.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(line(), &focusIn);
    QVERIFY(!line()->messageMode());
    QCOMPARE(line()->text(), QStringLiteral("fail again"));
    // The failed line comes back selected as a whole, so the user can type over it or move into it
    // to correct it.
    QCOMPARE(line()->selectedText(), QStringLiteral("fail again"));
}

void CommandLineBarTest::helpButton()
{
    // The list of requests is shared by the whole program, so it is emptied before the call whose
    // single request is counted.
    VToolInvocation::clearHelpRequests();
    f->view->cmdLineBar()->showHelpPage();
    const auto requests = VToolInvocation::helpRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().first, QStringLiteral("advanced-editing-tools-commandline"));
    QCOMPARE(requests.first().second, QStringLiteral("zazod"));
}

void CommandLineBarTest::commandCompletionObject()
{
    VCompletion *names = ZazodCmd::self()->commandCompletionObject();
    QCOMPARE(line()->completionObject(), names);

    fake->offersCompletion = true;
    line()->clear();
    QTest::keyClicks(line(), QStringLiteral("fake a"));
    QVERIFY2(!fake->completions.isEmpty(), "the command offered no completion");
    // The command may be asked for a completion object more than once while the text is typed, so
    // the newest one is compared with the line's.
    VCompletion *own = fake->completions.last();
    QVERIFY(own);
    QCOMPARE(line()->completionObject(), own);

    // Back to the registry's object: the command's one is deleted.
    run(line()->text());
    QCOMPARE(line()->completionObject(), names);
    // Objects from earlier keys are checked too, not just the one in use, so a replaced completion
    // that was never deleted also fails the test.
    for (const QPointer<VCompletion> &completion : qAsConst(fake->completions))
        QVERIFY(completion.isNull());
}

void CommandLineBarTest::argumentsGoToProcessText()
{
    fake->wantsText = true;
    line()->clear();
    QTest::keyClicks(line(), QStringLiteral("fake ab"));
    // Nothing is passed on while the name and the blank are typed. From the first character of the
    // argument, each key sends the whole line, not just the new part.
    QCOMPARE(fake->processed, QStringList({QStringLiteral("fake a"), QStringLiteral("fake ab")}));
}

void CommandLineBarTest::whatsThisQueryGivesHelp()
{
    line()->setText(QStringLiteral("help list"));
    QEvent query(QEvent::QueryWhatsThis);
    // A new event counts as accepted, so it is set to ignored first. Only then does the later
    // check prove that the line took it.
    query.ignore();
    QVERIFY(QApplication::sendEvent(line(), &query));
    QVERIFY(query.isAccepted());
    QVERIFY2(line()->whatsThis().contains(QStringLiteral("Available Commands")), qPrintable(line()->whatsThis()));
}

QTEST_MAIN(CommandLineBarTest)
#include "orvikcommandlinebartest.moc"

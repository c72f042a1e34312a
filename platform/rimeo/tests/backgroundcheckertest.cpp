// The background checker: the words it reports and where, waiting after
// each report, stopping, and the dialog's buttons over it.

#include <rimeo/backgroundchecker.h>
#include <rimeo/dialog.h>

#include <vdialogresponder.h>
#include <vscripteddialogresponder.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The alias gives the nested template a name without a comma, since a comma in the type would
// split the arguments of the Q_DECLARE_METATYPE macro. The metatype lets the data table carry the
// list.
typedef QList<QPair<QString, int>> Reports;
Q_DECLARE_METATYPE(Reports)

namespace
{
// Runs a whole check, continuing after every report.
Reports checkAll(Rimeo::BackgroundChecker &checker, const QString &text)
{
    Reports reports;
    // The checker stops at each report, so the handler has to ask it to go on or done() never
    // comes.
    QObject::connect(&checker, &Rimeo::BackgroundChecker::misspelling, &checker, [&](const QString &word, int start) {
        reports.append(qMakePair(word, start));
        // The zero timer makes the call from the event loop, after the checker has returned from
        // emitting the signal, not in the middle of it.
        QTimer::singleShot(0, &checker, &Rimeo::BackgroundChecker::continueChecking);
    });
    QSignalSpy done(&checker, &Rimeo::BackgroundChecker::done);
    checker.setText(text);
    // wait() needs an emission that arrives while it waits, so done() has to come from the event
    // loop and not from within setText(). On a timeout an entry is added that no expected list
    // holds, and the comparison in reports() fails.
    if (!done.wait(5000))
        reports.append(qMakePair(QStringLiteral("<no done>"), -1));
    return reports;
}
}

class BackgroundCheckerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reports_data();
    void reports();
    void waitsAfterReport();
    void stopEndsSignals();
    void dialogReplace();
    void dialogIgnoreAndCancel();

private:
    // A member, not a local of initTestCase(), so that the folder exists until the last test has
    // run; it is deleted with the object.
    QTemporaryDir m_config;
};

void BackgroundCheckerTest::initTestCase()
{
    // Enchant prefers this variable to XDG_CONFIG_HOME, so it has to go for the temporary folder
    // to count. Words from the user's own list could otherwise hide a typo the tests expect.
    qunsetenv("ENCHANT_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void BackgroundCheckerTest::reports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Reports>("expected");
    // "This is a " is 10 characters long, so "tset" starts at 10; "tset of " adds 8, which puts
    // "teh" at 18.
    QTest::newRow("two typos") << QStringLiteral("This is a tset of teh checker")
                               << Reports{{QStringLiteral("tset"), 10}, {QStringLiteral("teh"), 18}};
    // The apostrophe belongs to the word: "dno't" is reported as one word at 16, not as "dno" and
    // "t".
    QTest::newRow("contraction stays whole")
        << QStringLiteral("I don't know, I dno't") << Reports{{QStringLiteral("dno't"), 16}};
    QTest::newRow("numbers and punctuation skipped") << QStringLiteral("1234 -- 5.6 ... !!") << Reports();
    // The emoji lies outside the basic plane and takes two QChars; with the space, "wrod" starts
    // at 3. Counting code points would give 2.
    QTest::newRow("positions are UTF-16 indexes")
        << QString::fromUtf8("\xf0\x9f\x98\x80 wrod") << Reports{{QStringLiteral("wrod"), 3}};
    // Even an empty text has to end with done(), or checkAll() adds its timeout entry.
    QTest::newRow("empty text") << QString() << Reports();
    QTest::newRow("line breaks") << QStringLiteral("good\nbda\n") << Reports{{QStringLiteral("bda"), 5}};
}

void BackgroundCheckerTest::reports()
{
    QFETCH(QString, text);
    QFETCH(Reports, expected);
    // Each row needs its own checker: the connection made by checkAll() stays behind and refers to
    // a list that is gone once it returns.
    Rimeo::BackgroundChecker checker(Rimeo::Speller(QStringLiteral("en_US")));
    QCOMPARE(checkAll(checker, text), expected);
    QVERIFY(!checker.isChecking());
}

void BackgroundCheckerTest::waitsAfterReport()
{
    Rimeo::BackgroundChecker checker(Rimeo::Speller(QStringLiteral("en_US")));
    QSignalSpy misspelled(&checker, &Rimeo::BackgroundChecker::misspelling);
    QSignalSpy done(&checker, &Rimeo::BackgroundChecker::done);
    checker.setText(QStringLiteral("wrod one wrdo two"));
    QVERIFY(misspelled.wait(5000));
    // The event loop runs on without continueChecking(), so a checker that did not wait would
    // report "wrdo" or finish here.
    QTest::qWait(20);
    QCOMPARE(misspelled.count(), 1);
    QCOMPARE(done.count(), 0);
    checker.continueChecking();
    QVERIFY(misspelled.wait(5000));
    // The second report's second argument is the start index: "wrod one " is 9 characters long.
    QCOMPARE(misspelled.at(1).at(1).toInt(), 9);
    checker.continueChecking();
    QVERIFY(done.wait(5000));
}

void BackgroundCheckerTest::stopEndsSignals()
{
    Rimeo::BackgroundChecker checker(Rimeo::Speller(QStringLiteral("en_US")));
    QSignalSpy misspelled(&checker, &Rimeo::BackgroundChecker::misspelling);
    QSignalSpy done(&checker, &Rimeo::BackgroundChecker::done);
    checker.setText(QStringLiteral("wrod wrdo"));
    // The event loop has not run since setText(), so the zero counts below also show that
    // setText() reports nothing by itself.
    checker.stop();
    // Continuing must not revive a stopped check.
    checker.continueChecking();
    QTest::qWait(30);
    QCOMPARE(misspelled.count(), 0);
    QCOMPARE(done.count(), 0);
    QVERIFY(!checker.isChecking());
}

void BackgroundCheckerTest::dialogReplace()
{
    Rimeo::BackgroundChecker checker(Rimeo::Speller(QStringLiteral("en_US")));
    Rimeo::Dialog dialog(&checker);
    dialog.showSpellCheckCompletionMessage(true);
    QSignalSpy misspelled(&dialog, &Rimeo::Dialog::misspelling);
    QSignalSpy replaced(&dialog, &Rimeo::Dialog::replace);
    QSignalSpy done(&dialog, &Rimeo::Dialog::done);
    dialog.setBuffer(QStringLiteral("a tset here"));
    QVERIFY(misspelled.wait(5000));
    QCOMPARE(dialog.currentWord(), QStringLiteral("tset"));
    QVERIFY2(!dialog.suggestions().isEmpty(), qPrintable(dialog.currentWord()));
    VScriptedDialogResponder responder;
    // Set up before replaceWith(), because the check then runs on to its end and shows the
    // completion message.
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("information"));
    dialog.replaceWith(QStringLiteral("test"));
    QCOMPARE(replaced.count(), 1);
    // The arguments are the old word, its start (2, after "a ") and the new word.
    QCOMPARE(replaced.at(0), (QVariantList{QStringLiteral("tset"), 2, QStringLiteral("test")}));
    QVERIFY(done.wait(5000));
    QCOMPARE(done.at(0).at(0).toString(), QStringLiteral("a test here"));
    // No answer left over means that the message was really shown.
    QCOMPARE(responder.pendingAnswers(), 0);
}

void BackgroundCheckerTest::dialogIgnoreAndCancel()
{
    Rimeo::BackgroundChecker checker(Rimeo::Speller(QStringLiteral("en_US")));
    Rimeo::Dialog dialog(&checker);
    dialog.showSpellCheckCompletionMessage(true);
    QSignalSpy misspelled(&dialog, &Rimeo::Dialog::misspelling);
    QSignalSpy cancelled(&dialog, &Rimeo::Dialog::cancel);
    QSignalSpy done(&dialog, &Rimeo::Dialog::done);
    dialog.setBuffer(QStringLiteral("wrod and wrod and wdro"));
    QVERIFY(misspelled.wait(5000));
    dialog.ignore();
    // Ignored for the session: the second "wrod" is not reported again.
    QVERIFY(misspelled.wait(5000));
    QCOMPARE(dialog.currentWord(), QStringLiteral("wdro"));
    // Two runs of "wrod and ", 9 characters each, come before "wdro".
    QCOMPARE(dialog.currentPosition(), 18);
    // Cancel: no completion message (the responder would abort on one).
    dialog.cancelCheck();
    QCOMPARE(cancelled.count(), 1);
    // Cancelling emits done() before it returns; the wait below would catch a second one from work
    // still queued.
    QCOMPARE(done.count(), 1);
    QTest::qWait(20);
    QCOMPARE(done.count(), 1);
}

QTEST_MAIN(BackgroundCheckerTest)
#include "backgroundcheckertest.moc"

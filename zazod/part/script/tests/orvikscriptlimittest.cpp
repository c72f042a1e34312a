// Scripts that never end: every call into a script (its top level, an
// indentation, a command, its help and action description, a template
// helper) is stopped at the time limit, reported by the script's name, and
// the editor goes on without it while a harmless script beside it still
// works; what a stopped command changed is one undo step, and keys typed
// meanwhile reach the document only after the script.

#include "orvikautoindent.h"
#include "orvikcommandlinescript.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikindentscript.h"
#include "orvikscriptactionmenu.h"
#include "orvikscriptmanager.h"
#include "orviktemplatescript.h"
#include "orvikview.h"
#include "scripttestsupport.h"

#include <vmenu.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using ScriptTest::StderrCapture;
using ScriptTest::writeData;

namespace
{
// The limit the tests run with, and a generous bound for a stopped call.
constexpr int LimitMs = 500;
// Forty times the limit, so a slow machine doesn't fail a test. It is compared only after a call
// has come back; a script that is never stopped hangs the test instead of failing this check.
constexpr int BoundMs = 20000;

// Searched for with contains(), so only these words have to stay in the message that a stopped
// script prints.
const QByteArray stopNotice = "was stopped";

// Each header line has to bring its own " * " and line end, since the closing mark is appended
// directly. " * name: Hostile\n" gives a comment block of three lines, with body starting on the
// fourth.
QByteArray withHeader(const QByteArray &headerLines, const QByteArray &body)
{
    return "/* zazod-script\n" + headerLines + " */\n" + body;
}

// A command script run in a document of the text with a view, standard
// error caught.
struct CommandRun {
    CommandRun(const QString &path, const QString &text)
        : script(path, ZazodCommandLineScriptHeader())
    {
        doc.setText(text);
        view = static_cast<ZazodView *>(doc.createView(nullptr));
    }
    // Runs call (a command, or "help" and a command); whether it succeeded,
    // and in elapsed how long it took.
    bool run(const QString &call, qint64 &elapsed)
    {
        QElapsedTimer clock;
        clock.start();
        // "help " is five characters long, so mid(5) turns "help run" into "run". Any other call
        // goes to exec() unchanged.
        const bool ok = call.startsWith(QLatin1String("help ")) ? script.help(view, call.mid(5), msg)
                                                                : script.exec(view, call, msg);
        elapsed = clock.elapsed();
        return ok;
    }
    // The order of these members matters: script and err exist before the constructor's body fills
    // the document, and on destruction err and script go before doc.
    ZazodDocument doc;
    ZazodView *view = nullptr;
    ZazodCommandLineScript script;
    QString msg;
    StderrCapture err;
};
}

// The tests share the process-wide time limit, the script manager and the script data directories.
// Those that write there depend on cleanup() to leave nothing for the next test.
class ZazodScriptLimitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this after every test function and every data row, also after a failed one.
    void cleanup();
    void indentStopped_data();
    void indentStopped();
    void indenterFallsBackToNormal();
    void rangeLimitedByLine_data();
    void rangeLimitedByLine();
    void commandStopped_data();
    void commandStopped();
    void menuSkipsStoppedScript();
    void stoppedEditIsOneUndoStep();
    void keysWaitForTheScript();
    void templateStopped();

private:
    ZazodScriptManager *manager() const { return ZazodGlobal::self()->scriptManager(); }
};

void ZazodScriptLimitTest::initTestCase()
{
    // Only debug output of these categories is turned off; their warnings still reach the standard
    // error that the tests read.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.*.debug=false"));
    // The limit is static, so it has to be set before the first script runs and holds for scripts
    // made by the manager and the documents too.
    ZazodScript::setTimeLimit(LimitMs);
    QVERIFY(manager());
}

void ZazodScriptLimitTest::cleanupTestCase()
{
    ZazodScript::setTimeLimit(-1);
}

void ZazodScriptLimitTest::cleanup()
{
    // The files go first and the manager collects afterwards. The other way round it would still
    // list scripts that no longer exist, and a hostile one could turn up in the next test.
    QDir(ScriptTest::dataDir(QStringLiteral("indentation"))).removeRecursively();
    QDir(ScriptTest::dataDir(QStringLiteral("commands"))).removeRecursively();
    manager()->collect(true);
}

// The rows put the endless loop at different points where control enters the script. In the last
// two, indent() itself returns at once and the loop starts only when its result is turned into
// numbers, so the limit has to cover that conversion as well.
void ZazodScriptLimitTest::indentStopped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("a loop at the top level") << QByteArray("while (true) {}\nfunction indent() { return 4; }");
    QTest::newRow("a loop in indent") << QByteArray("function indent() { while (true) {} }");
    // If the stop were an ordinary script exception, the catch would swallow it and the answer
    // would be 4 instead of the -2 that the test expects.
    QTest::newRow("a catch around the loop")
        << QByteArray("function indent() { try { while (true) {} } catch (e) {} return 4; }");
    QTest::newRow("a loop of native calls") << QByteArray("function indent() { for (;;) document.line(0); }");
    QTest::newRow("a loop in a triggerCharacters getter")
        << QByteArray("this.__defineGetter__('triggerCharacters', function() { while (true) {} });\n"
                      "function indent() { return 4; }");
    QTest::newRow("a loop in valueOf") << QByteArray(
        "function indent() { return { valueOf: function() { while (true) {} } }; }");
    QTest::newRow("a loop in a returned element")
        << QByteArray("function indent() { return [{ valueOf: function() { for (;;) {} } }, 0]; }");
}

void ZazodScriptLimitTest::indentStopped()
{
    QFETCH(QByteArray, body);
    QTemporaryDir dir;
    // These files lie outside the data directories and the scripts are built straight from their
    // paths, so the manager takes no part.
    const QString path = dir.filePath(QStringLiteral("hostile.js"));
    QVERIFY(VexaTest::writeFile(path, body));
    const QString harmlessPath = dir.filePath(QStringLiteral("harmless.js"));
    QVERIFY(VexaTest::writeFile(harmlessPath, "triggerCharacters = '}';\nfunction indent() { return 6; }\n"));

    ZazodDocument doc;
    doc.setText(QStringLiteral("a\nb"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ZazodIndentScript script(path, ZazodIndentScriptHeader());
    StderrCapture err;
    QElapsedTimer clock;
    clock.start();
    // The answer is ignored; the call is here for the row whose getter loops, where the stop
    // happens before indent() is reached. Error capture began after the script was constructed, so
    // a loop at the top level has to run in one of these two calls to be seen.
    script.triggerCharacters();
    const QPair<int, int> answer = script.indent(view, Penna::Cursor(1, 0), QLatin1Char('\n'), 4);
    QVERIFY2(clock.elapsed() < BoundMs, qPrintable(QString::number(clock.elapsed())));
    const QByteArray errors = err.text();
    QVERIFY2(errors.contains(stopNotice) && errors.contains(path.toUtf8()), errors.constData());
    QVERIFY(script.stopped());
    QCOMPARE(answer, qMakePair(-2, -2));
    // Stopped for good: the next call returns at once.
    clock.restart();
    // Running the loop again would take at least the whole limit of 500 ms, so an answer in less
    // time shows that the script wasn't entered.
    QCOMPARE(script.indent(view, Penna::Cursor(1, 0), QLatin1Char('\n'), 4), qMakePair(-2, -2));
    QVERIFY2(clock.elapsed() < LimitMs, qPrintable(QString::number(clock.elapsed())));

    ZazodIndentScript harmless(harmlessPath, ZazodIndentScriptHeader());
    QCOMPARE(harmless.triggerCharacters(), QStringLiteral("}"));
    // A script that returns a single number sets only the first value, here 6; the second stays at
    // -2. A stopped script gives -2 for both.
    QCOMPARE(harmless.indent(view, Penna::Cursor(1, 0), QLatin1Char('\n'), 4), qMakePair(6, -2));
    QCOMPARE(doc.text(), QStringLiteral("a\nb"));
}

void ZazodScriptLimitTest::indenterFallsBackToNormal()
{
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("hostile.js"),
                       withHeader(" * name: Hostile\n", "function indent() { while (true) {} }\n"))
                 .isEmpty());
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("harmless.js"),
                       withHeader(" * name: Harmless\n", "function indent() { return 6; }\n"))
                 .isEmpty());
    // The manager has to read the new files before a mode can be chosen by name below.
    manager()->reload();

    ZazodDocument doc;
    doc.setText(QStringLiteral("    a"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    view->resize(400, 300);
    view->show();
    doc.config()->setIndentationMode(QStringLiteral("hostile"));
    // Shows that the script's mode was really in use, so that "normal" further down is the result
    // of the stop.
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("hostile"));
    // Column 5 is the end of the line: four spaces and the "a".
    view->setCursorPosition(Penna::Cursor(0, 5));
    StderrCapture err;
    doc.newLine(view);
    const QByteArray errors = err.text();
    QVERIFY2(errors.contains(stopNotice), errors.constData());
    // The normal indenter took the line break: the new line keeps the indent.
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("normal"));
    QCOMPARE(doc.text(), QStringLiteral("    a\n    "));
    // The "b" landing in column 4 shows that the cursor was also placed behind the kept
    // indentation.
    doc.typeChars(view, QStringLiteral("b"));
    QCOMPARE(doc.text(), QStringLiteral("    a\n    b"));

    ZazodDocument other;
    ZazodView *otherView = static_cast<ZazodView *>(other.createView(nullptr));
    // A second document, set up after the stop, can still use a script mode: the empty text gets a
    // line break and the six spaces that the script asks for.
    other.config()->setIndentationMode(QStringLiteral("harmless"));
    other.newLine(otherView);
    QCOMPARE(other.text(), QStringLiteral("\n      "));
}

void ZazodScriptLimitTest::rangeLimitedByLine_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("text");
    QTest::newRow("a loop") << QByteArray("function indent() { while (true) {} }") << true << "a\nb\nc\nd";
    // Each line takes most of the limit, the range more than all of it.
    QTest::newRow("slow lines") << QByteArray("function indent() {\n"
                                              "    var start = new Date().getTime();\n"
                                              "    while (new Date().getTime() - start < 300) {}\n"
                                              "    return 2;\n"
                                              "}")
                                << false << "  a\n  b\n  c\n  d";
}

// Four slow lines of 300 ms each take about 1200 ms, more than twice the limit, yet none exceeds
// 500 ms alone. The script has to finish and keep its mode, which works only if the time is
// counted afresh for each line.
void ZazodScriptLimitTest::rangeLimitedByLine()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, stopped);
    QFETCH(QString, text);
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("ranged.js"),
                       withHeader(" * name: Ranged\n", body + "\n"))
                 .isEmpty());
    manager()->reload();
    ZazodDocument doc;
    doc.setText(QStringLiteral("a\nb\nc\nd"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.config()->setIndentationMode(QStringLiteral("ranged"));
    StderrCapture err;
    QElapsedTimer clock;
    clock.start();
    doc.align(view, Penna::Range(0, 0, 3, 0));
    QVERIFY2(clock.elapsed() < BoundMs, qPrintable(QString::number(clock.elapsed())));
    const QByteArray errors = err.text();
    QCOMPARE(errors.contains(stopNotice), stopped);
    QCOMPARE(doc.autoIndent()->modeName(), stopped ? QStringLiteral("normal") : QStringLiteral("ranged"));
    QCOMPARE(doc.text(), text);
}

void ZazodScriptLimitTest::commandStopped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("call");
    QTest::newRow("a loop at the top level") << QByteArray("while (true) {}\nfunction run() {}") << "run";
    QTest::newRow("a loop in the command") << QByteArray("function run() { while (true) {} }") << "run";
    QTest::newRow("a loop in help") << QByteArray("function run() {}\nfunction help() { for (;;) {} }") << "help run";
}

void ZazodScriptLimitTest::commandStopped()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, call);
    const QString path = writeData(QStringLiteral("commands"), QStringLiteral("hostile.js"),
                                   withHeader(" * functions: run\n", body));
    QVERIFY(!path.isEmpty());
    CommandRun hostile(path, QStringLiteral("a"));
    qint64 elapsed = 0;
    QVERIFY(!hostile.run(call, elapsed));
    QVERIFY2(elapsed < BoundMs, qPrintable(QString::number(elapsed)));
    QVERIFY(hostile.script.stopped());
    const QByteArray errors = hostile.err.text();
    QVERIFY2(errors.contains(stopNotice) && errors.contains(path.toUtf8()), errors.constData());
    // The message is checked for commands only; the help row leaves it open.
    if (!call.startsWith(QLatin1String("help ")))
        QVERIFY2(hostile.msg.contains(path), qPrintable(hostile.msg));

    const QString harmlessPath = writeData(
        QStringLiteral("commands"), QStringLiteral("harmless.js"),
        withHeader(" * functions: mark\n", "function mark() { document.insertText(0, 0, 'x'); }\n"));
    // Runs in the same view as the stopped script. "xa" shows that the document still takes edits
    // and that the hostile script left no change behind.
    ZazodCommandLineScript harmless(harmlessPath, ZazodCommandLineScriptHeader());
    QString msg;
    QVERIFY2(harmless.exec(hostile.view, QStringLiteral("mark"), msg), qPrintable(msg));
    QCOMPARE(hostile.doc.text(), QStringLiteral("xa"));
}

void ZazodScriptLimitTest::menuSkipsStoppedScript()
{
    // The Scripts menu asks every command script while a view is made.
    QVERIFY(
        !writeData(QStringLiteral("commands"), QStringLiteral("hostile.js"),
                   withHeader(" * functions: run\n", "function run() {}\nfunction action(cmd) { while (true) {} }\n"))
             .isEmpty());
    QVERIFY(!writeData(QStringLiteral("commands"), QStringLiteral("harmless.js"),
                       withHeader(" * functions: mark\n",
                                  "function mark() {}\nfunction action(cmd) { return { text: 'Mark it' }; }\n"))
                 .isEmpty());
    // This has to come before the view is created, because the menu is filled from the scripts
    // known at that moment.
    manager()->collect(true);
    ZazodDocument doc;
    StderrCapture err;
    QElapsedTimer clock;
    clock.start();
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    auto *menu = qobject_cast<ZazodScriptActionMenu *>(view->action(QStringLiteral("tools_scripts")));
    QVERIFY(menu);
    QVERIFY2(clock.elapsed() < BoundMs, qPrintable(QString::number(clock.elapsed())));
    const QByteArray errors = err.text();
    QVERIFY2(errors.contains(stopNotice) && errors.contains("hostile.js"), errors.constData());
    QStringList texts;
    // Only the menu's own entries are read, not those of submenus.
    for (QAction *action : menu->menu()->actions())
        texts << action->text();
    QVERIFY2(texts.contains(QStringLiteral("Mark it")), qPrintable(texts.join(QLatin1Char('|'))));
}

void ZazodScriptLimitTest::stoppedEditIsOneUndoStep()
{
    const QString path = writeData(
        QStringLiteral("commands"), QStringLiteral("lines.js"),
        withHeader(" * functions: many\n",
                   "function many() { for (var i = 0; i < 10000000; ++i) document.insertLine(1, 'x' + i); }\n"));
    CommandRun lines(path, QStringLiteral("first\nlast"));
    qint64 elapsed = 0;
    QVERIFY(!lines.run(QStringLiteral("many"), elapsed));
    QVERIFY2(elapsed < BoundMs, qPrintable(QString::number(elapsed)));
    QVERIFY(lines.script.stopped());
    ZazodDocument &doc = lines.doc;
    // More than 2 lines means that the script had begun to edit; fewer than 10000002, the 2
    // original lines plus 10000000 inserted ones, means that it was cut off midway.
    QVERIFY2(doc.lines() > 2 && doc.lines() < 10000002, qPrintable(QString::number(doc.lines())));
    QCOMPARE(doc.line(0), QStringLiteral("first"));
    // Were each insertLine() its own step, a single undo would take back just one line.
    doc.undo();
    QCOMPARE(doc.text(), QStringLiteral("first\nlast"));
}

void ZazodScriptLimitTest::keysWaitForTheScript()
{
    const QString path = writeData(QStringLiteral("commands"), QStringLiteral("slow.js"),
                                   withHeader(" * functions: slow\n", "function slow() { while (true) {} }\n"));
    ZazodDocument doc;
    doc.setText(QStringLiteral("a"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    view->resize(400, 300);
    view->show();
    view->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Behind the "a", so that the key typed later gives "ab".
    view->setCursorPosition(Penna::Cursor(0, 1));
    ZazodCommandLineScript script(path, ZazodCommandLineScriptHeader());
    // Typed while the script runs: the engine's turns of the event loop see it.
    QCoreApplication::postEvent(view->focusProxy() ? view->focusProxy() : view,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
    // The key event was posted, not sent, so it is still queued when the script starts; Qt owns
    // and deletes it.
    QString msg;
    StderrCapture err;
    QVERIFY(!script.exec(view, QStringLiteral("slow"), msg));
    // Checked before the test's own event loop turns again; the next line then runs the loop until
    // the key has arrived.
    QCOMPARE(doc.text(), QStringLiteral("a"));
    QTRY_COMPARE(doc.text(), QStringLiteral("ab"));
}

void ZazodScriptLimitTest::templateStopped()
{
    ZazodDocument doc;
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ZazodTemplateScript hostile(QStringLiteral("function upper(t) { while (true) {} }"));
    ZazodTemplateScript harmless(QStringLiteral("function upper(t) { return t.toUpperCase(); }"));
    StderrCapture err;
    QElapsedTimer clock;
    clock.start();
    // The script comes from a string, not a file, so only the notice is looked for and no path. An
    // empty result compares equal to QString().
    QCOMPARE(hostile.invoke(view, QStringLiteral("upper"), QStringLiteral("abc")), QString());
    QVERIFY2(clock.elapsed() < BoundMs, qPrintable(QString::number(clock.elapsed())));
    const QByteArray errors = err.text();
    QVERIFY2(errors.contains(stopNotice), errors.constData());
    QCOMPARE(harmless.invoke(view, QStringLiteral("upper"), QStringLiteral("abc")), QStringLiteral("ABC"));
}

// Creates the application object that the views need and runs the private slots. The include below
// brings in the moc output, needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ZazodScriptLimitTest)

#include "orvikscriptlimittest.moc"

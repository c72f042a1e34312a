// The indenter's script modes: the modes of the indentation scripts, the
// highlighting style a script needs, a script's answers applied to a line on
// Return, on a trigger character and over a range, the transaction depth
// around a script, the scripts loaded again, and the shipped Python rules
// while typing.

#include "autoindenttestsupport.h"
#include "documentfixture.h"
#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikindentscript.h"
#include "orvikscriptmanager.h"
#include "orvikviewindentationaction.h"
#include "scripttestsupport.h"
#include "syntaxtestdata.h"

#include <messagecapture.h>
#include <pennatest.h>
#include <vactioncollection.h>
#include <vmenu.h>

#include <QLoggingCategory>
#include <QtTest>

using namespace AutoIndentTest;
using namespace DocumentFixture;
using ScriptTest::StderrCapture;
using ScriptTest::writeData;

namespace
{
QByteArray script(const QByteArray &headerLines, const QByteArray &body)
{
    return "/* zazod-script\n * author: Test\n * license: LGPL\n" + headerLines + " */\n" + body;
}

// Builds a small language definition. The file extension comes from the lower-cased name, so
// "TStyled" gets "*.tstyled", and an empty style leaves the style attribute out instead of writing
// an empty one.
QByteArray styledLanguage(const QByteArray &name, const QByteArray &style)
{
    QByteArray header = "name=\"" + name + "\" section=\"TSources\" version=\"1\" extensions=\"*." + name.toLower()
                        + "\"";
    if (!style.isEmpty())
        header += " style=\"" + style + "\"";
    // One context that stays in place over line ends is enough here. Its attribute has to name the
    // itemData entry, so "Text" must be changed in both places or in neither.
    return SyntaxTest::language(header, "<highlighting><contexts>"
                                        "<context name=\"Normal\" attribute=\"Text\" lineEndContext=\"#stay\"/>"
                                        "</contexts><itemDatas>"
                                        "<itemData name=\"Text\" defStyleNum=\"dsNormal\"/>"
                                        "</itemDatas></highlighting>");
}

// The ampersand in the name is there for the menu test, which expects it doubled, and the required
// style is the one that initTestCase() gives to TStyled.
const QByteArray s_styledScript = script(" * name: A&B\n * required-syntax-style: tstyle\n",
                                         "function indent() { return 6; }\n");

// Answers after Return 1, after "}" 3, for re-indentation 2 + the line.
const QByteArray s_argumentsScript = script(" * name: Arguments\n", "var triggerCharacters = '}';\n"
                                                                    "function indent(line, width, ch) {\n"
                                                                    "    if (ch == '\\n') return 1;\n"
                                                                    "    if (ch == '}') return 3;\n"
                                                                    "    if (ch == '') return 2 + line;\n"
                                                                    "    return 9;\n"
                                                                    "}\n");

// Tab width 4, indentation width 4, tabs in use.
Settings tabsOfFour(bool useSpaces = false, bool keepExtraSpaces = false)
{
    // The braces fill the fields of Settings by position, so reordering that struct would silently
    // swap widths or flags here.
    return Settings{4, 4, useSpaces, keepExtraSpaces};
}
}

// QtTest runs the private slots in the order of their declaration, with init() and cleanup()
// around each test function and around each row of a data-driven one. The tests share the global
// script manager and the script directory on disk, so a test that changes a script relies on those
// two slots to bring the common state back.
class ZazodAutoIndentScriptTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void scriptModes();
    void requiredStyle();
    void highlightingChangeLeavesScriptMode();
    void menuEntriesOfScripts();
    void answers_data();
    void answers();
    void whenTheScriptIsAsked();
    void alignIsOneUndoStep();
    void transactionDepthRestored();
    void reloadSelectsAgain();
    void shippedPythonWhileTyping();
    void shippedPythonBranchesAndBrackets_data();
    void shippedPythonBranchesAndBrackets();

private:
    ZazodScriptManager *manager() const { return ZazodGlobal::self()->scriptManager(); }
    // The mode number of a fixture script.
    int modeOf(const QString &identifier) const { return ZazodAutoIndent::modeNumber(identifier); }
};

void ZazodAutoIndentScriptTest::initTestCase()
{
    // requiredStyle() compares a debug message of this category, so debug output has to be
    // switched on explicitly instead of depending on the logging configuration of the machine.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13060.debug=true"));
    SyntaxTest::clean();
    // TStyled and TPlain have the same contexts and differ, apart from name and extension, in the
    // style, so a different outcome between them comes from the style check.
    QVERIFY(!SyntaxTest::write(QStringLiteral("tstyled.xml"), styledLanguage("TStyled", "tstyle")).isEmpty());
    QVERIFY(!SyntaxTest::write(QStringLiteral("tplain.xml"), styledLanguage("TPlain", QByteArray())).isEmpty());
    // The tests use manager() without checking it. A failure here makes QtTest skip the test
    // functions, so none of them gets to a null pointer.
    QVERIFY(manager());
}

// Writes both scripts again each time, because reloadSelectsAgain() replaces arguments.js and then
// deletes it. The reload has to follow the writes, or the manager would not yet know the new
// texts.
void ZazodAutoIndentScriptTest::init()
{
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("styled.js"), s_styledScript).isEmpty());
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("arguments.js"), s_argumentsScript).isEmpty());
    manager()->reload();
}

// Removes the whole directory, which also takes away answer.js and open.js of single tests. The
// reload afterwards keeps the manager from offering scripts whose files are gone; QtTest calls
// this after a failed test too.
void ZazodAutoIndentScriptTest::cleanup()
{
    QDir(ScriptTest::dataDir(QStringLiteral("indentation"))).removeRecursively();
    manager()->reload();
}

// Checks the numbering that other tests build on: modes 0 and 1 are "none" and "normal", and the
// script at index i of the manager is mode i + 2. The expected list is made from the manager, so a
// further shipped script does not break the test.
void ZazodAutoIndentScriptTest::scriptModes()
{
    QStringList identifiers{QStringLiteral("none"), QStringLiteral("normal")};
    for (int i = 0; i < manager()->indentationScriptCount(); ++i)
        identifiers << manager()->indentationScriptByIndex(i)->indentHeader()->baseName();
    QCOMPARE(ZazodAutoIndent::listIdentifiers(), identifiers);
    QVERIFY2(identifiers.contains(QStringLiteral("styled")), qPrintable(identifiers.join(QLatin1Char('|'))));
    QVERIFY2(identifiers.contains(QStringLiteral("arguments")), qPrintable(identifiers.join(QLatin1Char('|'))));
    QVERIFY2(identifiers.contains(QStringLiteral("python")), qPrintable(identifiers.join(QLatin1Char('|'))));

    const int styled = modeOf(QStringLiteral("styled"));
    // Anything below 2 would be a built-in mode or no mode at all, and the calls below would then
    // ask about the wrong entry.
    QVERIFY2(styled >= 2, qPrintable(QStringLiteral("mode %1").arg(styled)));
    QCOMPARE(ZazodAutoIndent::modeName(styled), QStringLiteral("styled"));
    QCOMPARE(ZazodAutoIndent::modeDescription(styled), QStringLiteral("A&B"));
    QCOMPARE(ZazodAutoIndent::listModes().at(styled), QStringLiteral("A&B"));
    QCOMPARE(ZazodAutoIndent::modeRequiredStyle(styled), QStringLiteral("tstyle"));
    // A script without the header line has an empty required style, which the menu code takes as
    // fitting any highlighting.
    QCOMPARE(ZazodAutoIndent::modeRequiredStyle(modeOf(QStringLiteral("arguments"))), QString());
}

// Tests the style rule first through isStyleProvided() alone and then through the document's
// setting, once with a language that lacks the style and once with one that has it.
void ZazodAutoIndentScriptTest::requiredStyle()
{
    ZazodIndentScript *styled = manager()->indentationScript(QStringLiteral("styled"));
    QVERIFY(styled);
    ZazodDocument doc;
    // Without a highlighting there is no style to offer, so a script that names one is refused,
    // while a script that names none is accepted even then.
    QVERIFY(!ZazodAutoIndent::isStyleProvided(styled, nullptr));
    QVERIFY(ZazodAutoIndent::isStyleProvided(manager()->indentationScript(QStringLiteral("arguments")), nullptr));

    QVERIFY(doc.setHighlightingMode(QStringLiteral("TPlain")));
    QVERIFY(!ZazodAutoIndent::isStyleProvided(styled, doc.highlight()));
    // Starts after the highlighting was set, so the list compared below holds just what the choice
    // of the mode reports.
    VexaTest::MessageCapture capture;
    doc.config()->setIndentationMode(QStringLiteral("styled"));
    // The setting and the running indenter may differ: the config keeps the name that was asked
    // for, and the indenter falls back to normal mode.
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("normal"));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("styled"));
    QCOMPARE(indenterMessages(capture, QtWarningMsg),
             QStringList{"mode \"styled\" requires a different highlight style: document style ' \"TPlain\" ', but "
                         "script require ' \"tstyle\" '"});

    // Drops the refusal recorded above, because the same capture goes on collecting and the last
    // check wants no warnings.
    capture.clear();
    ZazodDocument styledDoc;
    QVERIFY(styledDoc.setHighlightingMode(QStringLiteral("TStyled")));
    QVERIFY(ZazodAutoIndent::isStyleProvided(styled, styledDoc.highlight()));
    styledDoc.config()->setIndentationMode(QStringLiteral("styled"));
    QCOMPARE(styledDoc.autoIndent()->modeName(), QStringLiteral("styled"));
    QCOMPARE(indenterMessages(capture, QtDebugMsg), QStringList{"mode: \"styled\" accepted"});
    QCOMPARE(indenterMessages(capture, QtWarningMsg), QStringList());
}

// Covers the opposite order to requiredStyle(): the mode is accepted first and loses its style
// later. Here the setting itself becomes "normal", whereas a refused choice leaves the asked name
// in the config.
void ZazodAutoIndentScriptTest::highlightingChangeLeavesScriptMode()
{
    ZazodDocument doc;
    QVERIFY(doc.setHighlightingMode(QStringLiteral("TStyled")));
    doc.config()->setIndentationMode(QStringLiteral("styled"));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("styled"));

    VexaTest::MessageCapture capture;
    QVERIFY(doc.setHighlightingMode(QStringLiteral("TPlain")));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("normal"));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("normal"));
    QCOMPARE(indenterMessages(capture, QtWarningMsg).size(), 1);
    // The size check above returns from the test when it fails, so first() is not called on an
    // empty list.
    const QString warning = indenterMessages(capture, QtWarningMsg).first();
    QVERIFY2(warning.contains(QStringLiteral("requires a different highlight")), qPrintable(warning));

    // Normal mode indents as before; a script without style stays through a change.
    doc.config()->setIndentationMode(QStringLiteral("arguments"));
    QVERIFY(doc.setHighlightingMode(QStringLiteral("TStyled")));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("arguments"));
}

// Follows a script from its header to the menu entry and back into the document. Emitting
// aboutToShow by hand makes the action build its entries without a menu opening on the screen.
void ZazodAutoIndentScriptTest::menuEntriesOfScripts()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    auto *action = qobject_cast<ZazodViewIndentationAction *>(
        view->actionCollection()->action(QStringLiteral("tools_indentation")));
    // The cast gives null both when no action has that name and when it is of another class, so
    // this has to pass before the menu is used.
    QVERIFY(action);
    const int styled = modeOf(QStringLiteral("styled"));
    const int arguments = modeOf(QStringLiteral("arguments"));

    QVERIFY(doc.setHighlightingMode(QStringLiteral("TPlain")));
    doc.config()->setIndentationMode(QStringLiteral("arguments"));
    emit action->menu()->aboutToShow();
    QList<QAction *> entries = action->menu()->actions();
    // The entries are added in the order of the mode numbers, so with equal counts a mode number
    // serves as the index into this list.
    QCOMPARE(entries.size(), ZazodAutoIndent::modeCount());
    QCOMPARE(entries.at(styled)->text(), QStringLiteral("&A&&B"));
    // TPlain has no style while the script wants "tstyle", so the entry is shown but cannot be
    // chosen.
    QVERIFY(!entries.at(styled)->isEnabled());
    QVERIFY(entries.at(arguments)->isEnabled());
    QVERIFY(entries.at(arguments)->isChecked());

    QVERIFY(doc.setHighlightingMode(QStringLiteral("TStyled")));
    emit action->menu()->aboutToShow();
    // The list has to be fetched again: building the menu anew clears it first, and the action
    // pointers taken before must not be used after that.
    entries = action->menu()->actions();
    QVERIFY(entries.at(styled)->isEnabled());
    // The trigger reaches setMode() through the menu's triggered signal, which is why both the
    // setting and the mark for the user's choice are checked afterwards.
    entries.at(styled)->trigger();
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("styled"));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("styled"));
    QVERIFY(doc.indentationModeChosenByUser());
}

// Each row gives the body of an indent() function, the settings, the text, the expected last line
// and the expected start of the error output. With a tab width of 4, the usual first line "\t  a"
// starts at column 6 and the last line "  x" at column 2.
void ZazodAutoIndentScriptTest::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QByteArray>("error");
    const Settings tabs = tabsOfFour();
    const Settings keep = tabsOfFour(false, true);
    const Settings spaces = tabsOfFour(true);
    const QStringList lines{"\t  a", "  x"};
    // Four columns at a tab width of 4 make one tab, and the two old spaces are replaced, not kept
    // behind it.
    QTest::newRow("4") << QByteArray("return 4;") << tabs << lines << "\tx" << QByteArray();
    // The first number is the indentation and the second the column to align to: one tab covers 4,
    // and 6 - 4 = 2 spaces fill the rest.
    QTest::newRow("[4, 6]") << QByteArray("return [4, 6];") << tabs << lines << "\t  x" << QByteArray();
    QTest::newRow("[4]") << QByteArray("return [4];") << tabs << lines << "\tx" << QByteArray();
    // With extra spaces kept, the array with one number is expected to give four spaces, while the
    // plain number in the next row still gives a tab, so the two forms must not be treated as one.
    QTest::newRow("[4], extra spaces kept") << QByteArray("return [4];") << keep << lines << "    x" << QByteArray();
    QTest::newRow("4, extra spaces kept") << QByteArray("return 4;") << keep << lines << "\tx" << QByteArray();
    // An alignment column left of the indentation takes nothing away: the line still starts at
    // column 4.
    QTest::newRow("[4, 2]") << QByteArray("return [4, 2];") << tabs << lines << "\tx" << QByteArray();
    // The line directly above is empty, so the copied white space comes from the nearest line with
    // text, the first one: a tab and two spaces, column 6.
    QTest::newRow("-1 copies the line above")
        << QByteArray("return -1;") << tabs << QStringList{"\t  a", "", "  x"} << "\t  x" << QByteArray();
    // Of the negative answers tested, -1 has a meaning of its own; -2 here and -7 below leave the
    // old white space alone.
    QTest::newRow("-2 leaves the line") << QByteArray("return -2;") << tabs << lines << "  x" << QByteArray();
    QTest::newRow("-7 leaves the line") << QByteArray("return -7;") << tabs << lines << "  x" << QByteArray();
    // An exception counts as no answer, so the line stays as it was and the error goes to the
    // error stream.
    QTest::newRow("a throw") << QByteArray("throw new Error('no');") << tabs << lines << "  x"
                             << QByteArray("\033[31mError calling indent():");
    // Text that is no number counts as 0 and not as a missing answer, so the two old spaces are
    // removed.
    QTest::newRow("no number") << QByteArray("return 'abc';") << tabs << lines << "x" << QByteArray();
    QTest::newRow("300 is capped") << QByteArray("return 300;") << spaces << lines
                                   << QString(256, QLatin1Char(' ')) + QLatin1Char('x') << QByteArray();
    // The cap applies to the part beyond the indentation: 1000 - 2 = 998 is cut to 256, and 2 +
    // 256 gives 258 spaces. A cap on the whole column would give 256.
    QTest::newRow("alignment capped") << QByteArray("return [2, 1000];") << spaces << lines
                                      << QString(258, QLatin1Char(' ')) + QLatin1Char('x') << QByteArray();
}

// Wraps the row's body in a script of its own, answer.js, and loads it before the document selects
// it; cleanup() removes it again, so the next row starts without it.
void ZazodAutoIndentScriptTest::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(Settings, settings);
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QFETCH(QByteArray, error);
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("answer.js"),
                       script(" * name: Answer\n", "function indent(line, width, ch) { " + body + " }\n"))
                 .isEmpty());
    manager()->reload();

    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    apply(doc, settings);
    doc.config()->setIndentationMode(QStringLiteral("answer"));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("answer"));
    fill(doc, lines);
    const int last = lines.size() - 1;
    // Begins after the setup, so that the text read below comes from the script's run.
    StderrCapture err;
    // Calls the indenter directly, as if Return had just opened the last line. newLine() would
    // insert a further line and the rows would no longer describe the text.
    doc.autoIndent()->userTypedChar(view, Penna::Cursor(last, 0), QLatin1Char('\n'));
    const QByteArray text = err.text();
    QCOMPARE(doc.line(last), expected);
    QCOMPARE(doc.line(0), lines.at(0));
    // Rows without an expected error demand silence; the others compare just the beginning,
    // because the remainder of the message is not fixed by the row.
    if (error.isEmpty())
        QCOMPARE(text, QByteArray());
    else
        QVERIFY2(text.startsWith(error), text.constData());
}

// The arguments script answers with a different number for each kind of call, so the width of the
// white space shows what it was given. An indentation of 9 would mean that it was called with a
// character it does not expect.
void ZazodAutoIndentScriptTest::whenTheScriptIsAsked()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    apply(doc, tabsOfFour(true));
    doc.config()->setIndentationMode(QStringLiteral("arguments"));
    fill(doc, {QStringLiteral("a")});
    view->setCursorPosition(Penna::Cursor(0, 1));

    // Return: the new line's start, "\n"; the cursor goes behind the white space.
    doc.newLine(view);
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("a"), QStringLiteral(" ")}));
    QCOMPARE(view->cursorPosition(), Penna::Cursor(1, 1));
    // A trigger character; the cursor stays behind it.
    doc.typeChars(view, QStringLiteral("}"));
    QCOMPARE(doc.line(1), QStringLiteral("   }"));
    // Three columns of new indentation plus the brace itself put the cursor at column 4.
    QCOMPARE(view->cursorPosition(), Penna::Cursor(1, 4));
    // Other characters do not ask the script.
    doc.typeChars(view, QStringLiteral("x"));
    // Had the "x" asked the script, the line would start with nine spaces.
    QCOMPARE(doc.line(1), QStringLiteral("   }x"));
    // Re-indentation: "" and column 0 of each line.
    doc.align(view, Penna::Range(0, 0, 1, 0));
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("  a"), QStringLiteral("   }x")}));
    fill(doc, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    doc.align(view, Penna::Range(Penna::Cursor(-2, 0), Penna::Cursor(7, 0)));
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("  a"), QStringLiteral("   b"), QStringLiteral("    c")}));
}

void ZazodAutoIndentScriptTest::alignIsOneUndoStep()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    apply(doc, tabsOfFour(true));
    doc.config()->setIndentationMode(QStringLiteral("arguments"));
    const QStringList lines{"a", "b", "c", "d"};
    fill(doc, lines);
    doc.align(view, Penna::Range(0, 0, 3, 0));
    QCOMPARE(linesOf(doc), QStringList({"  a", "   b", "    c", "     d"}));
    // Four changed lines make one step, and filling the document beforehand must not have left a
    // step of its own.
    QCOMPARE(doc.undoCount(), 1);
    doc.undo();
    QCOMPARE(linesOf(doc), lines);

    // Without a script align does nothing.
    doc.config()->setIndentationMode(QStringLiteral("normal"));
    doc.align(view, Penna::Range(0, 0, 3, 0));
    QCOMPARE(linesOf(doc), lines);
}

// The script opens two transactions and closes neither, so the indenter has to bring the depth
// back itself; otherwise the document would stay inside a transaction after the call.
void ZazodAutoIndentScriptTest::transactionDepthRestored()
{
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("open.js"),
                       script(" * name: Open\n", "function indent() { document.editBegin(); document.editBegin(); "
                                                 "return 4; }\n"))
                 .isEmpty());
    manager()->reload();
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    apply(doc, tabsOfFour(true));
    doc.config()->setIndentationMode(QStringLiteral("open"));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("open"));
    fill(doc, {QStringLiteral("a"), QStringLiteral("b")});
    doc.align(view, Penna::Range(0, 0, 1, 0));
    QCOMPARE(doc.editSessionNumber(), 0);
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("    a"), QStringLiteral("    b")}));
    // The transactions left open by the script must not split the work either: both lines still
    // form one undo step.
    QCOMPARE(doc.undoCount(), 1);

    // Inside a transaction of the caller the depth is the caller's again.
    doc.editStart();
    // The depth goes from the caller's 1 to 3 inside the script and has to return to 1. Closing
    // down to 0 would leave the editEnd() below without its partner.
    doc.autoIndent()->scriptIndent(view, Penna::Cursor(0, 0), QChar());
    QCOMPARE(doc.editSessionNumber(), 1);
    doc.editEnd();
}

// Checks that a document which already uses a script follows a reload, first with a changed text
// and then with the file deleted, without anyone setting the mode again.
void ZazodAutoIndentScriptTest::reloadSelectsAgain()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    apply(doc, tabsOfFour(true));
    doc.config()->setIndentationMode(QStringLiteral("arguments"));
    fill(doc, {QStringLiteral("a")});

    // A new text of the script is what answers after the reload.
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("arguments.js"),
                       script(" * name: Arguments\n", "function indent() { return 8; }\n"))
                 .isEmpty());
    manager()->reload();
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("arguments"));
    doc.align(view, Penna::Range(0, 0, 0, 0));
    QCOMPARE(doc.line(0), QStringLiteral("        a"));

    // A script that is gone gives normal mode; the setting keeps its name.
    QVERIFY(QFile::remove(ScriptTest::dataDir(QStringLiteral("indentation")) + QStringLiteral("/arguments.js")));
    // Created after the first reload, so the one expected warning belongs to the reload that finds
    // the file missing.
    VexaTest::MessageCapture capture;
    manager()->reload();
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("normal"));
    // Since the name is kept, the setting still says which script was wanted while normal mode
    // does the work.
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("arguments"));
    QCOMPARE(indenterMessages(capture, QtWarningMsg), QStringList{"mode \"arguments\" does not exist"});
    fill(doc, {QStringLiteral("  a")});
    view->setCursorPosition(Penna::Cursor(0, 3));
    doc.newLine(view);
    // Normal mode carries on the two spaces of the line above, which shows that the document can
    // still be typed in after its script has gone.
    QCOMPARE(doc.line(1), QStringLiteral("  "));
}

// Types a short function without entering any leading spaces: the colon opens a block at column 4,
// and the line after "return x" goes back to column 0.
void ZazodAutoIndentScriptTest::shippedPythonWhileTyping()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.setActiveView(view);
    apply(doc, Settings{8, 4, true, false});
    QVERIFY(doc.setHighlightingMode(QStringLiteral("Python")));
    doc.config()->setIndentationMode(QStringLiteral("python"));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("python"));

    StderrCapture err;
    doc.typeChars(view, QStringLiteral("def f(x):"));
    doc.newLine(view);
    doc.typeChars(view, QStringLiteral("return x"));
    doc.newLine(view);
    doc.typeChars(view, QStringLiteral("y = 1"));
    // An exception in the script goes to the error stream, as in answers(), so empty output shows
    // that none was thrown while typing.
    QCOMPARE(err.text(), QByteArray());
    QCOMPARE(linesOf(doc), QStringList({"def f(x):", "    return x", "y = 1"}));
}

// Each text typed on a line of its own, Return between them, as a user
// types a Python program without indenting by hand.
void ZazodAutoIndentScriptTest::shippedPythonBranchesAndBrackets_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("lines");

    // After "y = 1" the new line starts at column 4; once "else:" is complete it moves to the
    // column of its "if", and the next line is indented by 4 again.
    QTest::newRow("else") << QStringList{"if x:", "y = 1", "else:", "z = 2"}
                          << QStringList{"if x:", "    y = 1", "else:", "    z = 2"};
    QTest::newRow("elif") << QStringList{"if x:", "y", "elif x > 1:", "w"}
                          << QStringList{"if x:", "    y", "elif x > 1:", "    w"};
    QTest::newRow("except and finally")
        << QStringList{"try:", "a()", "except ValueError as e:", "b()", "finally:", "c()"}
        << QStringList{"try:", "    a()", "except ValueError as e:", "    b()", "finally:", "    c()"};
    // The branch belongs to the nearest fitting statement: it goes from column 12 to the 8 of "if
    // b:", not to the 4 of "if a:".
    QTest::newRow("else of the inner if")
        << QStringList{"def f():", "if a:", "if b:", "x()", "else:"}
        << QStringList{"def f():", "    if a:", "        if b:", "            x()", "        else:"};
    QTest::newRow("else of a loop") << QStringList{"for i in r:", "x(i)", "else:", "y()"}
                                    << QStringList{"for i in r:", "    x(i)", "else:", "    y()"};
    QTest::newRow("else already in place") << QStringList{"if x:", "else:"} << QStringList{"if x:", "else:"};
    // A colon alone does not move a line; this one starts with no branch word and stays at column
    // 4.
    QTest::newRow("a colon of a dictionary")
        << QStringList{"if x:", "d = {'a':"} << QStringList{"if x:", "    d = {'a':"};
    // "while" starts a statement of its own, so unlike a branch it stays inside the block.
    QTest::newRow("another statement") << QStringList{"if x:", "y = 1", "while z:"}
                                       << QStringList{"if x:", "    y = 1", "    while z:"};
    // The branch word has to be matched as a whole word, or "elsewhere:" would be pulled out of
    // the block.
    QTest::newRow("a name starting with else")
        << QStringList{"if x:", "y = 1", "elsewhere:"} << QStringList{"if x:", "    y = 1", "    elsewhere:"};
    QTest::newRow("else in a comment") << QStringList{"if x:", "y = 1", "# else:"}
                                       << QStringList{"if x:", "    y = 1", "    # else:"};
    // The triple quote is still open, so the last line is part of a string and must not move as a
    // branch would.
    QTest::newRow("else in a string") << QStringList{"if x:", "y = 1", "s = \"\"\"", "else:"}
                                      << QStringList{"if x:", "    y = 1", "    s = \"\"\"", "    else:"};
    // No statement above can take the branch, so the line stays where it is.
    QTest::newRow("else without its statement")
        << QStringList{"x = 1", "y = 2", "else:"} << QStringList{"x = 1", "y = 2", "else:"};
    // "result = compute(" is 17 characters long, so the next line starts at column 17, below
    // "alpha".
    QTest::newRow("aligned after the bracket") << QStringList{"result = compute(alpha,", "beta)"}
                                               << QStringList{"result = compute(alpha,", "                 beta)"};
    // With nothing behind the bracket there is no column to align to, so the content gets one
    // indentation step of 4.
    QTest::newRow("bracket ends its line")
        << QStringList{"items = [", "1,", "2,"} << QStringList{"items = [", "    1,", "    2,"};
    QTest::newRow("back out of the bracket")
        << QStringList{"x = f(a,", "b)", "y = 2"} << QStringList{"x = f(a,", "      b)", "y = 2"};
    // While the bracket is open the line aligns to column 6; once it is closed, the body is
    // indented from the line with "def", giving 4 and not 6 + 4.
    QTest::newRow("header over two lines")
        << QStringList{"def g(a,", "b):", "return a"} << QStringList{"def g(a,", "      b):", "    return a"};
    QTest::newRow("bracket in a string") << QStringList{"s = '('", "t = 1"} << QStringList{"s = '('", "t = 1"};
    // The innermost open bracket decides: four leading spaces and the eight characters of "v =
    // g(h(" give column 12.
    QTest::newRow("nested brackets") << QStringList{"    v = g(h(1,", "2),"}
                                     << QStringList{"    v = g(h(1,", "            2),"};
    // The bracket a line lies in may have been opened lines further up.
    QTest::newRow("back into the outer bracket") << QStringList{"x = foo(bar(1,", "2),", "3)"}
                                                 << QStringList{"x = foo(bar(1,", "            2),", "        3)"};
    // "    return g(h(" gives column 15 for the inner bracket and "    return g(" gives 13 for the
    // outer one. When both are closed, the return statement ends the block and the last line goes
    // to column 0.
    QTest::newRow("back into the outer bracket, in a function")
        << QStringList{"def f():", "return g(h(1,", "2),", "3)", "y = 1"}
        << QStringList{"def f():", "    return g(h(1,", "               2),", "             3)", "y = 1"};
    // The bracket of "max" closes and that of "min" opens on the same line, so its column is 10 +
    // 8 = 18. After "d)," the bracket of "print" is the open one again, at column 6.
    QTest::newRow("two inner brackets closed") << QStringList{"print(max(a,", "b), min(c,", "d),", "e)"}
                                               << QStringList{"print(max(a,", "          b), min(c,",
                                                              "                  d),", "      e)"};
    // Back in the outer bracket, the line returns to the step of 4 that this bracket gave its
    // content, since nothing follows the bracket on its own line.
    QTest::newRow("outer bracket ends its line") << QStringList{"x = foo(", "bar(1,", "2),", "3)"}
                                                 << QStringList{"x = foo(", "    bar(1,", "        2),", "    3)"};
    // Counting the bracket in the comment would leave one open after "b)," and keep the last line
    // from returning to column 0.
    QTest::newRow("bracket in a comment is no bracket")
        << QStringList{"x = f(a,  # (", "b),", "c = 1"} << QStringList{"x = f(a,  # (", "      b),", "c = 1"};
    // After the last bracket the next line goes back to the start of the statement, column 4,
    // neither to the alignment column 10 nor out of the "if" block.
    QTest::newRow("all brackets closed over lines")
        << QStringList{"if x:", "y = f(a,", "b)", "z = 1"} << QStringList{"if x:", "    y = f(a,", "          b)", "    z = 1"};
}

// Sends the texts through typeChars() and newLine(), so the script is asked at the same moments as
// during real typing, and compares the whole document at the end. A line may thus be moved again
// after it was first indented.
void ZazodAutoIndentScriptTest::shippedPythonBranchesAndBrackets()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, lines);
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.setActiveView(view);
    apply(doc, Settings{8, 4, true, false});
    QVERIFY(doc.setHighlightingMode(QStringLiteral("Python")));
    doc.config()->setIndentationMode(QStringLiteral("python"));

    StderrCapture err;
    for (int i = 0; i < typed.size(); ++i) {
        // Return comes between the texts and not after the last one, which would add a line that
        // the expected lists do not have.
        if (i > 0)
            doc.newLine(view);
        doc.typeChars(view, typed.at(i));
    }
    QCOMPARE(err.text(), QByteArray());
    QCOMPARE(linesOf(doc), lines);
}

// The views are widgets and need an application object, which this macro creates before it runs
// the tests. The moc file is included after it because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(ZazodAutoIndentScriptTest)
#include "orvikautoindentscripttest.moc"

// Vi insert mode: the keys it takes (register insertion, deletions, lines
// above and below, completion keys, one command in normal mode), the text
// repeated or copied into a block when the mode is left, and completions
// recorded and replayed.

#include "vifixture.h"

#include "orvikcompletionwidget.h"
#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikviinsertmode.h"
#include "orvikvinormalmode.h"

#include <penna/message.h>

#include <QtTest>

using ViFixture::Fixture;
// Each test builds a Fixture from a list of lines, drives the Vi input mode with keys, and
// compares the resulting text, cursor or mode with values worked out by hand. Most input goes
// through Fixture::type, which takes keys in angle-bracket notation such as <c-r>; the helpers
// below send one key event where the returned bool matters. Some tests also set state on the
// insert mode object between keys, so the order of those calls and the typing is part of the case.
// No document or view is shared between tests, since every test makes its own Fixture.
typedef ZazodViInputModeManager Vi;
typedef ZazodViInputModeManager::Completion Completion;

namespace
{
// Messages are found as children of the document, and the last one listed is read. With none shown
// the result is a null string, so a comparison with an expected message fails instead of last()
// being called on an empty list.
QString lastMessage(Fixture &f)
{
    const QList<Penna::Message *> shown = f.doc->findChildren<Penna::Message *>();
    return shown.isEmpty() ? QString() : shown.last()->text();
}

// Goes through the input mode manager, the way in for keys that must also reach its log of the
// current change. The result tells whether the key was taken.
bool sendKey(Fixture &f, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    return f.vi()->handleKeypress(&e);
}

// Hands the key straight to the insert mode object and skips the manager's own handling, so the
// result is that handler's answer alone: false means it left the key to someone else.
bool sendToInsertMode(Fixture &f, int key, Qt::KeyboardModifiers mods, const QString &text = QString())
{
    const QKeyEvent e(QEvent::KeyPress, key, mods, text);
    return f.vi()->getViInsertMode()->handleKeypress(&e);
}

ZazodViRange block(int startLine, int startColumn, int endLine, int endColumn)
{
    return ZazodViRange(startLine, startColumn, endLine, endColumn, ViMotion::InclusiveMotion);
}
}

class OrvikViInsertModeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once per row of
    // that table. Rename both together, or the test runs without its rows and QFETCH fails.
    void insertRegister_data();
    void insertRegister();
    void registerWait();
    void emptyRegister();
    void backspaces();
    void repeatedText();
    void controlCLeavesTextOnce();
    void blockInsertion_data();
    void blockInsertion();
    void controlCDropsPendingBlock();
    void controlW_data();
    void controlW();
    void controlU_data();
    void controlU();
    void controlHCountedPastColumnZero();
    void charactersFromNeighbourLines();
    void completionKeys();
    void replayedFunctionCompletion_data();
    void replayedFunctionCompletion();
    void oneCommandAtLineEnd();
    void oneCommandMotions_data();
    void oneCommandMotions();
    void fileEnds();
};

void OrvikViInsertModeTest::insertRegister_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Cursor>("cursor");

    // The cursor starts at column 1 of "abc". Three characters go in between "a" and "bc", and the
    // cursor ends behind them at 1 + 3 = 4.
    QTest::newRow("character-wise") << "xyz" << int(CharWise) << "axyzbc\ndef" << Penna::Cursor(0, 4);
    QTest::newRow("character-wise, two lines") << "x\nyz" << int(CharWise) << "ax\nyzbc\ndef" << Penna::Cursor(1, 2);
    // Line-wise content ignores the column: it goes in whole below the cursor's line, and the
    // cursor moves to the start of the first new line. The next row expects the same text, so a
    // missing final line feed must not glue "L2" to "def".
    QTest::newRow("line-wise") << "L1\nL2\n" << int(LineWise) << "abc\nL1\nL2\ndef" << Penna::Cursor(1, 0);
    QTest::newRow("line-wise without a final line feed")
        << "L1\nL2" << int(LineWise) << "abc\nL1\nL2\ndef" << Penna::Cursor(1, 0);
    QTest::newRow("block") << "12\n34" << int(Block) << "a12bc\nd34ef" << Penna::Cursor(0, 3);
}

void OrvikViInsertModeTest::insertRegister()
{
    QFETCH(QString, content);
    QFETCH(int, flag);
    QFETCH(QString, text);
    QFETCH(Penna::Cursor, cursor);

    Fixture f({QStringLiteral("abc"), QStringLiteral("def")});
    // The mode travels through the table as an int and is turned back into an OperationMode here.
    f.viGlobal()->fillRegister(QLatin1Char('a'), content, OperationMode(flag));
    f.setCursor(0, 1);
    // The register's name may be typed in upper case.
    f.type(QStringLiteral("i<c-r>A"));
    QCOMPARE(f.text(), text);
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(f.mode(), Vi::InsertMode);
}

void OrvikViInsertModeTest::registerWait()
{
    Fixture f({QStringLiteral("abc")});
    f.viGlobal()->fillRegister(QLatin1Char('q'), QStringLiteral("Q"));
    f.setCursor(0, 2);
    // A backspace keeps the wait for the register's name.
    f.type(QStringLiteral("i<c-r><backspace>q"));
    // The backspace also does its usual work during the wait: it removes "b", leaving "ac" with
    // the cursor at column 1, and the register's "Q" then lands there.
    QCOMPARE(f.text(), QStringLiteral("aQc"));
    // Escape ends the wait and is not taken: insert mode stays.
    QVERIFY(sendToInsertMode(f, Qt::Key_R, Qt::ControlModifier));
    QVERIFY(!sendToInsertMode(f, Qt::Key_Escape, Qt::NoModifier));
    QCOMPARE(f.mode(), Vi::InsertMode);
    f.type(QStringLiteral("q"));
    // The "q" arrives as a plain letter, which shows that the wait is over; had it still been on,
    // the register would have given "aQQc".
    QCOMPARE(f.text(), QStringLiteral("aQqc"));
}

// Nothing fills register j here. Inserting it must leave the text alone and tell the user so, not
// fail silently.
void OrvikViInsertModeTest::emptyRegister()
{
    Fixture f({QStringLiteral("abc")});
    f.type(QStringLiteral("i<c-r>j"));
    QCOMPARE(f.text(), QStringLiteral("abc"));
    QCOMPARE(lastMessage(f), QStringLiteral("Nothing in register j"));
}

void OrvikViInsertModeTest::backspaces()
{
    Fixture f({QStringLiteral("abc")});
    f.type(QStringLiteral("A"));
    // Shift does not change what backspace does, whereas with Control the key is refused and the
    // text stays as it was.
    QVERIFY(sendToInsertMode(f, Qt::Key_Backspace, Qt::ShiftModifier));
    QCOMPARE(f.text(), QStringLiteral("ab"));
    QVERIFY(!sendToInsertMode(f, Qt::Key_Backspace, Qt::ControlModifier));
    QCOMPARE(f.text(), QStringLiteral("ab"));
}

void OrvikViInsertModeTest::repeatedText()
{
    Fixture f({QStringLiteral("z")});
    // The text is typed once and the other two copies are added on leaving insert mode, giving
    // "ab" three times before the "z".
    f.type(QStringLiteral("3iab<esc>"));
    QCOMPARE(f.text(), QStringLiteral("abababz"));

    Fixture g({QStringLiteral("z")});
    g.type(QStringLiteral("3i"));
    // The flag is set after "3i" has entered insert mode and before the text is typed. The copies
    // made on Escape then start on lines of their own, and "z" stays behind the last one. Leaving
    // the mode also clears the flag, so a later counted insertion is not split into lines.
    g.vi()->getViInsertMode()->setRepeatsStartOnNewLine(true);
    g.type(QStringLiteral("ab<esc>"));
    QCOMPARE(g.text(), QStringLiteral("ab\nab\nabz"));
    QVERIFY(!g.vi()->getViInsertMode()->repeatsStartOnNewLine());
}

void OrvikViInsertModeTest::controlCLeavesTextOnce()
{
    Fixture f({QStringLiteral("z")});
    // Control-C leaves insert mode without acting on the count of 3, so the text typed stays there
    // once; Escape would have added two more copies.
    f.type(QStringLiteral("3iab<c-c>"));
    QCOMPARE(f.text(), QStringLiteral("abz"));
    QCOMPARE(f.mode(), Vi::NormalMode);
}

void OrvikViInsertModeTest::blockInsertion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Penna::Cursor>("start");
    QTest::addColumn<bool>("moveAway");
    QTest::addColumn<QString>("text");

    QTest::newRow("prepend") << int(ZazodViInsertMode::BlockPrepend) << Penna::Cursor(1, 1) << false
                             << "l0\naXYbcd\neXYfgh\niXYjkl\nmXYnop";
    QTest::newRow("prepend, cursor moved away")
        << int(ZazodViInsertMode::BlockPrepend) << Penna::Cursor(1, 1) << true << "l0\naXYbcd\nefgh\nijkl\nmnop";
    QTest::newRow("append") << int(ZazodViInsertMode::BlockAppend) << Penna::Cursor(1, 3) << false
                            << "l0\nabcXYd\nefgXYh\nijkXYl\nmnoXYp";
    QTest::newRow("append at line ends") << int(ZazodViInsertMode::BlockAppendAtLineEnds) << Penna::Cursor(1, 4)
                                         << false << "l0\nabcdXY\nefghXY\nijklXY\nmnopXY";
}

void OrvikViInsertModeTest::blockInsertion()
{
    QFETCH(int, kind);
    QFETCH(Penna::Cursor, start);
    QFETCH(bool, moveAway);
    QFETCH(QString, text);

    Fixture f({QStringLiteral("l0"), QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ijkl"),
               QStringLiteral("mnop")});
    ZazodViInsertMode *insert = f.vi()->getViInsertMode();
    if (kind == ZazodViInsertMode::BlockPrepend)
        insert->setBlockPrependMode(block(1, 1, 4, 2));
    else
        insert->setBlockAppendMode(block(1, 1, 4, 2), ZazodViInsertMode::BlockInsert(kind));
    // The block is already pending when "i" enters insert mode, and entering must not clear it.
    // The cursor has to stand at the insertion point on the block's first line, as the setters are
    // given the range and not this position.
    f.setCursor(start.line(), start.column());
    f.type(QStringLiteral("iXY"));
    if (moveAway)
        f.type(QStringLiteral("<down>"));
    f.type(QStringLiteral("<esc>"));
    QCOMPARE(f.text(), text);
    // The pending block is used up on leaving, whether it was copied or given up, so the next
    // insertion starts without one.
    QCOMPARE(insert->blockInsert(), ZazodViInsertMode::NoBlockInsert);
}

void OrvikViInsertModeTest::controlCDropsPendingBlock()
{
    Fixture f({QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ijkl")});
    ZazodViInsertMode *insert = f.vi()->getViInsertMode();
    insert->setBlockPrependMode(block(0, 1, 2, 1));
    f.setCursor(0, 1);
    f.type(QStringLiteral("iX<c-c>"));
    QCOMPARE(insert->blockInsert(), ZazodViInsertMode::NoBlockInsert);
    // Leaving insert mode later on the old block's line copies nothing.
    f.setCursor(0, 1);
    f.type(QStringLiteral("iY<esc>"));
    QCOMPARE(f.text(), QStringLiteral("aYXbcd\nefgh\nijkl"));
}

void OrvikViInsertModeTest::controlW_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Cursor>("after");

    // With nothing but blanks before the cursor, the deletion stops at column 0 and leaves "foo"
    // above untouched. Joining the lines takes a press at column 0 itself, as in the next row,
    // where the cursor lands at 3, the old end of "foo".
    QTest::newRow("blanks, the word above") << QStringList{QStringLiteral("foo"), QStringLiteral("   x")}
                                            << Penna::Cursor(1, 3) << "foo\nx" << Penna::Cursor(1, 0);
    QTest::newRow("column 0 joins") << QStringList{QStringLiteral("foo"), QStringLiteral("x")} << Penna::Cursor(1, 0)
                                    << "foox" << Penna::Cursor(0, 3);
    QTest::newRow("within a line") << QStringList{QStringLiteral("one two")} << Penna::Cursor(0, 7) << "one "
                                   << Penna::Cursor(0, 4);
}

void OrvikViInsertModeTest::controlW()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(QString, text);
    QFETCH(Penna::Cursor, after);

    Fixture f(lines);
    f.type(QStringLiteral("i"));
    f.setCursor(cursor.line(), cursor.column());
    f.type(QStringLiteral("<c-w>"));
    QCOMPARE(f.text(), text);
    QCOMPARE(f.cursor(), after);
}

void OrvikViInsertModeTest::controlU_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<QString>("text");

    const QStringList indented{QStringLiteral("    word")};
    QTest::newRow("on the first non-blank") << indented << Penna::Cursor(0, 4) << "word";
    QTest::newRow("two characters further") << indented << Penna::Cursor(0, 6) << "    rd";
    QTest::newRow("column 0 of line 0") << indented << Penna::Cursor(0, 0) << "    word";
    QTest::newRow("column 0 of a later line")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << Penna::Cursor(1, 0) << "ab";
}

void OrvikViInsertModeTest::controlU()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(QString, text);

    Fixture f(lines);
    f.type(QStringLiteral("i"));
    f.setCursor(cursor.line(), cursor.column());
    f.type(QStringLiteral("<c-u>"));
    QCOMPARE(f.text(), text);
}

void OrvikViInsertModeTest::controlHCountedPastColumnZero()
{
    // A count larger than the column deletes to column 0, no further.
    Fixture f({QStringLiteral("top"), QStringLiteral("abcd")});
    ZazodViInsertMode *insert = f.vi()->getViInsertMode();
    f.type(QStringLiteral("i"));
    f.setCursor(1, 2);
    // Five are asked for but two characters stand before the cursor, so "ab" goes, the line feed
    // stays, and the command still reports success.
    insert->setCount(5);
    QVERIFY(insert->commandDeleteCharBackward());
    QCOMPARE(f.text(), QStringLiteral("top\ncd"));
    // The count was set by hand, so it is put back before keys are typed. From column 0 the key
    // now removes the line feed and joins the lines; at the very start of the document it changes
    // nothing.
    insert->setCount(0);
    f.setCursor(1, 0);
    f.type(QStringLiteral("<c-h>"));
    QCOMPARE(f.text(), QStringLiteral("topcd"));
    f.setCursor(0, 0);
    f.type(QStringLiteral("<c-h>"));
    QCOMPARE(f.text(), QStringLiteral("topcd"));
}

void OrvikViInsertModeTest::charactersFromNeighbourLines()
{
    // The tab takes the line to virtual column 8.
    Fixture f({QStringLiteral("0123456789"), QStringLiteral("\t"), QStringLiteral("abcdefghij")});
    f.type(QStringLiteral("i"));
    f.setCursor(1, 1);
    // Neighbouring characters are matched by virtual column. Behind the tab the cursor is at 8, so
    // "8" comes from above; that moves it to 9, where "j" stands below. Matching by character
    // index would have given "1" and "c".
    f.type(QStringLiteral("<c-y><c-e>"));
    QCOMPARE(f.doc->line(1), QStringLiteral("\t8j"));
    // The first line has nothing above it and the last nothing below, so both commands return
    // false and leave the document as it is.
    f.setCursor(0, 1);
    QVERIFY(!f.vi()->getViInsertMode()->commandInsertFromAbove());
    f.setCursor(2, 1);
    QVERIFY(!f.vi()->getViInsertMode()->commandInsertFromBelow());
    QCOMPARE(f.text(), QStringLiteral("0123456789\n\t8j\nabcdefghij"));
}

void OrvikViInsertModeTest::completionKeys()
{
    Fixture f({QStringLiteral("foobar fo")});
    f.setCursor(0, 8);
    f.type(QStringLiteral("a"));
    // The size is taken after "a" has been logged, so the later comparisons count just what the
    // completion adds.
    const int logged = f.vi()->currentChangeKeyEventsLog().size();
    QKeyEvent controlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    QVERIFY(f.vi()->handleKeypress(&controlSpace));
    // Opening the popup is not logged as a key.
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), logged);

    // Return with the popup executes the item and logs it as a completion.
    QTRY_VERIFY(f.view->completionWidget()->isCompletionActive());
    QVERIFY(sendKey(f, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    QCOMPARE(f.text(), QStringLiteral("foobar foobar"));
    // The log grows by one entry, which is not the Return but a Control-Space standing for the
    // completion. Replay meets that key and takes the recorded completion in its place.
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), logged + 1);
    const QKeyEvent &placeholder = f.vi()->currentChangeKeyEventsLog().last();
    QCOMPARE(placeholder.key(), int(Qt::Key_Space));
    QCOMPARE(placeholder.modifiers(), Qt::ControlModifier);
    QCOMPARE(placeholder.text(), QStringLiteral(" "));
    // The logged completion is replayed without the popup.
    f.type(QStringLiteral("<esc>"));
    f.doc->setText(QStringLiteral("fo"));
    // From column 1 the replayed "a" puts the cursor behind "fo", so the recorded completion has
    // the same beginning to complete as before.
    f.setCursor(0, 1);
    f.vi()->repeatLastChange();
    QCOMPARE(f.text(), QStringLiteral("foobar"));
    QVERIFY(!f.view->completionWidget()->isCompletionActive());

    // Return without a popup is left to the text area.
    f.type(QStringLiteral("a"));
    // Typing could have brought up a popup, so it is closed first; the Return that follows must
    // find none.
    f.view->abortCompletion();
    QVERIFY(!sendToInsertMode(f, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
}

void OrvikViInsertModeTest::replayedFunctionCompletion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");

    // The cursor stands after the "(" or between the parentheses; Escape
    // then steps one column back.
    QTest::newRow("before an existing bracket") << "ab (1)" << "foo (1)" << 4;
    QTest::newRow("no bracket") << "ab x" << "foo() x" << 3;
}

void OrvikViInsertModeTest::replayedFunctionCompletion()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(int, column);

    Fixture f({line});
    f.type(QStringLiteral("i"));
    // The completion is just logged, with no popup and no change to the text yet. Escape ends the
    // change, which makes it the one that repeatLastChange replays from column 0.
    f.vi()->logCompletionEvent(Completion(QStringLiteral("foo()"), true, Completion::FunctionWithArgs));
    f.type(QStringLiteral("<esc>"));
    f.setCursor(0, 0);
    f.vi()->repeatLastChange();
    QCOMPARE(f.text(), text);
    QCOMPARE(f.cursor(), Penna::Cursor(0, column));
}

void OrvikViInsertModeTest::oneCommandAtLineEnd()
{
    Fixture f({QStringLiteral("abc"), QString()});
    f.type(QStringLiteral("A<c-o>"));
    // "A" leaves the cursor at column 3, behind the last character, where normal mode has no place
    // for it, so it steps back to 2. After the single command "j" insert mode returns by itself.
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
    QCOMPARE(f.mode(), Vi::NormalMode);
    QVERIFY(f.vi()->getTemporaryNormalMode());
    QCOMPARE(int(f.view->renderer()->caretStyle()), int(ZazodRenderer::BlockCaret));
    f.type(QStringLiteral("j"));
    QCOMPARE(f.mode(), Vi::InsertMode);
    // On an empty line the cursor stays at column 0.
    f.type(QStringLiteral("<c-o>"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 0));
}

// A motion given from insert mode for one command, and where typing goes on.
void OrvikViInsertModeTest::oneCommandMotions_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    const QStringList alpha{QStringLiteral("alpha")};
    // Typing must go on behind the last character, not on it, although "$" in normal mode stops on
    // it. The one-character row is the hard case: the cursor is already at column 0 and "$" does
    // not move it, yet "x" belongs after "a".
    QTest::newRow("$ resumes after the last character") << alpha << "ifoo<c-o>$bar<esc>" << "fooalphabar";
    QTest::newRow("$ from the line end") << alpha << "A<c-o>$bar<esc>" << "alphabar";
    // A count of 2 takes "$" to the end of the next line, so "x" goes behind "cd".
    QTest::newRow("$ with a count") << QStringList{"ab", "cd", "ef"} << "i<c-o>2$x<esc>" << "ab\ncdx\nef";
    QTest::newRow("$ on an empty line") << QStringList{QString()} << "i<c-o>$x<esc>" << "x";
    QTest::newRow("$ on a one-character line") << QStringList{"a"} << "i<c-o>$x<esc>" << "ax";
    QTest::newRow("0") << alpha << "Afoo<c-o>0bar<esc>" << "baralphafoo";
    QTest::newRow("l") << alpha << "ifoo<c-o>lX<esc>" << "fooaXlpha";
    // Control-O first steps back from column 5 to 4, then "h" goes to 3, so "X" lands between "p"
    // and "h".
    QTest::newRow("h") << alpha << "A<c-o>hX<esc>" << "alpXha";
    QTest::newRow("j keeps the column") << QStringList{"alpha", "beta"} << "ifoo<c-o>jX<esc>"
                                        << "fooalpha\nbetXa";
}

void OrvikViInsertModeTest::oneCommandMotions()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Fixture f(lines);
    f.type(keys);
    QCOMPARE(f.text(), text);
    // The closing Escape must reach ordinary normal mode, so the return to insert mode after the
    // single command happened once and left nothing behind.
    QCOMPARE(f.mode(), Vi::NormalMode);
}

void OrvikViInsertModeTest::fileEnds()
{
    Fixture f({QStringLiteral("one two"), QStringLiteral("three")});
    f.type(QStringLiteral("i<c-end>"));
    // In insert mode the end of the document is behind the last character: column 5 of "three",
    // not 4.
    QCOMPARE(f.cursor(), Penna::Cursor(1, 5));
    f.type(QStringLiteral("<c-left>"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 0));
    f.type(QStringLiteral("<c-home>"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));
    f.type(QStringLiteral("<c-right>"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 4));
    f.type(QStringLiteral("<c-t>"));
    // The indentation may be blanks or a tab depending on the settings, so either is accepted, and
    // the line is printed if neither is found. Control-D must then take away exactly what
    // Control-T added.
    QVERIFY2(f.doc->line(0).startsWith(QLatin1Char(' ')) || f.doc->line(0).startsWith(QLatin1Char('\t')),
             qPrintable(f.doc->line(0)));
    f.type(QStringLiteral("<c-d>"));
    QCOMPARE(f.doc->line(0), QStringLiteral("one two"));
}

// Defines main(), which runs the test slots. The generated .moc file is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(OrvikViInsertModeTest)
#include "orvikviinsertmodetest.moc"

// Replace mode typed as keys: Backspace bringing back what typing
// overwrote, movement keys that forget it, copying characters from the
// lines around, taking back a word or a line, and leaving and entering the
// mode.

#include "vifixture.h"

#include "orvikvireplacemode.h"

#include <QtTest>

using ViFixture::Fixture;
// Drives replace mode in a fixture document and compares the text, the cursor, the mode and the
// store of overwritten characters. Typing moves each replaced character into the store, and
// Backspace, control W and control U put characters back from it. Most tests type through the
// fixture, which runs the whole input path; a few hand one event straight to the mode's handler,
// because its return value tells whether the key was taken or left to the text area.
typedef ZazodViInputModeManager Vi;

namespace
{
// Bypasses the manager's key handling, so the result is the mode's own answer: true when it used
// the key, false when the text area is to handle it.
bool sendKey(Fixture &f, int key, Qt::KeyboardModifiers mods, const QString &text = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    return f.vi()->getViReplaceMode()->handleKeypress(&e);
}

const QString &overwritten(Fixture &f)
{
    return f.vi()->getViReplaceMode()->overwritten();
}
}

class OrvikViReplaceModeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backspaceRestores();
    void movementForgets_data();
    void movementForgets();
    void typingAtTheLineEnd();
    void backLine();
    void backWordStopsAtTheLineStart();
    void insertFromLine_data();
    void insertFromLine();
    void leavingForgets_data();
    void leavingForgets();
    void insertKeepsTheStore();
    void keysLeftToTheTextArea_data();
    void keysLeftToTheTextArea();
};

void OrvikViReplaceModeTest::backspaceRestores()
{
    Fixture f({QStringLiteral("abcdef")});
    f.setCursor(0, 1);
    f.type(QStringLiteral("Rxyz"));
    QCOMPARE(f.mode(), Vi::ReplaceMode);
    QCOMPARE(f.text(), QStringLiteral("axyzef"));
    // The store holds what was under the typed text, in line order: x, y and z went over b, c and
    // d. Backspace takes from its end, so d comes back first.
    QCOMPARE(overwritten(f), QStringLiteral("bcd"));
    f.type(QStringLiteral("<backspace><backspace><backspace>"));
    QCOMPARE(f.text(), QStringLiteral("abcdef"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
    QCOMPARE(overwritten(f), QString());
    // Over text that was not replaced Backspace only moves, and stops at
    // the line's start.
    f.type(QStringLiteral("<backspace><backspace>"));
    QCOMPARE(f.text(), QStringLiteral("abcdef"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));
}

void OrvikViReplaceModeTest::movementForgets_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("column");

    // Typing "xy" from column 0 leaves the cursor at column 2; the move
    // happens, then Backspace moves one column left.
    QTest::newRow("left") << "<left>" << 0;
    // Right goes from column 2 to 3 and Backspace back to 2.
    QTest::newRow("right") << "<right>" << 2;
    QTest::newRow("home") << "<home>" << 0;
    // The next word of "xycd efgh" starts at column 5, and Backspace then goes to 4.
    QTest::newRow("control right") << "<c-right>" << 4;
    QTest::newRow("control left") << "<c-left>" << 0;
}

void OrvikViReplaceModeTest::movementForgets()
{
    QFETCH(QString, move);
    QFETCH(int, column);

    Fixture f({QStringLiteral("abcd efgh")});
    f.type(QStringLiteral("Rxy") + move);
    QCOMPARE(overwritten(f), QString());
    f.type(QStringLiteral("<backspace>"));
    // With the store emptied by the move, Backspace no longer restores a and b, although x and y
    // still stand in the text.
    QCOMPARE(f.text(), QStringLiteral("xycd efgh"));
    QCOMPARE(f.cursor().column(), column);
}

void OrvikViReplaceModeTest::typingAtTheLineEnd()
{
    Fixture f({QStringLiteral("ab")});
    // $ stops on the last character, so <right> is needed to get past it to column 2. Characters
    // typed there are appended and overwrite nothing, which leaves the store empty and makes
    // Backspace a plain move from 4 to 3.
    f.type(QStringLiteral("$R<right>xy"));
    QCOMPARE(f.text(), QStringLiteral("abxy"));
    QCOMPARE(overwritten(f), QString());
    f.type(QStringLiteral("<backspace>"));
    QCOMPARE(f.text(), QStringLiteral("abxy"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 3));
}

void OrvikViReplaceModeTest::backLine()
{
    Fixture f({QStringLiteral("abcdef")});
    f.setCursor(0, 1);
    f.type(QStringLiteral("Rxyz<c-u>"));
    QCOMPARE(f.text(), QStringLiteral("abcdef"));
    // Control U ends at column 1, where replacing began, and not at the line's start.
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
    QCOMPARE(f.mode(), Vi::ReplaceMode);
}

void OrvikViReplaceModeTest::backWordStopsAtTheLineStart()
{
    // The previous word start is on line 0, which Backspace never reaches.
    Fixture f({QStringLiteral("one two"), QStringLiteral("  xy")});
    f.setCursor(1, 2);
    // Two spaces replace x and y, so the line holds nothing but spaces and has no word start
    // before the cursor.
    f.type(QStringLiteral("R  "));
    QCOMPARE(f.text(), QStringLiteral("one two\n    "));
    f.type(QStringLiteral("<c-w>"));
    // The cursor passes the two restored characters and goes on over the original spaces to column
    // 0.
    QCOMPARE(f.cursor(), Penna::Cursor(1, 0));
    QCOMPARE(f.text(), QStringLiteral("one two\n  xy"));
    // Nothing to take back at the line's start.
    f.type(QStringLiteral("<c-w>"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 0));
    QCOMPARE(f.mode(), Vi::ReplaceMode);

    // Within the line the word's replacements are taken back.
    f.doc->setText(QStringLiteral("one two"));
    f.setCursor(0, 4);
    // The mode is still on from the first part of the test, so the word is typed without another
    // R.
    f.type(QStringLiteral("TWO<c-w>"));
    QCOMPARE(f.text(), QStringLiteral("one two"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 4));
}

void OrvikViReplaceModeTest::insertFromLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    const QStringList three{QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghij")};
    // Column 1 of the line below holds h, which replaces e; the e goes into the store just as with
    // typing.
    QTest::newRow("from below") << three << 1 << 1 << "<c-e>" << "abc\ndhf\nghij" << "e";
    QTest::newRow("from above") << three << 1 << 1 << "<c-y>" << "abc\ndbf\nghij" << "e";
    QTest::newRow("below the last line") << three << 2 << 1 << "<c-e>" << "abc\ndef\nghij" << "";
    QTest::newRow("above line 0") << three << 0 << 1 << "<c-y>" << "abc\ndef\nghij" << "";
    // Column 3 is past the end of "def", so there is no character to copy and the text stays as it
    // is.
    QTest::newRow("the line above is shorter") << three << 2 << 3 << "<c-y>" << "abc\ndef\nghij" << "";
    // The cursor is behind the last character, so y is appended and nothing is stored.
    QTest::newRow("at the line end, from below")
        << QStringList{QStringLiteral("ab"), QStringLiteral("wxyz")} << 0 << 2 << "<c-e>" << "aby\nwxyz" << "";
}

void OrvikViReplaceModeTest::insertFromLine()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, stored);

    Fixture f(lines);
    f.type(QStringLiteral("R"));
    // The cursor is placed after R, so the mode is already on when it moves.
    f.setCursor(line, column);
    // Encoding turns the tag into one character, from which the fixture builds the event.
    const QKeyEvent e = ViFixture::keyEventFor(ZazodViKeyParser::self()->encodeKeySequence(key).at(0));
    // The key counts as handled even in the rows where there is nothing to copy, so it does not
    // reach the text area.
    QVERIFY2(f.vi()->getViReplaceMode()->handleKeypress(&e), "the key was left to the text area");
    QCOMPARE(f.text(), text);
    QCOMPARE(overwritten(f), stored);
}

void OrvikViReplaceModeTest::leavingForgets_data()
{
    QTest::addColumn<QString>("leave");

    QTest::newRow("escape") << "<esc>";
    QTest::newRow("control c") << "<c-c>";
    QTest::newRow("control [") << "<c-[>";
}

void OrvikViReplaceModeTest::leavingForgets()
{
    QFETCH(QString, leave);

    Fixture f({QStringLiteral("abcdef")});
    f.setCursor(0, 2);
    f.type(QStringLiteral("Rxy") + leave);
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(overwritten(f), QString());
    f.type(QStringLiteral("R<backspace>"));
    // Entering the mode again starts with an empty store: Backspace moves without bringing back c
    // or d.
    QCOMPARE(f.text(), QStringLiteral("abxyef"));
}

void OrvikViReplaceModeTest::insertKeepsTheStore()
{
    Fixture f({QStringLiteral("abcdef")});
    f.type(QStringLiteral("Rxy<insert>"));
    QCOMPARE(f.mode(), Vi::InsertMode);
    // Switching to insert mode with the Insert key keeps the store, unlike leaving with Escape.
    // The later Backspace therefore still finds b, the last character of "ab", and puts it back
    // over y.
    QCOMPARE(overwritten(f), QStringLiteral("ab"));
    f.type(QStringLiteral("<insert>"));
    QCOMPARE(f.mode(), Vi::ReplaceMode);
    f.type(QStringLiteral("<backspace>"));
    QCOMPARE(f.text(), QStringLiteral("xbcdef"));
}

void OrvikViReplaceModeTest::keysLeftToTheTextArea_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("handled");

    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << "a" << false;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "\t" << false;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << "\r" << false;
    QTest::newRow("control home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << "" << false;
    QTest::newRow("alt left") << int(Qt::Key_Left) << int(Qt::AltModifier) << "" << false;
    // Shift does not change what Backspace does here, but with Control the key is left to the text
    // area.
    QTest::newRow("shift backspace") << int(Qt::Key_Backspace) << int(Qt::ShiftModifier) << "" << true;
    QTest::newRow("control backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << "" << false;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "" << true;
}

void OrvikViReplaceModeTest::keysLeftToTheTextArea()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, handled);

    Fixture f({QStringLiteral("abc")});
    f.type(QStringLiteral("R"));
    // The table carries the modifiers as a plain int, so they are turned back into flags for the
    // event.
    QCOMPARE(sendKey(f, key, Qt::KeyboardModifiers(modifiers), text), handled);
}

QTEST_MAIN(OrvikViReplaceModeTest)

#include "orvikvireplacemodetest.moc"

// Normal-mode commands that transform text in place, typed as keys: the
// case changes, "r", opening, joining, indenting, re-indenting and
// formatting lines, and the number subtraction.

#include "vifixture.h"

#include <QtTest>

using ViFixture::Fixture;
// Types normal-mode key sequences into small documents through a Fixture and compares the
// resulting text and cursor. Most cases are rows of one table, which edits() runs one at a time in
// a new Fixture with the same indentation settings, so no row sees what another left behind. Cases
// that need other settings, another key event or a read-only document have functions of their own.
// In each of them the document is configured before the keys are typed.
typedef ZazodViInputModeManager Vi;

namespace
{
// One character outside the BMP, given as UTF-8. QString holds it as a surrogate pair, so it takes
// two columns and the next character stands at column 2.
const QString s_smile = QString::fromUtf8("\xF0\x9F\x98\x80");

// A position as "line,column", so that a failure shows it.
QString position(const Penna::Cursor &c)
{
    return QStringLiteral("%1,%2").arg(c.line()).arg(c.column());
}
}

// QTest calls the private slots by itself. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row.
class OrvikViTransformTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void edits_data();
    void edits();
    void toggleFollowsUnicodeCategories();
    void replaceByTab();
    void replaceWithSpecialKeys_data();
    void replaceWithSpecialKeys();
    void openLineIndents();
    void openLinesWithCount();
    void formatWraps_data();
    void formatWraps();
    void formatWithoutWrapColumnOnlyJoins();
    void readOnlyDocument();
};

// The column names and types must match the QFETCH calls in edits(), which looks the values up by
// name. "from" is where the cursor is put before the keys, "cursor" where it has to be afterwards.
void OrvikViTransformTest::edits_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Cursor>("cursor");

    const QStringList abc{QStringLiteral("abc"), QStringLiteral("defgh")};
    QTest::newRow("~ on the last character")
        << abc << Penna::Cursor(0, 2) << "~" << "abC\ndefgh" << Penna::Cursor(0, 2);
    // The count is cut to what the line holds and does not spill into "defgh". The cursor ends on
    // the last character, column 2, not behind it at column 3.
    QTest::newRow("5~ with three left") << abc << Penna::Cursor(0, 0) << "5~" << "ABC\ndefgh" << Penna::Cursor(0, 2);
    QTest::newRow("~ on a digit advances")
        << QStringList{QStringLiteral("1a")} << Penna::Cursor(0, 0) << "~" << "1a" << Penna::Cursor(0, 1);
    // "2~" counts characters, not columns: the pair in columns 0 and 1 is one step without case,
    // and the "a" in column 2 is the second. Counting code units would stop before the "a" and
    // leave it small.
    QTest::newRow("~ on a character outside the BMP")
        << QStringList{s_smile + QStringLiteral("a")} << Penna::Cursor(0, 0) << "2~" << s_smile + QStringLiteral("A")
        << Penna::Cursor(0, 2);
    // Without a count the cursor goes to column 0. The next row, with a count of 3, expects it to
    // stay in column 1.
    QTest::newRow("g~~ count 1 to column 0")
        << abc << Penna::Cursor(0, 2) << "g~~" << "ABC\ndefgh" << Penna::Cursor(0, 0);
    QTest::newRow("3g~~ stays") << QStringList{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef")}
                                << Penna::Cursor(0, 1) << "3g~~" << "AB\nCD\nEF" << Penna::Cursor(0, 1);
    QTest::newRow("g~w") << QStringList{QStringLiteral("aBc dEf")} << Penna::Cursor(0, 0) << "g~w" << "AbC dEf"
                         << Penna::Cursor(0, 0);
    QTest::newRow("guu count 1 is the cursor line")
        << QStringList{QStringLiteral("ABC"), QStringLiteral("DEFGH")} << Penna::Cursor(0, 1) << "guu" << "abc\nDEFGH"
        << Penna::Cursor(0, 0);
    QTest::newRow("2guu takes both lines") << QStringList{QStringLiteral("ABC"), QStringLiteral("DEFGH")}
                                           << Penna::Cursor(0, 1) << "2guu" << "abc\ndefgh" << Penna::Cursor(0, 0);
    QTest::newRow("gUw") << QStringList{QStringLiteral("abc def")} << Penna::Cursor(0, 0) << "gUw" << "ABC def"
                         << Penna::Cursor(0, 0);
    // There is no "z" in the line, so "dfz" finds no target and deletes nothing. The "d" must also
    // be forgotten, or the "gUU" after it would not act on its own.
    QTest::newRow("gUU after an operator without target") << abc << Penna::Cursor(0, 0) << "dfzgUU"
                                                          << "ABC\ndefgh" << Penna::Cursor(0, 0);
    QTest::newRow("guu on an empty line") << QStringList{QString(), QStringLiteral("AB")} << Penna::Cursor(0, 0)
                                          << "guu" << "\nAB" << Penna::Cursor(0, 0);
    QTest::newRow("r") << abc << Penna::Cursor(0, 1) << "rx" << "axc\ndefgh" << Penna::Cursor(0, 1);
    // The "e", "f" and "g" in columns 1 to 3 are replaced. The cursor stays at column 1, where the
    // replacing began, not on the last "z".
    QTest::newRow("3r") << abc << Penna::Cursor(1, 1) << "3rz" << "abc\ndzzzh" << Penna::Cursor(1, 1);
    // From column 1 just two characters are left, fewer than the three asked for, so nothing is
    // replaced. This differs from "~", which takes what there is.
    QTest::newRow("r past the end does nothing")
        << abc << Penna::Cursor(0, 1) << "3rx" << "abc\ndefgh" << Penna::Cursor(0, 1);
    QTest::newRow("r Return") << abc << Penna::Cursor(0, 1) << "r<return>" << "a\nc\ndefgh" << Penna::Cursor(0, 0);
    // The "b" and the "c" each give way to a line break, which leaves an empty line between "a"
    // and "d". The cursor stays on the line before the breaks.
    QTest::newRow("2r Return") << QStringList{QStringLiteral("abcd")} << Penna::Cursor(0, 1) << "2r<return>"
                               << "a\n\nd" << Penna::Cursor(0, 0);
    // Both halves of the surrogate pair have to go for the one "x". Replacing a single code unit
    // would leave half a character in the text.
    QTest::newRow("r over a character outside the BMP")
        << QStringList{s_smile + QStringLiteral("b")} << Penna::Cursor(0, 0) << "rx" << "xb" << Penna::Cursor(0, 0);
    // The block runs from column 1 to 2 on both lines, and each character in it becomes "*". The
    // cursor returns to the block's upper left corner.
    QTest::newRow("r in visual block mode")
        << QStringList{QStringLiteral("abcd"), QStringLiteral("efgh")} << Penna::Cursor(0, 1) << "<c-v>jlr*"
        << "a**d\ne**h" << Penna::Cursor(0, 1);
    // The middle line ends before the block's first column. It is left as it is, neither padded
    // nor given a "*".
    QTest::newRow("r in a block over ragged lines")
        << QStringList{QStringLiteral("abcd"), QStringLiteral("a"), QStringLiteral("abcd")} << Penna::Cursor(0, 1)
        << "<c-v>jjlr*" << "a**d\na\na**d" << Penna::Cursor(0, 1);
    // The block covers columns 0 to 8, so "j" in column 9 keeps its case. On the middle line the
    // tab has no case to change and must survive, while the "x" behind it still belongs to the
    // block.
    QTest::newRow("~ in a block over a tab")
        << QStringList{QStringLiteral("abcdefghij"), QStringLiteral("\tx"), QStringLiteral("abcdefghij")}
        << Penna::Cursor(0, 0) << "<c-v>jj8l~" << "ABCDEFGHIj\n\tX\nABCDEFGHIj" << Penna::Cursor(0, 0);
    QTest::newRow("O on line 0") << QStringList{QStringLiteral("    abc")} << Penna::Cursor(0, 5) << "O<esc>"
                                 << "\n    abc" << Penna::Cursor(0, 0);
    // The blank line's own three spaces are dropped, and just the one joining space is added. The
    // cursor lands on that space, column 3.
    QTest::newRow("J onto a blank line") << QStringList{QStringLiteral("abc"), QStringLiteral("   ")}
                                         << Penna::Cursor(0, 0) << "J" << "abc " << Penna::Cursor(0, 3);
    QTest::newRow("J onto an indented line") << QStringList{QStringLiteral("abc"), QStringLiteral("  def")}
                                             << Penna::Cursor(0, 0) << "J" << "abc def" << Penna::Cursor(0, 3);
    QTest::newRow("2J joins two") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                                  << Penna::Cursor(0, 0) << "2J" << "a b\nc" << Penna::Cursor(0, 1);
    // The count is the number of lines, so 3 means two joins. The cursor stands at the last one,
    // the space in column 3 of "a b c".
    QTest::newRow("3J joins three") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                                    << Penna::Cursor(0, 0) << "3J" << "a b c" << Penna::Cursor(0, 3);
    QTest::newRow("J on the last line") << abc << Penna::Cursor(1, 0) << "J" << "abc\ndefgh" << Penna::Cursor(1, 0);
    // Just two lines are there for a count of 5. The command then does nothing at all, rather than
    // joining those it has.
    QTest::newRow("5J past the end") << abc << Penna::Cursor(0, 0) << "5J" << "abc\ndefgh" << Penna::Cursor(0, 0);
    QTest::newRow("2>>") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                         << Penna::Cursor(0, 0) << "2>>" << "    a\n    b\nc" << Penna::Cursor(0, 4);
    QTest::newRow(">j") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                        << Penna::Cursor(0, 0) << ">j" << "    a\n    b\nc" << Penna::Cursor(0, 4);
    // Each line loses one level of four spaces: eight become four, and four become none. The
    // cursor goes to the first non-blank of the first line, now column 4.
    QTest::newRow("<j") << QStringList{QStringLiteral("        a"), QStringLiteral("    b")} << Penna::Cursor(0, 0)
                        << "<j" << "    a\nb" << Penna::Cursor(0, 4);
    // The normal indenter re-indents nothing of existing lines.
    QTest::newRow("==") << QStringList{QStringLiteral("    a"), QStringLiteral("b")} << Penna::Cursor(1, 0) << "=="
                        << "    a\nb" << Penna::Cursor(1, 0);
    QTest::newRow("=j") << QStringList{QStringLiteral("    a"), QStringLiteral("b"), QStringLiteral("  c")}
                        << Penna::Cursor(1, 0) << "=j" << "    a\nb\n  c" << Penna::Cursor(1, 0);
    // The cursor is on "x", so the number is looked for further along the line. 12 - 5 gives 7,
    // and the cursor ends on the last digit of the result, which is column 2 because the number
    // became shorter.
    QTest::newRow("5 ctrl+x") << QStringList{QStringLiteral("x 12")} << Penna::Cursor(0, 0) << "5<c-x>" << "x 7"
                              << Penna::Cursor(0, 2);
}

// Runs one row of edits_data(). The text is compared before the cursor, so a wrong edit is
// reported as such and not as a wrong position.
void OrvikViTransformTest::edits()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, from);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(Penna::Cursor, cursor);
    Fixture f(lines);
    // The rows for ">" and "<" count on a level being four columns, and with the next setting the
    // level is made of spaces and not of a tab.
    f.doc->config()->setIndentationWidth(4);
    f.doc->config()->setReplaceTabsDyn(true);
    f.doc->config()->setIndentationMode(QStringLiteral("normal"));
    f.setCursor(from.line(), from.column());
    f.type(keys);
    QCOMPARE(f.text(), text);
    // Compared as strings, so that a failure prints both line and column.
    QCOMPARE(position(f.cursor()), position(cursor));
}

// Six characters, one for each step of "6~". The "a", "A" and "Σ" change case. "ß" has no single
// capital letter, "ǅ" is a titlecase letter, neither upper nor lower, and "1" is a digit, so these
// three stay.
void OrvikViTransformTest::toggleFollowsUnicodeCategories()
{
    Fixture f({QString::fromUtf8("aAΣßǅ1")});
    f.type(QStringLiteral("6~"));
    QCOMPARE(f.text(), QString::fromUtf8("Aaσßǅ1"));
}

void OrvikViTransformTest::replaceByTab()
{
    Fixture f({QStringLiteral("abc")});
    // With tab replacement on, the key could arrive in the text as spaces. It is turned off so
    // that one tab character can be expected.
    f.doc->config()->setReplaceTabsDyn(false);
    f.setCursor(0, 1);
    f.type(QStringLiteral("r<tab>"));
    QCOMPARE(f.text(), QStringLiteral("a\tc"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
}

// Keys that stand for no character which "r" could put into the text.
void OrvikViTransformTest::replaceWithSpecialKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("F5") << "<f5>";
    QTest::newRow("Control+X") << "<c-x>";
    QTest::newRow("Backspace") << "<backspace>";
    QTest::newRow("an arrow") << "<left>";
    QTest::newRow("Delete") << "<delete>";
}

// The key after "r" has to be swallowed: it neither changes "abc" nor runs as a command, and
// normal mode goes on.
void OrvikViTransformTest::replaceWithSpecialKeys()
{
    QFETCH(QString, key);
    Fixture f({QStringLiteral("abc")});
    f.setCursor(0, 1);
    f.type(QStringLiteral("r") + key);
    QCOMPARE(f.text(), QStringLiteral("abc"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    // Caps Lock has no notation of its own: it arrives as a key press.
    f.type(QStringLiteral("r"));
    QKeyEvent caps(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the event can live on the stack and the
    // text can be checked right after.
    QApplication::sendEvent(f.area(), &caps);
    QCOMPARE(f.text(), QStringLiteral("abc"));
}

// "o" gives the new line the four spaces of the line it was opened from, and the typed "x" comes
// after them.
void OrvikViTransformTest::openLineIndents()
{
    Fixture f({QStringLiteral("    abc"), QStringLiteral("def")});
    f.doc->config()->setIndentationMode(QStringLiteral("normal"));
    f.type(QStringLiteral("ox<esc>"));
    QCOMPARE(f.text(), QStringLiteral("    abc\n    x\ndef"));
    QCOMPARE(f.mode(), Vi::NormalMode);
}

// The "x" is typed once and shows up on all three new lines when insert mode ends. A single undo()
// then removes all of them, so the repetitions must belong to the same undo step as the first
// line.
void OrvikViTransformTest::openLinesWithCount()
{
    Fixture f({QStringLiteral("top"), QStringLiteral("bottom")});
    f.type(QStringLiteral("3ox<esc>"));
    QCOMPARE(f.text(), QStringLiteral("top\nx\nx\nx\nbottom"));
    f.doc->undo();
    QCOMPARE(f.text(), QStringLiteral("top\nbottom"));
}

void OrvikViTransformTest::formatWraps_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("keys");
    QTest::newRow("downwards") << 1 << "gqj";
    QTest::newRow("upwards") << 2 << "gqk";
    QTest::newRow("gqq with a count") << 1 << "2gqq";
    QTest::newRow("visual") << 1 << "Vjgq";
}

void OrvikViTransformTest::formatWraps()
{
    QFETCH(int, line);
    QFETCH(QString, keys);
    Fixture f({QStringLiteral("before"), QStringLiteral("one two"), QStringLiteral("three four"),
               QStringLiteral("after that is a long line")});
    // "one two three four" has 18 characters, so it cannot stay on one line of 10.
    f.doc->config()->setWordWrapAt(10);
    f.setCursor(line, 0);
    f.type(keys);
    // The two lines are joined and wrapped again; the long line after
    // them is not part of the range and stays as it was.
    const QStringList result = f.text().split(QLatin1Char('\n'));
    QCOMPARE(result.first(), QStringLiteral("before"));
    QCOMPARE(result.last(), QStringLiteral("after that is a long line"));
    // The lines between the first and the last are put together again with single spaces. This
    // checks that no word was lost or moved, whatever the place of the breaks.
    QCOMPARE(result.mid(1, result.size() - 2).join(QLatin1Char(' ')).simplified(),
             QStringLiteral("one two three four"));
    // If the lines were joined but not wrapped, there would be three: "before", the joined one and
    // the long one.
    QVERIFY2(result.size() > 3, qPrintable(f.text()));
}

// With a wrap column of 0 there is no width to break at, so the joined line stays whole at 18
// characters.
void OrvikViTransformTest::formatWithoutWrapColumnOnlyJoins()
{
    Fixture f({QStringLiteral("one two"), QStringLiteral("three four")});
    f.doc->config()->setWordWrapAt(0);
    f.type(QStringLiteral("gqj"));
    QCOMPARE(f.text(), QStringLiteral("one two three four"));
}

void OrvikViTransformTest::readOnlyDocument()
{
    Fixture f({QStringLiteral("abc"), QStringLiteral("def")});
    // Comes after the Fixture has taken its lines, since the document refuses changes from here
    // on.
    f.doc->setReadWrite(false);
    for (const QString &keys : {QStringLiteral("~"), QStringLiteral("rx"), QStringLiteral("J"), QStringLiteral("gUU"),
                                QStringLiteral(">>"), QStringLiteral("g~~")}) {
        // The command before may have moved the cursor, so each one starts again from the same
        // place.
        f.setCursor(0, 0);
        f.type(keys);
        QCOMPARE(f.text(), QStringLiteral("abc\ndef"));
    }
    // The cursor still moves where the command puts it.
    f.setCursor(0, 0);
    f.type(QStringLiteral("~"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
}

// Supplies main() with the application object that the views and key events need. The moc include
// after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(OrvikViTransformTest)
#include "orvikvitransformtest.moc"

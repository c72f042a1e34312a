// Normal-mode editing typed as keys: delete, change and yank with motions,
// counts and registers, the insert entries, paste with its cursor rules,
// the yank highlight, the repeat of the last change, read-only documents
// and the bounds on counts.

#include "vifixture.h"

#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikviinsertmode.h"
#include "orvikvinormalmode.h"

#include <penna/message.h>
#include <penna/movingrange.h>

#include <QClipboard>
#include <QtTest>

using ViFixture::Fixture;
// Types key notation into a small document and compares text, cursor, mode, registers, messages,
// marks and highlights afterwards. The tables of edits_data() and pastes_data() hold cases that
// need one key sequence each; the other slots run several sequences on one document, where each
// step starts from the text and cursor the last one left. Expected columns count UTF-16 units from
// 0, and a cursor in normal mode stands on a character, so it rests at most on the last one of its
// line.
typedef ZazodViInputModeManager Vi;

namespace
{
// One character outside the basic plane, which takes two UTF-16 units. In "a", smile, "b" the
// smile fills columns 1 and 2 and the "b" stands at 3.
const QString s_smile = QString::fromUtf8("\xF0\x9F\x98\x80");

// Relies on messages being children of the document. QObject keeps its children in the order they
// were added, so the last one found is the newest. Without any message the result is an empty
// string.
QString lastMessage(Fixture &f)
{
    const QList<Penna::Message *> shown = f.doc->findChildren<Penna::Message *>();
    return shown.isEmpty() ? QString() : shown.last()->text();
}

// Writes the register directly, so text and mode can be combined freely, such as line-wise text
// without a final line feed.
void fill(Fixture &f, QChar reg, const QString &text, OperationMode mode)
{
    f.viGlobal()->fillRegister(reg, text, mode);
}
}

// Each slot builds its own Fixture, so text, cursor and mode do not carry over from one slot to
// the next.
class OrvikViEditingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void edits_data();
    void edits();
    void operatorWithoutTarget();
    void deleteRegisters();
    void changeLineFillsRegistersTwice();
    void changeRepeatCounts();
    void yanks();
    void yankLineCountClamped();
    void deleteToEndOfVeryLongLine();
    void pastes_data();
    void pastes();
    void pasteNothing();
    void yankHighlightLastsOneKey();
    void readOnlyDocument();
    void hugeCounts();
    void oneCommandFromInsertMode();
    void repeatLastChange();
    void changeMarksAfterUndo();
};

void OrvikViEditingTest::edits_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Cursor>("cursor");

    const QStringList words{QStringLiteral("one two three four five")};
    QTest::newRow("3dw") << words << 0 << 0 << "3dw" << "four five" << Penna::Cursor(0, 0);
    QTest::newRow("d3w") << words << 0 << 0 << "d3w" << "four five" << Penna::Cursor(0, 0);
    // Counts before the operator and before the motion multiply: 2 * 3 = 6 words go, "a" to "f".
    QTest::newRow("2d3w") << QStringList{QStringLiteral("a b c d e f g h")} << 0 << 0 << "2d3w" << "g h"
                          << Penna::Cursor(0, 0);
    // The motion w alone would go on to "ghi" in the next line. Under the operator it stops at the
    // end of the line, so the lines are not joined, and the cursor falls back to the blank at
    // column 3.
    QTest::newRow("dw on a line's last word")
        << QStringList{QStringLiteral("abc def"), QStringLiteral("  ghi")} << 0 << 4 << "dw"
        << "abc \n  ghi" << Penna::Cursor(0, 3);
    QTest::newRow("dd") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << 1 << 0 << "dd"
                        << "a\nc" << Penna::Cursor(1, 0);
    QTest::newRow("dd on the last line") << QStringList{QStringLiteral("abc"), QStringLiteral("defgh")} << 1 << 4
                                         << "dd"
                                         << "abc" << Penna::Cursor(0, 2);
    QTest::newRow("5dd with three left") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                        QStringLiteral("d")}
                                         << 1 << 0 << "5dd"
                                         << "a" << Penna::Cursor(0, 0);
    QTest::newRow("3D") << QStringList{QStringLiteral("abcdef"), QStringLiteral("gh"), QStringLiteral("ij"),
                                       QStringLiteral("kl")}
                        << 0 << 2 << "3D"
                        << "ab\nkl" << Penna::Cursor(0, 1);
    // An empty line has no character to delete, and x does not take the line feed instead.
    QTest::newRow("x on an empty line") << QStringList{QString(), QStringLiteral("a")} << 0 << 0 << "x"
                                        << "\na" << Penna::Cursor(0, 0);
    QTest::newRow("3x with two left") << QStringList{QStringLiteral("abcd")} << 0 << 2 << "3x"
                                      << "ab" << Penna::Cursor(0, 1);
    QTest::newRow("X at column 0") << QStringList{QStringLiteral("abc")} << 0 << 0 << "X"
                                   << "abc" << Penna::Cursor(0, 0);
    QTest::newRow("5X with two before") << QStringList{QStringLiteral("abc")} << 0 << 2 << "5X"
                                        << "c" << Penna::Cursor(0, 0);
    QTest::newRow("x on a surrogate pair")
        << QStringList{QLatin1Char('a') + s_smile + QLatin1Char('b')} << 0 << 1 << "x"
        << "ab" << Penna::Cursor(0, 1);
    // X has to step back over both units of the pair, from column 3 to 1. Going back by a single
    // unit would leave half a character in the text.
    QTest::newRow("X after a surrogate pair")
        << QStringList{QLatin1Char('a') + s_smile + QLatin1Char('b')} << 0 << 3 << "X"
        << "ab" << Penna::Cursor(0, 1);
    QTest::newRow("s on a surrogate pair")
        << QStringList{QLatin1Char('a') + s_smile + QLatin1Char('b')} << 0 << 1 << "sZ<esc>"
        << "aZb" << Penna::Cursor(0, 1);
    // On the last character of a word, cw changes just that character and does not run on into the
    // blank or the next word.
    QTest::newRow("cw on a word's last character") << QStringList{QStringLiteral("abc def")} << 0 << 2 << "cwX<esc>"
                                                   << "abX def" << Penna::Cursor(0, 2);
    QTest::newRow("cw inside a word") << QStringList{QStringLiteral("abc def")} << 0 << 1 << "cwX<esc>"
                                      << "aX def" << Penna::Cursor(0, 1);
    // On blanks cw does reach the next word: both blanks at columns 3 and 4 are replaced.
    QTest::newRow("cw on blanks") << QStringList{QStringLiteral("abc  def")} << 0 << 3 << "cwX<esc>"
                                  << "abcXdef" << Penna::Cursor(0, 3);
    // The blank after the last changed word stays, where d3w would take it too.
    QTest::newRow("c3w") << QStringList{QStringLiteral("ab cd ef gh")} << 0 << 0 << "c3wX<esc>"
                         << "X gh" << Penna::Cursor(0, 0);
    // The count serves twice: the change covers two lines, from "bc" to the end of "def", and the
    // typed X is then repeated to make two.
    QTest::newRow("2C types twice") << QStringList{QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("g")}
                                    << 0 << 1 << "2CX<esc>"
                                    << "aXX\ng" << Penna::Cursor(0, 2);
    // Six characters are inserted, and leaving insert mode puts the cursor on the last of them, at
    // column 5.
    QTest::newRow("3i types three times") << QStringList{QStringLiteral("ab")} << 0 << 0 << "3iXY<esc>"
                                          << "XYXYXYab" << Penna::Cursor(0, 5);
    QTest::newRow("a on an empty line") << QStringList{QString(), QStringLiteral("x")} << 0 << 0 << "aZ<esc>"
                                        << "Z\nx" << Penna::Cursor(0, 0);
    QTest::newRow("a on the last character") << QStringList{QStringLiteral("abc")} << 0 << 2 << "aZ<esc>"
                                             << "abcZ" << Penna::Cursor(0, 3);
    // With no earlier insertion to return to, gi starts at the cursor.
    QTest::newRow("gi before insert mode was left") << QStringList{QStringLiteral("abc")} << 0 << 2 << "giX<esc>"
                                                    << "abXc" << Penna::Cursor(0, 2);
    // The two operators do not combine. The row also proves, through the mode check in edits(),
    // that the "c" did not open insert mode.
    QTest::newRow("dc does nothing") << QStringList{QStringLiteral("abc")} << 0 << 1 << "dc"
                                     << "abc" << Penna::Cursor(0, 1);
    QTest::newRow("; after dfx") << QStringList{QStringLiteral("abxcdxef")} << 0 << 0 << "dfx;"
                                 << "cdxef" << Penna::Cursor(0, 0);
    // The line feed and the indentation of the second line are replaced by one blank, and the
    // cursor stands on it.
    QTest::newRow("J") << QStringList{QStringLiteral("ab"), QStringLiteral("  cd")} << 0 << 0 << "J"
                       << "ab cd" << Penna::Cursor(0, 2);
}

void OrvikViEditingTest::edits()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(Penna::Cursor, cursor);

    Fixture f(lines);
    f.setCursor(line, column);
    f.type(keys);
    QCOMPARE(f.text(), text);
    QCOMPARE(f.cursor(), cursor);
    // Rows that enter insert mode must therefore end with "<esc>", and a command that wrongly
    // stays in another mode fails even when its text is right.
    QCOMPARE(f.mode(), Vi::NormalMode);
}

void OrvikViEditingTest::operatorWithoutTarget()
{
    // Ranges without a target leave the document as it was.
    Fixture f({QStringLiteral("abc"), QStringLiteral("def"), QString()});
    // The pattern is set without typing a search, and it occurs nowhere in the document, so n has
    // no match to go to.
    f.vi()->setLastSearchPattern(QStringLiteral("zzz"));
    f.setCursor(0, 1);
    f.type(QStringLiteral("dn"));
    QCOMPARE(f.text(), QStringLiteral("abc\ndef\n"));
    // The cursor stands on the last character of the last word, so there is no further word end.
    f.setCursor(1, 2);
    f.type(QStringLiteral("de"));
    QCOMPARE(f.text(), QStringLiteral("abc\ndef\n"));
    // 5$ means the end of the fourth line below, but only one line follows. The operator gives up
    // instead of taking what is there.
    f.setCursor(1, 1);
    f.type(QStringLiteral("d5$"));
    QCOMPARE(f.text(), QStringLiteral("abc\ndef\n"));
    // On an empty line the column motion ends where it began, so nothing lies in between.
    f.setCursor(2, 0);
    f.type(QStringLiteral("d|"));
    QCOMPARE(f.text(), QStringLiteral("abc\ndef\n"));
}

void OrvikViEditingTest::deleteRegisters()
{
    Fixture f({QStringLiteral("one two"), QStringLiteral("three"), QStringLiteral("four")});
    f.type(QStringLiteral("dw"));
    // Deleted text within a line goes to the register "-".
    QCOMPARE(f.reg(QLatin1Char('-')), QStringLiteral("one "));
    // The first line is now "two". A named register takes the whole line, with a line feed at the
    // end and the line-wise flag that later makes p insert it as a line.
    f.type(QStringLiteral("\"add"));
    QCOMPARE(f.reg(QLatin1Char('a')), QStringLiteral("two\n"));
    QCOMPARE(f.regFlag(QLatin1Char('a')), LineWise);
    f.type(QStringLiteral("2dd"));
    // With all lines deleted the text is empty, while the register "0" holds both lines, each with
    // its line feed.
    QCOMPARE(f.text(), QString());
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("three\nfour\n"));
    QCOMPARE(f.regFlag(QLatin1Char('0')), LineWise);
}

void OrvikViEditingTest::changeLineFillsRegistersTwice()
{
    Fixture f(
        {QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("  c"), QStringLiteral("d")});
    f.setCursor(1, 0);
    f.type(QStringLiteral("3cc"));
    QCOMPARE(f.mode(), Vi::InsertMode);
    // The three changed lines shrink to one empty line, and the indentation of "  c" is not kept.
    QCOMPARE(f.text(), QStringLiteral("x\n\nd"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 0));
    // Line-wise first, then the cleared text character-wise.
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("a\nb\n"));
    QCOMPARE(f.reg(QLatin1Char('-')), QStringLiteral("  c"));
    QCOMPARE(f.regFlag(QLatin1Char('-')), CharWise);
}

void OrvikViEditingTest::changeRepeatCounts()
{
    Fixture f({QStringLiteral("a b c d e"), QStringLiteral("fg"), QStringLiteral("hi")});
    ZazodViInsertMode *insert = f.vi()->getViInsertMode();
    f.type(QStringLiteral("c3w"));
    // The 3 was used up by the motion, so the text typed afterwards counts once.
    QCOMPARE(insert->insertRepeatCount(), 1);
    f.type(QStringLiteral("<esc>j2C"));
    // For C the count stays with the insertion as well, which is how the 2C row in edits_data()
    // comes to type its text twice.
    QCOMPARE(insert->insertRepeatCount(), 2);
    f.type(QStringLiteral("<esc>"));
    f.setCursor(0, 0);
    f.type(QStringLiteral("4a"));
    QCOMPARE(insert->insertRepeatCount(), 4);
}

void OrvikViEditingTest::yanks()
{
    Fixture f({QStringLiteral("abc def"), QStringLiteral("ghi"), QStringLiteral("jkl")});
    ZazodViNormalMode *normal = f.vi()->getViNormalMode();
    f.setCursor(0, 4);
    // Y takes the text from the cursor to the end of the line, not the whole line, and is
    // therefore character-wise.
    f.type(QStringLiteral("Y"));
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("def"));
    QCOMPARE(f.regFlag(QLatin1Char('0')), CharWise);
    QCOMPARE(f.cursor(), Penna::Cursor(0, 4));
    QCOMPARE(normal->highlightedYankForDocument().size(), 1);
    // The end column is exclusive: "def" fills the columns 4 to 6, so the range ends at 7.
    QCOMPARE((*normal->highlightedYankForDocument().begin())->toRange(), Penna::Range(0, 4, 0, 7));

    // The count reaches into the next line, and the new highlight takes the place of the old one.
    // The set is read through begin(), which needs at least one entry.
    f.type(QStringLiteral("2Y"));
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("def\nghi"));
    QCOMPARE((*normal->highlightedYankForDocument().begin())->toRange(), Penna::Range(0, 4, 1, 3));

    // Only yanks into "0" and "-" reach the clipboard.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("def\nghi"));
    f.setCursor(1, 1);
    f.type(QStringLiteral("\"byw"));
    QCOMPARE(f.reg(QLatin1Char('b')), QStringLiteral("hi"));
    // The clipboard still holds the text of 2Y, so the yank into "b" went past it.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("def\nghi"));
    f.type(QStringLiteral("yy"));
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("ghi\n"));
    QCOMPARE(f.regFlag(QLatin1Char('0')), LineWise);
    // None of the yanks above touched the document.
    QCOMPARE(f.text(), QStringLiteral("abc def\nghi\njkl"));
}

void OrvikViEditingTest::yankLineCountClamped()
{
    // Lines past the end are not yanked, so p inserts none of them.
    Fixture f({QStringLiteral("abc"), QStringLiteral("last")});
    f.setCursor(1, 0);
    f.type(QStringLiteral("3yy"));
    // Only one of the three lines exists. The highlight checked next covers its four characters
    // and not a line feed.
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("last\n"));
    QCOMPARE((*f.vi()->getViNormalMode()->highlightedYankForDocument().begin())->toRange(), Penna::Range(1, 0, 1, 4));
    f.type(QStringLiteral("p"));
    QCOMPARE(f.text(), QStringLiteral("abc\nlast\nlast"));
}

void OrvikViEditingTest::deleteToEndOfVeryLongLine()
{
    // A fixed far column such as 100000, taken as the end of the line, would leave 3 + 5 = 8
    // characters here instead of three.
    const QString longLine(100005, QLatin1Char('x'));
    Fixture f({longLine, QStringLiteral("next")});
    f.setCursor(0, 3);
    f.type(QStringLiteral("D"));
    QCOMPARE(f.doc->line(0), QStringLiteral("xxx"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
}

void OrvikViEditingTest::pastes_data()
{
    QTest::addColumn<QString>("reg");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Cursor>("cursor");

    const QStringList abc{QStringLiteral("abc")};
    const QStringList two{QStringLiteral("abc"), QStringLiteral("def")};
    // After p or P of text within one line the cursor stands on the last pasted character. With gp
    // and gP it stands one column further on, right behind the text.
    QTest::newRow("p one line") << "XY" << int(CharWise) << abc << 0 << 0 << "p"
                                << "aXYbc" << Penna::Cursor(0, 2);
    QTest::newRow("P one line") << "XY" << int(CharWise) << abc << 0 << 0 << "P"
                                << "XYabc" << Penna::Cursor(0, 1);
    QTest::newRow("gp one line") << "XY" << int(CharWise) << abc << 0 << 0 << "gp"
                                 << "aXYbc" << Penna::Cursor(0, 3);
    QTest::newRow("gP one line") << "XY" << int(CharWise) << abc << 0 << 0 << "gP"
                                 << "XYabc" << Penna::Cursor(0, 2);
    // Text of several lines leaves the cursor on its first character, not its last. The g forms
    // still go behind the end, to column 1 of the line that begins with "Y".
    QTest::newRow("p several lines") << "X\nY" << int(CharWise) << abc << 0 << 0 << "p"
                                     << "aX\nYbc" << Penna::Cursor(0, 1);
    QTest::newRow("P several lines") << "X\nY" << int(CharWise) << abc << 0 << 0 << "P"
                                     << "X\nYabc" << Penna::Cursor(0, 0);
    QTest::newRow("gp several lines") << "X\nY" << int(CharWise) << abc << 0 << 0 << "gp"
                                      << "aX\nYbc" << Penna::Cursor(1, 1);
    QTest::newRow("gP several lines") << "X\nY" << int(CharWise) << abc << 0 << 0 << "gP"
                                      << "X\nYabc" << Penna::Cursor(1, 1);
    // Pasted lines keep the cursor's column as far as the line allows: column 2 is cut to 1 on
    // "L1". gp lands on the line behind the pasted ones, where "def" is long enough for column 2.
    QTest::newRow("p lines") << "L1\nL2\n"
                             << int(LineWise) << two << 0 << 2 << "p"
                             << "abc\nL1\nL2\ndef" << Penna::Cursor(1, 1);
    QTest::newRow("P lines on line 0") << "L1\nL2\n"
                                       << int(LineWise) << two << 0 << 2 << "P"
                                       << "L1\nL2\nabc\ndef" << Penna::Cursor(0, 1);
    QTest::newRow("gp lines") << "L1\nL2\n"
                              << int(LineWise) << two << 0 << 2 << "gp"
                              << "abc\nL1\nL2\ndef" << Penna::Cursor(3, 2);
    QTest::newRow("gP lines") << "L1\nL2\n"
                              << int(LineWise) << two << 0 << 2 << "gP"
                              << "L1\nL2\nabc\ndef" << Penna::Cursor(2, 2);
    QTest::newRow("]p like p") << "L1\nL2\n"
                               << int(LineWise) << two << 0 << 2 << "]p"
                               << "abc\nL1\nL2\ndef" << Penna::Cursor(1, 1);
    QTest::newRow("[p like P") << "L1\nL2\n"
                               << int(LineWise) << two << 1 << 2 << "[p"
                               << "abc\nL1\nL2\ndef" << Penna::Cursor(1, 1);
    // An empty line has no character to paste behind, so p inserts at column 0 as P would.
    QTest::newRow("p on an empty line") << "XY" << int(CharWise) << QStringList{QString(), QStringLiteral("z")} << 0
                                        << 0 << "p"
                                        << "XY\nz" << Penna::Cursor(0, 1);
    // Three copies of two characters fill the columns 1 to 6, and the cursor is on the last.
    QTest::newRow("3p") << "XY" << int(CharWise) << abc << 0 << 0 << "3p"
                        << "aXYXYXYbc" << Penna::Cursor(0, 6);
    // There is no line behind the pasted one, so gp stays on it, and the final line feed of the
    // register does not add an empty line.
    QTest::newRow("gp lines on the last line") << "L\n"
                                               << int(LineWise) << abc << 0 << 1 << "gp"
                                               << "abc\nL" << Penna::Cursor(1, 0);
    // The first line sets the change: its 4 blanks become the 2 of the current line. The second
    // goes from 6 to 4 in step, while the third, with only 2 blanks, is not as deep as the part
    // replaced and stays as it is.
    QTest::newRow("]p re-indents") << "    a\n      b\n  c\n"
                                   << int(LineWise) << QStringList{QStringLiteral("  x")} << 0 << 0 << "]p"
                                   << "  x\n  a\n    b\n  c" << Penna::Cursor(1, 0);
    // The line-wise flag decides, not the text: a missing final line feed must neither join "L2"
    // to the next line nor make the paste character-wise.
    QTest::newRow("p lines without a final line feed") << "L1\nL2" << int(LineWise) << abc << 0 << 0 << "p"
                                                       << "abc\nL1\nL2" << Penna::Cursor(1, 0);
    QTest::newRow("P lines without a final line feed") << "L1\nL2" << int(LineWise) << abc << 0 << 0 << "P"
                                                       << "L1\nL2\nabc" << Penna::Cursor(0, 0);
    QTest::newRow("]p lines without a final line feed") << "  L1\n  L2" << int(LineWise) << abc << 0 << 0 << "]p"
                                                        << "abc\nL1\nL2" << Penna::Cursor(1, 0);
    // Each line of a block goes to the same column of its own document line, here column 1 of both
    // lines, and the cursor stands on the block's upper left corner.
    QTest::newRow("block p") << "12\n34" << int(Block) << two << 0 << 0 << "p"
                             << "a12bc\nd34ef" << Penna::Cursor(0, 1);
}

void OrvikViEditingTest::pastes()
{
    QFETCH(QString, reg);
    QFETCH(int, flag);
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(Penna::Cursor, cursor);

    Fixture f(lines);
    // The rows type p without naming a register. It then reads the unnamed one, which answers with
    // what "0" was given here, as the last check confirms.
    fill(f, QLatin1Char('0'), reg, OperationMode(flag));
    f.setCursor(line, column);
    f.type(keys);
    QCOMPARE(f.text(), text);
    QCOMPARE(f.cursor(), cursor);
    // The register keeps its text.
    QCOMPARE(f.reg(QLatin1Char('"')), reg);
}

void OrvikViEditingTest::pasteNothing()
{
    Fixture f({QStringLiteral("abc")});
    fill(f, QLatin1Char('0'), QString(QLatin1String("")), CharWise);
    f.type(QStringLiteral("p"));
    QCOMPARE(f.text(), QStringLiteral("abc"));
    // The message names the register that was asked for, and without a name that is the unnamed
    // one.
    QCOMPARE(lastMessage(f), QStringLiteral("Nothing in register \""));
    f.type(QStringLiteral("\"kP"));
    QCOMPARE(lastMessage(f), QStringLiteral("Nothing in register k"));
}

void OrvikViEditingTest::yankHighlightLastsOneKey()
{
    Fixture f({QStringLiteral("abc def")});
    // A reference, so the sizes checked below follow the set as the keys change it.
    QSet<Penna::MovingRange *> &yanks = f.vi()->getViNormalMode()->highlightedYankForDocument();
    f.type(QStringLiteral("yw"));
    QCOMPARE(yanks.size(), 1);
    // This pointer is used only until the next key that ends the highlight; the later check takes
    // the range from the set again.
    Penna::MovingRange *range = *yanks.begin();
    QCOMPARE(range->toRange(), Penna::Range(0, 0, 0, 4));
    QVERIFY(range->attribute());
    QCOMPARE(range->attribute()->background().color(), f.view->renderer()->config()->savedLineColor());
    QCOMPARE(range->attribute()->dynamicAttribute(Penna::Attribute::ActivateMouseIn)->fontWeight(), int(QFont::Bold));

    // A bare Shift keeps it, the next key ends it, a new yank replaces it.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    // The event goes straight to the input mode manager, as a real press of Shift would arrive
    // before the key it belongs to.
    f.vi()->handleKeypress(&shift);
    QCOMPARE(yanks.size(), 1);
    f.type(QStringLiteral("l"));
    QCOMPARE(yanks.size(), 0);
    // The l above moved the cursor to column 1. yw alone would mark the columns 1 to 4, so an end
    // at 3 shows that the highlight is the one from ye and that the first is gone.
    f.type(QStringLiteral("ywye"));
    QCOMPARE(yanks.size(), 1);
    QCOMPARE((*yanks.begin())->toRange(), Penna::Range(0, 1, 0, 3));
}

void OrvikViEditingTest::readOnlyDocument()
{
    Fixture f({QStringLiteral("abc def"), QStringLiteral("ghi")});
    f.doc->setReadWrite(false);
    // Gives p something to insert, so that the unchanged text is due to the read-only document and
    // not to an empty register.
    fill(f, QLatin1Char('0'), QStringLiteral("XY"), CharWise);
    f.type(QStringLiteral("dwp"));
    QCOMPARE(f.text(), QStringLiteral("abc def\nghi"));
    // The register is filled all the same, and the cursor moves.
    QCOMPARE(f.reg(QLatin1Char('-')), QStringLiteral("abc "));
    f.setCursor(1, 0);
    f.type(QStringLiteral("dd"));
    QCOMPARE(f.text(), QStringLiteral("abc def\nghi"));
    // s must not open insert mode when its deletion is not possible, or later keys would be taken
    // as typed text.
    f.type(QStringLiteral("s"));
    QCOMPARE(f.mode(), Vi::NormalMode);
}

void OrvikViEditingTest::hugeCounts()
{
    Fixture f({QStringLiteral("abc"), QStringLiteral("def")});
    fill(f, QLatin1Char('0'), QStringLiteral("XY"), CharWise);
    // Two characters times the count would be nearly 200 million. The paste is refused as a whole,
    // with a message, and not carried out in part.
    f.type(QStringLiteral("99999999p"));
    QCOMPARE(f.text(), QStringLiteral("abc\ndef"));
    QCOMPARE(lastMessage(f), QStringLiteral("The text to insert is too long"));

    // Here the typed text stays and only its repetition is dropped, so "ab" appears once in front
    // of "abc".
    f.type(QStringLiteral("99999999iab<esc>"));
    QCOMPARE(f.text(), QStringLiteral("ababc\ndef"));
    QCOMPARE(f.mode(), Vi::NormalMode);

    // Line counts are cut to the end of the document, so the same number is harmless for yy and
    // dd: both take just the two lines.
    f.type(QStringLiteral("99999999yy"));
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("ababc\ndef\n"));
    f.type(QStringLiteral("99999999dd"));
    QCOMPARE(f.text(), QString());
}

void OrvikViEditingTest::oneCommandFromInsertMode()
{
    Fixture f({QStringLiteral("abc def")});
    // Leaves "bc def" and a last change that the commands given from insert mode must not replace.
    f.type(QStringLiteral("x"));
    const QString lastChange = f.vi()->getLastChange();
    f.type(QStringLiteral("A<c-o>"));
    // A put the cursor behind the text, at column 6. For the one command it steps back onto the
    // last character, and the caret becomes a block.
    QCOMPARE(f.cursor(), Penna::Cursor(0, 5));
    QCOMPARE(int(f.view->renderer()->caretStyle()), int(ZazodRenderer::BlockCaret));
    // One motion, from column 5 to the start of "def" at 3, is the whole command, so insert mode
    // is back right after it.
    f.type(QStringLiteral("b"));
    QCOMPARE(f.mode(), Vi::InsertMode);
    QCOMPARE(f.cursor(), Penna::Cursor(0, 3));
    f.type(QStringLiteral("<c-o>de"));
    QCOMPARE(f.text(), QStringLiteral("bc "));
    QCOMPARE(f.mode(), Vi::InsertMode);
    // The de was a change too, but one made out of insert mode, and it is not recorded for the
    // repeat.
    QCOMPARE(f.vi()->getLastChange(), lastChange);
}

void OrvikViEditingTest::repeatLastChange()
{
    Fixture f({QStringLiteral("one two three four five six")});
    f.type(QStringLiteral("dw"));
    const QString lastChange = f.vi()->getLastChange();
    QCOMPARE(lastChange, QStringLiteral("dw"));
    // Repeating feeds recorded keys to the handler again. They must not be recorded as a change of
    // their own, so the last change stays "dw".
    f.vi()->repeatLastChange();
    QCOMPARE(f.text(), QStringLiteral("three four five six"));
    QCOMPARE(f.vi()->getLastChange(), lastChange);

    f.type(QStringLiteral("."));
    QCOMPARE(f.text(), QStringLiteral("four five six"));
    // The count applies to the repeated command: two words go, "four" and "five".
    f.type(QStringLiteral("2."));
    QCOMPARE(f.text(), QStringLiteral("six"));

    f.type(QStringLiteral("iab<esc>"));
    f.type(QStringLiteral("."));
    // The first insertion gives "absix" with the cursor on the "b" at column 1. The repeat inserts
    // "ab" there, in front of that "b".
    QCOMPARE(f.text(), QStringLiteral("aabbsix"));
}

void OrvikViEditingTest::changeMarksAfterUndo()
{
    Fixture f({QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
               QStringLiteral("four")});
    f.setCursor(1, 2);
    f.type(QStringLiteral("3dd"));
    QCOMPARE(f.text(), QStringLiteral("zero\nfour"));
    for (const QChar mark : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('.')})
        QCOMPARE(f.vi()->getMarkPosition(mark).line(), 1);
    // An undo that brings the three lines back leaves the marks at column 0.
    f.doc->undo();
    QCOMPARE(f.text(), QStringLiteral("zero\none\ntwo\nthree\nfour"));
    for (const QChar mark : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('.')})
        QCOMPARE(f.vi()->getMarkPosition(mark).column(), 0);
}

QTEST_MAIN(OrvikViEditingTest)
#include "orvikvieditingtest.moc"

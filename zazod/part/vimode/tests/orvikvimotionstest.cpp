// The normal-mode motions typed as keys: where the cursor ends on the
// edge cases of each motion, whole characters outside the Basic
// Multilingual Plane, and documents that leave little room to move.

#include "vifixture.h"

#include "orvikconfig.h"
#include "orviklayoutcache.h"
#include "orviklinelayout.h"
#include "orvikvinormalmode.h"
#include "orvikviewinternal.h"

#include <penna/message.h>

#include <QtTest>

using ViFixture::Fixture;

namespace
{
// One character that takes two QChar units in a QString. Columns count units, so the face is two
// columns wide, and a motion that stepped by single units would stop in its middle.
const QString s_face = QString::fromUtf8("\xf0\x9f\x98\x80");

// The bar separates the document lines, so a row's text can't contain one. Empty parts are kept:
// "" gives one empty line, and "|x" an empty line followed by "x".
QStringList lines(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}
}

class OrvikViMotionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added. The two names must stay in step, or the test loses its table.
    void motions_data();
    void motions();
    void searchRepeats_data();
    void searchRepeats();
    void markNotSet();
    void windowLines();
    void stickyEndOfLine();
    void wholeCharacters_data();
    void wholeCharacters();
    void littleRoom_data();
    void littleRoom();
    void longLines();
    void visualLineMovesOnMeasuredLines();
    void visualLineMovesOverTabs_data();
    void visualLineMovesOverTabs();
};

void OrvikViMotionsTest::motions_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("endLine");
    QTest::addColumn<int>("endColumn");

    // The values must be streamed in the order and with the types of the addColumn() calls above,
    // because QFETCH looks them up by column name and type.
    auto row = [](const char *name, const char *text, int l, int c, const char *keys, int el, int ec) {
        QTest::newRow(name) << lines(text) << l << c << QString::fromUtf8(keys) << el << ec;
    };
    row("h at column 0", "abc", 0, 0, "h", 0, 0);
    row("l on the last character", "abc", 0, 2, "l", 0, 2);
    row("5h at column 3", "abcdef", 0, 3, "5h", 0, 0);
    row("l on an empty line", "", 0, 0, "l", 0, 0);
    row("3l", "abcdef", 0, 1, "3l", 0, 4);
    row("space moves right", "abc", 0, 0, " ", 0, 1);
    // With no further word, w goes as far as the document's last character and no further. On that
    // character it stays, and the next row goes from column 3 to 4 inside the last word.
    row("w on the document's last character", "ab cd", 0, 4, "w", 0, 4);
    row("w inside the last word", "ab cd", 0, 3, "w", 0, 4);
    row("w to the next line", "ab|  cd", 0, 0, "w", 1, 2);
    row("2w", "a b c", 0, 0, "2w", 0, 4);
    row("W inside the last WORD", "ab c.d", 0, 3, "W", 0, 5);
    row("W over punctuation", "a.b c", 0, 0, "W", 0, 4);
    row("b at the document start", "ab cd", 0, 0, "b", 0, 0);
    row("B at the document start", "ab cd", 0, 0, "B", 0, 0);
    row("b to the previous word", "ab cd", 0, 4, "b", 0, 3);
    row("3B past the start", "a b", 0, 2, "3B", 0, 0);
    // No word ends before the cursor, so ge runs to the document start instead of staying at
    // column 2.
    row("ge in the first word", "abc def", 0, 2, "ge", 0, 0);
    row("ge to the previous word end", "abc def", 0, 5, "ge", 0, 2);
    row("gE", "a.c def", 0, 5, "gE", 0, 2);
    row("e on the last word end", "ab cd", 0, 4, "e", 0, 4);
    row("e to the word end", "ab cd", 0, 0, "e", 0, 1);
    row("2e", "ab cd ef", 0, 0, "2e", 0, 4);
    row("E at the end goes to the last character", "ab c.d", 0, 3, "E", 0, 5);
    row("$ on an empty line", "|x", 0, 0, "$", 0, 0);
    row("$", "abc", 0, 0, "$", 0, 2);
    row("2$", "abc|defg", 0, 0, "2$", 1, 3);
    row("5$ past the last line stays", "abc|defg", 0, 1, "5$", 0, 1);
    row("0", "  abc", 0, 3, "0", 0, 0);
    row("^", "  abc", 0, 4, "^", 0, 2);
    row("^ on a blank line", "   ", 0, 2, "^", 0, 0);
    row("fx without x", "abc", 0, 0, "fx", 0, 0);
    // The count is all or nothing: with one x in the line, 2fx doesn't settle for that x at column
    // 1.
    row("2fx with one x", "axb", 0, 0, "2fx", 0, 0);
    row("fx", "abxcx", 0, 0, "fx", 0, 2);
    row("2fx", "abxcx", 0, 0, "2fx", 0, 4);
    row("Fx", "xaxb", 0, 3, "Fx", 0, 2);
    row("2Fx", "xaxb", 0, 3, "2Fx", 0, 0);
    row("Fx without x", "abc", 0, 2, "Fx", 0, 2);
    // The x at column 1 is next to the cursor, so the place before it is column 0, where the
    // cursor already stands.
    row("tx just before x", "axbx", 0, 0, "tx", 0, 0);
    // The repeat has to look past the adjacent x, or it would stay at 0 for good. With x at
    // columns 1 and 3, tx stays at 0 and ; goes on to column 2, just before the second x.
    row("tx;", "axbx", 0, 0, "tx;", 0, 2);
    row("tx; without a further x", "axb", 0, 0, "tx;", 0, 1);
    row("Tx", "xabc", 0, 3, "Tx", 0, 1);
    row("Tx just after x", "axbx", 0, 2, "Tx", 0, 2);
    row("Tx;", "xaxab", 0, 4, "Tx;", 0, 1);
    // The comma reverses the stored direction. With x at 0, 2 and 4, Fx goes from 3 back to 2, and
    // the comma then searches to the right and finds 4.
    row(", after Fx goes right", "xaxbx", 0, 3, "Fx,", 0, 4);
    row("; after fx", "axbxcx", 0, 0, "fx;", 0, 3);
    // With x at 1, 3 and 5, fx reaches 1 and ; reaches 3. The tx that follows starts a new search
    // from there and stops at 4, before the x at 5.
    row("tx after fx; is an ordinary find", "axbxcx", 0, 0, "fx;tx", 0, 4);
    row("; with nothing stored", "axb", 0, 0, ";", 0, 0);
    // Line counts are one-based and are cut to the document: 2gg means line index 1, and 9gg in
    // three lines ends on index 2.
    row("gg with a count past the last line", "a|b|c", 0, 0, "9gg", 2, 0);
    row("gg", "a|b|c", 2, 0, "gg", 0, 0);
    row("2gg", "a|b|c", 0, 0, "2gg", 1, 0);
    row("5G", "0|1|2|3|4|5|6|7|8|9", 0, 0, "5G", 4, 0);
    row("G", "0|1|2|3|4|5|6|7|8|9", 0, 0, "G", 9, 0);
    row("99G", "0|1|2", 0, 0, "99G", 2, 0);
    row("vertical bar without count", "abcdef", 0, 3, "|", 0, 0);
    // The bar's count is one-based too, so 4 means column 3. A missing count goes to column 0, and
    // one past the end goes to the last character.
    row("vertical bar with count", "abcdef", 0, 0, "4|", 0, 3);
    row("vertical bar past the line", "abc", 0, 0, "9|", 0, 2);
    row("vertical bar on an empty line", "|x", 0, 0, "3|", 0, 0);
    row("j keeps the column", "abcd|abcd", 0, 2, "j", 1, 2);
    // Normal mode keeps the cursor on a character, so column 3 becomes 1, the last column of "ab",
    // and not 2, the end of the line.
    row("j to a shorter line", "abcd|ab", 0, 3, "j", 1, 1);
    row("enter to the first non-blank", "abcd|  ab", 0, 3, "<return>", 1, 2);
    row("minus to the first non-blank", "  ab|abcd", 1, 3, "-", 0, 2);
    row("k at the first line", "abcd|ab", 0, 1, "k", 0, 1);
    row("10j past the last line", "a|b|c", 0, 0, "10j", 2, 0);
}

void OrvikViMotionsTest::motions()
{
    QFETCH(QStringList, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(int, endLine);
    QFETCH(int, endColumn);

    Fixture f(text);
    f.setCursor(line, column);
    f.type(keys);
    QCOMPARE(f.cursor(), Penna::Cursor(endLine, endColumn));
    // A motion must not edit. Comparing the text catches keys that were taken as a command, and
    // the mode check below catches keys that left normal mode.
    QCOMPARE(f.text(), text.join(QLatin1Char('\n')));
    QCOMPARE(f.mode(), ZazodViInputModeManager::NormalMode);
}

void OrvikViMotionsTest::searchRepeats_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("atMatchEnd");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("column");

    // The text is "abc abc", so "bc" starts at columns 1 and 5, and the cursor starts between them
    // at 3. Forward gives 5, backward gives 1, and 2n goes to 5 and then wraps to 1.
    QTest::newRow("n") << "bc" << false << false << "n" << 5;
    // The match covers columns 5 and 6. With the end-of-match flag the cursor goes to its last
    // character, 6.
    QTest::newRow("n at the match end") << "bc" << false << true << "n" << 6;
    QTest::newRow("2n wraps") << "bc" << false << false << "2n" << 1;
    QTest::newRow("N") << "bc" << false << false << "N" << 1;
    // n follows the direction of the last search and N reverses it, so after a backward search n
    // goes to 1 and N to 5.
    QTest::newRow("n backwards") << "bc" << true << false << "n" << 1;
    QTest::newRow("N backwards") << "bc" << true << false << "N" << 5;
    // Backwards from column 3 there is no line end, so the search wraps to the end of the line at
    // column 7. Normal mode has no place there and the cursor ends on the last character, 6.
    QTest::newRow("N after /$: the line's end, wrapped") << "$" << false << false << "N" << 6;
    QTest::newRow("n with an empty pattern") << "" << false << false << "n" << 3;
    QTest::newRow("N with an empty pattern") << "" << false << true << "N" << 3;
    QTest::newRow("n without a match") << "zz" << false << false << "n" << 3;
    // The two matches alternate as n wraps: an odd number of steps ends on column 5, an even one
    // on column 1. The count has more digits than 32 bits can hold.
    QTest::newRow("huge count") << "bc" << false << false << "99999999999n" << 5;
}

void OrvikViMotionsTest::searchRepeats()
{
    QFETCH(QString, pattern);
    QFETCH(bool, backwards);
    QFETCH(bool, atMatchEnd);
    QFETCH(QString, keys);
    QFETCH(int, column);

    Fixture f({QStringLiteral("abc abc")});
    // The setting is global and would otherwise reach the tests that follow, hence the reset in
    // the last line.
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(true);
    // The search state is set directly instead of typing a search, so that a row can combine
    // pattern, direction and cursor placement freely and the cursor isn't moved beforehand.
    f.vi()->setLastSearchPattern(pattern);
    f.vi()->setLastSearchBackwards(backwards);
    f.vi()->setLastSearchCaseSensitive(true);
    f.vi()->setLastSearchPlacesCursorAtEndOfMatch(atMatchEnd);
    f.setCursor(0, 3);
    f.type(keys);
    QCOMPARE(f.cursor(), Penna::Cursor(0, column));
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(false);
}

void OrvikViMotionsTest::markNotSet()
{
    Fixture f({QStringLiteral("abc"), QStringLiteral("  def")});
    f.setCursor(0, 2);
    f.type(QStringLiteral("`a"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
    // Messages are looked up as children of the document. The count of 1 also shows that the
    // failed jump posts its error once.
    const QList<Penna::Message *> shown = f.doc->findChildren<Penna::Message *>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->text(), QStringLiteral("Mark not set: a"));
    QCOMPARE(int(shown.first()->messageType()), int(Penna::Message::Error));

    // A set mark is reached, and the old place goes to the jump list.
    f.vi()->addMark(f.doc.get(), QLatin1Char('b'), Penna::Cursor(1, 4), true, false);
    // The backquote goes to the exact place of the mark, column 4, while the quote below goes to
    // the first non-blank of the mark's line, column 2 in "  def".
    f.type(QStringLiteral("`b"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 4));
    QCOMPARE(f.vi()->jumps().size(), 1);
    // The entry is the line that was left, 0, and not the line of the mark.
    QCOMPARE(f.vi()->jumps().first().line, 0);
    f.setCursor(0, 2);
    f.type(QStringLiteral("'b"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 2));
}

void OrvikViMotionsTest::windowLines()
{
    Fixture f({QStringLiteral("  zero"), QStringLiteral("one"), QStringLiteral("\ttwo"), QStringLiteral("three"),
               QStringLiteral("  four")});
    f.setCursor(2, 1);
    f.type(QStringLiteral("H"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
    f.type(QStringLiteral("L"));
    QCOMPARE(f.cursor(), Penna::Cursor(4, 2));
    f.type(QStringLiteral("M"));
    QCOMPARE(f.cursor(), Penna::Cursor(2, 1));
}

// After $ the vertical moves aim for the end of the line they reach, not for a fixed column. That
// is why j goes from column 1 to 4, a column that the first line doesn't have, and then to 2 in
// "xyz".
void OrvikViMotionsTest::stickyEndOfLine()
{
    Fixture f({QStringLiteral("ab"), QStringLiteral("defgh"), QStringLiteral("xyz"), QStringLiteral("")});
    f.type(QStringLiteral("$j"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 4));
    f.type(QStringLiteral("j"));
    QCOMPARE(f.cursor(), Penna::Cursor(2, 2));
    f.type(QStringLiteral("kk"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
    // A horizontal motion ends it.
    f.type(QStringLiteral("hjj"));
    // h went from column 1 to 0 and made 0 the wanted column. Had the end of line still been
    // wanted, jj would end at column 2.
    QCOMPARE(f.cursor(), Penna::Cursor(2, 0));
}

void OrvikViMotionsTest::wholeCharacters_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("endColumn");

    // "a😀b😀c": the faces take columns 1-2 and 4-5.
    QTest::newRow("l onto a face") << 0 << "l" << 1;
    // From the face's first unit at 1, one step must skip its second unit at 2 and land on the b
    // at 3.
    QTest::newRow("l over a face") << 1 << "l" << 3;
    QTest::newRow("2l") << 0 << "2l" << 3;
    QTest::newRow("h over a face") << 3 << "h" << 1;
    // Two characters back from c at 6: the face at 4, then b at 3. A third step reaches the first
    // face at 1.
    QTest::newRow("2h") << 6 << "2h" << 3;
    QTest::newRow("3h") << 6 << "3h" << 1;
    QTest::newRow("l to the last face") << 3 << "l" << 4;
    QTest::newRow("$") << 0 << "$" << 6;
    QTest::newRow("fb from a face") << 1 << "fb" << 3;
    // The b is at 3 and the unit before it, 2, is the second half of a face. The cursor has to go
    // on to the face's start at 1.
    QTest::newRow("tb stops before a face's end") << 0 << "tb" << 1;
    QTest::newRow("tc") << 0 << "tc" << 4;
    QTest::newRow("Tb") << 6 << "Tb" << 4;
    QTest::newRow("Ta") << 3 << "Ta" << 1;
    QTest::newRow("Fa") << 4 << "Fa" << 0;
    QTest::newRow("2 bar") << 0 << "2|" << 1;
    // The bar counts characters here, not units: a, face and b are the first three, and b stands
    // at column 3. The fifth is c at column 6.
    QTest::newRow("3 bar") << 0 << "3|" << 3;
    QTest::newRow("5 bar") << 0 << "5|" << 6;
}

void OrvikViMotionsTest::wholeCharacters()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(int, endColumn);

    const QString line = QStringLiteral("a") + s_face + QStringLiteral("b") + s_face + QStringLiteral("c");
    Fixture f({line});
    f.setCursor(0, column);
    f.type(keys);
    QCOMPARE(f.cursor(), Penna::Cursor(0, endColumn));
}

// These rows have no expected position. The test checks rules that hold wherever a motion ends:
// the line exists, the column is on a character, and the text is unchanged.
void OrvikViMotionsTest::littleRoom_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("tabWidth");

    QTest::newRow("empty document") << QStringList{QString()} << 8;
    QTest::newRow("two empty lines") << QStringList{QString(), QString()} << 8;
    QTest::newRow("blanks only") << QStringList{QStringLiteral("   "), QStringLiteral("\t \t")} << 8;
    QTest::newRow("tab width 1") << QStringList{QStringLiteral("\tab"), QStringLiteral("\t\t"), QString()} << 1;
    QTest::newRow("one face") << QStringList{s_face} << 4;
}

void OrvikViMotionsTest::littleRoom()
{
    QFETCH(QStringList, text);
    QFETCH(int, tabWidth);

    Fixture f(text);
    f.doc->config()->setTabWidth(tabWidth);
    // The finds come before ; and , so that the repeats have something stored to work with,
    // although no text here contains an x and the finds fail. No search pattern is set in this
    // test before n and N.
    const QStringList keys{"h",  "l",  "j",  "k",  "w",  "W",         "b",        "B",  "e",  "E",  "ge",
                           "gE", "$",  "0",  "^",  "fx", "Fx",        "tx",       "Tx", ";",  ",",  "n",
                           "N",  "gg", "G",  "|",  "5|", "H",         "M",        "L",  "gj", "gk", "<return>",
                           "-",  "3w", "3e", "3b", "2$", "<c-right>", "<c-left>", "`a", "'a"};
    for (const QString &k : keys) {
        // The keys start at column 0 of every line, but the fixture stays the same, so the stored
        // find and the wanted column carry over from one key to the next.
        for (int line = 0; line < f.doc->lines(); ++line) {
            f.setCursor(line, 0);
            f.type(k);
            const Penna::Cursor c = f.cursor();
            QVERIFY2(c.line() >= 0 && c.line() < f.doc->lines(), qPrintable(k));
            // An empty line has no character to stand on. qMax turns its length of 0 into the one
            // permitted column 0 instead of -1.
            QVERIFY2(c.column() >= 0 && c.column() <= qMax(0, f.doc->lineLength(c.line()) - 1),
                     qPrintable(k + QStringLiteral(" at %1, %2").arg(c.line()).arg(c.column())));
            // This hides the outer list of the same name inside the loop. The comparison after the
            // loops uses the list again.
            const QString text = f.doc->line(c.line());
            // The length is tested first because at() must not be called on an empty line. A low
            // surrogate under the cursor would mean that it stands in the middle of a character.
            QVERIFY2(c.column() >= text.length() || !text.at(c.column()).isLowSurrogate(), qPrintable(k));
        }
    }
    QCOMPARE(f.text(), text.join(QLatin1Char('\n')));
}

// Lines of more than 100000 characters must keep the rules of short ones. The end of line stays
// wanted after $, so j goes from 119999 to 130003 and then to 4 in "short".
void OrvikViMotionsTest::longLines()
{
    const QString first(120000, QLatin1Char('a'));
    const QString second = QString(130000, QLatin1Char('b')) + QStringLiteral(" end");
    Fixture f({first, second, QStringLiteral("short")});
    f.type(QStringLiteral("$"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 119999));
    f.type(QStringLiteral("j"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, second.length() - 1));
    f.type(QStringLiteral("j"));
    QCOMPARE(f.cursor(), Penna::Cursor(2, 4));
    f.type(QStringLiteral("kk"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 119999));
    f.type(QStringLiteral("0w"));
    // The first line is a single word, so w leaves it for the start of the next line. From there e
    // stops at 129999, the last b, since " end" is another word.
    QCOMPARE(f.cursor(), Penna::Cursor(1, 0));
    f.type(QStringLiteral("e"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 129999));
}

// gj and gk over lines too long to lay out: the columns come from the
// lines' measure, and the toolkit never lays the lines out whole.
void OrvikViMotionsTest::visualLineMovesOnMeasuredLines()
{
    const QString first(120000, QLatin1Char('a'));
    const QString second(130000, QLatin1Char('b'));
    Fixture f({first, second});
    f.type(QStringLiteral("$"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 119999));
    f.type(QStringLiteral("gj"));
    // gj keeps the column and doesn't follow the end of the line as j does after $ in longLines():
    // it lands on 119999 although the line goes on to 129999.
    QCOMPARE(f.cursor(), Penna::Cursor(1, 119999));
    // This time $ reaches 129999, and the shorter line above cuts the column to its last
    // character.
    f.type(QStringLiteral("$gk"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 119999));
    for (int line = 0; line < 2; ++line) {
        const auto layout = f.area()->cache()->line(line);
        QVERIFY(layout->isMeasured());
        // Right columns alone would not show how they were found. A null built layout shows that
        // the moves above got along without laying out the line.
        QVERIFY2(!layout->builtLayout(), qPrintable(QStringLiteral("line %1 was laid out whole").arg(line)));
    }
}

// gj and gk keep the virtual column: a tab covers several, and the target
// is the first character that reaches the column.
void OrvikViMotionsTest::visualLineMovesOverTabs_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Penna::Cursor>("cursor");

    // At tab width 4, "\tx\ty" has its characters at virtual columns 0, 4, 5 and 8. The wanted
    // column 5 is where the second tab starts, so the target is column 2.
    QTest::newRow("onto a tab") << QStringList{QStringLiteral("abcdefgh"), QStringLiteral("\tx\ty")} << 5 << "gj"
                                << Penna::Cursor(1, 2);
    // The second tab starts at 5, short of the wanted 6. The next character, y at virtual column
    // 8, is the first to reach it, so the target is column 3.
    QTest::newRow("past a tab") << QStringList{QStringLiteral("abcdefgh"), QStringLiteral("\tx\ty")} << 6 << "gj"
                                << Penna::Cursor(1, 3);
    // The z behind two tabs stands at virtual column 8, and in a line without tabs that is column
    // 8 as well.
    QTest::newRow("from behind two tabs")
        << QStringList{QStringLiteral("\t\tz"), QStringLiteral("abcdefghijk")} << 2 << "gj" << Penna::Cursor(1, 8);
    QTest::newRow("into two tabs") << QStringList{QStringLiteral("abcdefghijk"), QStringLiteral("\t\tz")} << 5 << "gj"
                                   << Penna::Cursor(1, 2);
    // In "a\tb" the b stands at virtual column 4, so nothing reaches 5 and the move ends on the
    // line's last character.
    QTest::newRow("up over a tab") << QStringList{QStringLiteral("a\tb"), QStringLiteral("abcdef")} << 5 << "gk"
                                   << Penna::Cursor(0, 2);
}

void OrvikViMotionsTest::visualLineMovesOverTabs()
{
    QFETCH(QStringList, text);
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(Penna::Cursor, cursor);

    Fixture f(text);
    f.doc->config()->setTabWidth(4);
    f.view->setCursorPosition(Penna::Cursor(keys == QLatin1String("gk") ? 1 : 0, column));
    f.type(keys);
    QCOMPARE(f.cursor(), cursor);
}

// The class is declared in this source file, so its moc output has to be included here, after the
// declaration.
QTEST_MAIN(OrvikViMotionsTest)
#include "orvikvimotionstest.moc"

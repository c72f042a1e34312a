// The finders of the vi mode base: word and WORD starts and ends, pattern
// matches over the document with wrap-around, and lines by their first
// character.

#include "vifixture.h"

#include "orvikvimodebase.h"

#include <QtTest>

using ViFixture::Fixture;
using ViFixture::Probe;

namespace
{
// "foo.bar" fills columns 0 to 6 of the first line, two blanks follow and "baz" stands at 9 to 11.
// The last line has three blanks, "qux" at 3 to 5, "(" at 6, "x" at 7 and ")" at 8. The word tests
// count their columns from this layout, so a change here shifts them.
const QStringList s_wordLines{QStringLiteral("foo.bar  baz"), QString(), QStringLiteral("   qux(x)")};

enum Finder { NextWordStart, NextWORDStart, PrevWordStart, PrevWORDStart, WordEnd, WORDEnd, PrevWordEnd, PrevWORDEnd };

Penna::Cursor runFinder(const Probe &p, Finder finder, int line, int column, bool onlyCurrentLine)
{
    switch (finder) {
    case NextWordStart:
        return p.findNextWordStart(line, column, onlyCurrentLine);
    case NextWORDStart:
        return p.findNextWORDStart(line, column, onlyCurrentLine);
    case PrevWordStart:
        return p.findPrevWordStart(line, column, onlyCurrentLine);
    case PrevWORDStart:
        return p.findPrevWORDStart(line, column, onlyCurrentLine);
    case WordEnd:
        return p.findWordEnd(line, column, onlyCurrentLine);
    case WORDEnd:
        return p.findWORDEnd(line, column, onlyCurrentLine);
    case PrevWordEnd:
        return p.findPrevWordEnd(line, column, onlyCurrentLine);
    // The default label shares the last case so that a value outside the enum still returns a
    // cursor.
    case PrevWORDEnd:
    default:
        return p.findPrevWORDEnd(line, column, onlyCurrentLine);
    }
}
}

// Most tests are driven by a table: a data slot lists origins and expected positions, and its
// partner puts the text into a fresh fixture, lets a probe on it search, and compares. Lines and
// columns count from 0, and -1 stands for nothing found. No fixture is shared, so a test cannot
// disturb the next one.
class OrvikViFindersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a
    // test but fills the table for the slot of the same name without the ending, so the two have
    // to be renamed together.
    void wordFinders_data();
    void wordFinders();
    void nextWORDStartFromEveryColumn();
    void findersOnLongLine();
    void nextWordStartFarAway_data();
    void nextWordStartFarAway();
    void searchOptions();
    void findPattern_data();
    void findPattern();
    void findPatternLargeCount();
    void findPatternEmptyMatchesBackwards_data();
    void findPatternEmptyMatchesBackwards();
    void findPatternForMotion();
    void lineStartingWithChar_data();
    void lineStartingWithChar();
};

void OrvikViFindersTest::wordFinders_data()
{
    QTest::addColumn<int>("finder");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("onlyCurrentLine");
    QTest::addColumn<int>("resultLine");
    QTest::addColumn<int>("resultColumn");

    // The optional last argument is streamed as the fourth value, because the values must follow
    // the order of the columns above. A row that leaves it out searches across lines.
    auto row = [](const char *name, Finder f, int l, int c, int rl, int rc, bool only = false) {
        QTest::newRow(name) << int(f) << l << c << only << rl << rc;
    };
    row("w (0,0): the full stop", NextWordStart, 0, 0, 0, 3);
    row("w (0,3)", NextWordStart, 0, 3, 0, 4);
    row("w (0,4)", NextWordStart, 0, 4, 0, 9);
    // "baz" is the last word of its line, and an empty line counts as a word for "w". The search
    // therefore stops at (1,0), and only the next step passes the three blanks to (2,3).
    row("w (0,9): the empty line", NextWordStart, 0, 9, 1, 0);
    row("w (1,0)", NextWordStart, 1, 0, 2, 3);
    row("w (2,7)", NextWordStart, 2, 7, 2, 8);
    row("w (2,8): last line", NextWordStart, 2, 8, -1, -1);
    row("w (0,9) on one line", NextWordStart, 0, 9, -1, -1, true);
    row("W (0,9)", NextWORDStart, 0, 9, 1, 0);
    // "qux(x)" is a single WORD that runs to the document end. With no further start to find, "W"
    // answers with the last character, while "w" at the document end gives (-1,-1).
    row("W (2,3): last character", NextWORDStart, 2, 3, 2, 8);
    // Kept to one line, "W" leaves the line number in place and sets only the column to -1, unlike
    // "w" from the same origin, so the line alone does not tell that nothing was found.
    row("W (0,9) on one line", NextWORDStart, 0, 9, 0, -1, true);
    row("b (0,0)", PrevWordStart, 0, 0, -1, -1);
    row("b (0,5)", PrevWordStart, 0, 5, 0, 4);
    row("b (0,4)", PrevWordStart, 0, 4, 0, 3);
    row("b (0,3)", PrevWordStart, 0, 3, 0, 0);
    row("b (2,3): the empty line", PrevWordStart, 2, 3, 1, 0);
    row("b (2,6)", PrevWordStart, 2, 6, 2, 3);
    row("b (2,3) on one line", PrevWordStart, 2, 3, -1, -1, true);
    row("B (0,9)", PrevWORDStart, 0, 9, 0, 0);
    row("B (0,10)", PrevWORDStart, 0, 10, 0, 9);
    row("B (0,0)", PrevWORDStart, 0, 0, -1, -1);
    row("e (0,0)", WordEnd, 0, 0, 0, 2);
    row("e (0,2)", WordEnd, 0, 2, 0, 3);
    row("e (0,3)", WordEnd, 0, 3, 0, 6);
    // No word ends on an empty line, so "e" passes over (1,0), where "w" stops, and over the three
    // blanks to the end of "qux".
    row("e (0,11): over the empty line and the blanks", WordEnd, 0, 11, 2, 5);
    row("e (2,8): document end", WordEnd, 2, 8, -1, -1);
    row("E (0,0)", WORDEnd, 0, 0, 0, 6);
    row("E (0,11)", WORDEnd, 0, 11, 2, 8);
    row("ge (0,3)", PrevWordEnd, 0, 3, 0, 2);
    row("ge (0,2)", PrevWordEnd, 0, 2, -1, -1);
    // Columns 0 to 2 are blanks and 3 to 5 lie in "qux", so all six have the "z" at (0,11) as the
    // previous word end. The loop stops before column 6, which has the end of "qux" right before
    // it.
    for (int c = 0; c <= 5; ++c) {
        const QByteArray name = "ge (2," + QByteArray::number(c) + "): over the empty line";
        QTest::newRow(name.constData()) << int(PrevWordEnd) << 2 << c << false << 0 << 11;
    }
    row("gE (2,0)", PrevWORDEnd, 2, 0, 0, 11);
    row("gE (0,9)", PrevWORDEnd, 0, 9, 0, 6);
}

void OrvikViFindersTest::wordFinders()
{
    QFETCH(int, finder);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(bool, onlyCurrentLine);
    QFETCH(int, resultLine);
    QFETCH(int, resultColumn);

    Fixture f(s_wordLines);
    Probe p(f);
    // The finders only answer a question: the cursor is kept here to show that a search leaves it
    // alone.
    const Penna::Cursor before = f.cursor();
    QCOMPARE(runFinder(p, Finder(finder), line, column, onlyCurrentLine), Penna::Cursor(resultLine, resultColumn));
    QCOMPARE(f.cursor(), before);
}

void OrvikViFindersTest::nextWORDStartFromEveryColumn()
{
    Fixture f(s_wordLines);
    Probe p(f);
    for (int c = 0; c <= 8; ++c)
        QCOMPARE(p.findNextWORDStart(0, c, false), Penna::Cursor(0, 9));
}

void OrvikViFindersTest::findersOnLongLine()
{
    // A line of 200,000 characters: the finders reach its far end.
    const QString line = QStringLiteral("abcd ").repeated(40000);
    Fixture f({line, QStringLiteral("next")});
    Probe p(f);
    QCOMPARE(p.findNextWordStart(0, 199996, false), Penna::Cursor(1, 0));
    QCOMPARE(p.findWordEnd(0, 199999, false), Penna::Cursor(1, 3));
    const Penna::Cursor back = p.findPrevWordStart(0, 199999, false);
    QCOMPARE(back, Penna::Cursor(0, 199995));
}

void OrvikViFindersTest::nextWordStartFarAway_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("found");

    // The string fills columns 0 to 254, so what is appended lands at 255 and 256. Doubled it ends
    // at 509, which puts the "b" after the blank at 511.
    const QString a255(255, QLatin1Char('a'));
    QTest::newRow("blank before a word far away")
        << QStringLiteral("x") + QString(600, QLatin1Char(' ')) + "y" << 0 << 601;
    QTest::newRow("punctuation far away") << QString(1200, QLatin1Char('a')) + ".b" << 0 << 1200;
    QTest::newRow("word after a blank at a window's end") << a255 + " b" << 0 << 256;
    QTest::newRow("punctuation at a window's end") << a255 + ".b" << 0 << 255;
    QTest::newRow("from inside the line") << a255 + a255 + " b" << 300 << 511;
    QTest::newRow("nothing: the next line") << QString(5000, QLatin1Char('a')) << 2 << -1;
}

void OrvikViFindersTest::nextWordStartFarAway()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(int, found);

    Fixture f({line, QStringLiteral("next")});
    Probe p(f);
    const Penna::Cursor expected = found == -1 ? Penna::Cursor(1, 0) : Penna::Cursor(0, found);
    QCOMPARE(p.findNextWordStart(0, column, false), expected);
}

void OrvikViFindersTest::searchOptions()
{
    // The sums show how the flags combine: 2 is part of all four, a false second argument adds 16
    // and a true first one adds 32, so the last case is 2 + 16 + 32 = 50.
    QCOMPARE(int(ZazodViModeBase::patternSearchOptions(false, true)), 2);
    QCOMPARE(int(ZazodViModeBase::patternSearchOptions(false, false)), 18);
    QCOMPARE(int(ZazodViModeBase::patternSearchOptions(true, true)), 34);
    QCOMPARE(int(ZazodViModeBase::patternSearchOptions(true, false)), 50);
}

void OrvikViFindersTest::findPattern_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("caseSensitive");
    // The origin is given as line and column, the match as start line, start column, end line and
    // end column. The end column is one past the last matched character: "two" at 4 ends at 7.
    QTest::addColumn<QList<int>>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("match");

    const QStringList abc{QStringLiteral("a x b"), QStringLiteral("x c x"), QStringLiteral("d x")};
    // The origin lies on the match itself. A forward search looks behind its origin first, so it
    // comes back to this match only after going round the document.
    QTest::newRow("the only match wraps to itself")
        << QStringList{QStringLiteral("one two"), QStringLiteral("three")} << "two" << false << true << QList<int>{0, 4}
        << 1 << QList<int>{0, 4, 0, 7};
    QTest::newRow("forward, next match") << abc << "x" << false << true << QList<int>{0, 2} << 1
                                         << QList<int>{1, 0, 1, 1};
    QTest::newRow("forward, third match")
        << abc << "x" << false << true << QList<int>{0, 0} << 3 << QList<int>{1, 4, 1, 5};
    QTest::newRow("forward, wrapping") << abc << "x" << false << true << QList<int>{2, 2} << 1
                                       << QList<int>{0, 2, 0, 3};
    QTest::newRow("backwards, last before the origin")
        << abc << "x" << true << true << QList<int>{1, 4} << 1 << QList<int>{1, 0, 1, 1};
    QTest::newRow("backwards, second") << abc << "x" << true << true << QList<int>{2, 2} << 2 << QList<int>{1, 0, 1, 1};
    QTest::newRow("backwards, wrapping") << abc << "x" << true << true << QList<int>{0, 2} << 1
                                         << QList<int>{2, 2, 2, 3};
    QTest::newRow("case-insensitive") << abc << "X" << false << false << QList<int>{0, 0} << 1
                                      << QList<int>{0, 2, 0, 3};
    QTest::newRow("case-sensitive, no match")
        << abc << "X" << false << true << QList<int>{0, 0} << 1 << QList<int>{-1, -1, -1, -1};
    QTest::newRow("no match backwards") << abc << "zz" << true << true << QList<int>{1, 1} << 1
                                        << QList<int>{-1, -1, -1, -1};
    // A count of 0 gives the empty range at the document start and not the -1 range of a search
    // without a match.
    QTest::newRow("count 0") << abc << "x" << false << true << QList<int>{1, 1} << 0 << QList<int>{0, 0, 0, 0};
    QTest::newRow("capture groups, backwards")
        << abc << "(x) (c)" << true << true << QList<int>{2, 0} << 1 << QList<int>{1, 0, 1, 3};

    // Backwards, every match is the one the whole text gives: what lies
    // after the origin still counts for "$", "\b" and greedy parts.
    const QStringList two{QStringLiteral("abc"), QStringLiteral("defg")};
    // In a text cut off at the origin, "$" would match at (1,2). The real line ends are (0,3) and
    // (1,4), and only the first lies before the origin.
    QTest::newRow("backwards $ mid-line: the end of the line before")
        << two << "$" << true << true << QList<int>{1, 2} << 1 << QList<int>{0, 3, 0, 3};
    QTest::newRow("backwards $ at column 0")
        << two << "$" << true << true << QList<int>{1, 0} << 1 << QList<int>{0, 3, 0, 3};
    QTest::newRow("backwards $ on the first line: wrapped to the last line's end")
        << two << "$" << true << true << QList<int>{0, 1} << 1 << QList<int>{1, 4, 1, 4};
    QTest::newRow("backwards ^ mid-line")
        << two << "^" << true << true << QList<int>{1, 2} << 1 << QList<int>{1, 0, 1, 0};
    QTest::newRow("backwards word boundary inside a word") << QStringList{QStringLiteral("abc def")} << "\\b" << true
                                                           << true << QList<int>{0, 6} << 1 << QList<int>{0, 4, 0, 4};
    // The "foo" at column 6 starts on the origin and does not count. The one at 0 does, and its
    // match runs on past the origin to the line end at 11.
    QTest::newRow("backwards greedy match: its whole extent")
        << QStringList{QStringLiteral("foo a foo b")} << "foo.*" << true << true << QList<int>{0, 6} << 1
        << QList<int>{0, 0, 0, 11};
    // The nearest start before column 3 is column 2, and the match is what the pattern takes from
    // there, a single "x". A plain scan from the left would take "xx" from column 1 as one match.
    QTest::newRow("backwards x*: the x after the last start")
        << QStringList{QStringLiteral("axxb")} << "x*" << true << true << QList<int>{0, 3} << 1
        << QList<int>{0, 2, 0, 3};
    // From (2,1) backwards the line ends come as (1,4), (0,3) and, after wrapping, (2,2), which is
    // the third.
    QTest::newRow("backwards $ with a count: round to the last line")
        << QStringList{QStringLiteral("abc"), QStringLiteral("defg"), QStringLiteral("hi")} << "$" << true << true
        << QList<int>{2, 1} << 3 << QList<int>{2, 2, 2, 2};
    QTest::newRow("backwards multi-line, the origin right after a match")
        << QStringList{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("x")} << "c\\n"
        << true << true << QList<int>{1, 3} << 1 << QList<int>{1, 2, 2, 0};
    // From the "a" at (0,0) the pattern takes the line break and all of "bab", so the match ends
    // two columns past the origin. The "a" at (1,1) is the origin itself and does not count.
    QTest::newRow("backwards multi-line, a greedy match over the origin")
        << QStringList{QStringLiteral("a"), QStringLiteral("bab")} << "a\\n?\\w*" << true << true << QList<int>{1, 1}
        << 1 << QList<int>{0, 0, 1, 3};
}

void OrvikViFindersTest::findPattern()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, pattern);
    QFETCH(bool, backwards);
    QFETCH(bool, caseSensitive);
    QFETCH(QList<int>, from);
    QFETCH(int, count);
    QFETCH(QList<int>, match);

    Fixture f(lines);
    Probe p(f);
    const Penna::Range r = p.findPattern(pattern, backwards, caseSensitive, Penna::Cursor(from.at(0), from.at(1)),
                                         count);
    QCOMPARE((QList<int>{r.start().line(), r.start().column(), r.end().line(), r.end().column()}), match);
}

void OrvikViFindersTest::findPatternLargeCount()
{
    // Three matches come round again and again: a huge count is taken
    // modulo the round instead of searching a hundred million times.
    Fixture f({QStringLiteral("x x"), QStringLiteral("x")});
    Probe p(f);
    // The division leaves 0, which has to stand for the last match of a round and not for a count
    // of 0.
    const Penna::Range r = p.findPattern(QStringLiteral("x"), false, true, Penna::Cursor(0, 0), 99999999);
    // Matches from (0, 0): (0,2), (1,0), (0,0), ...; 99999999 = 3 * 33333333.
    QCOMPARE(r.start(), Penna::Cursor(0, 0));
    // Without a count argument the count set on the probe applies. 99999998 leaves 2 when divided
    // by 3, and backwards from (0,0) the second match is (0,2), after (1,0).
    p.setCount(99999998);
    QCOMPARE(p.findPattern(QStringLiteral("x"), true, true, Penna::Cursor(0, 0)).start(), Penna::Cursor(0, 2));
}

void OrvikViFindersTest::findPatternEmptyMatchesBackwards_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("^") << "^" << true;
    QTest::newRow("\\b") << "\\b" << true;
    QTest::newRow("x*") << "x*" << true;
    QTest::newRow("$") << "$" << true;
}

void OrvikViFindersTest::findPatternEmptyMatchesBackwards()
{
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    Fixture f({QStringLiteral("ab cd"), QStringLiteral("ef gh"), QString()});
    Probe p(f);
    // A match at the search end comes back unchanged: the search ends all
    // the same, with a match inside the document or none.
    for (const Penna::Cursor &from : {Penna::Cursor(0, 0), Penna::Cursor(1, 3), Penna::Cursor(2, 0)}) {
        // The origins are the document start, from where the search wraps at once, a place inside
        // the text, and the empty last line. Count 2 makes the search go on from a match that may
        // have no length.
        const Penna::Range r = p.findPattern(pattern, true, true, from, 2);
        QCOMPARE(r.isValid(), matches);
        if (r.isValid())
            QVERIFY2(r.start().line() >= 0 && r.start().line() < 3,
                     qPrintable(QStringLiteral("match on line %1").arg(r.start().line())));
    }
    // A match before the origin is found before wrapping.
    const Penna::Range r = p.findPattern(pattern, true, true, Penna::Cursor(1, 3), 1);
    if (matches)
        QVERIFY2(r.start() < Penna::Cursor(1, 3),
                 qPrintable(QStringLiteral("match at (%1, %2)").arg(r.start().line()).arg(r.start().column())));
}

void OrvikViFindersTest::findPatternForMotion()
{
    Fixture f({QStringLiteral("a b a")});
    Probe p(f);
    // An empty pattern gives a range that is still marked valid although its positions are all -1,
    // so a caller has to look at the positions too.
    const ZazodViRange none = p.findPatternForMotion(QString(), false, true, Penna::Cursor(0, 0), 1);
    QVERIFY(none.valid);
    QCOMPARE((QList<int>{none.startLine, none.startColumn, none.endLine, none.endColumn}),
             (QList<int>{-1, -1, -1, -1}));
    QCOMPARE(int(none.motionType), int(ViMotion::InclusiveMotion));

    const ZazodViRange found = p.findPatternForMotion(QStringLiteral("a"), false, true, Penna::Cursor(0, 0), 1);
    QCOMPARE((QList<int>{found.startLine, found.startColumn, found.endLine, found.endColumn}),
             (QList<int>{0, 4, 0, 5}));
    QCOMPARE(int(found.motionType), int(ViMotion::ExclusiveMotion));

    const ZazodViRange missing = p.findPatternForMotion(QStringLiteral("q"), false, true, Penna::Cursor(0, 0), 1);
    QCOMPARE((QList<int>{missing.startLine, missing.startColumn, missing.endLine, missing.endColumn}),
             (QList<int>{-1, -1, -1, -1}));
}

void OrvikViFindersTest::lineStartingWithChar_data()
{
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("line");

    QTest::newRow("forward, second") << 0 << 2 << true << 4;
    QTest::newRow("forward, first") << 0 << 1 << true << 2;
    QTest::newRow("forward, only one left") << 3 << 2 << true << -1;
    QTest::newRow("backward, first") << 5 << 1 << false << 4;
    QTest::newRow("backward, second") << 5 << 2 << false << 2;
    QTest::newRow("own line not examined") << 2 << 1 << false << 0;
}

void OrvikViFindersTest::lineStartingWithChar()
{
    QFETCH(int, cursorLine);
    QFETCH(int, count);
    QFETCH(bool, forward);
    QFETCH(int, line);

    Fixture f({QStringLiteral("{"), QStringLiteral("  {"), QStringLiteral("{ a"), QStringLiteral("x"),
               QStringLiteral("{"), QStringLiteral("}")});
    Probe p(f);
    f.setCursor(cursorLine, 0);
    QCOMPARE(p.findLineStartingWitchChar(QLatin1Char('{'), count, forward), line);
}

QTEST_MAIN(OrvikViFindersTest)
#include "orvikvifinderstest.moc"

// The plain-text and regular-expression search engines over a document,
// and the escape-sequence reader of plain searches.

#include "orvikdocument.h"
#include "orvikplaintextsearch.h"
#include "orvikregexp.h"
#include "orvikregexpsearch.h"

#include <penna/movingcursor.h>

#include <QtTest>

#include <memory>

// Runs table-driven Qt Test checks on two search engines working on a ZazodDocument, and on the
// pattern, escape and replacement helpers around them. Qt Test pairs each slot with the slot of
// the same name plus _data, which declares typed columns and streams rows into them; the test then
// reads one row by column name and runs once per row. Ranges are start line, start column, end
// line, end column, with the end column exclusive and an invalid range meaning no match. Tests
// share no state through members: a document, where one is needed, and the engine are made afresh
// for every row.
class ZazodSearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainSearch_data();
    void plainSearch();
    void regExpSearch_data();
    void regExpSearch();
    void searchBefore_data();
    void searchBefore();
    void keptRegExpEngine_data();
    void keptRegExpEngine();
    // Has no _data partner, so it runs once; its steps build on each other and cannot be
    // reordered.
    void keptRegExpEngineSeesOtherEdits();
    void escapePlaintext_data();
    void escapePlaintext();
    void isMultiLine_data();
    void isMultiLine();
    void limitedSearch_data();
    void limitedSearch();
    void repairPattern_data();
    void repairPattern();
    void buildReplacement_data();
    void buildReplacement();
    void patternSizes_data();
    void patternSizes();
};

using R = Penna::Range;

// Values must be streamed in the order the columns are added, since a row has no names of its own.
// The bare string literals become QString through Qt Test's own operator for character pointers.
void ZazodSearchTest::plainSearch_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<R>("range");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<R>("expected");

    const QStringList abc{QStringLiteral("abc abc"), QStringLiteral("xabc")};
    QTest::newRow("first match") << abc << "abc" << R(0, 0, 1, 4) << false << false << false << R(0, 0, 0, 3);
    QTest::newRow("last match") << abc << "abc" << R(0, 0, 1, 4) << true << false << false << R(1, 1, 1, 4);
    // The occurrence at column 0 starts before the range, so the search must go on to the one at 4
    // to 7.
    QTest::newRow("from the start column") << abc << "abc" << R(0, 1, 1, 4) << false << false << false << R(0, 4, 0, 7);
    // The second "abc" covers columns 4 to 7 and would pass the end column 6, so the backward
    // search has to fall back to 0 to 3. A match must lie in the range as a whole, not merely
    // start there.
    QTest::newRow("backwards on one line: ends by the end column")
        << abc << "abc" << R(0, 0, 0, 6) << true << false << false << R(0, 0, 0, 3);
    QTest::newRow("not past the end column")
        << abc << "abc" << R(1, 0, 1, 3) << false << false << false << R::invalid();
    QTest::newRow("case") << abc << "ABC" << R(0, 0, 1, 4) << false << false << false << R::invalid();
    QTest::newRow("ignoring case") << abc << "ABC" << R(0, 0, 1, 4) << false << true << false << R(0, 0, 0, 3);
    QTest::newRow("empty range") << abc << "abc" << R(0, 0, 0, 0) << false << false << false << R::invalid();
    // An empty text finds nothing in an ordinary search; with whole words on, the same empty text
    // does give a result, as a later row shows.
    QTest::newRow("empty text") << abc << "" << R(0, 0, 1, 4) << false << false << false << R::invalid();
    QTest::newRow("range below the document")
        << abc << "abc" << R(5, 0, 6, 0) << false << false << false << R::invalid();
    QTest::newRow("across lines") << QStringList{QStringLiteral("xab"), QStringLiteral("cdy")} << "ab\ncd"
                                  << R(0, 0, 1, 3) << false << false << false << R(0, 1, 1, 2);
    // Here "ab" is found at columns 1 to 3 but a "z" follows it, so the line feed in the text has
    // nothing to match.
    QTest::newRow("across lines: the first part must end its line")
        << QStringList{QStringLiteral("xabz"), QStringLiteral("cd")} << "ab\ncd" << R(0, 0, 1, 2) << false << false
        << false << R::invalid();
    QTest::newRow("across lines: middle lines match whole")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << "a\nb\nc" << R(0, 0, 2, 1)
        << false << false << false << R(0, 0, 2, 1);
    // The text "ab\n" splits into "ab" and an empty part. The empty part matches at column 0 of
    // the next line, so the match ends at (2, 0) and covers the line feed.
    QTest::newRow("across lines: an empty last part")
        << QStringList{QStringLiteral("zz"), QStringLiteral("xab"), QStringLiteral("q")} << "ab\n"
        << R(0, 0, 2, 1) << false << false << false << R(1, 1, 2, 0);
    QTest::newRow("whole words: an empty text finds the first word boundary")
        << QStringList{QStringLiteral("  ab")} << "" << R(0, 0, 0, 4) << false << false << true << R(0, 2, 0, 2);
    // "axb" would match if the dot were a wildcard, and the "a.b" at column 5 is ruled out by the
    // "c" before it. Only the one at 9 to 12 is both literal and a whole word.
    QTest::newRow("whole words: the dot is literal") << QStringList{QStringLiteral("axb ca.b a.b")} << "a.b"
                                                     << R(0, 0, 0, 12) << false << false << true << R(0, 9, 0, 12);
}

// QFETCH looks a column up by the variable's name and type, so a renamed column in the data slot
// has to be renamed here as well.
void ZazodSearchTest::plainSearch()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QFETCH(R, range);
    QFETCH(bool, backwards);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, wholeWords);
    QFETCH(R, expected);

    ZazodDocument doc;
    QVERIFY(doc.setText(lines));
    ZazodPlainTextSearch search(&doc, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive, wholeWords);
    QCOMPARE(search.search(text, range, backwards), expected);
}

// The expected vector holds the whole match first and then one range per capture group, in group
// order.
void ZazodSearchTest::regExpSearch_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<R>("range");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QVector<R>>("expected");

    // A failed search is expected as a vector with one invalid range, not as an empty vector, so
    // callers can read its first element without a check.
    const QVector<R> none{R::invalid()};
    QTest::newRow("groups") << QStringList{QStringLiteral("key=value")} << "(\\w+)=(\\w+)" << R(0, 0, 0, 9) << false
                            << QVector<R>{R(0, 0, 0, 9), R(0, 0, 0, 3), R(0, 4, 0, 9)};
    // Backwards means the greatest start, not the longest run: in "aaa baa" the last place where
    // a+ can start is column 6, so the result is one letter and not the run from 5 to 7.
    QTest::newRow("backwards: the last start")
        << QStringList{QStringLiteral("aaa baa")} << "a+" << R(0, 0, 0, 7) << true << QVector<R>{R(0, 6, 0, 7)};
    // A group that took no part keeps its slot with an invalid range, so the positions of later
    // groups in the vector do not shift.
    QTest::newRow("a group that takes no part") << QStringList{QStringLiteral("y")} << "(x)|y" << R(0, 0, 0, 1) << false
                                                << QVector<R>{R(0, 0, 0, 1), R::invalid()};
    QTest::newRow("\\s is blank or tab only")
        << QStringList{QStringLiteral("a\tb")} << "a\\sb" << R(0, 0, 0, 3) << false << QVector<R>{R(0, 0, 0, 3)};
    QTest::newRow("[\\s,] holds the comma")
        << QStringList{QStringLiteral("a,b")} << "a[\\s,]b" << R(0, 0, 0, 3) << false << QVector<R>{R(0, 0, 0, 3)};
    QTest::newRow("across lines") << QStringList{QStringLiteral("x1"), QStringLiteral("y")} << "x.*\\ny"
                                  << R(0, 0, 1, 1) << false << QVector<R>{R(0, 0, 1, 1)};
    QTest::newRow("the dot never crosses a line feed")
        << QStringList{QStringLiteral("x1"), QStringLiteral("2"), QStringLiteral("y")} << "x.*\\ny" << R(0, 0, 2, 1)
        << false << none;
    // The two lines are searched as one text, "ab\nc". The $ stands before the line feed inside
    // that text, not at its end, so it fails.
    QTest::newRow("$ only at the end of the joined text")
        << QStringList{QStringLiteral("ab"), QStringLiteral("c")} << "b$\\nc" << R(0, 0, 1, 1) << false << none;
    QTest::newRow("$ at the end of the last line") << QStringList{QStringLiteral("ab"), QStringLiteral("c")} << "b\\nc$"
                                                   << R(0, 0, 1, 1) << false << QVector<R>{R(0, 1, 1, 1)};
    QTest::newRow("across lines: not past the end column")
        << QStringList{QStringLiteral("ab"), QStringLiteral("cdef")} << "b\\ncde" << R(0, 0, 1, 1) << false << none;
    QTest::newRow("across lines: up to the end column")
        << QStringList{QStringLiteral("ab"), QStringLiteral("cdef")} << "b\\ncd" << R(0, 0, 1, 2) << false
        << QVector<R>{R(0, 1, 1, 2)};
    QTest::newRow("across lines backwards: nothing after the end column")
        << QStringList{QStringLiteral("a"), QStringLiteral("ba"), QStringLiteral("b")} << "a\\nb" << R(0, 0, 2, 0)
        << true << QVector<R>{R(0, 0, 1, 1)};
    // A hexadecimal escape sends the pattern down the path for several lines even when the range
    // is one line. Columns 1 to 3 of "xabcx" leave "ab", which is too short for "abc".
    QTest::newRow("across lines on one line: cut at both columns")
        << QStringList{QStringLiteral("xabcx")} << "\\x0061bc" << R(0, 1, 0, 3) << false << none;
    QTest::newRow("across lines: $ at the end column")
        << QStringList{QStringLiteral("ab"), QStringLiteral("cdef")} << "b\\ncd$" << R(0, 0, 1, 2) << false
        << QVector<R>{R(0, 1, 1, 2)};
    // The start column is cut off before the search, so found offsets must be shifted back by 2 on
    // the first line but not on the next: the match starts at (0, 3) and ends at (1, 1).
    QTest::newRow("across lines from a start column, with a group")
        << QStringList{QStringLiteral("zzab"), QStringLiteral("cd")} << "(b)\\nc" << R(0, 2, 1, 2) << false
        << QVector<R>{R(0, 3, 1, 1), R(0, 3, 0, 4)};
    // This pattern has no escape that may span lines, so every line is its own text and ^ and $
    // hold at the ends of each one.
    QTest::newRow("an empty line") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")} << "^$"
                                   << R(0, 0, 2, 1) << false << QVector<R>{R(1, 0, 1, 0)};
    // An empty match exactly at the end of the range still counts, unlike in an empty range, where
    // even a* finds nothing.
    QTest::newRow("$ backwards: the last line's end") << QStringList{QStringLiteral("ab"), QStringLiteral("cd")} << "$"
                                                      << R(0, 0, 1, 2) << true << QVector<R>{R(1, 2, 1, 2)};
    QTest::newRow("an empty line backwards") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")} << "^$"
                                             << R(0, 0, 2, 1) << true << QVector<R>{R(1, 0, 1, 0)};
    QTest::newRow("empty range") << QStringList{QStringLiteral("abc")} << "a*" << R(0, 1, 0, 1) << false << none;
    QTest::newRow("invalid pattern") << QStringList{QStringLiteral("abc")} << "(" << R(0, 0, 0, 3) << false << none;
    QTest::newRow("no match") << QStringList{QStringLiteral("abc")} << "z" << R(0, 0, 0, 3) << false << none;
}

void ZazodSearchTest::regExpSearch()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, pattern);
    QFETCH(R, range);
    QFETCH(bool, backwards);
    QFETCH(QVector<R>, expected);

    ZazodDocument doc;
    QVERIFY(doc.setText(lines));
    ZazodRegExpSearch search(&doc, Qt::CaseSensitive);
    QCOMPARE(search.search(pattern, range, backwards), expected);
}

// The last match that starts before a limit, as the whole text gives it: the
// text after the limit is never cut off.
void ZazodSearchTest::searchBefore_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Penna::Cursor>("limit");
    QTest::addColumn<int>("firstLine");
    QTest::addColumn<QVector<R>>("expected");

    const QVector<R> none{R::invalid()};
    const QStringList two{QStringLiteral("abc"), QStringLiteral("defg")};
    QTest::newRow("$ not at the limit: the line before")
        << two << "$" << Penna::Cursor(1, 2) << 0 << QVector<R>{R(0, 3, 0, 3)};
    // The limit's column may lie past the end of its line: the line has 4 characters, and the
    // match at 4 is still before 5.
    QTest::newRow("$ at the end of the limit's line before it")
        << two << "$" << Penna::Cursor(1, 5) << 0 << QVector<R>{R(1, 4, 1, 4)};
    // The second "foo" starts right at the limit 6 and is left out. The first one counts, and its
    // greedy group runs on to column 11, well past the limit.
    QTest::newRow("a greedy group past the limit")
        << QStringList{QStringLiteral("foo a foo b")} << "(foo) (.*)" << Penna::Cursor(0, 6) << 0
        << QVector<R>{R(0, 0, 0, 11), R(0, 0, 0, 3), R(0, 4, 0, 11)};
    // Text cut at column 6 would end inside "def" and get a boundary there. In the uncut line the
    // boundaries are 0, 3, 4 and 7, and 4 is the last one before the limit.
    QTest::newRow("a word boundary that the limit would make")
        << QStringList{QStringLiteral("abc def")} << "\\b" << Penna::Cursor(0, 6) << 0 << QVector<R>{R(0, 4, 0, 4)};
    QTest::newRow("a start at the limit does not count")
        << QStringList{QStringLiteral("ab")} << "b" << Penna::Cursor(0, 1) << 0 << none;
    QTest::newRow("not above the first line")
        << QStringList{QStringLiteral("x"), QStringLiteral("ab")} << "x" << Penna::Cursor(1, 2) << 1 << none;
    QTest::newRow("across lines, a group past the limit")
        << QStringList{QStringLiteral("a"), QStringLiteral("bab")} << "a\\n?(\\w*)" << Penna::Cursor(1, 1) << 0
        << QVector<R>{R(0, 0, 1, 3), R(1, 0, 1, 3)};
    QTest::newRow("across lines, the limit right after a match")
        << QStringList{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("x")} << "c\\n"
        << Penna::Cursor(1, 3) << 0 << QVector<R>{R(1, 2, 2, 0)};
    QTest::newRow("across lines, a line feed at the end of the limit's line")
        << QStringList{QStringLiteral("ab"), QStringLiteral("c")} << "\\n"
        << Penna::Cursor(0, 9) << 0 << QVector<R>{R(0, 2, 1, 0)};
    QTest::newRow("across lines, not above the first line")
        << QStringList{QStringLiteral("c"), QStringLiteral("ab")} << "c\\n"
        << Penna::Cursor(1, 2) << 1 << none;
    // No position comes before (0, 0), so even a pattern that can match nothing has no valid
    // start.
    QTest::newRow("an empty document") << QStringList{QString()} << "x*" << Penna::Cursor(0, 0) << 0 << none;
    QTest::newRow("invalid pattern") << two << "(" << Penna::Cursor(1, 2) << 0 << none;
}

void ZazodSearchTest::searchBefore()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, pattern);
    QFETCH(Penna::Cursor, limit);
    QFETCH(int, firstLine);
    QFETCH(QVector<R>, expected);

    ZazodDocument doc;
    QVERIFY(doc.setText(lines));
    ZazodRegExpSearch search(&doc, Qt::CaseSensitive);
    QCOMPARE(search.searchBefore(pattern, limit, firstLine), expected);
}

// One engine kept from match to match, the way find all, replace all and the
// s command use it: at every step it finds what an engine made for that one
// search finds, also after the match before was replaced.
void ZazodSearchTest::keptRegExpEngine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<R>("range");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("text");

    const QStringList pairs{QStringLiteral("a needle"), QStringLiteral("line b needle"), QStringLiteral("line c"),
                            QStringLiteral("needle"), QStringLiteral("line")};
    const QString pairsText = pairs.join(QLatin1Char('\n'));
    QTest::newRow("find: matches on following lines")
        << pairs << "needle\\nline" << false << QString() << R(0, 0, 4, 4) << 3 << pairsText;
    QTest::newRow("find: a group and a start column")
        << pairs << "(e)\\n(l)" << false << QString() << R(0, 3, 4, 4) << 3 << pairsText;
    QTest::newRow("replace: fewer lines") << pairs << "needle\\nline" << true << QStringLiteral("pin") << R(0, 0, 4, 4)
                                          << 3 << QStringLiteral("a pin b pin c\npin");
    QTest::newRow("replace: more lines") << pairs << "needle\\nline" << true << QStringLiteral("x\ny\nz")
                                         << R(0, 0, 4, 4) << 3 << QStringLiteral("a x\ny\nz b x\ny\nz c\nx\ny\nz");
    QTest::newRow("replace: the line feeds themselves")
        << QStringList{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral(""), QStringLiteral("e")} << "\\n"
        << true << QString() << R(0, 0, 3, 1) << 3 << QStringLiteral("abcde");
    QTest::newRow("replace: the range ends inside the last line")
        << QStringList{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("xyz")} << "x\\nx"
        << true << QStringLiteral("Q\nQ") << R(0, 0, 3, 2) << 2 << QStringLiteral("Q\nQ\nQ\nQyz");
    // The end of the range must follow the joined lines: it starts at (2, 1), moves to (1, 1)
    // after the first replacement and to (0, 3) after the second. The line feed after the third
    // "a" lies outside it, so only two matches are found.
    QTest::newRow("replace: the range ends before the last line")
        << QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a")} << "a\\n"
        << true << QStringLiteral("b") << R(0, 0, 2, 1) << 2 << QStringLiteral("bba\na");
    // After two replacements the line is "--ab" and the search resumes at column 2. The ^ matches
    // there although it is not the line's start, because the searched text begins at the
    // resumption point.
    QTest::newRow("replace: ^ holds at each resumption")
        << QStringList{QStringLiteral("ab"), QStringLiteral("ab")} << "^a|b\\n"
        << true << QStringLiteral("-") << R(0, 0, 1, 2) << 3 << QStringLiteral("---b");
    // Once "x" has become "_", the "y" follows a word character, and \b would fail with that
    // context. It holds because the text before the resumption point is not seen.
    QTest::newRow("replace: a word boundary at the resumption")
        << QStringList{QStringLiteral("xy"), QStringLiteral("xy")} << "\\by\\n|x" << true << QStringLiteral("_")
        << R(0, 0, 1, 2) << 3 << QStringLiteral("___y");
    // The empty match at column 0 puts in a dot, then the loop steps over "a". The line feed is
    // replaced next, and an empty match before "b" adds the last dot, giving ".a..b".
    QTest::newRow("replace: empty matches") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << "(\\n)?" << true
                                            << QStringLiteral(".") << R(0, 0, 1, 1) << 3 << QStringLiteral(".a..b");
    QTest::newRow("replace: the whole range")
        << QStringList{QStringLiteral("ab"), QStringLiteral("cd")} << "ab\\ncd" << true << QStringLiteral("1\n2\n3")
        << R(0, 0, 1, 2) << 1 << QStringLiteral("1\n2\n3");
}

void ZazodSearchTest::keptRegExpEngine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, pattern);
    QFETCH(bool, replace);
    QFETCH(QString, replacement);
    QFETCH(R, range);
    QFETCH(int, matches);
    QFETCH(QString, text);

    ZazodDocument doc;
    QVERIFY(doc.setText(lines));
    ZazodRegExpSearch kept(&doc, Qt::CaseSensitive);
    // The range's end has to move with the edits, since replacements change line counts and
    // columns. A plain cursor would go stale after the first one.
    const std::unique_ptr<Penna::MovingCursor> end(doc.newMovingCursor(range.end(), Penna::MovingCursor::StayOnInsert));
    Penna::Cursor from = range.start();
    int found = 0;
    // The bound ends a loop that makes no progress. The count would then be 101, which fails the
    // comparison with the expected number below.
    while (found <= 100) {
        const R working(from, end->toCursor());
        const QVector<R> match = kept.search(pattern, working);
        // A new engine has nothing remembered, so its answer is the reference for the kept one.
        // Comparing at every step pins a difference to the match where it first appears.
        ZazodRegExpSearch fresh(&doc, Qt::CaseSensitive);
        QCOMPARE(match, fresh.search(pattern, working));
        if (!match.first().isValid())
            break;
        ++found;
        Penna::Cursor next = match.first().end();
        if (replace) {
            const R matched = match.first();
            QVERIFY(doc.replaceText(matched, replacement));
            const int feeds = replacement.count(QLatin1Char('\n'));
            next = feeds == 0 ? Penna::Cursor(matched.start().line(), matched.start().column() + replacement.length())
                              : Penna::Cursor(matched.start().line() + feeds,
                                              replacement.length() - replacement.lastIndexOf(QLatin1Char('\n')) - 1);
            // The engine is given the range as it was before the edit and the end of the new text,
            // after the document has changed. With these two it can adjust the text it keeps.
            kept.matchReplaced(matched, next);
        }
        // An empty match would be found again at the same place for ever, so the search moves on
        // by one character, or to the next line when at the end of one. At the end of the document
        // there is nowhere left to go.
        if (match.first().isEmpty()) {
            if (next.column() < doc.lineLength(next.line()))
                next.setColumn(next.column() + 1);
            else if (next.line() + 1 < doc.lines())
                next = Penna::Cursor(next.line() + 1, 0);
            else
                break;
        }
        // Stopping here keeps the loop from searching an empty or reversed range.
        if (next >= end->toCursor())
            break;
        from = next;
    }
    QCOMPARE(found, matches);
    QCOMPARE(doc.text(), text);
}

// Edits the engine was not told about make it join the lines again.
void ZazodSearchTest::keptRegExpEngineSeesOtherEdits()
{
    ZazodDocument doc;
    QVERIFY(doc.setText(QStringList{QStringLiteral("ab"), QStringLiteral("c a"), QStringLiteral("b c")}));
    ZazodRegExpSearch kept(&doc, Qt::CaseSensitive);
    const QString pattern = QStringLiteral("a\\n?b");
    QCOMPARE(kept.search(pattern, R(0, 0, 2, 3)).first(), R(0, 0, 0, 2));

    // Text inserted after the match, then a search from its end.
    QVERIFY(doc.insertText(Penna::Cursor(1, 2), QStringLiteral("xx")));
    QCOMPARE(kept.search(pattern, R(0, 2, 2, 3)).first(), R(1, 4, 2, 1));

    // The match replaced as the engine is told, then text after it changed
    // without telling it; the range's end stays where it was.
    QVERIFY(doc.replaceText(R(1, 4, 2, 1), QStringLiteral("Q\nR")));
    kept.matchReplaced(R(1, 4, 2, 1), Penna::Cursor(2, 1));
    // Both the old " c" and the new "ab" are two characters long, so the range still ends at (2,
    // 3). The engine cannot notice this edit from the range or the line lengths; it must find it
    // some other way.
    QVERIFY(doc.replaceText(R(2, 1, 2, 3), QStringLiteral("ab")));
    QCOMPARE(doc.text(), QStringLiteral("ab\nc xxQ\nRab"));
    QCOMPARE(kept.search(pattern, R(2, 1, 2, 3)).first(), R(2, 1, 2, 3));

    // A search that starts before the last one, and one from a later line.
    QCOMPARE(kept.search(pattern, R(0, 0, 2, 3)).first(), R(0, 0, 0, 2));
    QCOMPARE(kept.search(pattern, R(1, 0, 2, 3)).first(), R(2, 1, 2, 3));
}

// A sequence that is not recognised loses its backslash and leaves the rest, as in "\." giving
// ".". Only a backslash at the very end stays.
void ZazodSearchTest::escapePlaintext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tab") << "a\\tb" << "a\tb";
    QTest::newRow("line feed and carriage return") << "\\n\\r" << "\n\r";
    QTest::newRow("other control characters") << "\\a\\f\\v" << QString(QChar(7)) + QChar(12) + QChar(11);
    QTest::newRow("backslash") << "\\\\" << "\\";
    QTest::newRow("capture numbers are digits") << "\\1\\9" << "19";
    QTest::newRow("hexadecimal code") << "\\x0041" << "A";
    // A code needs four hexadecimal digits. With three, the "x" is taken as an ordinary escaped
    // character and the digits stay as text.
    QTest::newRow("short hexadecimal code") << "\\x004" << "x004";
    QTest::newRow("no hexadecimal digits") << "\\xg123" << "xg123";
    QTest::newRow("octal code") << "\\0101" << "A";
    // Octal 0400 is 256, one above the largest value a \0 code accepts, so nothing is converted
    // and only the backslash goes.
    QTest::newRow("octal out of range") << "\\0400" << "0400";
    QTest::newRow("lone \\0") << "\\0" << "0";
    QTest::newRow("case switches and counter are letters") << "\\U\\L\\E\\u\\l\\#" << "ULEul#";
    QTest::newRow("trailing backslash") << "ab\\" << "ab\\";
    QTest::newRow("escaped dot") << "\\." << ".";
}

void ZazodSearchTest::escapePlaintext()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ZazodRegExpSearch::escapePlaintext(text), expected);
}

void ZazodSearchTest::isMultiLine_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("expected");

    QTest::newRow("line feed") << "a\\nb" << true;
    // The answer is cautious: \x0041 is the letter A, yet any hexadecimal or octal escape counts
    // as possibly matching a line feed, whatever its value.
    QTest::newRow("hexadecimal") << "\\x0041" << true;
    QTest::newRow("octal") << "\\0101" << true;
    QTest::newRow("line feed in a class") << "[a\\n]" << true;
    QTest::newRow("hexadecimal in a class") << "[\\x]" << true;
    QTest::newRow("white space") << "a\\sb" << false;
    QTest::newRow("dot") << "a.b" << false;
    // The first backslash escapes the second, so the "n" is a plain letter. The scan has to step
    // over escapes in pairs.
    QTest::newRow("escaped backslash before n") << "\\\\n" << false;
    QTest::newRow("trailing backslash") << "ab\\" << false;
    QTest::newRow("plain") << "abc" << false;
}

void ZazodSearchTest::isMultiLine()
{
    QFETCH(QString, pattern);
    QFETCH(bool, expected);
    QCOMPARE(ZazodRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp2).isMultiLine(), expected);
}

// The wrapper's searches with an end limit: the text after the limit is not
// there for the expression, and the captures still read the text as it was
// searched after the caller changed its own.
void ZazodSearchTest::limitedSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("captures");

    QTest::newRow("before the limit") << "xab ab" << "(a)(b)" << 0 << 4 << false << 1 << QStringList{"ab", "a", "b"};
    QTest::newRow("not across the limit") << "xab ab" << "b a" << 0 << 4 << false << -1 << QStringList{""};
    // With the limit at 3 the expression sees "abc" only, so $ holds after "c" and the match is
    // "bc" at 1.
    QTest::newRow("$ at the limit") << "abcd" << "(b.)$" << 0 << 3 << false << 1 << QStringList{"bc", "bc"};
    QTest::newRow("the whole limited text") << "abcd" << "(a)bc" << 0 << 3 << false << 0 << QStringList{"abc", "a"};
    // A limit past the end of the text is the same as none; a negative one acts likewise in the
    // next row.
    QTest::newRow("no limit past the end") << "abcd" << "c(d)" << 0 << 9 << false << 2 << QStringList{"cd", "d"};
    QTest::newRow("a negative end is no limit") << "abcd" << "c(d)" << 1 << -1 << false << 2 << QStringList{"cd", "d"};
    QTest::newRow("backwards: the last start") << "ab ab ab" << "(a)b" << 0 << 5 << true << 3 << QStringList{"ab", "a"};
    QTest::newRow("backwards: the whole part") << "xabcx" << "(a)bc" << 1 << 4 << true << 1 << QStringList{"abc", "a"};
    // The offset does not cut the text off in front: "x" at index 0 is still seen, so ^ fails at
    // 1. Both the whole match and the group then read as empty strings.
    QTest::newRow("backwards: caret at the part's start, context before it")
        << "xab" << "^(a)" << 1 << 3 << true << -1 << QStringList{"", ""};
    QTest::newRow("backwards: nothing in the part") << "abxx" << "a" << 1 << 4 << true << -1 << QStringList{""};
}

void ZazodSearchTest::limitedSearch()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, offset);
    QFETCH(int, end);
    QFETCH(bool, backwards);
    QFETCH(int, expected);
    QFETCH(QStringList, captures);

    // Lives outside the block, so the captures are compared after the engine and the searched
    // string are gone and must hold their own text.
    QStringList got;
    {
        ZazodRegExp re(pattern, Qt::CaseSensitive, QRegExp::RegExp2);
        QString searched = text;
        // In both directions offset is the lower bound and end the upper one. This differs from
        // QRegExp::lastIndexIn, whose offset is the place where the backward search begins.
        const int found = backwards ? re.lastIndexIn(searched, offset, end) : re.indexIn(searched, offset, end);
        QCOMPARE(found, expected);
        searched.fill(QLatin1Char('#'));
        searched.clear();
        for (int i = 0; i <= re.numCaptures(); ++i)
            got << re.cap(i);
    }
    QCOMPARE(got, captures);
}

void ZazodSearchTest::repairPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("repaired");
    QTest::addColumn<bool>("matchesLineBreak");

    QTest::newRow("dot outside a class") << "a.b" << "a[^\\n]b" << false;
    QTest::newRow("dot inside a class") << "[.]" << "[.]" << false;
    QTest::newRow("white space outside a class") << "\\s" << "[ \\t]" << false;
    // Inside a class only the blank and the tab are put in, without brackets of their own, as
    // these would end the class early.
    QTest::newRow("white space inside a class") << "[\\s,]" << "[ \\t,]" << false;
    // An escaped bracket opens no class, so the dot after it is still outside one and has to be
    // rewritten.
    QTest::newRow("escaped bracket opens no class") << "\\[." << "\\[[^\\n]" << false;
    QTest::newRow("line feed") << "a\\n." << "a\\n[^\\n]" << true;
    QTest::newRow("octal is copied whole") << "\\0101." << "\\0101[^\\n]" << true;
    QTest::newRow("short octal") << "\\01." << "\\01[^\\n]" << true;
    QTest::newRow("hexadecimal is copied whole") << "\\x0041." << "\\x0041[^\\n]" << true;
    QTest::newRow("trailing backslash") << "a\\" << "a\\" << false;
}

void ZazodSearchTest::repairPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, repaired);
    QFETCH(bool, matchesLineBreak);

    ZazodRegExp re(pattern, Qt::CaseSensitive, QRegExp::RegExp2);
    // Starts as the opposite of the expected value, so the comparison fails unless repairPattern
    // really writes it, for false as well as for true.
    bool lineBreak = !matchesLineBreak;
    re.repairPattern(lineBreak);
    QCOMPARE(re.pattern(), repaired);
    QCOMPARE(lineBreak, matchesLineBreak);
}

void ZazodSearchTest::buildReplacement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("captures");
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("goodies");
    QTest::addColumn<QString>("expected");

    // Index 0 is the whole match and the groups follow from 1, so \1 reads "ab" here.
    const QStringList abcd{QStringLiteral("ab-cd"), QStringLiteral("ab"), QStringLiteral("cd")};
    const QStringList whole{QStringLiteral("M")};
    QTest::newRow("upper case up to \\E") << "\\U\\1\\E-\\2" << abcd << 0 << true << "AB-cd";
    QTest::newRow("upper first waits for a non-empty text")
        << "\\u\\2\\1" << QStringList{QStringLiteral("abc"), QStringLiteral("abc"), QString()} << 0 << true << "Abc";
    QTest::newRow("upper first") << "\\u\\1" << QStringList{QString(), QStringLiteral("hello")} << 0 << true << "Hello";
    QTest::newRow("lower first") << "\\lABC" << QStringList() << 0 << true << "aBC";
    QTest::newRow("lower case up to \\E") << "\\LABC\\Ex" << QStringList() << 0 << true << "abcx";
    QTest::newRow("conversion of a code") << "\\U\\x0061" << QStringList() << 0 << true << "A";
    QTest::newRow("counter") << "\\#" << QStringList() << 7 << true << "7";
    // The number of # characters is the smallest width, filled with zeros: three of them turn 7
    // into "007". A longer number is written in full, as a later row with 1234 shows.
    QTest::newRow("counter with width") << "\\###" << QStringList() << 7 << true << "007";
    QTest::newRow("counter is not cut") << "\\##" << QStringList() << 1234 << true << "1234";
    QTest::newRow("counter keeps the conversion") << "\\U\\#a" << QStringList() << 7 << true << "7A";
    // The octal reading comes first: with a match "M" at hand, \0101 still gives "A". Only when
    // the digits form no valid code does \0 stand for the match, as in the rows below, and the
    // other digits are then kept as text.
    QTest::newRow("octal code") << "\\0101" << whole << 0 << true << "A";
    QTest::newRow("\\0 at the end is the match") << "x\\0" << whole << 0 << true << "xM";
    QTest::newRow("octal out of range is the match") << "\\0400" << whole << 0 << true << "M400";
    QTest::newRow("short octal is the match") << "\\05" << whole << 0 << true << "M5";
    QTest::newRow("hexadecimal code") << "\\x0041" << QStringList() << 0 << true << "A";
    QTest::newRow("short hexadecimal at the end") << "\\x004" << QStringList() << 0 << true << "x004";
    QTest::newRow("short hexadecimal") << "\\x12" << QStringList() << 0 << true << "x12";
    QTest::newRow("no hexadecimal digits") << "\\xg123" << QStringList() << 0 << true << "xg123";
    QTest::newRow("trailing backslash") << "a\\" << QStringList() << 0 << true << "a\\";
    QTest::newRow("capture beyond the groups") << "\\5" << abcd << 0 << true << "5";
    QTest::newRow("escaped characters") << "\\\\\\.\\b" << QStringList() << 0 << true << "\\.b";
    QTest::newRow("controls") << "\\a\\f\\n\\r\\t\\v" << QStringList() << 0 << true
                              << QString(QChar(7)) + QChar(12) + QChar(10) + QChar(13) + QChar(9) + QChar(11);
    // Without goodies, \# is an ordinary escaped character: the backslash goes, and the three #
    // signs remain.
    QTest::newRow("goodies off: counter") << "\\###" << QStringList() << 7 << false << "###";
    QTest::newRow("goodies off: conversion") << "\\Uab" << QStringList() << 0 << false << "Uab";
    QTest::newRow("goodies off: captures still work") << "\\1" << abcd << 0 << false << "ab";
}

void ZazodSearchTest::buildReplacement()
{
    QFETCH(QString, text);
    QFETCH(QStringList, captures);
    QFETCH(int, counter);
    QFETCH(bool, goodies);
    QFETCH(QString, expected);
    QCOMPARE(ZazodRegExpSearch::buildReplacement(text, captures, counter, goodies), expected);
    // Leaving out the last argument must give the same as passing true.
    if (goodies)
        QCOMPARE(ZazodRegExpSearch::buildReplacement(text, captures, counter), expected);
}

void ZazodSearchTest::patternSizes_data()
{
    QTest::addColumn<QString>("pattern");
    // What the engine says is wrong with the pattern; empty for a valid one.
    QTest::addColumn<QString>("error");

    const QString tooLong = QStringLiteral("pattern too long");
    // A unit repeated to the lengths around the 16-bit maxima.
    const QVector<int> sizes{0, 1, 32767, 32768, 32769, 65535, 65536, 65537};
    for (const int size : sizes) {
        const QString letters(size, QLatin1Char('a'));
        // The length limit for plain letters lies exactly here: 32768 are accepted and 32769 are
        // refused.
        QTest::addRow("%d letters", size) << letters << (size <= 32768 ? QString() : tooLong);
        // A class counts as a single unit however many letters it lists, so each size above 0 is
        // valid. Size 0 gives "[]", which is malformed.
        QTest::addRow("%d letters in one class", size)
            << QStringLiteral("[%1]").arg(letters) << (size > 0 ? QString() : QStringLiteral("unexpected end"));
        // Of the sizes listed, only 0 and 1 fall on the accepted side. A separate row with 200
        // repetitions shows that the real limit is higher than 1.
        QTest::addRow("%d times a*", size) << QStringLiteral("a*").repeated(size) << (size <= 1 ? QString() : tooLong);
        QTest::addRow("%d groups", size) << QStringLiteral("(a)").repeated(size) << (size <= 1 ? QString() : tooLong);
        QTest::addRow("%d alternatives", size)
            << QStringLiteral("ab|").repeated(size) + QLatin1Char('c') << (size <= 10000 ? QString() : tooLong);
    }
    QTest::newRow("33,334 sibling groups") << QStringLiteral("(a)").repeated(33334) << tooLong;
    QTest::newRow("a few hundred a*") << QStringLiteral("a*").repeated(200) << QString();
    // Short to write but huge once expanded: 1000 times 1000 is a million copies of "x". The size
    // must be judged by what the repetitions multiply to, not by the length of the pattern.
    QTest::newRow("a repetition of repetitions") << QStringLiteral("(?:x{1000}){1000}") << tooLong;
    QTest::newRow("repetitions of optional parts") << QStringLiteral("(?:a{0,100}){0,100}") << tooLong;
    QTest::newRow("a long optional run") << QStringLiteral("a{0,1000}") << QString();
    // What stands inside a look-ahead counts too, here 200 starred letters repeated 1000 times.
    QTest::newRow("a look-ahead repeated") << QStringLiteral("(?:(?=(?:a*){200})b){1000}") << tooLong;
    QTest::newRow("a usual expression") << QStringLiteral("\\b(\\w+)\\s*=\\s*(\"[^\"]*\"|\\d+)") << QString();
    // This pattern is too large and also malformed, and the size is what gets reported. The short
    // one in the last row has the same open bracket and gets the syntax error instead.
    QTest::newRow("a malformed one after a long run")
        << QStringLiteral("a*").repeated(4000) + QLatin1Char('(') << tooLong;
    QTest::newRow("a malformed short one") << QStringLiteral("a*(") << QStringLiteral("unexpected end");
}

// A pattern of any length is read, or refused, in one pass: the engine is
// never given a machine it would take minutes (or all memory) to build, and
// searching with a refused pattern finds nothing.
void ZazodSearchTest::patternSizes()
{
    QFETCH(QString, pattern);
    QFETCH(QString, error);

    const ZazodRegExp regExp(pattern, Qt::CaseSensitive, QRegExp::RegExp2);
    QCOMPARE(regExp.isValid(), error.isEmpty());
    // A refused pattern is still handed back unchanged, so callers can show it next to the error.
    QCOMPARE(regExp.pattern(), pattern);
    if (!error.isEmpty())
        QCOMPARE(regExp.errorString(), error);

    ZazodDocument doc;
    QVERIFY(doc.setText(QStringList{QStringLiteral("x"), QStringLiteral("abc")}));
    ZazodRegExpSearch search(&doc, Qt::CaseSensitive);
    const QVector<R> found = search.search(pattern, R(0, 0, 1, 3), false);
    // For a valid pattern only the shape of the result is checked, because some rows match this
    // small document and others do not. A refused one gives a single invalid range, however many
    // groups it has.
    QVERIFY(!found.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(found, QVector<R>{R::invalid()});
}

// Supplies main() and runs the slots above. As the class with Q_OBJECT is declared in a .cpp file,
// its moc output has to be included after it.
QTEST_MAIN(ZazodSearchTest)

#include "orviksearchtest.moc"

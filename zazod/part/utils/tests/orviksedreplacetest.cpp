// The command "s": splitting the command, replacing over lines and ranges,
// empty matches, the messages, the interactive replacer, and the results of
// sed on the same lines.

#include "orviksedreplace.h"

#include "documentfixture.h"
#include "orvikdocument.h"
#include "orviklongoperation.h"
#include "orviksearchbar.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviemulatedcommandbar.h"
#include "pennatest.h"
#include "vexatest.h"

#include <vglobal.h>
#include <vlocale.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs substitution commands on small documents and compares the resulting lines, the message and
// the return value with table rows. Methods ending in _data fill the table for the method of the
// same name without that ending. Most whole-command tests go through run(), which builds a fresh
// document and view, while tests that look at cursor, undo steps or the Vi bar set up their own.
// The interactive replacer is also driven directly, match by match, and likeSed() takes its
// expected text from the sed program instead of a table. Settings shared by the process are put
// back inside the test that changed them.
class OrvikSedReplaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void replace_data();
    void replace();
    void malformed_data();
    void malformed();
    void cursorAfterReplacing_data();
    void cursorAfterReplacing();
    void invalidPattern_data();
    void invalidPattern();
    void oneUndoStepAndSearchPattern();
    void interactiveOutsideViMode();
    void interactiveInViBar_data();
    void interactiveInViBar();
    void replacer();
    void matchByMatch_data();
    void matchByMatch();
    void likeSed_data();
    void likeSed();
    void growingResult();
    void viewCursorFollows_data();
    void viewCursorFollows();
    void cancelled_data();
    void cancelled();

private:
    // What is left of a command once its document and view are gone: the return value, the message
    // and the text afterwards.
    struct Run {
        bool ok = false;
        QString message;
        QStringList lines;
    };
    static Run run(const QStringList &lines, const QString &command, int first = -1, int last = -1, int cursorLine = 0);
};

// Fills a new document, puts the cursor at the start of cursorLine and executes the command there.
// A negative first means that no range was given, so the command falls back to the cursor's line.
OrvikSedReplaceTest::Run OrvikSedReplaceTest::run(const QStringList &lines, const QString &command, int first, int last,
                                                  int cursorLine)
{
    ZazodDocument doc;
    // Declared after the document, so the view is destroyed before the document it shows.
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    DocumentFixture::fill(doc, lines);
    view->setCursorPosition(Penna::Cursor(cursorLine, 0));
    ZazodCommands::SedReplace sed;
    Run result;
    // Ranges name whole lines: both columns are 0, yet the last line takes part in full. A range
    // from 0 to 2 replaces in three lines.
    const Penna::Range range = first < 0 ? Penna::Range::invalid() : Penna::Range(first, 0, last, 0);
    result.ok = sed.exec(view.get(), command, result.message, range);
    result.lines = DocumentFixture::linesOf(doc);
    return result;
}

void OrvikSedReplaceTest::parse_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("delimiter");
    // Begin and end of the find part, then of the replacement, as indexes into the command with
    // the end included. In "s/abc/xy/g" the letters abc stand at 2 to 4 and xy at 6 to 7.
    QTest::addColumn<QList<int>>("positions");
    const QList<int> untouched{100, 101, 102, 103};
    QTest::newRow("find, replace and flags") << "s/abc/xy/g" << true << "/" << QList<int>{2, 4, 6, 7};
    // An empty part is reported as -1 and -2, so that end - begin + 1 still gives its length, 0.
    QTest::newRow("empty find") << "s//xy/" << true << "/" << QList<int>{-1, -2, 3, 4};
    QTest::newRow("empty replace") << "s/abc//" << true << "/" << QList<int>{2, 4, -1, -2};
    // The closing delimiter may be left out; the replacement then runs to the end of the command,
    // here the b at index 4.
    QTest::newRow("no closing delimiter") << "s/a/b" << true << "/" << QList<int>{2, 2, 4, 4};
    QTest::newRow("blanks before the delimiter") << "s  #a#bc#" << true << "#" << QList<int>{4, 4, 6, 7};
    // The backslash at 3 and the slash at 4 both belong to the find part, which ends at 5. parse()
    // reports positions and does not unescape anything.
    QTest::newRow("escaped delimiter stays") << "s/a\\/b/c/" << true << "/" << QList<int>{2, 5, 7, 7};
    QTest::newRow("underscore") << "s_a_b_" << true << "_" << QList<int>{2, 2, 4, 4};
    QTest::newRow("bracket delimiter") << "s]a]b]" << true << "]" << QList<int>{2, 2, 4, 4};
    QTest::newRow("three flags") << "s/a/b/igc" << true << "/" << QList<int>{2, 2, 4, 4};
    // When parse() refuses a command it must leave all output arguments as they were, so the
    // failing rows expect the values parse() was called with.
    QTest::newRow("letter as delimiter") << "sabc" << false << "old" << untouched;
    QTest::newRow("letter after blanks") << "s a/b/" << false << "old" << untouched;
    // Up to three flags out of i, g and c are accepted; a fourth makes the command malformed even
    // if it repeats a known letter.
    QTest::newRow("four flags") << "s/a/b/gggg" << false << "old" << untouched;
    QTest::newRow("unknown flag") << "s/a/b/x" << false << "old" << untouched;
    QTest::newRow("find part only") << "s/a" << false << "old" << untouched;
    QTest::newRow("not s") << "x/a/b/" << false << "old" << untouched;
}

void OrvikSedReplaceTest::parse()
{
    QFETCH(QString, command);
    QFETCH(bool, ok);
    QFETCH(QString, delimiter);
    QFETCH(QList<int>, positions);
    // Recognisable starting values: if parse() wrote to an argument before failing, the comparison
    // with "old" and 100 to 103 would show it.
    QString delim = QStringLiteral("old");
    int findBegin = 100, findEnd = 101, replaceBegin = 102, replaceEnd = 103;
    QCOMPARE(ZazodCommands::SedReplace::parse(command, delim, findBegin, findEnd, replaceBegin, replaceEnd), ok);
    QCOMPARE(delim, delimiter);
    QCOMPARE((QList<int>{findBegin, findEnd, replaceBegin, replaceEnd}), positions);
}

void OrvikSedReplaceTest::replace_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("first"); // -1: no range, the cursor's line
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");

    const QStringList aaa{"a a a"};
    QTest::newRow("first match") << aaa << "s/a/b/" << -1 << -1 << QStringList{"b a a"}
                                 << "1 replacement done on 1 line";
    // Figures in the locale's format, as the status bar shows them.
    const auto lineTimes = [](const QString &line, int n) {
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << line;
        return lines;
    };
    // Two matches in each of 1,200 lines give 2,400. Both figures carry a thousands separator, so
    // the row also depends on the locale in use.
    QTest::newRow("thousands") << lineTimes(QStringLiteral("aa"), 1200) << "s/a/b/g" << 0 << 1199
                               << lineTimes(QStringLiteral("bb"), 1200) << "2,400 replacements done on 1,200 lines";
    QTest::newRow("every match") << aaa << "s/a/b/g" << -1 << -1 << QStringList{"b b b"}
                                 << "3 replacements done on 1 line";
    QTest::newRow("three lines") << QStringList{"a", "xa", "ya"} << "s/a/b/" << 0 << 2 << QStringList{"b", "xb", "yb"}
                                 << "3 replacements done on 3 lines";
    // The second line would match as well, but without a range only the line of the cursor is
    // worked on.
    QTest::newRow("only the cursor line")
        << QStringList{"a", "a"} << "s/a/b/" << -1 << -1 << QStringList{"b", "a"} << "1 replacement done on 1 line";
    QTest::newRow("ignoring case") << QStringList{"a"} << "s/A/b/i" << -1 << -1 << QStringList{"b"}
                                   << "1 replacement done on 1 line";
    QTest::newRow("case matters") << QStringList{"a"} << "s/A/b/" << -1 << -1 << QStringList{"a"}
                                  << "0 replacements done on 0 lines";
    QTest::newRow("hash") << QStringList{"a"} << "s#a#b#" << -1 << -1 << QStringList{"b"}
                          << "1 replacement done on 1 line";
    QTest::newRow("dash") << QStringList{"a"} << "s-a-b-" << -1 << -1 << QStringList{"b"}
                          << "1 replacement done on 1 line";
    QTest::newRow("underscore") << QStringList{"a"} << "s_a_b_" << -1 << -1 << QStringList{"b"}
                                << "1 replacement done on 1 line";
    QTest::newRow("no closing delimiter")
        << aaa << "s/a/b" << -1 << -1 << QStringList{"b a a"} << "1 replacement done on 1 line";
    // Flags are recognised after a third delimiter only. Without it "ig" is the replacement, and
    // as no case flag is set either, the capital X stays.
    QTest::newRow("flag letters as replacement")
        << QStringList{"xX x"} << "s/x/ig" << -1 << -1 << QStringList{"igX x"} << "1 replacement done on 1 line";
    QTest::newRow("escaped delimiter") << QStringList{"a/b"} << "s/a\\/b/c/" << -1 << -1 << QStringList{"c"}
                                       << "1 replacement done on 1 line";
    QTest::newRow("tab") << QStringList{"x"} << "s/x/a\\tb/" << -1 << -1 << QStringList{"a\tb"}
                         << "1 replacement done on 1 line";
    QTest::newRow("bell") << QStringList{"x"} << "s/x/\\a/" << -1 << -1 << QStringList{QString(QChar(7))}
                          << "1 replacement done on 1 line";
    // The command holds two backslashes before the t. They make one literal backslash, which
    // leaves a plain t and not a tab.
    QTest::newRow("escaped backslash before t")
        << QStringList{"x"} << "s/x/a\\\\tb/" << -1 << -1 << QStringList{"a\\tb"} << "1 replacement done on 1 line";
    // Read from the left, the first two backslashes make a literal one and the third forms a tab
    // with the t.
    QTest::newRow("three backslashes before t")
        << QStringList{"x"} << "s/x/\\\\\\t/" << -1 << -1 << QStringList{"\\\t"} << "1 replacement done on 1 line";
    QTest::newRow("captures") << QStringList{"ab"} << "s/(a)(b)/\\2\\1/" << -1 << -1 << QStringList{"ba"}
                              << "1 replacement done on 1 line";
    QTest::newRow("prefix every line") << QStringList{"a", "b", "c"} << "s/^/# /" << 0 << 2
                                       << QStringList{"# a", "# b", "# c"} << "3 replacements done on 3 lines";
    QTest::newRow("prefix an empty last line")
        << QStringList{"a", ""} << "s/^/#/" << 0 << 1 << QStringList{"#a", "#"} << "2 replacements done on 2 lines";
    // The first replacement adds a line, so the last line to work on moves from 1 to 2. Without
    // that shift the second line would be missed; with too large a shift the third "a", outside
    // the range, would change too.
    QTest::newRow("line feed moves the end line")
        << QStringList{"a", "a", "a"} << "s/a/x\\ny/" << 0 << 1 << QStringList{"x", "y", "x", "y", "a"}
        << "2 replacements done on 2 lines";
    // The inserted line feed creates a new line end. Searching must go on behind the inserted
    // text, or $ would match there again without end.
    QTest::newRow("line feed at every line end") << QStringList{"a", "b"} << "s/$/\\n/g" << 0 << 1
                                                 << QStringList{"a", "", "b", ""} << "2 replacements done on 2 lines";
    QTest::newRow("line feed at every line start") << QStringList{"a", "b"} << "s/^/\\n/g" << 0 << 1
                                                   << QStringList{"", "a", "", "b"} << "2 replacements done on 2 lines";
    QTest::newRow("empty lines") << QStringList{"", ""} << "s/$/\\n/g" << 0 << 1 << QStringList{"", "", "", ""}
                                 << "2 replacements done on 2 lines";
    QTest::newRow("joining lines") << QStringList{"a", "b", "c"} << "s/\\n//g" << 0 << 1 << QStringList{"abc"}
                                   << "2 replacements done on 3 lines";
    QTest::newRow("joining many lines") << QStringList{"a", "b", "c", "d", "e", "f"} << "s/\\n//g" << 0 << 5
                                        << QStringList{"abcdef"} << "5 replacements done on 6 lines";
    // The replaced text is not searched again. From a, b, c, d each match takes a feed and the
    // letter behind it, giving "b ", "c " and "d " after the first a.
    QTest::newRow("joining pairs of lines") << QStringList{"a", "b", "c", "d"} << "s/\\n(.)/\\1 /g" << 0 << 3
                                            << QStringList{"ab c d "} << "3 replacements done on 4 lines";
    QTest::newRow("line feed kept after a join") << QStringList{"xa", "ya", "z"} << "s/a\\n/\\n-/g" << 0 << 2
                                                 << QStringList{"x", "-y", "-z"} << "2 replacements done on 3 lines";
    // After the first join the rest of the old second line, "xa", stands behind the dash, and its
    // match with the following "b" must still be found. Five old lines take part in the three
    // matches.
    QTest::newRow("matches across lines one after another")
        << QStringList{"xa", "bxa", "b", "a", "b"} << "s/a\\nb/-/g" << 0 << 4 << QStringList{"x-x-", "-"}
        << "3 replacements done on 5 lines";
    QTest::newRow("matches across lines replaced by line feeds")
        << QStringList{"a", "ba", "b"} << "s/a\\nb/X\\nY/g" << 0 << 2 << QStringList{"X", "YX", "Y"}
        << "2 replacements done on 3 lines";
    QTest::newRow("matches across lines, one per line")
        << QStringList{"a", "ba", "b", "a", "b"} << "s/a\\nb/-/" << 0 << 4 << QStringList{"-a", "b", "-"}
        << "2 replacements done on 4 lines";
    // There is no x, so the pattern matches emptily at columns 0, 1, 2 and 3, the last one being
    // the line end.
    QTest::newRow("empty matches between characters")
        << QStringList{"abc"} << "s/x*/-/g" << -1 << -1 << QStringList{"-a-b-c-"} << "4 replacements done on 1 line";
    // An empty match right where the previous match ended is no match of
    // its own, as in sed and vi.
    QTest::newRow("whole lines") << QStringList{"abc", "", "de"} << "s/.*/x/g" << 0 << 2 << QStringList{"x", "x", "x"}
                                 << "3 replacements done on 3 lines";
    // "xx" is replaced as one match. The empty match at column 2, where it ended, is dropped, and
    // the one at the line end, column 3, counts.
    QTest::newRow("no empty match right after a match")
        << QStringList{"xxa"} << "s/x*/-/g" << -1 << -1 << QStringList{"-a-"} << "2 replacements done on 1 line";
    // An empty match before the first b, the run "aaa", and an empty match at the end give three
    // replacements. The position between the run and the c gives none.
    QTest::newRow("runs and gaps") << QStringList{"baaac"} << "s/a*/b/g" << -1 << -1 << QStringList{"bbbcb"}
                                   << "3 replacements done on 1 line";
    QTest::newRow("line end, every match")
        << QStringList{"abc"} << "s/$/;/g" << -1 << -1 << QStringList{"abc;"} << "1 replacement done on 1 line";
    QTest::newRow("line start, every match")
        << QStringList{"abc"} << "s/^/# /g" << -1 << -1 << QStringList{"# abc"} << "1 replacement done on 1 line";
    // "b" and the feed behind it form one match that ends at column 0 of the next line. The empty
    // match there is dropped, so the rule has to hold across a line boundary too.
    QTest::newRow("no empty match right after a match across lines")
        << QStringList{"ab", "c"} << "s/b*\\n?/-/g" << 0 << 1 << QStringList{"-a-c-"}
        << "3 replacements done on 2 lines";
    // A range reaching beyond the document is cut to its last line and is no error.
    QTest::newRow("range past the end") << QStringList{"a", "a"} << "s/a/b/" << 0 << 9 << QStringList{"b", "b"}
                                        << "2 replacements done on 2 lines";
    // Two matches of "a " disappear; the last a has no blank behind it and remains. An empty
    // replacement must not make the search stand still or skip ahead.
    QTest::newRow("replacing with nothing")
        << aaa << "s/a //g" << -1 << -1 << QStringList{"a"} << "2 replacements done on 1 line";
}

void OrvikSedReplaceTest::replace()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, command);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    const Run result = run(lines, command, first, last);
    QVERIFY(result.ok);
    QCOMPARE(result.lines, expected);
    QCOMPARE(result.message, message);
}

void OrvikSedReplaceTest::malformed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ok");
    QTest::newRow("letter after blanks") << "s a/b/" << false;
    QTest::newRow("four flags") << "s/a/b/gggg" << false;
    QTest::newRow("unknown flag") << "s/a/b/x" << false;
    QTest::newRow("no delimiter") << "sabc" << false;
    // An empty find part is well formed, so the command succeeds, but it replaces nothing.
    QTest::newRow("empty find") << "s//b/" << true;
    QTest::newRow("invalid pattern") << "s/(a/b/" << false;
}

void OrvikSedReplaceTest::malformed()
{
    QFETCH(QString, command);
    QFETCH(bool, ok);
    const Run result = run({"a a"}, command);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.lines, QStringList{"a a"});
    // Three kinds of message are accepted: none, a report beginning with "0 ", and, for a failing
    // command only, the reason why the pattern is invalid.
    QVERIFY2(result.message.isEmpty() || result.message.startsWith(QLatin1String("0 "))
                 || (!ok && result.message.startsWith(QLatin1String("Invalid regular expression: "))),
             qPrintable(result.message));
}

// Where a vi user expects the cursor: on the first non-blank of the last
// line that got a replacement, or where it was when nothing was replaced.
// The pattern handed to the search bar must not move it either.
void OrvikSedReplaceTest::cursorAfterReplacing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("first"); // -1: no range, the cursor's line
    QTest::addColumn<int>("last");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<Penna::Cursor>("expected");

    // Column 5 lies inside "four", so a cursor that merely stays put is told apart from one moved
    // to the first non-blank, column 2.
    const Penna::Cursor onFour(3, 5);
    QTest::newRow("first per line") << "s/o/0/" << -1 << -1 << onFour << Penna::Cursor(3, 2);
    QTest::newRow("every match") << "s/o/0/g" << -1 << -1 << onFour << Penna::Cursor(3, 2);
    QTest::newRow("whole document") << "s/o/0/" << 0 << 7 << onFour << Penna::Cursor(6, 3);
    // The cursor starts outside the range and still has to move into it, to the last changed line.
    QTest::newRow("lines 2 to 4") << "s/o/0/" << 1 << 3 << Penna::Cursor(5, 1) << Penna::Cursor(3, 2);
    QTest::newRow("line 7 from line 4") << "s/foo/X/" << 6 << 6 << Penna::Cursor(3, 4) << Penna::Cursor(6, 3);
    QTest::newRow("range without a match in its last line")
        << "s/foo/X/" << 0 << 4 << Penna::Cursor(7, 2) << Penna::Cursor(3, 2);
    QTest::newRow("line feed in the replacement")
        << "s/foo/a\\n  b/" << 1 << 1 << Penna::Cursor(0, 3) << Penna::Cursor(2, 2);
    QTest::newRow("nothing replaced") << "s/zzz/X/" << -1 << -1 << Penna::Cursor(3, 4) << Penna::Cursor(3, 4);
    QTest::newRow("nothing replaced in a range") << "s/foo/X/" << 4 << 5 << Penna::Cursor(3, 4) << Penna::Cursor(3, 4);
}

void OrvikSedReplaceTest::cursorAfterReplacing()
{
    QFETCH(QString, command);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(Penna::Cursor, expected);

    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    auto *zazodView = static_cast<ZazodView *>(view.get());
    DocumentFixture::fill(doc, {"alpha", "  foo one", "two", "  four foo", "five", "six", "   foo seven", "eight"});
    // The incremental bar is up, as after a search from the view.
    zazodView->searchBar();
    view->setCursorPosition(cursor);
    const Penna::Range range = first < 0 ? Penna::Range::invalid() : Penna::Range(first, 0, last, 0);
    QString message;
    QVERIFY2(ZazodCommands::SedReplace().exec(view.get(), command, message, range), qPrintable(message));
    QCOMPARE(view->cursorPosition(), expected);
    // Handing the pattern to the search bar must not leave a match selected in the view either.
    QVERIFY(!view->selection());
}

// A pattern the engine cannot compile is a failure with its reason, and the
// text stays as it was; none of them crashes or hangs.
void OrvikSedReplaceTest::invalidPattern_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("open group") << "s/a(/b/" << -1 << -1;
    QTest::newRow("open bracket, whole document") << "s/[/x/g" << 0 << 1;
    // The pattern is checked before the question whether an interactive run is possible here.
    // Otherwise this row would get the empty message that interactiveOutsideViMode() expects.
    QTest::newRow("asked match by match") << "s/a(/b/c" << -1 << -1;
    // The long patterns in this and the following rows must come back with an error instead of
    // exhausting the stack or running on for ages.
    QTest::newRow("100,000 open groups") << QStringLiteral("s/%1/x/").arg(QString(100000, QLatin1Char('('))) << -1
                                         << -1;
    QTest::newRow("100,000 open brackets")
        << QStringLiteral("s/%1/x/").arg(QString(100000, QLatin1Char('['))) << -1 << -1;
    // The syntax is correct here and in the next row; it is the size of the pattern that must lead
    // to a refusal.
    QTest::newRow("4,000 a*") << QStringLiteral("s/%1/x/").arg(QStringLiteral("a*").repeated(4000)) << 0 << 1;
    QTest::newRow("33,334 groups") << QStringLiteral("s/%1/x/").arg(QStringLiteral("(a)").repeated(33334)) << -1 << -1;
}

void OrvikSedReplaceTest::invalidPattern()
{
    QFETCH(QString, command);
    QFETCH(int, first);
    QFETCH(int, last);
    // The second line holds a literal bracket, so treating a broken pattern as plain text would
    // show up as a changed line.
    const Run result = run({"a a", "[a"}, command, first, last);
    QVERIFY(!result.ok);
    QCOMPARE(result.lines, (QStringList{"a a", "[a"}));
    QVERIFY2(result.message.startsWith(QLatin1String("Invalid regular expression: ")), qPrintable(result.message));
    // The fixed beginning has 28 characters, so more than 30 means that a reason follows. The
    // upper limit keeps a pattern of 100,000 characters from being copied into the message.
    QVERIFY2(result.message.length() > 30 && result.message.length() < 200, qPrintable(result.message));
}

void OrvikSedReplaceTest::oneUndoStepAndSearchPattern()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    auto *zazodView = static_cast<ZazodView *>(view.get());
    DocumentFixture::fill(doc, {"a a", "a", "b", "a"});
    QString msg;
    QVERIFY2(ZazodCommands::SedReplace().exec(view.get(), QStringLiteral("s/a/x\\ny/g"), msg, Penna::Range(0, 0, 3, 0)),
             qPrintable(msg));
    // Two matches in the first line and one each in the second and fourth make 4; the line "b" has
    // none and is not counted.
    QCOMPARE(msg, QStringLiteral("4 replacements done on 3 lines"));
    // All replacements of a command are grouped into one step, even where they add lines. Filling
    // the document has left no step of its own, or the count would be higher.
    QCOMPARE(doc.undoCount(), 1);
    // The find part ends up as the pattern of the search bar, so that the user can go on searching
    // for it.
    QCOMPARE(zazodView->searchBar()->searchPattern(), QStringLiteral("a"));
    doc.undo();
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"a a", "a", "b", "a"}));
}

void OrvikSedReplaceTest::interactiveOutsideViMode()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13025.debug=true"));
    // ignoreMessage() also fails the test when the message does not appear. It has to be
    // registered before the command runs, and the category above has to be enabled for the message
    // to be printed at all.
    QTest::ignoreMessage(QtDebugMsg,
                         "Interactive sedreplace is only currently supported with Vi mode plus Vi emulated command "
                         "bar.");
    const Run result = run({"a"}, QStringLiteral("s/a/b/c"));
    // Filter rules apply to the whole process. They are reset before the checks, because a failing
    // QCOMPARE returns from the method at once.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!result.ok);
    QCOMPARE(result.message, QString());
    QCOMPARE(result.lines, QStringList{"a"});
}

void OrvikSedReplaceTest::interactiveInViBar_data()
{
    QTest::addColumn<bool>("emulateBar");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ok");
    // The text expected in the label that asks the question; the next column is the one for the
    // label that shows a result. An empty entry means that the label stays blank.
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("response");

    QTest::newRow("asks") << true << "s/a/b/c" << true << "replace with b? (y/n/a/q/l)"
                          << "";
    // A line feed in the replacement is shown as backslash and n, so that the question fits on one
    // line.
    QTest::newRow("line feed in the question") << true << "s/a/x\\ny/gc" << true << "replace with x\\ny? (y/n/a/q/l)"
                                               << "";
    // With nothing to ask, the command still succeeds and the report appears in the bar at once.
    QTest::newRow("no match") << true << "s/z/b/c" << true << ""
                              << "0 replacements done on 0 lines";
    // Vi mode alone is not enough: without the emulated command bar the interactive command fails.
    QTest::newRow("classic command line") << false << "s/a/b/c" << false << ""
                                          << "";
}

void OrvikSedReplaceTest::interactiveInViBar()
{
    QFETCH(bool, emulateBar);
    QFETCH(QString, command);
    QFETCH(bool, ok);
    QFETCH(QString, prompt);
    QFETCH(QString, response);

    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    auto *zazodView = static_cast<ZazodView *>(view.get());
    DocumentFixture::fill(doc, {"a a", "a"});
    zazodView->config()->setViInputMode(true);
    // Vi mode is set for this view, but the emulated bar is a global setting that later tests
    // would see. It is therefore switched off again right after the command, before a check can
    // leave the method.
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(emulateBar);
    QString msg;
    const bool result = ZazodCommands::SedReplace().exec(view.get(), command, msg, Penna::Range::invalid());
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(false);

    QCOMPARE(result, ok);
    // Even the report for "no match" goes to the bar's label and not into the message of the
    // command.
    QCOMPARE(msg, QString());
    ZazodViEmulatedCommandBar *bar = zazodView->viModeEmulatedCommandBar();
    // The labels are looked up by object name, so these names must stay in step with the ones the
    // bar gives its children.
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("interactivesedreplace"))->text(), prompt);
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("commandresponsemessage"))->text(), response);
    // Started from the classic command line, the bar still asks.
    QCOMPARE(bar->isActive(), ok && !prompt.isEmpty());
    // isVisibleTo() asks whether the bar would show if the view did, so the view need not be on
    // screen. After "no match" the bar is visible but not active, since it waits for no answer.
    QCOMPARE(bar->isVisibleTo(zazodView), ok);
    // Nothing changes before the user answers.
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"a a", "a"}));
}

void OrvikSedReplaceTest::replacer()
{
    ZazodDocument doc;
    DocumentFixture::fill(doc, {"one a", "a two a", "a"});
    ZazodCommands::SedReplace::InteractiveSedReplacer replacer(&doc, QStringLiteral("(a)"), QStringLiteral("[\\1\n]"),
                                                               true, false, 0, 1);
    QCOMPARE(replacer.currentMatch(), Penna::Range(0, 4, 0, 5));
    // The whole match and its one capture, which \1 in the replacement refers to.
    QCOMPARE(replacer.fullCurrentMatch().size(), 2);
    QCOMPARE(replacer.replacementTextForCurrentMatch(), QStringLiteral("[a\n]"));
    // The real line feed of the replacement text is turned back into backslash and n for the
    // question.
    QCOMPARE(replacer.currentMatchReplacementConfirmationMessage(), QStringLiteral("replace with [a\\n]?"));
    replacer.skipCurrentMatch();
    QCOMPARE(replacer.currentMatch(), Penna::Range(1, 0, 1, 1));
    replacer.replaceCurrentMatch();
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"one a", "[a", "] two a", "a"}));
    // The end line followed the new line: the match on the old line 1 is
    // still in the run, the one on the old line 2 is not.
    QCOMPARE(replacer.currentMatch(), Penna::Range(2, 6, 2, 7));
    replacer.replaceAllRemaining();
    // Only the remaining match in the moved range is replaced. The final "a" keeps its text
    // although its line number has changed twice.
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"one a", "[a", "] two [a", "]", "a"}));
    QVERIFY(!replacer.currentMatch().isValid());
    // Nothing left: skipping and replacing change nothing, nor start over.
    replacer.skipCurrentMatch();
    replacer.replaceCurrentMatch();
    QVERIFY(!replacer.currentMatch().isValid());
    QCOMPARE(replacer.finalStatusReportMessage(), QStringLiteral("2 replacements done on 1 line"));

    // A replacer without any match is valid too: it has no current match, no captures, and reports
    // zeros.
    ZazodCommands::SedReplace::InteractiveSedReplacer none(&doc, QStringLiteral("zzz"), QStringLiteral("y"), true, true,
                                                           0, 4);
    QVERIFY(!none.currentMatch().isValid());
    QCOMPARE(none.fullCurrentMatch().size(), 0);
    QCOMPARE(none.finalStatusReportMessage(), QStringLiteral("0 replacements done on 0 lines"));
}

// The matches an interactive run offers, one after the other, as the user
// answers y (replace) or n (skip): after a match, an empty match right where
// it ended is not offered, whichever the answer was.
void OrvikSedReplaceTest::matchByMatch_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("onlyOnePerLine");
    // One letter for each offered match: y replaces, n skips, a replaces this one and all that
    // follow. The number of letters must equal the number of ranges in the next column.
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QVector<Penna::Range>>("offered");
    QTest::addColumn<QStringList>("expected");

    using R = Penna::Range;
    // Skipping leaves the text alone, so the second offer is at column 3, the end of "xxa". The
    // empty match at column 2 touches the skipped run and is left out.
    QTest::newRow("skipping a run") << QStringList{"xxa"} << "x*" << false << "nn"
                                    << QVector<R>{R(0, 0, 0, 2), R(0, 3, 0, 3)} << QStringList{"xxa"};
    // Ranges refer to the text as it is when they are offered. After "xx" has become "-", the line
    // is "-a" and its end is column 2, not 3.
    QTest::newRow("replacing a run") << QStringList{"xxa"} << "x*" << false << "yy"
                                     << QVector<R>{R(0, 0, 0, 2), R(0, 2, 0, 2)} << QStringList{"-a-"};
    QTest::newRow("replacing, then skipping")
        << QStringList{"xxa"} << "x*" << false << "yn" << QVector<R>{R(0, 0, 0, 2), R(0, 2, 0, 2)} << QStringList{"-a"};
    // The empty match before the run is offered, the one at column 3 right behind it is not, and
    // the one at the line end, column 4, is.
    QTest::newRow("empty matches around a skipped run")
        << QStringList{"abba"} << "b*" << false << "nnn" << QVector<R>{R(0, 0, 0, 0), R(0, 1, 0, 3), R(0, 4, 0, 4)}
        << QStringList{"abba"};
    QTest::newRow("whole lines") << QStringList{"abc", "de"} << ".*" << false << "yy"
                                 << QVector<R>{R(0, 0, 0, 3), R(1, 0, 1, 2)} << QStringList{"-", "-"};
    // An empty line has an empty match of its own: the match before it ended on another line, so
    // the two do not touch.
    QTest::newRow("whole lines, skipped")
        << QStringList{"abc", "", "de"} << ".*" << false << "nnn"
        << QVector<R>{R(0, 0, 0, 3), R(1, 0, 1, 0), R(2, 0, 2, 2)} << QStringList{"abc", "", "de"};
    // The second match takes the line feed and ends at (1, 0). No empty match is offered there,
    // and the next one is behind the c.
    QTest::newRow("a match reaching into the next line")
        << QStringList{"ab", "c"} << "b*\\n?" << false << "nnn"
        << QVector<R>{R(0, 0, 0, 0), R(0, 1, 1, 0), R(1, 1, 1, 1)} << QStringList{"ab", "c"};
    // The answer a has to carry on with the same rule. In "axx" the empty match at column 0 and
    // the run are replaced, the empty one behind the run is not, giving "-a-".
    QTest::newRow("replacing a run, then all the rest")
        << QStringList{"xxa", "axx"} << "x*" << false << "ya" << QVector<R>{R(0, 0, 0, 2), R(0, 2, 0, 2)}
        << QStringList{"-a-", "-a-"};
    // The run that was skipped stays skipped; a works from the current match on and does not go
    // back.
    QTest::newRow("skipping a run, then all the rest")
        << QStringList{"xxa"} << "x*" << false << "na" << QVector<R>{R(0, 0, 0, 2), R(0, 3, 0, 3)}
        << QStringList{"xxa-"};
    // After the answer for "xxa" the search moves to the next line, so the empty match at the end
    // of the first line is never offered.
    QTest::newRow("one per line") << QStringList{"xxa", "x"} << "x*" << true << "yy"
                                  << QVector<R>{R(0, 0, 0, 2), R(1, 0, 1, 1)} << QStringList{"-a", "-"};
}

void OrvikSedReplaceTest::matchByMatch()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, pattern);
    QFETCH(bool, onlyOnePerLine);
    QFETCH(QString, answers);
    QFETCH(QVector<Penna::Range>, offered);
    QFETCH(QStringList, expected);

    ZazodDocument doc;
    DocumentFixture::fill(doc, lines);
    ZazodCommands::SedReplace::InteractiveSedReplacer replacer(&doc, pattern, QStringLiteral("-"), true, onlyOnePerLine,
                                                               0, lines.size() - 1);
    QVector<Penna::Range> seen;
    for (const QChar answer : answers) {
        // Read before answering, because each answer moves the replacer to its next match.
        const Penna::Range match = replacer.currentMatch();
        QVERIFY2(match.isValid(), qPrintable(QStringLiteral("no match left for answer %1").arg(seen.size() + 1)));
        seen << match;
        if (answer == QLatin1Char('a'))
            replacer.replaceAllRemaining();
        else if (answer == QLatin1Char('y'))
            replacer.replaceCurrentMatch();
        else
            replacer.skipCurrentMatch();
    }
    QCOMPARE(seen, offered);
    // After the last answer nothing may be left, so a row with too few letters fails here, just as
    // one with too many fails in the loop.
    QCOMPARE(replacer.currentMatch(), Penna::Range::invalid());
    QCOMPARE(DocumentFixture::linesOf(doc), expected);
}

void OrvikSedReplaceTest::likeSed_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("command");

    // An empty line, digits, blanks at both ends and capitals give the commands below something to
    // get wrong.
    const QStringList words{"the quick brown fox", "", "jumps over 12 lazy dogs 345", "  THE end  "};
    QTest::newRow("first per line") << words << "s/o/0/";
    QTest::newRow("every match") << words << "s/o/0/g";
    QTest::newRow("ignoring case") << words << "s/the/a/gi";
    QTest::newRow("alternatives") << words << "s/e|u/_/g";
    QTest::newRow("numbers") << words << "s/[0-9]+/<N>/g";
    QTest::newRow("swapped words") << words << "s/([a-z]+) ([a-z]+)/\\2 \\1/g";
    QTest::newRow("line ends") << words << "s/$/;/g";
    QTest::newRow("line starts") << words << "s/^/> /";
    QTest::newRow("line feed at line ends") << words << "s/$/\\n/g";
    QTest::newRow("line feed at line starts") << words << "s/^/\\n/g";
    QTest::newRow("trailing blanks") << words << "s/ +$//";
    QTest::newRow("empty matches") << QStringList{"abc"} << "s/x*/-/g";
    // Runs in the middle, a line that is one run, and runs separated by single letters cover the
    // places where an empty match may touch a previous one.
    QTest::newRow("empty matches after a match") << QStringList{"abba", "b", "xbx"} << "s/b*/-/g";
    QTest::newRow("optional letter") << QStringList{"color colour", "u"} << "s/u?/!/g";
    QTest::newRow("whole lines") << words << "s/.*/x/g";
    QTest::newRow("runs of a letter") << QStringList{"baaac", "xxa", "aab", ""} << "s/a*/b/g";
    // Removing the first a of "aaa" puts another a at the line start. It must not match ^ again,
    // so "aa" remains.
    QTest::newRow("line start after a removed match") << QStringList{"aaa", "ab"} << "s/^a//g";
    QTest::newRow("every character, line feeds between") << QStringList{"abc", "", "d"} << "s/./<\\n>/g";
}

void OrvikSedReplaceTest::likeSed()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, command);

    const Run result = run(lines, command, 0, lines.size() - 1);
    QVERIFY(result.ok);
    // sed reads lines ended by a feed, so the last one gets its own. The comparison at the end
    // adds the same feed to the document's text.
    const QByteArray input = lines.join(QLatin1Char('\n')).toUtf8() + '\n';

    QString delimiter;
    int findBegin, findEnd, replaceBegin, replaceEnd;
    // The command is split by the parser under test, because sed gets it put together again with
    // slashes and its own flags.
    QVERIFY(ZazodCommands::SedReplace::parse(command, delimiter, findBegin, findEnd, replaceBegin, replaceEnd));
    // Ends are inclusive, hence the + 1. The find part is never empty in these rows, while an
    // empty replacement is recognised by its negative begin.
    const QString find = command.mid(findBegin, findEnd - findBegin + 1);
    const QString replace = replaceBegin < 0 ? QString() : command.mid(replaceBegin, replaceEnd - replaceBegin + 1);
    // With an empty replacement the two last delimiters are neighbours: in "s/ +$//" the find part
    // ends at 4 and the closing one is at 6. Otherwise it directly follows the replacement, and
    // the flags start one further on.
    const int closingDelimiter = replaceBegin < 0 ? findEnd + 2 : replaceEnd + 1;
    QString sedFlags = command.mid(closingDelimiter + 1);
    // Ignoring case is passed to sed as a capital I.
    sedFlags.replace(QLatin1Char('i'), QLatin1Char('I'));

    QByteArray expected;
    // Extended syntax with -E lets groups, + and | be written without backslashes, as in the
    // command itself.
    const int exitCode = VexaTest::runProgram(
        QStringLiteral("sed"), {QStringLiteral("-E"), QStringLiteral("s/%1/%2/%3").arg(find, replace, sedFlags)}, input,
        &expected);
    // A system without a usable sed skips the comparison instead of failing it.
    if (exitCode != 0)
        QSKIP("sed did not run");
    QCOMPARE(result.lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromUtf8(expected));
}

// Each run makes every line ten times as long: the fourth reads 900,000
// characters and writes 9,000,000, as any large file has them.
void OrvikSedReplaceTest::growingResult()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("%1 abcdefghijklmnopqrstuvwxyz").arg(i, 2, 10, QLatin1Char('0'));
    DocumentFixture::fill(doc, lines);
    ZazodCommands::SedReplace sed;
    // Two digits, a blank and 26 letters make 29 characters, the same in all 30 lines.
    int length = lines.first().length();
    for (int run = 1; run <= 4; ++run) {
        QString msg;
        // Every character matches the dot and is replaced by ten ampersands. They are plain text
        // here and do not stand for the match, as the check of the last line shows.
        QVERIFY2(sed.exec(view.get(), QStringLiteral("s/./&&&&&&&&&&/g"), msg, Penna::Range(0, 0, 29, 0)),
                 qPrintable(msg));
        // One replacement per character: 30 * 29 = 870 in the first run, ten times as many in each
        // following run. The expected figure is formatted by the locale, as in the message.
        QCOMPARE(msg,
                 QStringLiteral("%1 replacements done on 30 lines").arg(VGlobal::locale()->formatLong(30 * length)));
        length *= 10;
        for (int line = 0; line < 30; ++line)
            QCOMPARE(doc.lineLength(line), length);
    }
    QCOMPARE(doc.lines(), 30);
    QCOMPARE(doc.line(29).left(30), QString(30, QLatin1Char('&')));
    QCOMPARE(doc.undoCount(), 4);
    doc.undo();
    // Undoing takes back the fourth command alone, so the lines shrink to a tenth and not to their
    // first length.
    QCOMPARE(doc.lineLength(0), length / 10);
}

void OrvikSedReplaceTest::viewCursorFollows_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("column");
    QTest::addColumn<Penna::Cursor>("expected");

    using C = Penna::Cursor;
    // The line is "a a a", with matches at columns 0, 2 and 4. A cursor at the start of a match
    // ends behind its replacement, so column 0 becomes 2.
    QTest::newRow("at a match") << "bb" << 0 << C(0, 2);
    QTest::newRow("behind a match") << "bb" << 1 << C(0, 2);
    // The first replacement moves the cursor from 2 to 3, where the second match now starts;
    // replacing that one takes it to 5.
    QTest::newRow("at the second match") << "bb" << 2 << C(0, 5);
    QTest::newRow("behind the second match") << "bb" << 3 << C(0, 5);
    QTest::newRow("at the line's end") << "bb" << 5 << C(0, 8);
    QTest::newRow("line feeds, at a match") << "x\ny" << 0 << C(1, 1);
    // The first replacement splits the line and moves the cursor to (1, 2). The second match
    // starts right there, and its replacement takes the cursor on to (2, 1).
    QTest::newRow("line feeds, at the second match") << "x\ny" << 2 << C(2, 1);
    QTest::newRow("line feeds, at the line's end") << "x\ny" << 5 << C(3, 1);
}

// All replacements of a line are one edit; a view's cursor still ends where
// the replacements one after the other would have taken it.
void OrvikSedReplaceTest::viewCursorFollows()
{
    QFETCH(QString, replacement);
    QFETCH(int, column);
    QFETCH(Penna::Cursor, expected);

    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    DocumentFixture::fill(doc, {"a a a", "z"});
    view->setCursorPosition(Penna::Cursor(0, column));
    ZazodCommands::SedReplace::InteractiveSedReplacer replacer(
        &doc, QStringLiteral("a"), replacement.replace(QLatin1String("\\n"), QLatin1String("\n")), true, false, 0, 1);
    replacer.replaceAllRemaining();
    QCOMPARE(view->cursorPosition(), expected);
    // Three matches each add as many lines as the replacement has line feeds: with one feed the
    // two lines become five.
    QCOMPARE(doc.lines(), 2 + 3 * replacement.count(QLatin1Char('\n')));
}

// Escape during a long substitution stops it at the next turn of the event
// loop: the lines replaced so far stay, one undo step, and the command fails
// with the report of what it did.
void OrvikSedReplaceTest::cancelled_data()
{
    QTest::addColumn<QString>("command");
    // How many lines of the text one replacement takes, and how many the
    // report counts for it.
    QTest::addColumn<int>("linesTaken");
    QTest::addColumn<int>("linesCounted");
    QTest::newRow("line by line") << "s/a/b/" << 1 << 1;
    QTest::newRow("line by line, every match") << "s/a/b/g" << 1 << 1;
    // The pattern takes two lines and leaves one, so 200 lines allow at most 100 replacements.
    QTest::newRow("match by match across lines") << "s/a\\na/b/" << 2 << 2;
}

void OrvikSedReplaceTest::cancelled()
{
    QFETCH(QString, command);
    QFETCH(int, linesTaken);
    QFETCH(int, linesCounted);

    const QStringList lines = QVector<QString>(200, QStringLiteral("a")).toList();
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    DocumentFixture::fill(doc, lines);
    // The pacing is set through a static call and would stay in force for later tests, so it is
    // put back right after the command, before the checks.
    ZazodLongOperation::setPacing(0, 0);
    int insertions = 0;
    // Connected after the document was filled, so that filling does not count. The view is the
    // context object: the connection ends with it.
    connect(&doc, &Penna::Document::textInserted, view.get(), [&]() {
        // Compared for equality, so the key is sent once, however many insertions follow, those of
        // the final undo included. The event is posted and not sent, so it is handled by the event
        // loop and not in the middle of an edit; Qt then deletes it.
        if (++insertions == 5) {
            QCoreApplication::postEvent(
                view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
        }
    });
    QString msg;
    const bool ok = ZazodCommands::SedReplace().exec(view.get(), command, msg, Penna::Range(0, 0, 199, 0));
    ZazodLongOperation::setPacing(-1, -1);

    QVERIFY(!ok);
    // Cancelling has to close the running edit too, or the document would stay locked in an
    // unfinished undo group.
    QVERIFY(!doc.isEditRunning());
    const QStringList after = DocumentFixture::linesOf(doc);
    // Replacements run from the top, so the index of the first line still reading "a" is the
    // number of replacements made. If all were replaced it is -1, which the next check refuses.
    const int replaced = after.indexOf(QStringLiteral("a"));
    // At least the five replacements that led to the key press must be there, and fewer than the
    // whole text allows: 200, or 100 when each takes two lines.
    QVERIFY2(replaced >= 5 && replaced < 200 / linesTaken, qPrintable(QString::number(replaced)));
    QStringList expected = QVector<QString>(replaced, QStringLiteral("b")).toList();
    // With 7 replacements across line ends, 14 old lines are used up: 7 lines "b" are followed by
    // the 186 untouched ones.
    expected += lines.mid(replaced * linesTaken);
    QCOMPARE(after, expected);
    // The report counts old lines, so the same 7 replacements are reported on 14 lines.
    QCOMPARE(msg,
             QStringLiteral("cancelled: %1 replacements done on %2 lines").arg(replaced).arg(replaced * linesCounted));
    QCOMPARE(doc.undoCount(), 1);
    doc.undo();
    // The partial result is a single step, so one undo brings back all 200 lines.
    QCOMPARE(DocumentFixture::linesOf(doc), lines);
}

// The views and the posted key event need the application object that QTEST_MAIN creates before
// the tests run.
QTEST_MAIN(OrvikSedReplaceTest)
#include "orviksedreplacetest.moc"

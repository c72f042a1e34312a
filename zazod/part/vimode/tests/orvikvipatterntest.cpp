// The text functions of vi patterns: escaping, the conversion to the
// toolkit's regular expressions (also against GNU grep in basic mode), the
// search-text markers and the case markers.

#include "orvikviemulatedcommandbar.h"

#include <QProcess>
#include <QRegExp>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Runs the text functions of vi patterns on plain strings, with no editor or view behind them.
// QtTest calls a slot once per row of the table filled by the method of the same name plus _data,
// and QFETCH reads a column by its name and exact type. The conversion, escaping and marker tables
// hold written-out results and so pin the returned text or position itself. The grep comparison
// checks what a converted pattern matches instead, taking the first match on each sample line as
// the reference.
class ViPatternTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversion_data();
    void conversion();
    void escaping_data();
    void escaping();
    void searchConfigMarker_data();
    void searchConfigMarker();
    void caseMarkers_data();
    void caseMarkers();
    void likeGrep_data();
    void likeGrep();
};

void ViPatternTest::conversion_data()
{
    QTest::addColumn<QString>("vim");
    QTest::addColumn<QString>("qt");

    // The two syntaxes give the backslash opposite roles: \( opens a group in vi and is a literal
    // parenthesis in QRegExp. The conversion therefore adds or drops it, and C++ doubles each one
    // in these strings.
    QTest::newRow("group and one or more") << "\\(ab\\)\\+" << "(ab)+";
    QTest::newRow("literal parentheses") << "(ab)" << "\\(ab\\)";
    QTest::newRow("alternation") << "a\\|b" << "a|b";
    QTest::newRow("literal bar") << "a|b" << "a\\|b";
    QTest::newRow("alternation in a group") << "\\(a\\|b\\)\\+" << "(a|b)+";
    QTest::newRow("literal plus") << "a+" << "a\\+";
    QTest::newRow("one or more") << "a\\+" << "a+";
    // Bare and escaped question marks both come out as a literal, unlike the plus sign, whose
    // escaped form becomes the quantifier.
    QTest::newRow("question mark") << "a?" << "a\\?";
    QTest::newRow("escaped question mark") << "a\\?" << "a\\?";
    QTest::newRow("counted, vim closing") << "a\\{2,3}" << "a{2,3}";
    QTest::newRow("counted, escaped closing") << "a\\{2,3\\}" << "a{2,3}";
    QTest::newRow("literal braces") << "a{2}" << "a\\{2\\}";
    // The count opened by \{ ends at the first closing brace. The later brace is expected without
    // a backslash, while those of a{2}, where no count was opened, gain one.
    QTest::newRow("brace after a count") << "a\\{1,}b}" << "a{1,}b}";
    QTest::newRow("class") << "[a-z]" << "[a-z]";
    QTest::newRow("unclosed bracket") << "a[b" << "a\\[b";
    QTest::newRow("lone closing bracket") << "a]" << "a\\]";
    // The first ] closes the class at once, so the second stands outside it and is escaped.
    QTest::newRow("empty class then bracket") << "x[]]y" << "x[]\\]y";
    QTest::newRow("word boundaries") << "\\<foo\\>" << "\\bfoo\\b";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("trailing backslash") << "abc\\" << "abc\\";
}

void ViPatternTest::conversion()
{
    QFETCH(QString, vim);
    QFETCH(QString, qt);
    QCOMPARE(vimRegexToQtRegexPattern(vim), qt);
}

void ViPatternTest::escaping_data()
{
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("expected");

    QTest::newRow("toggle") << true << "a(b\\(c" << "(" << "a\\(b(c";
    QTest::newRow("toggle at position 0") << true << "(a" << "(" << "\\(a";
    // Two backslashes in a row are an escaped backslash, so the parenthesis after them counts as
    // bare and gains a third. Looking at just the one character before it would take it for
    // escaped.
    QTest::newRow("toggle after an even run") << true << "a\\\\(" << "(" << "a\\\\\\(";
    QTest::newRow("toggle nothing") << true << "abc" << "(" << "abc";
    QTest::newRow("ensure") << false << "a?b\\?" << "?" << "a\\?b\\?";
    QTest::newRow("ensure runs") << false << "??" << "?" << "\\?\\?";
    QTest::newRow("ensure after an even run") << false << "\\\\/" << "/" << "\\\\\\/";
}

void ViPatternTest::escaping()
{
    QFETCH(bool, toggle);
    QFETCH(QString, text);
    QFETCH(QString, c);
    QFETCH(QString, expected);
    QCOMPARE(toggle ? toggledEscaped(text, c.at(0)) : ensuredCharEscaped(text, c.at(0)), expected);
}

void ViPatternTest::searchConfigMarker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("pos");

    // In a\/b/e the slash at index 2 follows a backslash and is skipped; the one at index 4 is the
    // marker.
    QTest::newRow("after an escaped one") << "a\\/b/e" << false << 4;
    QTest::newRow("at the start") << "/e" << false << 0;
    QTest::newRow("none") << "abc" << false << -1;
    QTest::newRow("question mark forward") << "abc?e" << false << -1;
    QTest::newRow("backward") << "abc?e" << true << 3;
    QTest::newRow("slash backward") << "a/b" << true << -1;
    QTest::newRow("after an even run") << "a\\\\/e" << false << 3;
}

void ViPatternTest::searchConfigMarker()
{
    QFETCH(QString, text);
    QFETCH(bool, backwards);
    QFETCH(int, pos);
    QCOMPARE(findPosOfSearchConfigMarker(text, backwards), pos);
}

void ViPatternTest::caseMarkers_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("marker") << "ab\\Cc" << "abc";
    QTest::newRow("even run") << "ab\\\\C" << "ab\\\\C";
    QTest::newRow("two markers") << "\\Ca\\C" << "a";
    QTest::newRow("C at the start") << "Cab" << "Cab";
    // The first two backslashes form a literal one and the third belongs to \C. Removing that last
    // pair leaves a and two backslashes.
    QTest::newRow("odd run of three") << "a\\\\\\C" << "a\\\\";
}

void ViPatternTest::caseMarkers()
{
    QFETCH(QString, pattern);
    QFETCH(QString, stripped);
    QCOMPARE(withCaseSensitivityMarkersStripped(pattern), stripped);
}

void ViPatternTest::likeGrep_data()
{
    // Patterns that GNU grep reads in basic mode the way vi does.
    QTest::addColumn<QString>("vim");

    // GNU grep closes a count in basic mode with \}, so the counts here use that form and the bare
    // closing brace stays with the conversion table.
    for (const char *pattern :
         {"\\(ab\\)\\+", "(ab)",       "a|b",           "\\(a\\|b\\)\\+", "a+b",      "a\\+b", "x\\{2,3\\}",
          "x\\{2\\}",    "x{2}",       "\\<foo\\>",     "foo\\>",         "\\<bar",   "[xy]]", "y]z",
          "\\[x\\]",     "a\\{1,\\}b", "c\\(a\\|o\\)t", "{1,}",           "[a-c]\\+", "(a|b)+"})
        QTest::newRow(pattern) << QString::fromLatin1(pattern);
}

void ViPatternTest::likeGrep()
{
    QFETCH(QString, vim);

    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    if (grep.isEmpty())
        QSKIP("grep is not installed");

    // The lines hold literal and operator readings side by side, so a wrong conversion moves a
    // match: (ab) as text is first found at column 4 of the second line, but as a group it would
    // match at column 0 of the first. They are ASCII, so grep's byte offsets equal character
    // positions.
    const QStringList lines = {
        QStringLiteral("ab abab aab"),  QStringLiteral("a|b (ab) a+b (a|b)+"),
        QStringLiteral("x{2} xx xxx"),  QStringLiteral("foo food barfoo bar"),
        QStringLiteral("[x] y]z xy]"),  QStringLiteral("aaab bbb"),
        QStringLiteral("cat cot cut"),  QStringLiteral("{1,} abc"),
        QStringLiteral("nothing here"),
    };
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("lines.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    file.close();

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(env);
    // Each match comes out as line:offset:text, and -e keeps a pattern from being read as an
    // option.
    process.start(grep, {QStringLiteral("-n"), QStringLiteral("-o"), QStringLiteral("-b"), QStringLiteral("-e"), vim,
                         file.fileName()});
    QVERIFY(process.waitForFinished());
    // Exit code 1 means that no line matched, which is a valid answer here; higher codes are
    // errors.
    QVERIFY2(process.exitCode() <= 1, process.readAllStandardError().constData());

    // grep's first match on each line: its column and length.
    QVector<QPair<int, int>> expected(lines.size(), qMakePair(-1, 0));
    QVector<int> lineStarts;
    int offset = 0;
    for (const QString &line : lines) {
        // The offsets of -b count from the start of the file, so each line's start is needed to
        // get columns. The first line has 11 characters and a newline, so the second starts at 12.
        lineStarts << offset;
        offset += line.length() + 1;
    }
    const QStringList output = QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &row : output) {
        if (row.isEmpty())
            continue;
        const int lineNumber = row.section(QLatin1Char(':'), 0, 0).toInt() - 1;
        const int byteOffset = row.section(QLatin1Char(':'), 1, 1).toInt();
        const QString match = row.section(QLatin1Char(':'), 2);
        // With -o grep prints every match on a line, but indexIn below finds the first one, so
        // later rows for the same line are ignored.
        if (expected[lineNumber].first == -1)
            expected[lineNumber] = qMakePair(byteOffset - lineStarts[lineNumber], int(match.length()));
    }

    const QRegExp converted(vimRegexToQtRegexPattern(vim));
    // An invalid QRegExp matches nothing and would agree with grep on lines without a match, so
    // validity is checked first.
    QVERIFY2(converted.isValid(), qPrintable(converted.pattern()));
    for (int i = 0; i < lines.size(); ++i) {
        const int column = converted.indexIn(lines[i]);
        // matchedLength is -1 after a failed search; 0 is used so that the pair equals the initial
        // entry of expected.
        const QPair<int, int> got(column, column == -1 ? 0 : converted.matchedLength());
        QVERIFY2(got == expected[i], qPrintable(QStringLiteral("line \"%1\", pattern %2: grep %3+%4, ours %5+%6")
                                                    .arg(lines[i], converted.pattern())
                                                    .arg(expected[i].first)
                                                    .arg(expected[i].second)
                                                    .arg(got.first)
                                                    .arg(got.second)));
    }
}

QTEST_GUILESS_MAIN(ViPatternTest)
#include "orvikvipatterntest.moc"

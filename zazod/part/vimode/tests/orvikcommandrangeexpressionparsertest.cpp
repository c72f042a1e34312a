// The line range at the start of a command line: numbers, ".", "$", marks,
// searches forwards and backwards, offsets, "%", and lines that are only a
// range.

#include "orvikcommandrangeexpressionparser.h"
#include "orvikviinputmodemanager.h"
#include "viewfixture.h"

using namespace ViewFixture;

// Each row of parse_data() is one command line that parse() hands to parseRangeExpression,
// comparing the returned range and the two texts written through its last arguments. The expected
// lines depend on the document, cursor and mark that parse() sets up, so changing those means
// working the rows out again. Typed line numbers count from 1, while the ranges count from 0. A
// position that names no line comes out as -2, and a command line that is only a range gives an
// invalid range and a goto command.
class CommandRangeExpressionParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void noRangeLeavesTextsAlone();

private:
    // The last fixture lives until the test object is destroyed, which QTEST_MAIN does before the
    // application object goes. A reset() builds the new fixture before it deletes the old one, so
    // two exist for a moment.
    std::unique_ptr<Fixture> f;
};

void CommandRangeExpressionParserTest::parse_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QString>("rangeText");
    QTest::addColumn<QString>("commandText");

    // Ten lines "line 0" to "line 9", then "foo" on line 10 and "bar a-b"
    // on line 11; the cursor stands on line 3 (1-based 4) and mark a on line 6.
    const Penna::Range none(0, -1, 0, -1);
    QTest::newRow("two numbers") << "3,5d" << Penna::Range(2, 0, 4, 0) << "3,5" << "d";
    QTest::newRow("whole document") << "%s/a/b/" << Penna::Range(0, 0, 11, 0) << "%" << "s/a/b/";
    QTest::newRow("only a number") << "5" << none << "5" << "goto 5";
    QTest::newRow("only %") << "%" << none << "%" << "goto 1";
    QTest::newRow("current line and offset") << ".,.+2d" << Penna::Range(3, 0, 5, 0) << ".,.+2" << "d";
    QTest::newRow("offset of three") << ".+3d" << Penna::Range(6, 0, 6, 0) << ".+3" << "d";
    QTest::newRow("last line") << "$d" << Penna::Range(11, 0, 11, 0) << "$" << "d";
    QTest::newRow("before the last line") << "$-1d" << Penna::Range(10, 0, 10, 0) << "$-1" << "d";
    QTest::newRow("trailing sign") << "5+d" << Penna::Range(-2, 0, -2, 0) << "5+" << "d";
    QTest::newRow("two trailing signs") << "5++d" << Penna::Range(-2, 0, -2, 0) << "5++" << "d";
    QTest::newRow("a sum") << "5+3d" << Penna::Range(7, 0, 7, 0) << "5+3" << "d";
    // The mark was set at column 2, but only its line goes into the range.
    QTest::newRow("set mark") << "'a,'ad" << Penna::Range(6, 0, 6, 0) << "'a,'a" << "d";
    QTest::newRow("unset mark alone") << "'b" << none << "'b" << "goto 0";
    QTest::newRow("forward search") << "/foo/d" << Penna::Range(10, 0, 10, 0) << "/foo/" << "d";
    QTest::newRow("no match") << "/nothing/d" << Penna::Range(-2, 0, -2, 0) << "/nothing/" << "d";
    QTest::newRow("backward search, first match") << "?line?d" << Penna::Range(0, 0, 0, 0) << "?line?" << "d";
    // "a" alone first matches on line 9; "a-b" stands only on line 11.
    QTest::newRow("sign inside a pattern") << "/a-b/d" << Penna::Range(11, 0, 11, 0) << "/a-b/" << "d";
    QTest::newRow("sign inside a backward pattern") << "?e-b?d" << Penna::Range(-2, 0, -2, 0) << "?e-b?" << "d";
    QTest::newRow("search without closing slash") << "/foo" << none << "/foo" << "goto 11";
    QTest::newRow("invalid pattern") << "/(/d" << Penna::Range(-2, 0, -2, 0) << "/(/" << "d";
    // 0 - 1 = -1, which differs from the -2 of a position that is no line.
    QTest::newRow("line 0") << "0d" << Penna::Range(-1, 0, -1, 0) << "0" << "d";
    // The range is not cut to the twelve lines of the document: 99999 - 1 = 99998 comes back as it
    // is.
    QTest::newRow("far past the end") << "99999d" << Penna::Range(99998, 0, 99998, 0) << "99999" << "d";
    QTest::newRow("too large for an int") << "99999999999d" << Penna::Range(-2, 0, -2, 0) << "99999999999" << "d";
    QTest::newRow("too large for any number")
        << "99999999999999999999999,1d" << Penna::Range(-2, 0, 0, 0) << "99999999999999999999999,1" << "d";
    // 2147483647 + 1 is one more than the largest int, so the sum has to be worked out in a wider
    // type before it is judged.
    QTest::newRow("sum past an int") << "2147483647+1d" << Penna::Range(-2, 0, -2, 0) << "2147483647+1" << "d";
    // A position whose line before it is no int, and sums past 64 bits: no line.
    QTest::newRow("difference down to the least int")
        << "1-2147483647-2d" << Penna::Range(-2, 0, -2, 0) << "1-2147483647-2" << "d";
    QTest::newRow("least int as the second line")
        << "1,1-2147483647-2d" << Penna::Range(0, 0, -2, 0) << "1,1-2147483647-2" << "d";
    QTest::newRow("sum past 64 bits") << "9223372036854775807+9223372036854775807d" << Penna::Range(-2, 0, -2, 0)
                                      << "9223372036854775807+9223372036854775807" << "d";
    QTest::newRow("difference past 64 bits")
        << "9223372036854775807-1-9223372036854775807-9223372036854775807d" << Penna::Range(-2, 0, -2, 0)
        << "9223372036854775807-1-9223372036854775807-9223372036854775807"
        << "d";
    // An empty pattern matches nothing: -1 - 2147483647 is the least int.
    QTest::newRow("no match less the largest int")
        << "//-2147483647'a-a-/" << Penna::Range(-2, 0, -2, 0) << "//-2147483647" << "'a-a-/";
    QTest::newRow("second before first") << "5,3d" << Penna::Range(Penna::Cursor(4, 0), Penna::Cursor(2, 0)) << "5,3"
                                         << "d";
}

void CommandRangeExpressionParserTest::parse()
{
    QFETCH(QString, command);
    QFETCH(Penna::Range, range);
    QFETCH(QString, rangeText);
    QFETCH(QString, commandText);

    // The order of these steps matters: lines[11] exists only once "foo" and "bar" have been
    // appended to the ten numbered lines.
    QStringList lines = numberedLines(10);
    lines << QStringLiteral("foo") << QStringLiteral("bar");
    lines[9] = QStringLiteral("line 9 a");
    lines[11] = QStringLiteral("bar a-b");
    f.reset(new Fixture(lines));
    f->view->setCursorPosition(Penna::Cursor(3, 0));
    f->view->getViInputModeManager()->addMark(f->doc.get(), QLatin1Char('a'), Penna::Cursor(6, 2));

    // Start values that no row expects, so a text the parser failed to write shows up as a
    // mismatch.
    QString gotRange = QStringLiteral("unchanged");
    QString gotCommand = QStringLiteral("unchanged");
    const Penna::Range result = CommandRangeExpressionParser::parseRangeExpression(command, f->view, gotRange,
                                                                                   gotCommand);
    QCOMPARE(result, range);
    QCOMPARE(gotRange, rangeText);
    QCOMPARE(gotCommand, commandText);
}

void CommandRangeExpressionParserTest::noRangeLeavesTextsAlone()
{
    f.reset(new Fixture(numberedLines(3)));
    // The mark 'A is not read as a range at all, unlike the unset 'b in the rows above, which is
    // read as one and has its text reported.
    for (const QString &command : {QStringLiteral("d"), QStringLiteral("'A"), QString()}) {
        QString rangeText = QStringLiteral("kept");
        QString commandText = QStringLiteral("kept too");
        const Penna::Range result = CommandRangeExpressionParser::parseRangeExpression(command, f->view, rangeText,
                                                                                       commandText);
        QVERIFY(!result.isValid());
        QCOMPARE(rangeText, QStringLiteral("kept"));
        QCOMPARE(commandText, QStringLiteral("kept too"));
    }
}

QTEST_MAIN(CommandRangeExpressionParserTest)
#include "orvikcommandrangeexpressionparsertest.moc"

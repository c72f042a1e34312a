// The records of the vi command and motion tables: prefix and exact
// matching of key patterns, and ranges.

#include "orvikkeyparser.h"
#include "orvikvicommand.h"
#include "orvikvirange.h"

#include <QRegExp>
#include <QtTest>

// Checks the value records behind the vi key tables without an editor: how a command compares its
// key pattern with the keys typed so far, and how a range orders and defaults its positions. For
// each pattern the tables give two answers, whether the keys could still grow into it and whether
// they already complete it. A separate test pins the QRegExp behaviour that the first answer rests
// on for expression patterns.
class OrvikViRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matching_data();
    void matching();
    void regExpPartialMatch_data();
    void regExpPartialMatch();
    void normalize_data();
    void normalize();
    void defaultRange();
};

void OrvikViRecordsTest::matching_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<bool>("exact");

    const QString mark = QStringLiteral("`[a-zA-Z^><\\.\\[\\]]");
    QTest::newRow("r. by r") << "r." << true << "r" << true << false;
    QTest::newRow("r. by rx") << "r." << true << "rx" << true << true;
    // The tag is encoded to a single character before matching, so the dot covers it. Matched as
    // raw text, r<esc> would be too long for the pattern.
    QTest::newRow("r. by r and an encoded key") << "r." << true << "r<esc>" << true << true;
    // Keys that run past the pattern are neither a beginning nor a match.
    QTest::newRow("r. by three keys") << "r." << true << "rxy" << false << false;
    QTest::newRow("mark motion by backquote a") << mark << true << "`a" << true << true;
    QTest::newRow("mark motion by backquote <") << mark << true << "`<" << true << true;
    QTest::newRow("mark motion by backquote .") << mark << true << "`." << true << true;
    QTest::newRow("mark motion by backquote ]") << mark << true << "`]" << true << true;
    QTest::newRow("mark motion by backquote 1") << mark << true << "`1" << false << false;
    QTest::newRow("mark motion by backquote") << mark << true << "`" << true << false;
    QTest::newRow("brackets by i") << "i[()b]" << true << "i" << true << false;
    QTest::newRow("brackets by i(") << "i[()b]" << true << "i(" << true << true;
    QTest::newRow("brackets by i)") << "i[()b]" << true << "i)" << true << true;
    QTest::newRow("brackets by ib") << "i[()b]" << true << "ib" << true << true;
    QTest::newRow("brackets by ix") << "i[()b]" << true << "ix" << false << false;
    QTest::newRow("iw by i") << "iw" << false << "i" << true << false;
    QTest::newRow("d by d") << "d" << false << "d" << true << true;
    QTest::newRow("dd by d") << "dd" << false << "d" << true << false;
    QTest::newRow("dd by dd") << "dd" << false << "dd" << true << true;
    QTest::newRow("d by dd") << "d" << false << "dd" << false << false;
    QTest::newRow("gU by gu") << "gU" << false << "gu" << false << false;
    // Here the five characters of the notation are typed one by one, which must not be taken for
    // the single encoded key that the pattern holds.
    QTest::newRow("control v by its notation") << "<c-v>" << false << "\\<c-v\\>" << false << false;
    QTest::newRow("control v by control v") << "<c-v>" << false << "<c-v>" << true << true;
    // With no keys typed yet, a pattern is still possible but not complete.
    QTest::newRow("any pattern by nothing") << "gg" << false << "" << true << false;
    QTest::newRow("shift left keeps its brackets") << "<<" << false << "<" << true << false;
}

void OrvikViRecordsTest::matching()
{
    QFETCH(QString, pattern);
    QFETCH(bool, regExp);
    QFETCH(QString, keys);
    QFETCH(bool, prefix);
    QFETCH(bool, exact);

    // "\<" in a row stands for a typed plain "<", which the notation would
    // otherwise read as the start of a tag.
    QString typed;
    if (keys.contains(QLatin1String("\\<")))
        typed = QString(keys)
                    .replace(QLatin1String("\\<"), QLatin1String("<"))
                    .replace(QLatin1String("\\>"), QLatin1String(">"));
    else
        typed = ZazodViKeyParser::self()->encodeKeySequence(keys);

    // The command is matched against but never executed, so both pointers can stay null.
    const ZazodViCommand command(nullptr, pattern, nullptr, regExp ? PatternIsRegExp : 0);
    QCOMPARE(command.matches(typed), prefix);
    QCOMPARE(command.matchesExact(typed), exact);
}

void OrvikViRecordsTest::regExpPartialMatch_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("length");
    QTest::newRow("longer word") << "bluebell" << 4;
    QTest::newRow("diverging word") << "blutak" << 3;
    QTest::newRow("different start") << "lightblue" << 0;
}

// Prefix matching of expression patterns stands on this: after a failed
// exact match the matched length is that of the longest beginning that
// could still match.
void OrvikViRecordsTest::regExpPartialMatch()
{
    QFETCH(QString, subject);
    QFETCH(int, length);
    QRegExp re(QStringLiteral("blue"));
    // This call also performs the match whose length is read next. Comparing that length with the
    // number of typed keys answers the prefix question: i against i[()b] gives 1 of 1, while ix
    // gives 1 of 2 and is ruled out.
    QVERIFY(!re.exactMatch(subject));
    QCOMPARE(re.matchedLength(), length);
}

void OrvikViRecordsTest::normalize_data()
{
    // The four numbers are start line, start column, end line and end column.
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("end before start") << QList<int>{5, 7, 2, 3} << QList<int>{2, 3, 5, 7};
    QTest::newRow("one line, columns reversed") << QList<int>{4, 9, 4, 2} << QList<int>{4, 2, 4, 9};
    QTest::newRow("in order") << QList<int>{1, 4, 3, 0} << QList<int>{1, 4, 3, 0};
    QTest::newRow("no start, end on line 0") << QList<int>{-1, -1, 0, 3} << QList<int>{-1, -1, 0, 3};
    QTest::newRow("no start, end further down") << QList<int>{-1, -1, 6, 0} << QList<int>{-1, -1, 6, 0};
}

void OrvikViRecordsTest::normalize()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    ZazodViRange r(before[0], before[1], before[2], before[3], ViMotion::ExclusiveMotion);
    // The jump flag and the exclusive motion both differ from the defaults of a range, so the
    // checks below would notice if normalize rebuilt the range instead of swapping its positions.
    r.jump = true;
    r.normalize();
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE((QList<int>{r.startLine, r.startColumn, r.endLine, r.endColumn}), after);
    QCOMPARE(r.motionType, ViMotion::ExclusiveMotion);
    QVERIFY(r.valid);
    QVERIFY(r.jump);
}

void OrvikViRecordsTest::defaultRange()
{
    const ZazodViRange r;
    QVERIFY(r.valid);
    QVERIFY(!r.jump);
    QCOMPARE(r.motionType, ViMotion::InclusiveMotion);
    QCOMPARE((QList<int>{r.startLine, r.startColumn, r.endLine, r.endColumn}), (QList<int>{-1, -1, -1, -1}));

    // The short constructor sets the end and leaves the start at -1, the form used by the last two
    // rows of normalize_data.
    const ZazodViRange endOnly(3, 4, ViMotion::ExclusiveMotion);
    QCOMPARE((QList<int>{endOnly.startLine, endOnly.startColumn, endOnly.endLine, endOnly.endColumn}),
             (QList<int>{-1, -1, 3, 4}));
}

QTEST_MAIN(OrvikViRecordsTest)

#include "orvikvirecordstest.moc"

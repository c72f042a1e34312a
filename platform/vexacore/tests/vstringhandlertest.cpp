/*
 * Checks shortening text with dots at the left, in the centre or at the right, and comparing
 * strings so that runs of digits count as numbers. Each data slot feeds the test slot named after
 * it. Beyond the expected values the test slots check a general rule: a shortened text respects
 * its limit, and swapping the operands of a comparison flips the sign.
 */
#include "vstringhandler.h"

#include <QtTest>

class VStringHandlerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void squeeze_data();
    void squeeze();
    void naturalCompare_data();
    void naturalCompare();
};

void VStringHandlerTest::squeeze_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("center");
    QTest::addColumn<QString>("right");

    QTest::newRow("fits") << "short" << 40 << "short" << "short" << "short";
    QTest::newRow("exactly the limit") << "0123456789" << 10 << "0123456789" << "0123456789" << "0123456789";
    // Eleven characters with a limit of ten: the dots take three and leave seven. The centre form
    // needs equal halves, so it keeps three on each side and is only nine long.
    QTest::newRow("one over") << "0123456789A" << 10 << "...456789A" << "012...89A" << "0123456...";
    QTest::newRow("even room") << "abcdefghijklmnopqrstuvwxyz" << 11 << "...stuvwxyz" << "abcd...wxyz" << "abcdefgh...";
    // A limit of three has room for the dots alone, so the text comes back whole even though it is
    // longer than the limit.
    QTest::newRow("too small for dots") << "abcdef" << 3 << "abcdef" << "abcdef" << "abcdef";
    QTest::newRow("empty") << "" << 5 << "" << "" << "";
    QTest::newRow("path of 40") << "/home/someone/projects/vexa/platform/vexacore/vstringhandler.cpp" << 40
                                << ".../platform/vexacore/vstringhandler.cpp"
                                << "/home/someone/proj...vstringhandler.cpp"
                                << "/home/someone/projects/vexa/platform/...";
}

void VStringHandlerTest::squeeze()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, left);
    QFETCH(QString, center);
    QFETCH(QString, right);
    QCOMPARE(VStringHandler::lsqueeze(text, maxLength), left);
    QCOMPARE(VStringHandler::csqueeze(text, maxLength), center);
    QCOMPARE(VStringHandler::rsqueeze(text, maxLength), right);
    // Up to a limit of three the text's own length is allowed, above that the limit itself. An
    // unchanged text is accepted in either case.
    for (const QString &result : {left, center, right})
        QVERIFY2(result.size() <= qMax(maxLength, maxLength <= 3 ? text.size() : 0) || result == text,
                 qPrintable(result));
}

void VStringHandlerTest::naturalCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expected");

    QTest::newRow("equal") << "session" << "session" << true << 0;
    QTest::newRow("numbers by value") << "file9" << "file10" << true << -1;
    QTest::newRow("numbers by value, reversed") << "file10" << "file9" << true << 1;
    QTest::newRow("text before number decides") << "a10" << "b2" << true << -1;
    QTest::newRow("prefix first") << "file" << "file1" << true << -1;
    // The runs are compared from the left, and 10 against 9 decides before 2 against 12 is
    // reached.
    QTest::newRow("several runs") << "v1.10.2" << "v1.9.12" << true << 1;
    // Both numbers are 1, so the extra zero decides and puts x01 after x1. In the next row 2
    // against 1 decides first.
    QTest::newRow("leading zeros only break ties") << "x01" << "x1" << true << 1;
    QTest::newRow("leading zeros, value first") << "x002" << "x1" << true << 1;
    // Capital letters have lower character codes, so B comes before a as long as case counts.
    QTest::newRow("case matters") << "Beta" << "alpha" << true << -1;
    QTest::newRow("case ignored") << "Beta" << "alpha" << false << 1;
    QTest::newRow("case ignored, equal") << "ABC" << "abc" << false << 0;
    // With 21 digits these numbers do not fit into 64 bits, so a conversion to an integer could
    // not tell them apart.
    QTest::newRow("long numbers") << "n123456789012345678901" << "n123456789012345678902" << true << -1;
    QTest::newRow("empty first") << "" << "a" << true << -1;
}

void VStringHandlerTest::naturalCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expected);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QCOMPARE(VStringHandler::naturalCompare(a, b, cs), expected);
    // The result is exactly -1, 0 or 1, and the reversed call must give its negative, as sorting
    // needs a consistent order.
    QCOMPARE(VStringHandler::naturalCompare(b, a, cs), -expected);
}

QTEST_GUILESS_MAIN(VStringHandlerTest)
#include "vstringhandlertest.moc"

/*
 * Checks that the numbers from VRandom stay in range and vary, and that its strings have the
 * requested length, hold only ASCII letters and digits, and differ between calls.
 */
#include "vrandom.h"

#include <QtTest>

#include <QSet>

#include <cstdlib>

class VRandomTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersInRange();
    void strings_data();
    void strings();
};

void VRandomTest::numbersInRange()
{
    // A set stores a repeated value once, so its size counts distinct numbers; up to nine repeats
    // still pass.
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = VRandom::random();
        QVERIFY2(value >= 0 && value <= RAND_MAX, qPrintable(QString::number(value)));
        seen.insert(value);
    }
    // 200 draws from 2^31 values: a repeat at all would be most unusual.
    QVERIFY2(seen.size() > 190, "the numbers must vary");
}

void VRandomTest::strings_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("negative") << -4 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("many") << 64 << 64;
}

void VRandomTest::strings()
{
    QFETCH(int, length);
    QFETCH(int, expected);
    const QString s = VRandom::randomString(length);
    QCOMPARE(s.size(), expected);
    for (const QChar c : s)
        QVERIFY2(c.unicode() < 128 && c.isLetterOrNumber(), qPrintable(s));
    // Short strings can match by chance, so only the row with length 64 compares two draws.
    if (expected > 16)
        QVERIFY2(s != VRandom::randomString(length), qPrintable(s));
}

QTEST_GUILESS_MAIN(VRandomTest)
#include "vrandomtest.moc"

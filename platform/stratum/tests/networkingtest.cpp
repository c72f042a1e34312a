/*
 * Checks that the status is Unknown by default, that the test seam can force the values 1 to 4,
 * and that other numbers leave the answer at Unknown. The forced status is process-wide, so
 * cleanup() resets it after each test function and data row, even a failed one.
 */
#include "networking.h"

#include <QtTest>

// The status the platform answers, and the test seam that overrides it.
class NetworkingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Stratum::NetworkingTesting::reset(); }

    void unknownByDefault() { QCOMPARE(int(Stratum::Networking::status()), int(Stratum::Networking::Unknown)); }

    void seam_data()
    {
        QTest::addColumn<int>("forced");
        QTest::addColumn<int>("expected");
        QTest::newRow("unconnected") << 1 << 1;
        QTest::newRow("disconnecting") << 2 << 2;
        QTest::newRow("connecting") << 3 << 3;
        QTest::newRow("connected") << 4 << 4;
        QTest::newRow("zero is the platform's own answer") << 0 << 0;
        QTest::newRow("out of range below") << -7 << 0;
        // 5 lies just past Connected, the highest accepted value, so status() falls back to
        // Unknown, which is 0.
        QTest::newRow("out of range above") << 5 << 0;
    }

    void seam()
    {
        QFETCH(int, forced);
        QFETCH(int, expected);
        Stratum::NetworkingTesting::setStatus(forced);
        QCOMPARE(int(Stratum::Networking::status()), expected);
        Stratum::NetworkingTesting::reset();
        QCOMPARE(int(Stratum::Networking::status()), 0);
    }
};

QTEST_GUILESS_MAIN(NetworkingTest)
#include "networkingtest.moc"

/*
 * Tests the power management layer against fake services on a private session bus. The order of
 * the test functions matters: the first one runs with no service present and ends by starting the
 * fakes, which the tests after it rely on. The later tests empty the fakes' record, make their
 * calls and compare what was recorded.
 */
#include "powermanagement.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QtTest>

#include "fakepowerservices.h"

using FakePower::pipeClosed;
using FakePower::takeCalls;

class PowerManagementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void degradesWithoutServices();
    void screenSaverIsInhibitedAndReleased();
    void sleepLockIsHeldUntilStopped();
    void unknownCookiesAreIgnored();
    void cleanupTestCase();

private:
    // Null until degradesWithoutServices() creates it; cleanupTestCase() deletes it.
    FakeServices *m_services = nullptr;
};

void PowerManagementTest::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test runs on a session bus of its own");
    QCoreApplication::setApplicationName(QStringLiteral("pmtest"));
    // Has to come before the first sleep request, which would otherwise look for logind on the
    // system bus.
    Stratum::PowerManagementTesting::setSleepBus(QDBusConnection::sessionBus());
}

void PowerManagementTest::degradesWithoutServices()
{
    const int screen = Stratum::PowerManagement::beginSuppressingScreenPowerManagement(QStringLiteral("nobody"));
    const int sleep = Stratum::PowerManagement::beginSuppressingSleep(QStringLiteral("nobody"));
    QVERIFY2(screen > 0, qPrintable(QString::number(screen)));
    QVERIFY2(sleep > 0, qPrintable(QString::number(sleep)));
    QVERIFY2(screen != sleep, qPrintable(QString::number(screen)));
    Stratum::PowerManagement::stopSuppressingScreenPowerManagement(screen);
    Stratum::PowerManagement::stopSuppressingSleep(sleep);

    // From here on the fakes answer.
    m_services = new FakeServices;
    m_services->start();
    m_services->ready.acquire();
    // The fakes register login1 last, so once this connection sees that name the screen saver is
    // there too.
    QTRY_VERIFY(
        QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")));
}

void PowerManagementTest::screenSaverIsInhibitedAndReleased()
{
    takeCalls();
    // The fake answers ++m_lastCookie + 40, so these two requests get 41 and 42 from the service,
    // while the layer returns cookies from its own counter.
    const int first = Stratum::PowerManagement::beginSuppressingScreenPowerManagement(
        QStringLiteral("Giving a presentation"));
    const int second = Stratum::PowerManagement::beginSuppressingScreenPowerManagement(QStringLiteral("Another"));
    Stratum::PowerManagement::stopSuppressingScreenPowerManagement(first);
    Stratum::PowerManagement::stopSuppressingScreenPowerManagement(second);
    // The service's own cookies go back, each once.
    QCOMPARE(takeCalls(), QStringList({QStringLiteral("Inhibit pmtest Giving a presentation"),
                                       QStringLiteral("Inhibit pmtest Another"), QStringLiteral("UnInhibit 41"),
                                       QStringLiteral("UnInhibit 42")}));
    // The cookie was released above, so stopping it again must send nothing.
    Stratum::PowerManagement::stopSuppressingScreenPowerManagement(first);
    QCOMPARE(takeCalls(), QStringList());
}

void PowerManagementTest::sleepLockIsHeldUntilStopped()
{
    takeCalls();
    const int cookie = Stratum::PowerManagement::beginSuppressingSleep(QStringLiteral("Giving a presentation"));
    QCOMPARE(takeCalls(), QStringList(QStringLiteral("Inhibit sleep pmtest Giving a presentation block")));
    // The blocking Inhibit call has returned, so the fake's thread has already set readEnd.
    const int readEnd = m_services->loginObject->readEnd;
    QVERIFY2(readEnd >= 0, qPrintable(QString::number(readEnd)));
    QVERIFY2(!pipeClosed(readEnd, 200), "the lock must stay open while sleep is suppressed");
    Stratum::PowerManagement::stopSuppressingSleep(cookie);
    // poll() returns as soon as the last copy of the write end is closed, so the 10 s are a limit
    // and not a delay.
    QVERIFY2(pipeClosed(readEnd, 10000), "stopping must close the lock's descriptor");
    close(readEnd);
}

void PowerManagementTest::unknownCookiesAreIgnored()
{
    takeCalls();
    Stratum::PowerManagement::stopSuppressingScreenPowerManagement(12345);
    Stratum::PowerManagement::stopSuppressingSleep(12345);
    Stratum::PowerManagement::stopSuppressingScreenPowerManagement(-1);
    QVERIFY(takeCalls().isEmpty());
}

void PowerManagementTest::cleanupTestCase()
{
    if (m_services) {
        // quit() ends exec() in the fakes' run(), which then gives up its names and its
        // connection. The thread must have finished before it is deleted, hence wait().
        m_services->quit();
        m_services->wait();
        delete m_services;
    }
    Stratum::PowerManagementTesting::reset();
}

QTEST_GUILESS_MAIN(PowerManagementTest)

#include "powermanagementtest.moc"

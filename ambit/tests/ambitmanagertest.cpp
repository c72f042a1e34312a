/*
 * Checks the version functions and how the manager tracks whether the activity service is on the
 * session bus. The tests run without a GUI application object and use a fake service that takes
 * and drops the bus name on demand. Presence is seen in two ways: isServicePresent() is asked
 * directly, while servicePresenceChanged comes later, once the event loop runs. The spies watch
 * the object that Manager::self() returns, so they are made before the bus changes.
 */
#include "fakeactivitymanager.h"
#include "manager_p.h"
#include "version.h"

#include <vtoolinvocation.h>

#include <QDBusConnection>
#include <QtTest>

class ManagerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void version();
    void presenceFollowsTheBus();
    void otherNamesEmitNothing();
    void laterUseStartsNothing();
};

void ManagerTest::initTestCase()
{
    // No test may start a real service program.
    forbidServiceStarts();
}

void ManagerTest::version()
{
    QCOMPARE(Ambit::version(), 0x060200u);
    QCOMPARE(Ambit::versionMajor(), 6u);
    QCOMPARE(Ambit::versionMinor(), 2u);
    QCOMPARE(Ambit::versionRelease(), 0u);
    QCOMPARE(QByteArray(Ambit::versionString()), QByteArray("6.2.0"));
}

void ManagerTest::presenceFollowsTheBus()
{
    FakeActivityManager fake(false);
    QSignalSpy spy(Ambit::Manager::self(), &Ambit::Manager::servicePresenceChanged);
    QVERIFY(!Ambit::Manager::isServicePresent());
    fake.takeName();
    // Asked fresh: true at once, before the watcher reports.
    QVERIFY(Ambit::Manager::isServicePresent());
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    fake.dropName();
    QVERIFY(!Ambit::Manager::isServicePresent());
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    // The extra wait lets a late or doubled signal show up before the count is checked again.
    QTest::qWait(50);
    QCOMPARE(spy.count(), 2);
}

void ManagerTest::otherNamesEmitNothing()
{
    QSignalSpy spy(Ambit::Manager::self(), &Ambit::Manager::servicePresenceChanged);
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
    // A longer name, a child name and a lower-case spelling: each resembles the service name, and
    // none may count as it.
    for (const char *name :
         {"org.vexa.ActivityManagerd", "org.vexa.ActivityManager.Other", "org.vexa.activitymanager"}) {
        QVERIFY(other.registerService(QString::fromLatin1(name)));
        QVERIFY(other.unregisterService(QString::fromLatin1(name)));
    }
    // Direct calls with other names are ignored as well.
    Ambit::Manager::self()->serviceOwnerChanged(QStringLiteral("org.vexa.ActivityManagerX"), QString(),
                                                QStringLiteral(":1.5"));
    QTest::qWait(100);
    QCOMPARE(spy.count(), 0);
    QDBusConnection::disconnectFromBus(QStringLiteral("other"));
}

void ManagerTest::laterUseStartsNothing()
{
    int starts = 0;
    // The first use comes before the counter goes in, so only what later calls start is counted.
    Ambit::Manager::self();
    VToolInvocation::setServiceStarter([&](const QString &, const QStringList &, QString *) { return ++starts, 1; });
    QVERIFY(!Ambit::Manager::isServicePresent());
    Ambit::Manager::self();
    Ambit::Manager::activities();
    Ambit::Manager::resources();
    QCOMPARE(starts, 0);
}

QTEST_GUILESS_MAIN(ManagerTest)
#include "ambitmanagertest.moc"

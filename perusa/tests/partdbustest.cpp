/*
 * Checks how parts appear on the session bus: which object path each one gets, what happens when
 * that path is taken, and which slots can be called from outside. The tests share the process-wide
 * counter Part::numberOfParts, so each builds on the parts the earlier ones made.
 */
#include "part.h"

#include "fixturehost.h"

#include <vactioncollection.h>
#include <vcomponentdata.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

class PartDBusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Has to stay the first slot: it expects no part to have been made yet, and Qt Test runs the
    // slots in the order they are declared.
    void pathsCountUp();
    void takenPathLeavesPartWorking();
    void scriptableSlotsOnly();

private:
    Part *makePart() { return new Part(&m_window, nullptr, QVariantList(), VComponentData("perusa")); }
    QWidget m_window;
};

void PartDBusTest::pathsCountUp()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), "the test runs on a bus of its own");
    QCOMPARE(Part::numberOfParts, 0);

    Part *first = makePart();
    QCOMPARE(bus.objectRegisteredAt(QStringLiteral("/perusa")), first);
    Part *second = makePart();
    QCOMPARE(bus.objectRegisteredAt(QStringLiteral("/perusa2")), second);
    Part *third = makePart();
    QCOMPARE(bus.objectRegisteredAt(QStringLiteral("/perusa3")), third);

    // The path goes with the object and the number is never reused.
    delete first;
    QVERIFY(!bus.objectRegisteredAt(QStringLiteral("/perusa")));
    Part *fourth = makePart();
    QCOMPARE(bus.objectRegisteredAt(QStringLiteral("/perusa4")), fourth);
    QVERIFY(!bus.objectRegisteredAt(QStringLiteral("/perusa")));
    delete second;
    delete third;
    delete fourth;
}

void PartDBusTest::takenPathLeavesPartWorking()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QObject squatter;
    // The path the next part will want. With four parts made by the test before, this is
    // "/perusa5"; the form with a digit holds from the second part on.
    const QString next = QStringLiteral("/perusa%1").arg(Part::numberOfParts + 1);
    QVERIFY(bus.registerObject(next, &squatter));
    QScopedPointer<Part> part(makePart());
    QCOMPARE(bus.objectRegisteredAt(next), &squatter);
    QVERIFY(part->widget());
    QVERIFY(part->actionCollection()->action(QStringLiteral("go_goto_page")));
    bus.unregisterObject(next);
}

void PartDBusTest::scriptableSlotsOnly()
{
    QScopedPointer<Part> part(makePart());
    // Read after the part is made, so the counter already includes it; read earlier, it would name
    // the path before.
    const QString path = QStringLiteral("/perusa%1").arg(Part::numberOfParts);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface iface(bus.baseService(), path, QStringLiteral("org.vexa.perusa"), bus);
    QVERIFY2(iface.isValid(), qPrintable(iface.lastError().message()));
    QDBusReply<uint> pages = iface.call(QStringLiteral("pages"));
    QVERIFY2(pages.isValid(), qPrintable(pages.error().message()));
    QCOMPARE(pages.value(), 0u);
    // Ordinary slots of the component are not on the bus.
    QDBusMessage reply = iface.call(QStringLiteral("slotAddBookmark"));
    // The call does come back, but as a D-Bus error, since the slot is not exported.
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PartDBusTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "partdbustest.moc"

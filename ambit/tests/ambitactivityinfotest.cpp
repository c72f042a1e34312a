/*
 * Checks the D-Bus form of ActivityInfo and its list: type signatures, registered names, debug
 * text and a trip through the session bus. For that trip a fake activity manager is given records
 * and a real proxy reads them back, first as a list and then one by one.
 */
#include "activitiesinterface.h"
#include "activityinfo.h"
#include "fakeactivitymanager.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QtTest>

class ActivityInfoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signatures();
    void registeredNames();
    void roundTrip_data();
    void roundTrip();
    void debugText();
};

void ActivityInfoTest::signatures()
{
    QDBusArgument one;
    one << ActivityInfo(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 2);
    QCOMPARE(one.currentSignature(), QStringLiteral("(sssi)"));
    // With no element to take the type from, the element signature must still be written when the
    // array is opened.
    QDBusArgument empty;
    empty << ActivityInfoList();
    QCOMPARE(empty.currentSignature(), QStringLiteral("a(sssi)"));
    QCOMPARE(QString::fromLatin1(QDBusMetaType::typeToSignature(qMetaTypeId<ActivityInfoList>())),
             QStringLiteral("a(sssi)"));
}

// QMetaType::type() looks a name up at run time and gives 0 for an unknown one, so a comparison
// fails if the name is missing or bound to another type.
void ActivityInfoTest::registeredNames()
{
    QCOMPARE(QMetaType::type("ActivityInfo"), qMetaTypeId<ActivityInfo>());
    QCOMPARE(QMetaType::type("ActivityInfoList"), qMetaTypeId<ActivityInfoList>());
}

void ActivityInfoTest::roundTrip_data()
{
    QTest::addColumn<ActivityInfoList>("activities");
    QTest::newRow("none") << ActivityInfoList();
    QTest::newRow("one") << ActivityInfoList{
        ActivityInfo(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 2)};
    // Covers a quote, a newline, a negative state, non-ASCII letters and null strings. D-Bus has
    // no null string, so those arrive empty, which QString counts as equal.
    QTest::newRow("odd texts and states")
        << ActivityInfoList{ActivityInfo(QStringLiteral("x\"y"), QString(), QStringLiteral("\n"), -7),
                            ActivityInfo(QStringLiteral("z"), QStringLiteral("\u00e9t\u00e9"), QString(), 0)};
}

// Through the bus both ways: the fake answers with the records it was given.
void ActivityInfoTest::roundTrip()
{
    QFETCH(ActivityInfoList, activities);
    FakeActivityManager fake;
    fake.setActivities(activities);
    OrgVexaActivityManagerActivitiesInterface proxy(QStringLiteral("org.vexa.ActivityManager"),
                                                    QStringLiteral("/ActivityManager/Activities"),
                                                    QDBusConnection::sessionBus());
    QDBusPendingReply<ActivityInfoList> all = proxy.ListActivitiesWithInformation();
    all.waitForFinished();
    // An error reply yields a default-constructed value, so the error is checked first to report
    // its message and not a mere mismatch.
    QVERIFY2(!all.isError(), qPrintable(all.error().message()));
    QCOMPARE(all.value(), activities);
    for (const ActivityInfo &info : activities) {
        QDBusPendingReply<ActivityInfo> one = proxy.ActivityInformation(info.id);
        one.waitForFinished();
        QCOMPARE(one.value(), info);
    }
}

void ActivityInfoTest::debugText()
{
    // Must come before the output, and the test fails if the text never appears. Icon and state
    // are set below but have no place in the text.
    QTest::ignoreMessage(QtDebugMsg, "ActivityInfo( \"a\" \"b\" )");
    qDebug() << ActivityInfo(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 2);
}

QTEST_GUILESS_MAIN(ActivityInfoTest)
#include "ambitactivityinfotest.moc"

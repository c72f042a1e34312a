#include "fakeactivitymanager.h"
#include "info.h"
#include "manager_p.h"

#include <QThread>
#include <QtTest>

#include <atomic>

using Ambit::Info;
using Ambit::Manager;

class InfoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void absentFallbacks();
    void fixedValues();
    void nameAndIcon();
    void failedFills();
    void state();
    void availability_data();
    void availability();
    void linkedResources();
    void serviceSignals_data();
    void serviceSignals();
    void otherIdsIgnored();
    void fetchedWhenServiceReturns();
    void laterFillWins();
    void otherThreadWaitsForFill();

private:
    // Emits `name` and waits until a marker sent after it has arrived.
    void emitAndSettle(Info &info, const QString &name, const QVariantList &arguments);

    // Calls of `member` about `activity`.
    int callsFor(const QString &member, const QString &activity) const;

    FakeActivityManager *m_fake = nullptr;
};

int InfoTest::callsFor(const QString &member, const QString &activity) const
{
    int found = 0;
    for (const auto &call : m_fake->calls(member))
        found += call.arguments.value(0).toString() == activity ? 1 : 0;
    return found;
}

void InfoTest::initTestCase()
{
    forbidServiceStarts();
    Manager::self();
    m_fake = new FakeActivityManager(false);
    QVERIFY(changePresence<Manager>(*m_fake, true));
}

void InfoTest::init()
{
    m_fake->setActivities({ActivityInfo(QStringLiteral("A"), QStringLiteral("Home"), QStringLiteral("go-home"), 2),
                           ActivityInfo(QStringLiteral("S"), QStringLiteral("Stopped"), QStringLiteral("x"), 0)});
    m_fake->setFailing(QStringLiteral("*"), false);
    m_fake->setFeatureOperational(true);
    m_fake->settle();
}

void InfoTest::cleanup()
{
    if (!Manager::isServicePresent())
        QVERIFY(changePresence<Manager>(*m_fake, true));
}

void InfoTest::emitAndSettle(Info &info, const QString &name, const QVariantList &arguments)
{
    // The marker is a name change of an activity of its own, watched directly.
    static int serial = 0;
    const QString text = QStringLiteral("marker-%1").arg(++serial);
    Info marker(QStringLiteral("marker"));
    QSignalSpy spy(&marker, &Info::nameChanged);
    m_fake->emitSignal(name, arguments);
    m_fake->emitSignal(QStringLiteral("ActivityNameChanged"), {QStringLiteral("marker"), text});
    QTRY_VERIFY(!spy.isEmpty() && spy.last().at(0).toString() == text);
    Q_UNUSED(info);
}

void InfoTest::absentFallbacks()
{
    QVERIFY(changePresence<Manager>(*m_fake, false));
    Info info(QStringLiteral("A"));
    QCOMPARE(info.name(), QStringLiteral("Main"));
    QCOMPARE(Info::name(QStringLiteral("A")), QStringLiteral("Main"));
    QCOMPARE(info.icon(), QStringLiteral("preferences-activities"));
    QCOMPARE(info.availability(), Info::Unavailable);
    QCOMPARE(info.state(), Info::Invalid);
    QVERIFY(!info.isValid());
    QCOMPARE(info.linkedResources(), QList<VUrl>());
    QVERIFY(!info.isResourceLinked(VUrl(QStringLiteral("file:///x"))));
}

void InfoTest::fixedValues()
{
    Info info(QStringLiteral("1234-abcd"));
    QCOMPARE(info.id(), QStringLiteral("1234-abcd"));
    QCOMPARE(info.property("id").toString(), QStringLiteral("1234-abcd"));
    QCOMPARE(info.uri().url(), QStringLiteral("activities://1234-abcd"));
    QVERIFY2(info.resourceUri().isEmpty(), qPrintable(info.resourceUri().toString()));
    QVERIFY(!info.isEncrypted());
}

void InfoTest::nameAndIcon()
{
    Info info(QStringLiteral("A"));
    QCOMPARE(info.name(), QStringLiteral("Home"));
    QCOMPARE(info.icon(), QStringLiteral("go-home"));
    QCOMPARE(info.property("name").toString(), QStringLiteral("Home"));
    QCOMPARE(Info::name(QStringLiteral("S")), QStringLiteral("Stopped"));
    QCOMPARE(callsFor(QStringLiteral("ActivityName"), QStringLiteral("A")), 1);
    QCOMPARE(callsFor(QStringLiteral("ActivityName"), QStringLiteral("S")), 1);
    QCOMPARE(callsFor(QStringLiteral("ActivityIcon"), QStringLiteral("A")), 1);
}

void InfoTest::failedFills()
{
    m_fake->setFailing(QStringLiteral("*"));
    Info info(QStringLiteral("A"));
    QCOMPARE(info.name(), QString());
    QCOMPARE(info.icon(), QString());
    QCOMPARE(Info::name(QStringLiteral("A")), QStringLiteral("Main"));
    QCOMPARE(info.state(), Info::Invalid);
    QCOMPARE(info.availability(), Info::Unavailable);
    QCOMPARE(info.linkedResources(), QList<VUrl>());
    QVERIFY(!info.isResourceLinked(VUrl(QStringLiteral("file:///x"))));
}

void InfoTest::state()
{
    Info stopped(QStringLiteral("S"));
    QCOMPARE(stopped.state(), Info::Invalid);
    QCOMPARE(stopped.state(), Info::Invalid);
    QCOMPARE(callsFor(QStringLiteral("ActivityState"), QStringLiteral("S")), 2);
    emitAndSettle(stopped, QStringLiteral("ActivityStateChanged"), {QStringLiteral("S"), 2});
    m_fake->clearCalls();
    QCOMPARE(stopped.state(), Info::Running);
    QVERIFY(stopped.isValid());
    QCOMPARE(callsFor(QStringLiteral("ActivityState"), QStringLiteral("S")), 0);

    Info running(QStringLiteral("A"));
    QCOMPARE(running.state(), Info::Running);
    QCOMPARE(running.state(), Info::Running);
    QCOMPARE(callsFor(QStringLiteral("ActivityState"), QStringLiteral("A")), 1);
}

void InfoTest::availability_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("operational");
    QTest::addColumn<bool>("featureFails");
    QTest::addColumn<int>("expected");
    QTest::newRow("unknown") << "Z" << true << false << int(Info::Unavailable);
    QTest::newRow("linking works") << "A" << true << false << int(Info::InfoAndLinking);
    QTest::newRow("linking off") << "A" << false << false << int(Info::InfoOnly);
    QTest::newRow("feature question fails") << "S" << true << true << int(Info::InfoOnly);
}

void InfoTest::availability()
{
    QFETCH(QString, id);
    QFETCH(bool, operational);
    QFETCH(bool, featureFails);
    QFETCH(int, expected);
    m_fake->setFeatureOperational(operational);
    m_fake->setFailing(QStringLiteral("IsFeatureOperational"), featureFails);
    Info info(id);
    QCOMPARE(int(info.availability()), expected);
    if (expected != Info::Unavailable) {
        const auto calls = m_fake->calls(QStringLiteral("IsFeatureOperational"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().arguments, QVariantList{QStringLiteral("org.vexa.ActivityManager.Semora/linking")});
    }
}

void InfoTest::linkedResources()
{
    m_fake->setLinkedResources(QStringLiteral("A"), {QStringLiteral("file:///tmp/a"), QStringLiteral("http://b/")});
    Info info(QStringLiteral("A"));
    QCOMPARE(info.linkedResources(),
             (QList<VUrl>{VUrl(QStringLiteral("file:///tmp/a")), VUrl(QStringLiteral("http://b/"))}));
    QVERIFY(info.isResourceLinked(VUrl(QStringLiteral("file:///tmp/a"))));
    QVERIFY(!info.isResourceLinked(VUrl(QStringLiteral("file:///tmp/b"))));
    info.linkResource(VUrl(QStringLiteral("file:///tmp/c")));
    info.unlinkResource(VUrl(QStringLiteral("file:///tmp/d")));
    QTRY_COMPARE(m_fake->calls(QStringLiteral("UnlinkResourceFromActivity")).size(), 1);
    QCOMPARE(m_fake->calls(QStringLiteral("LinkResourceToActivity")).first().arguments,
             (QVariantList{QStringLiteral("file:///tmp/c"), QStringLiteral("A")}));
    QCOMPARE(m_fake->calls(QStringLiteral("UnlinkResourceFromActivity")).first().arguments,
             (QVariantList{QStringLiteral("file:///tmp/d"), QStringLiteral("A")}));
}

void InfoTest::serviceSignals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedIcon");

    const QString a = QStringLiteral("A");
    QTest::newRow("added") << "ActivityAdded" << QVariantList{a} << QByteArray(SIGNAL(added())) << "Home"
                           << "go-home";
    QTest::newRow("removed") << "ActivityRemoved" << QVariantList{a} << QByteArray(SIGNAL(removed())) << "Home"
                             << "go-home";
    QTest::newRow("started") << "ActivityStarted" << QVariantList{a} << QByteArray(SIGNAL(started())) << "Home"
                             << "go-home";
    QTest::newRow("stopped") << "ActivityStopped" << QVariantList{a} << QByteArray(SIGNAL(stopped())) << "Home"
                             << "go-home";
    QTest::newRow("renamed") << "ActivityNameChanged" << QVariantList{a, QStringLiteral("Work")}
                             << QByteArray(SIGNAL(nameChanged(QString))) << "Work" << "go-home";
    QTest::newRow("new icon") << "ActivityIconChanged" << QVariantList{a, QStringLiteral("office")}
                              << QByteArray(SIGNAL(iconChanged(QString))) << "Home" << "office";
    QTest::newRow("state") << "ActivityStateChanged" << QVariantList{a, 4}
                           << QByteArray(SIGNAL(stateChanged(Ambit::Info::State))) << "Home" << "go-home";
}

void InfoTest::serviceSignals()
{
    QFETCH(QString, name);
    QFETCH(QVariantList, arguments);
    QFETCH(QByteArray, signal);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedIcon);

    Info info(QStringLiteral("A"));
    QCOMPARE(info.name(), QStringLiteral("Home"));
    QSignalSpy spy(&info, signal.constData());
    emitAndSettle(info, name, arguments);
    QCOMPARE(spy.size(), 1);
    if (arguments.size() > 1 && arguments.at(1).type() == QVariant::Int)
        QCOMPARE(int(spy.first().at(0).value<Info::State>()), arguments.at(1).toInt());
    else if (arguments.size() > 1)
        QCOMPARE(spy.first().at(0).toString(), arguments.at(1).toString());
    QCOMPARE(info.name(), expectedName);
    QCOMPARE(info.icon(), expectedIcon);
}

void InfoTest::otherIdsIgnored()
{
    Info info(QStringLiteral("A"));
    QCOMPARE(info.name(), QStringLiteral("Home"));
    QSignalSpy any(&info, &Info::nameChanged);
    QSignalSpy icon(&info, &Info::iconChanged);
    QSignalSpy state(&info, &Info::stateChanged);
    QSignalSpy added(&info, &Info::added);
    const QString other = QStringLiteral("A2");
    for (const char *signal : {"ActivityAdded", "ActivityRemoved", "ActivityStarted", "ActivityStopped"})
        m_fake->emitSignal(QString::fromLatin1(signal), {other});
    m_fake->emitSignal(QStringLiteral("ActivityNameChanged"), {other, QStringLiteral("x")});
    m_fake->emitSignal(QStringLiteral("ActivityIconChanged"), {other, QStringLiteral("x")});
    m_fake->emitSignal(QStringLiteral("ActivityStateChanged"), {QStringLiteral("a"), 2});
    emitAndSettle(info, QStringLiteral("ActivityChanged"), {other});
    QCOMPARE(any.size() + icon.size() + state.size() + added.size(), 0);
    QCOMPARE(info.name(), QStringLiteral("Home"));
    QCOMPARE(info.icon(), QStringLiteral("go-home"));
}

void InfoTest::fetchedWhenServiceReturns()
{
    QVERIFY(changePresence<Manager>(*m_fake, false));
    Info info(QStringLiteral("A"));
    QCOMPARE(info.name(), QStringLiteral("Main"));
    QVERIFY(changePresence<Manager>(*m_fake, true));
    QCOMPARE(info.name(), QStringLiteral("Home"));
    QCOMPARE(info.icon(), QStringLiteral("go-home"));
}

void InfoTest::laterFillWins()
{
    m_fake->holdReplies(QStringLiteral("ActivityName"));
    Info info(QStringLiteral("A"));
    QTRY_COMPARE(m_fake->heldCount(QStringLiteral("ActivityName")), 1);
    m_fake->setActivities({ActivityInfo(QStringLiteral("A"), QStringLiteral("Later"), QStringLiteral("go-home"), 2)});
    m_fake->dropName();
    m_fake->holdReplies(QStringLiteral("ActivityName"));
    QVERIFY(changePresence<Manager>(*m_fake, true));
    QTRY_COMPARE(m_fake->heldCount(QStringLiteral("ActivityName")), 2);
    m_fake->releaseHeld(QStringLiteral("ActivityName"), true);
    QCOMPARE(info.name(), QStringLiteral("Later"));
    QTest::qWait(100);
    QCOMPARE(info.name(), QStringLiteral("Later"));
}

void InfoTest::otherThreadWaitsForFill()
{
    m_fake->holdReplies(QStringLiteral("ActivityIcon"));
    Info info(QStringLiteral("A"));
    QString seen;
    QVERIFY(readWaitsForRelease(*m_fake, QStringLiteral("ActivityIcon"), [&] { seen = info.icon(); }));
    QCOMPARE(seen, QStringLiteral("go-home"));
}

QTEST_GUILESS_MAIN(InfoTest)
#include "ambitinfotest.moc"

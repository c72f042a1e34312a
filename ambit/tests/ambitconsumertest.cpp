/*
 * Tests Consumer and Controller against a fake activity manager on the session bus. Consumers read
 * from a cache that is filled on construction and kept current by service signals; the tests cover
 * the fill, its failure, loss and return of the service, sharing between consumers and reading
 * from a second thread. The Controller tests check which D-Bus call a method sends and what it
 * answers. Manager and fake last for the whole run, so init and cleanup put records, failures and
 * presence back between tests.
 */
#include "consumer.h"
#include "controller.h"
#include "fakeactivitymanager.h"
#include "manager_p.h"

#include <QThread>
#include <QtTest>

#include <atomic>

using Ambit::Consumer;
using Ambit::Controller;
using Ambit::Info;
using Ambit::Manager;

namespace
{
// The id a Consumer answers with when it has no real one, both as current activity and as the
// single entry of a list.
const QString null = QStringLiteral("00000000-0000-0000-0000-000000000000");

// Running unless told otherwise, so in init A is running and B, with state 5, is not.
ActivityInfo activity(const char *id, int state = Info::Running)
{
    return ActivityInfo(QString::fromLatin1(id), QStringLiteral("name of ") + QString::fromLatin1(id),
                        QStringLiteral("icon"), state);
}
}

class ConsumerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void absentFallbacks();
    void filledValues();
    void failedFills();
    void linking();
    void sharedCache();
    void serviceSignals_data();
    void serviceSignals();
    void currentActivityFollowsSignal();
    void serviceLostAndBack();
    void controller_data();
    void controller();
    void controllerFailures();
    void laterFillWins();
    void nameBouncesAfterConstruction();
    void otherThreadWaitsForFill();
    void otherThreadReadsWhileSignalsApply();

private:
    // Emits `name` and waits until the consumer has seen a marker sent after
    // it; returns the marker, which is now the current activity.
    QString emitAndSettle(Consumer &consumer, const QString &name, const QVariantList &arguments);

    FakeActivityManager *m_fake = nullptr;
};

// Manager is created before the fake is made present, so it sees the service arrive and does not
// find it already there. A failure here keeps the tests from running.
void ConsumerTest::initTestCase()
{
    forbidServiceStarts();
    Manager::self();
    m_fake = new FakeActivityManager(false);
    QVERIFY(changePresence<Manager>(*m_fake, true));
}

// The tests count calls from zero, so no call of an earlier test may still be on record when this
// returns.
void ConsumerTest::init()
{
    m_fake->setActivities({activity("A"), activity("B", 5)});
    m_fake->setCurrentActivity(QStringLiteral("A"));
    m_fake->setFailing(QStringLiteral("*"), false);
    m_fake->settle();
}

void ConsumerTest::cleanup()
{
    // Caches of destroyed consumers go away in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Tests such as absentFallbacks leave the service absent, while the next one expects it
    // present.
    if (!Manager::isServicePresent())
        QVERIFY(changePresence<Manager>(*m_fake, true));
}

// Signals from one sender arrive in order, so once the marker is seen the signal under test has
// been applied as well. Each marker has a new number, so one from an earlier call can't be
// mistaken for it. The marker replaces the current activity, which a test has to allow for.
QString ConsumerTest::emitAndSettle(Consumer &consumer, const QString &name, const QVariantList &arguments)
{
    static int serial = 0;
    const QString text = QStringLiteral("marker-%1").arg(++serial);
    QSignalSpy marker(&consumer, &Consumer::currentActivityChanged);
    m_fake->emitSignal(name, arguments);
    m_fake->emitSignal(QStringLiteral("CurrentActivityChanged"), {text});
    // QTRY_VERIFY leaves with a bare return on failure, which is not allowed in a function
    // returning QString; the lambda gives it a void function to return from.
    [&] { QTRY_VERIFY(!marker.isEmpty() && marker.last().at(0).toString() == text); }();
    return text;
}

// Without the service each list read here, filtered or not, holds just the null id. Linking calls
// are dropped and the link query is answered with false without asking, so the fake records no
// call at all.
void ConsumerTest::absentFallbacks()
{
    QVERIFY(changePresence<Manager>(*m_fake, false));
    Consumer consumer;
    QCOMPARE(consumer.currentActivity(), null);
    QCOMPARE(consumer.listActivities(), QStringList{null});
    QCOMPARE(consumer.listActivities(Info::Running), QStringList{null});
    QCOMPARE(consumer.listActivities(Info::State(5)), QStringList{null});
    QCOMPARE(consumer.listActivities(Info::Invalid), QStringList{null});
    QCOMPARE(consumer.serviceStatus(), Consumer::NotRunning);
    consumer.linkResourceToActivity(QUrl(QStringLiteral("file:///x")), QStringLiteral("A"));
    consumer.unlinkResourceFromActivity(QUrl(QStringLiteral("file:///x")), QStringLiteral("A"));
    QVERIFY(!consumer.isResourceLinkedToActivity(QUrl(QStringLiteral("file:///x")), QStringLiteral("A")));
    QTest::qWait(50);
    QCOMPARE(m_fake->calls().size(), 0);
}

void ConsumerTest::filledValues()
{
    Consumer consumer;
    // Read at once, while the fills are still on their way.
    QCOMPARE(consumer.currentActivity(), QStringLiteral("A"));
    QCOMPARE(consumer.listActivities(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(consumer.listActivities(Info::Running), QStringList{QStringLiteral("A")});
    QCOMPARE(consumer.property("currentActivity").toString(), QStringLiteral("A"));
    QCOMPARE(consumer.serviceStatus(), Consumer::Running);
    // These are the two fills, one for the whole list and one for the running activities; the
    // reads above added no call of their own.
    QCOMPARE(m_fake->calls(QStringLiteral("ListActivities")).size(), 2);
    // Other states are asked each time.
    QCOMPARE(consumer.listActivities(Info::State(5)), QStringList{QStringLiteral("B")});
    // With the service present no activity has this state, so the list is really empty, unlike the
    // null entry given in its absence.
    QCOMPARE(consumer.listActivities(Info::Invalid), QStringList());
    const auto calls = m_fake->calls(QStringLiteral("ListActivities"));
    QCOMPARE(calls.size(), 4);
    QCOMPARE(calls.at(2).signature, QStringLiteral("i"));
    QCOMPARE(calls.at(2).arguments, QVariantList{5});
}

// The cached lists end up empty when their fill fails, while state 5, which is asked directly,
// falls back to the null id.
void ConsumerTest::failedFills()
{
    m_fake->setFailing(QStringLiteral("*"));
    Consumer consumer;
    QCOMPARE(consumer.currentActivity(), null);
    QCOMPARE(consumer.listActivities(), QStringList());
    QCOMPARE(consumer.listActivities(Info::Running), QStringList());
    QCOMPARE(consumer.listActivities(Info::State(5)), QStringList{null});
    QVERIFY(!consumer.isResourceLinkedToActivity(QUrl(QStringLiteral("file:///x")), QStringLiteral("A")));
}

void ConsumerTest::linking()
{
    Consumer consumer;
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/some file"));
    m_fake->setLinkedResources(QStringLiteral("A"), {file.toString()});
    QVERIFY(consumer.isResourceLinkedToActivity(file, QStringLiteral("A")));
    QVERIFY(!consumer.isResourceLinkedToActivity(file, QStringLiteral("B")));
    consumer.linkResourceToActivity(file, QStringLiteral("B"));
    // An empty URL is sent as an empty string and not held back.
    consumer.unlinkResourceFromActivity(QUrl(), QStringLiteral("B"));
    // Linking does not wait for an answer, so the test does. The link was sent before the unlink,
    // so its call is on record by now too.
    QTRY_COMPARE(m_fake->calls(QStringLiteral("UnlinkResourceFromActivity")).size(), 1);
    const auto link = m_fake->calls(QStringLiteral("LinkResourceToActivity"));
    QCOMPARE(link.size(), 1);
    QCOMPARE(link.first().arguments, (QVariantList{QStringLiteral("file:///tmp/some file"), QStringLiteral("B")}));
    QCOMPARE(m_fake->calls(QStringLiteral("UnlinkResourceFromActivity")).first().arguments,
             (QVariantList{QString(), QStringLiteral("B")}));
}

// Consumers alive at the same time share one cache: two of them cause one CurrentActivity call.
// The cache outlives the first and goes with the last, so the third consumer asks again and sees
// B.
void ConsumerTest::sharedCache()
{
    auto *first = new Consumer;
    auto *second = new Consumer;
    QCOMPARE(second->currentActivity(), QStringLiteral("A"));
    QCOMPARE(m_fake->calls(QStringLiteral("CurrentActivity")).size(), 1);
    // Tells a cached value from a fresh one: below, A means the old cache and B means the service
    // was asked again.
    m_fake->setCurrentActivity(QStringLiteral("B"));
    delete first;
    // Carries out pending deletions now; a cache released too early would be gone before the next
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(second->currentActivity(), QStringLiteral("A"));
    QCOMPARE(second->listActivities(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    delete second;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Consumer third;
    QCOMPARE(third.currentActivity(), QStringLiteral("B"));
    QCOMPARE(m_fake->calls(QStringLiteral("CurrentActivity")).size(), 2);
}

void ConsumerTest::serviceSignals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QStringList>("all");
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("warning");

    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    // No state comes with the signal, so C is taken as running.
    QTest::newRow("new activity counts as running")
        << "ActivityAdded" << QVariantList{c} << QStringList{a, b, c} << QStringList{a, c} << c << QString() << false;
    // B is not listed twice and does not become running, yet the addition is announced again.
    QTest::newRow("known activity added again")
        << "ActivityAdded" << QVariantList{b} << QStringList{a, b} << QStringList{a} << b << QString() << false;
    QTest::newRow("removed") << "ActivityRemoved" << QVariantList{a} << QStringList{b} << QStringList() << QString()
                             << a << false;
    // The removal is passed on even though C was not in the list.
    QTest::newRow("unknown removed") << "ActivityRemoved" << QVariantList{c} << QStringList{a, b} << QStringList{a}
                                     << QString() << c << false;
    QTest::newRow("running again") << "ActivityStateChanged" << QVariantList{a, 2} << QStringList{a, b}
                                   << QStringList{a} << QString() << QString() << false;
    QTest::newRow("starts running") << "ActivityStateChanged" << QVariantList{b, 2} << QStringList{a, b}
                                    << QStringList{a, b} << QString() << QString() << false;
    QTest::newRow("stops") << "ActivityStateChanged" << QVariantList{a, 0} << QStringList{a, b} << QStringList()
                           << QString() << QString() << false;
    QTest::newRow("state of unknown") << "ActivityStateChanged" << QVariantList{c, 2} << QStringList{a, b}
                                      << QStringList{a} << QString() << QString() << true;
}

void ConsumerTest::serviceSignals()
{
    QFETCH(QString, name);
    QFETCH(QVariantList, arguments);
    QFETCH(QStringList, all);
    QFETCH(QStringList, running);
    QFETCH(QString, added);
    QFETCH(QString, removed);
    QFETCH(bool, warning);

    Consumer consumer;
    // These reads wait for the fills, so the signal meets a full cache and the result can't come
    // from a later fill.
    QCOMPARE(consumer.listActivities(Info::Running), QStringList{QStringLiteral("A")});
    QCOMPARE(consumer.listActivities().size(), 2);
    QCOMPARE(consumer.currentActivity(), QStringLiteral("A"));
    QSignalSpy addedSpy(&consumer, &Consumer::activityAdded);
    QSignalSpy removedSpy(&consumer, &Consumer::activityRemoved);
    if (warning)
        QTest::ignoreMessage(QtWarningMsg, "trying to alter state of unknown activity!!");
    emitAndSettle(consumer, name, arguments);
    QCOMPARE(consumer.listActivities(), all);
    QCOMPARE(consumer.listActivities(Info::Running), running);
    QCOMPARE(addedSpy.size(), added.isEmpty() ? 0 : 1);
    if (!added.isEmpty())
        QCOMPARE(addedSpy.first().at(0).toString(), added);
    QCOMPARE(removedSpy.size(), removed.isEmpty() ? 0 : 1);
    if (!removed.isEmpty())
        QCOMPARE(removedSpy.first().at(0).toString(), removed);
}

// The same identifier again is announced again.
void ConsumerTest::currentActivityFollowsSignal()
{
    Consumer consumer;
    QCOMPARE(consumer.currentActivity(), QStringLiteral("A"));
    QSignalSpy spy(&consumer, &Consumer::currentActivityChanged);
    m_fake->emitSignal(QStringLiteral("CurrentActivityChanged"), {QStringLiteral("B")});
    const QString marker = emitAndSettle(consumer, QStringLiteral("CurrentActivityChanged"), {QStringLiteral("B")});
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("B"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("B"));
    QCOMPARE(consumer.currentActivity(), marker);
    QCOMPARE(consumer.property("currentActivity").toString(), marker);
}

// Both consumers are told of the loss and of the return, once each. The call record is cleared in
// between, so the final count of 1 shows a single refill of the shared cache.
void ConsumerTest::serviceLostAndBack()
{
    Consumer first;
    Consumer second;
    QCOMPARE(first.currentActivity(), QStringLiteral("A"));
    QSignalSpy firstSpy(&first, &Consumer::serviceStatusChanged);
    QSignalSpy secondSpy(&second, &Consumer::serviceStatusChanged);
    QVERIFY(changePresence<Manager>(*m_fake, false));
    QCOMPARE(firstSpy.size(), 1);
    QCOMPARE(secondSpy.size(), 1);
    QCOMPARE(firstSpy.at(0).at(0).value<Consumer::ServiceStatus>(), Consumer::NotRunning);
    QCOMPARE(first.currentActivity(), null);

    m_fake->setCurrentActivity(QStringLiteral("B"));
    m_fake->clearCalls();
    QVERIFY(changePresence<Manager>(*m_fake, true));
    QCOMPARE(firstSpy.size(), 2);
    QCOMPARE(secondSpy.size(), 2);
    QCOMPARE(secondSpy.at(1).at(0).value<Consumer::ServiceStatus>(), Consumer::Running);
    QCOMPARE(first.currentActivity(), QStringLiteral("B"));
    QCOMPARE(m_fake->calls(QStringLiteral("CurrentActivity")).size(), 1);
}

// An invalid result marks a call that gives nothing back; a valid one is the answer the method
// itself must return. Switching to the unknown id Z gives false.
void ConsumerTest::controller_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QVariant>("result");

    QTest::newRow("rename") << "setActivityName" << "SetActivityName"
                            << QVariantList{QStringLiteral("A"), QStringLiteral("new name")} << QVariant();
    QTest::newRow("icon") << "setActivityIcon" << "SetActivityIcon"
                          << QVariantList{QStringLiteral("A"), QStringLiteral("go-home")} << QVariant();
    QTest::newRow("switch") << "setCurrentActivity" << "SetCurrentActivity" << QVariantList{QStringLiteral("B")}
                            << QVariant(true);
    QTest::newRow("switch to unknown") << "setCurrentActivity" << "SetCurrentActivity"
                                       << QVariantList{QStringLiteral("Z")} << QVariant(false);
    QTest::newRow("add") << "addActivity" << "AddActivity" << QVariantList{QStringLiteral("Work")}
                         << QVariant(QStringLiteral("added-1"));
    QTest::newRow("remove") << "removeActivity" << "RemoveActivity" << QVariantList{QStringLiteral("B")} << QVariant();
    QTest::newRow("stop") << "stopActivity" << "StopActivity" << QVariantList{QStringLiteral("B")} << QVariant();
    QTest::newRow("start") << "startActivity" << "StartActivity" << QVariantList{QStringLiteral("B")} << QVariant();
}

void ConsumerTest::controller()
{
    QFETCH(QString, call);
    QFETCH(QString, member);
    QFETCH(QVariantList, arguments);
    QFETCH(QVariant, result);

    Controller controller;
    QVariant answer;
    const QString first = arguments.at(0).toString();
    // value(1) gives an invalid QVariant, and so an empty string, for calls with one argument;
    // at(1) would be out of range.
    const QString second = arguments.value(1).toString();
    if (call == QLatin1String("setActivityName"))
        controller.setActivityName(first, second);
    else if (call == QLatin1String("setActivityIcon"))
        controller.setActivityIcon(first, second);
    else if (call == QLatin1String("setCurrentActivity"))
        answer = controller.setCurrentActivity(first);
    else if (call == QLatin1String("addActivity"))
        answer = controller.addActivity(first);
    else if (call == QLatin1String("removeActivity"))
        controller.removeActivity(first);
    else if (call == QLatin1String("stopActivity"))
        controller.stopActivity(first);
    else if (call == QLatin1String("startActivity"))
        controller.startActivity(first);
    if (result.isValid()) {
        // Waiting calls have their answer at once.
        QCOMPARE(answer, result);
        QCOMPARE(m_fake->calls(member).size(), 1);
    }
    // Calls without a result may return before the fake has seen them, so the count is waited for.
    QTRY_COMPARE(m_fake->calls(member).size(), 1);
    QCOMPARE(m_fake->calls(member).first().arguments, arguments);
}

// Waiting calls give false or an empty string both when the service answers with an error and when
// it is absent.
void ConsumerTest::controllerFailures()
{
    Controller controller;
    controller.setActivityEncrypted(QStringLiteral("A"), true);
    m_fake->setFailing(QStringLiteral("*"));
    QCOMPARE(controller.setCurrentActivity(QStringLiteral("B")), false);
    QCOMPARE(controller.addActivity(QStringLiteral("Work")), QString());
    m_fake->setFailing(QStringLiteral("*"), false);
    QVERIFY(changePresence<Manager>(*m_fake, false));
    QCOMPARE(controller.setCurrentActivity(QStringLiteral("B")), false);
    QCOMPARE(controller.addActivity(QStringLiteral("Work")), QString());
    QVERIFY(changePresence<Manager>(*m_fake, true));
    // Leaves time for a late SetActivityEncrypted call to reach the fake before its record is
    // searched.
    QTest::qWait(20);
    for (const auto &call : m_fake->calls())
        QVERIFY2(call.member != QLatin1String("SetActivityEncrypted"), "encryption is not sent");
}

// The first fill is answered after the second: the later answer stays.
void ConsumerTest::laterFillWins()
{
    m_fake->holdReplies(QStringLiteral("CurrentActivity"));
    Consumer consumer;
    QTRY_COMPARE(m_fake->heldCount(QStringLiteral("CurrentActivity")), 1);
    m_fake->setCurrentActivity(QStringLiteral("B"));
    QVERIFY(changePresence<Manager>(*m_fake, false));
    m_fake->holdReplies(QStringLiteral("CurrentActivity"));
    QVERIFY(changePresence<Manager>(*m_fake, true));
    QTRY_COMPARE(m_fake->heldCount(QStringLiteral("CurrentActivity")), 2);
    // Answers the newer request first, which delivers B. The older one, asked before the service
    // was lost, is answered afterwards and must not replace it; the wait below gives it time to
    // arrive.
    m_fake->releaseHeld(QStringLiteral("CurrentActivity"), true);
    QCOMPARE(consumer.currentActivity(), QStringLiteral("B"));
    QTest::qWait(100);
    QCOMPARE(consumer.currentActivity(), QStringLiteral("B"));
}

// The name goes and comes back with no wait in between. Both changes must still be reported, and
// the values read must be those fetched after the return.
void ConsumerTest::nameBouncesAfterConstruction()
{
    Consumer consumer;
    QSignalSpy spy(&consumer, &Consumer::serviceStatusChanged);
    m_fake->setCurrentActivity(QStringLiteral("B"));
    m_fake->dropName();
    m_fake->takeName();
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(consumer.currentActivity(), QStringLiteral("B"));
    QCOMPARE(consumer.listActivities(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// The read has to block while the reply is held and then give the full list, not an empty or null
// one. seen is compared only after the helper is done with it.
void ConsumerTest::otherThreadWaitsForFill()
{
    m_fake->holdReplies(QStringLiteral("ListActivities"));
    Consumer consumer;
    QStringList seen;
    QVERIFY(readWaitsForRelease(*m_fake, QStringLiteral("ListActivities"), [&] { seen = consumer.listActivities(); }));
    QCOMPARE(seen, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// A second thread reads without pause while this one applies 200 rounds of signals. A is never
// removed, so each list must contain it, and the current id may never be empty; a violation is
// counted in bad.
void ConsumerTest::otherThreadReadsWhileSignalsApply()
{
    Consumer consumer;
    QCOMPARE(consumer.listActivities().size(), 2);
    // Both this flag and the counter are touched by two threads, hence atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    QThread *reader = QThread::create([&] {
        while (!stop) {
            const QStringList all = consumer.listActivities();
            const QString current = consumer.currentActivity();
            if (!all.contains(QStringLiteral("A")) || current.isEmpty())
                ++bad;
        }
    });
    reader->start();
    // Odd rounds remove their activity again, so 100 of 200 stay beside A and B. The id of the
    // last round, extra-199, stays current although its activity is removed right after.
    for (int i = 0; i < 200; ++i) {
        const QString id = QStringLiteral("extra-%1").arg(i);
        m_fake->emitSignal(QStringLiteral("ActivityAdded"), {id});
        m_fake->emitSignal(QStringLiteral("ActivityStateChanged"), {id, 0});
        m_fake->emitSignal(QStringLiteral("CurrentActivityChanged"), {id});
        if (i % 2)
            m_fake->emitSignal(QStringLiteral("ActivityRemoved"), {id});
    }
    QTRY_COMPARE(consumer.listActivities().size(), 2 + 100);
    QTRY_COMPARE(consumer.currentActivity(), QStringLiteral("extra-199"));
    // The reader loops until this is set. wait() must come before delete, as a QThread may not be
    // destroyed while it runs.
    stop = true;
    reader->wait();
    delete reader;
    QCOMPARE(bad.load(), 0);
    QCOMPARE(consumer.listActivities().size(), 2 + 100);
}

// The tests use no GUI but need an application object for D-Bus and the event loop. The .moc file
// is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ConsumerTest)
#include "ambitconsumertest.moc"

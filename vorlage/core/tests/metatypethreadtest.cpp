/*
 * Runs MetaType registrations and lookups in parallel and counts wrong answers. Four threads keep
 * registering operators for four probe types while four others look up values in a hash, a
 * SafeString and a string list. All eight share one failure counter and one start flag, and the
 * counter is compared only after every thread has been joined.
 */
#include "metatype.h"
#include "safestring.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using Vorlage::MetaType;

namespace
{
// Types that threads register while others look up values.
template <int N> struct Probe {
    int value = N;
};

// A lookup of "value" reads the number in the probe. Any other name goes back into MetaType with a
// list of one element, so the answer is 1 whatever N is.
template <int N> QVariant probeLookup(const QVariant &object, const QString &property)
{
    if (property == QLatin1String("value"))
        return object.value<Probe<N>>().value;
    // An operator may look up again without deadlocking.
    return MetaType::lookup(QVariantList{N}, QStringLiteral("size"));
}
}

Q_DECLARE_METATYPE(Probe<1>)
Q_DECLARE_METATYPE(Probe<2>)
Q_DECLARE_METATYPE(Probe<3>)
Q_DECLARE_METATYPE(Probe<4>)

class MetaTypeThreadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registrationWhileLookingUp();
};

void MetaTypeThreadTest::registrationWhileLookingUp()
{
    // The ids are taken here: Qt's own type registration is not what is
    // under test.
    const int ids[] = {qMetaTypeId<Probe<1>>(), qMetaTypeId<Probe<2>>(), qMetaTypeId<Probe<3>>(),
                       qMetaTypeId<Probe<4>>()};
    const MetaType::LookupFunction functions[] = {probeLookup<1>, probeLookup<2>, probeLookup<3>, probeLookup<4>};

    // Threads count failures here because a failing QCOMPARE would only return from the lambda it
    // stands in.
    std::atomic<int> failures(0);
    // Holds the started threads back until all eight exist, so that their loops overlap.
    std::atomic<bool> go(false);
    std::vector<std::thread> threads;

    const QVariantHash hash{{QStringLiteral("k"), 5}};
    const QVariant safe = QVariant::fromValue(Vorlage::SafeString(QStringLiteral("ab")));
    auto lookups = [&] {
        if (MetaType::lookup(hash, QStringLiteral("k")).toInt() != 5)
            ++failures;
        if (MetaType::lookup(safe, QStringLiteral("upper")).value<Vorlage::SafeString>().get() != QLatin1String("AB"))
            ++failures;
        if (MetaType::toVariantList(QStringList{QStringLiteral("x")}).size() != 1)
            ++failures;
    };
    // Qt's own first-use set-up of the container types happens here.
    lookups();

    for (int t = 0; t < 4; ++t) {
        // The index is captured by value because the loop goes on changing t while the thread
        // runs. What is captured by reference lives until after the joins.
        threads.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            for (int round = 0; round < 200; ++round) {
                // This registration runs with the lock held by the caller, while the list operator
                // below is registered after the unlock.
                MetaType::internalLock();
                MetaType::registerLookUpOperator(ids[t], functions[t]);
                MetaType::internalUnlock();
                MetaType::registerToVariantListOperator(ids[t], nullptr);
            }
        });
        threads.emplace_back([&] {
            while (!go)
                std::this_thread::yield();
            for (int round = 0; round < 500; ++round)
                lookups();
        });
    }
    go = true;
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(failures.load(), 0);

    QCOMPARE(MetaType::lookup(QVariant::fromValue(Probe<3>()), QStringLiteral("value")), QVariant(3));
    QCOMPARE(MetaType::lookup(QVariant::fromValue(Probe<2>()), QStringLiteral("again")), QVariant(1));
}

QTEST_GUILESS_MAIN(MetaTypeThreadTest)

#include "metatypethreadtest.moc"

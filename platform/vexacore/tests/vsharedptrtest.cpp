/*
 * Checks holder counts, conversions, comparisons and thread use of VSharedPtr. Tracked adds to
 * s_destroyed in its destructor, so the tests can tell when an object dies and whether it dies
 * just once; init sets that counter back before each row. holders() replays short scripts of
 * pointer operations, and the other tests each work through one fixed scenario.
 */
#include "vsharedptr.h"

#include <QtTest>

#include <QThread>

#include <atomic>
#include <vector>

namespace
{
std::atomic<int> s_destroyed{0};

// The virtual destructor matters: the last holder may be a TrackedPtr to a DerivedTracked, and
// deleting that through the base type must run both destructors.
class Tracked : public VShared
{
public:
    explicit Tracked(int v = 0)
        : value(v)
    {
    }
    virtual ~Tracked() { ++s_destroyed; }
    int value;
};

class DerivedTracked : public Tracked
{
public:
    DerivedTracked()
        : Tracked(7)
    {
    }
    ~DerivedTracked() override { ++derivedDestroyed; }
    // init does not reset this counter, so a test that reads it has to set it to 0 itself.
    static int derivedDestroyed;
};
int DerivedTracked::derivedDestroyed = 0;
}

typedef VSharedPtr<Tracked> TrackedPtr;

class VSharedPtrTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { s_destroyed = 0; }
    void holders_data();
    void holders();
    void selfAssignmentKeepsObject();
    void derivedConvertsToBase();
    void castsAndComparisons();
    void countsAcrossThreads();
};

// Each step is one operation on two pointers a and b that start out empty;
// after all steps the holder count of the object still held and the number
// of deleted objects are checked.
void VSharedPtrTest::holders_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("deleted");

    QTest::newRow("new object") << "new" << 1 << 0;
    QTest::newRow("copy") << "new copy" << 2 << 0;
    QTest::newRow("copy then clear one") << "new copy clearA" << 1 << 0;
    QTest::newRow("copy then clear both") << "new copy clearA clearB" << 0 << 1;
    QTest::newRow("move leaves source empty") << "new move" << 1 << 0;
    QTest::newRow("move then clear") << "new move clearB" << 0 << 1;
    // b leaves the first object for a second one, so a is the only holder of the first: count 1,
    // nothing deleted.
    QTest::newRow("assign other object drops old") << "new copy newB" << 1 << 0;
    // a is the only holder of the first object, so taking the second deletes the first: one
    // holder, one deletion.
    QTest::newRow("replace only holder") << "new new" << 1 << 1;
    QTest::newRow("attach same object") << "new attachSelf" << 1 << 0;
    QTest::newRow("assign null deletes") << "new null" << 0 << 1;
}

void VSharedPtrTest::holders()
{
    QFETCH(QString, steps);
    QFETCH(int, count);
    QFETCH(int, deleted);

    {
        TrackedPtr a;
        TrackedPtr b;
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("new")) {
                a = new Tracked(1);
            } else if (step == QLatin1String("newB")) {
                b = new Tracked(2);
            } else if (step == QLatin1String("copy")) {
                b = a;
            } else if (step == QLatin1String("move")) {
                b = std::move(a);
                QVERIFY2(a.isNull(), "a moved-from pointer must be null");
            } else if (step == QLatin1String("clearA")) {
                a.clear();
            } else if (step == QLatin1String("clearB")) {
                b.clear();
            } else if (step == QLatin1String("attachSelf")) {
                // Attaching the object already held must not release it first, since the count
                // would drop from 1 to 0 and delete it.
                a.attach(a.data());
            } else if (step == QLatin1String("null")) {
                a = static_cast<Tracked *>(nullptr);
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
        // Holders of the object that a holds, or else of b's.
        const int holders = a ? a.count() : b.count();
        // If both pointers are empty, as after "new copy clearA clearB", count is asked of a null
        // pointer and must give 0.
        QCOMPARE(holders, count);
        // This is read inside the block, before a and b are destroyed and release what they still
        // hold.
        QCOMPARE(s_destroyed.load(), deleted);
    }
}

void VSharedPtrTest::selfAssignmentKeepsObject()
{
    TrackedPtr a(new Tracked(5));
    // Through the reference, both assignments below assign a to itself, by copy and then by move.
    // Neither may drop the only holder or leave a empty.
    TrackedPtr &alias = a;
    a = alias;
    a = std::move(alias);
    QVERIFY(a);
    QCOMPARE(a->value, 5);
    QCOMPARE(a.count(), 1);
    QCOMPARE(s_destroyed.load(), 0);
}

void VSharedPtrTest::derivedConvertsToBase()
{
    DerivedTracked::derivedDestroyed = 0;
    {
        VSharedPtr<DerivedTracked> derived(new DerivedTracked);
        TrackedPtr base = derived;
        QCOMPARE(base->value, 7);
        // Pointers of different types count together when they hold the same object.
        QCOMPARE(derived.count(), 2);
        derived.clear();
        QCOMPARE(s_destroyed.load(), 0);
    }
    // One object died, and each of its two destructors counted it once.
    QCOMPARE(s_destroyed.load(), 1);
    QCOMPARE(DerivedTracked::derivedDestroyed, 1);
}

void VSharedPtrTest::castsAndComparisons()
{
    TrackedPtr base(new DerivedTracked);
    VSharedPtr<DerivedTracked> down = base.dynamicCast<DerivedTracked>();
    QVERIFY(down);
    QVERIFY(down == base);
    QVERIFY(base == base.data());
    QCOMPARE(base.count(), 2);

    TrackedPtr plain(new Tracked);
    QVERIFY2(plain.dynamicCast<DerivedTracked>().isNull(), "a wrong dynamic cast must give null");
    QVERIFY(plain != base);
    QVERIFY(TrackedPtr() == nullptr);
    QVERIFY(!TrackedPtr());

    // Entries are found by the object held, not by the pointer instance: a new TrackedPtr made
    // from base.data() still finds the value 2.
    QHash<TrackedPtr, int> hash;
    hash.insert(plain, 1);
    hash.insert(base, 2);
    QCOMPARE(hash.value(plain), 1);
    QCOMPARE(hash.value(TrackedPtr(base.data())), 2);
}

void VSharedPtrTest::countsAcrossThreads()
{
    TrackedPtr shared(new Tracked(3));
    std::vector<QThread *> threads;
    for (int t = 0; t < 8; ++t) {
        // Capturing by value gives each thread function its own holder. Every pass adds and drops
        // two more, 8 * 20000 * 2 = 320000 in all, so a count that lost updates between threads
        // would probably end up wrong or delete the object early.
        threads.push_back(QThread::create([shared] {
            for (int i = 0; i < 20000; ++i) {
                TrackedPtr copy = shared;
                TrackedPtr other;
                other = copy;
            }
        }));
    }
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        // A thread must have finished before its object is deleted. Once all are gone, so are the
        // captured copies, and shared is the only holder left.
        thread->wait();
        delete thread;
    }
    QCOMPARE(shared.count(), 1);
    QCOMPARE(s_destroyed.load(), 0);
    shared.clear();
    QCOMPARE(s_destroyed.load(), 1);
}

QTEST_GUILESS_MAIN(VSharedPtrTest)
#include "vsharedptrtest.moc"

/*
 * Checks the packet pool through its public handles, looking into PacketPoolPrivate just for the
 * ring positions. The single-threaded tests follow packets out of the ring and back by comparing
 * addresses and the unused count; the last test runs the shared stress routine on eight threads.
 * Scopes matter throughout, because a packet returns when its last handle is destroyed or
 * overwritten.
 */
#include "packet.h"
#include "packetpool.h"
#include "packetpool_p.h"
#include "packetpoolstress.h"

#include <QSet>
#include <QTest>

#include <limits>

using Sonivo::Packet;
using Sonivo::PacketPool;
using Sonivo::PacketPoolPrivate;

class PacketPoolTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packetsOfOneBlock();
    void eachPacketOnceWhateverTheOrder();
    void copiesKeepThePacketOut();
    void sizeStartsAtZero();
    void nullPacket();
    void positionsStayInRange();
    void unusableSizes_data();
    void unusableSizes();
    void poolHandlesShareOnePool();
    void releasesFromManyThreads();
};

void PacketPoolTest::packetsOfOneBlock()
{
    PacketPool pool(100, 3);
    QCOMPARE(pool.packetSize(), 100);
    QCOMPARE(pool.poolSize(), 3);
    QCOMPARE(pool.unusedPackets(), 3);
    {
        Packet a(pool);
        QCOMPARE(pool.unusedPackets(), 2);
        Packet b(pool);
        Packet c(pool);
        QVERIFY(!a.isNull() && !b.isNull() && !c.isNull());
        // A fresh ring lists the packets in memory order and reading starts at slot 0, so the
        // offsets are 0, 100 and 200. After releases in another order this would no longer hold.
        QCOMPARE(b.data() - a.data(), 100);
        QCOMPARE(c.data() - a.data(), 200);
        QCOMPARE(a.capacity(), 100);
        // The fourth acquisition takes the free count from 0 to -1, sees that nothing was left and
        // adds the 1 back.
        Packet d(pool);
        QVERIFY(d.isNull());
        QCOMPARE(pool.unusedPackets(), 0);
    }
    QCOMPARE(pool.unusedPackets(), 3);
}

void PacketPoolTest::eachPacketOnceWhateverTheOrder()
{
    PacketPool pool(8, 4);
    for (int round = 0; round < 50; ++round) {
        QList<Packet> out;
        for (int i = 0; i < 4; ++i)
            out << Packet(pool);
        QSet<const char *> seen;
        for (const Packet &packet : qAsConst(out)) {
            QVERIFY(!packet.isNull());
            seen.insert(packet.data());
        }
        QCOMPARE(seen.size(), 4);
        // Back in another order each round.
        const int rotate = round % 4;
        // Overwriting the handle drops the packet's one reference. With rotate 1 the packets go
        // back in the order 1, 2, 3, 0, and the next round takes them from the ring in that order.
        for (int i = 0; i < 4; ++i)
            out[(i + rotate) % 4] = Packet();
        if (round % 2)
            std::swap(out[0], out[3]);
        out.clear();
        QCOMPARE(pool.unusedPackets(), 4);
    }
}

void PacketPoolTest::copiesKeepThePacketOut()
{
    PacketPool pool(16, 2);
    Packet first(pool);
    Packet copy = first;
    QVERIFY(copy == first);
    QCOMPARE(pool.unusedPackets(), 1);
    // Assignment adds the new reference before dropping the old, so the count goes 2, 3, 2 here.
    first = first; // self-assignment keeps it out
    QCOMPARE(pool.unusedPackets(), 1);
    first = Packet();
    QCOMPARE(pool.unusedPackets(), 1);
    QVERIFY(copy != first);
    copy = Packet();
    QCOMPARE(pool.unusedPackets(), 2);
}

void PacketPoolTest::sizeStartsAtZero()
{
    PacketPool pool(32, 1);
    {
        Packet packet(pool);
        QCOMPARE(packet.size(), 0);
        packet.setSize(20);
        QCOMPARE(packet.size(), 20);
        packet.setSize(1000); // not checked against the capacity
        QCOMPARE(packet.size(), 1000);
    }
    // The pool has one packet, so this is the same record that was left at size 1000; acquiring it
    // resets the size.
    Packet again(pool);
    QCOMPARE(again.size(), 0);
}

void PacketPoolTest::nullPacket()
{
    // The const and the non-const handle reach the two overloads of data().
    const Packet a;
    Packet b;
    QVERIFY(a.isNull());
    QCOMPARE(a.capacity(), 0);
    QCOMPARE(a.size(), 0);
    QVERIFY(!a.data());
    QVERIFY(!b.data());
    QVERIFY(a == b);
    QVERIFY(!(a != b));
}

// Every acquisition and release folds its position back, so the positions
// never run towards the end of the int range however long the pool lives.
void PacketPoolTest::positionsStayInRange()
{
    for (int size : {1, 3, 7}) {
        PacketPool pool(4, size);
        PacketPoolPrivate *d = PacketPoolPrivate::get(pool);
        for (int cycle = 0; cycle < 100000; ++cycle) {
            Packet a(pool);
            Packet b(pool);
            QVERIFY(!a.isNull());
            QCOMPARE(b.isNull(), size == 1);
            // The size itself is a legal position: with size 3, claiming slot 2 leaves 3, and the
            // next claim maps 3 to slot 0 and stores 1.
            QVERIFY(d->readPosition.load() <= size);
            QVERIFY(d->writePosition.load() <= size);
        }
        QCOMPARE(pool.unusedPackets(), size);
    }
}

void PacketPoolTest::unusableSizes_data()
{
    QTest::addColumn<int>("packetSize");
    QTest::addColumn<int>("poolSize");

    QTest::newRow("no packets") << 16 << 0;
    QTest::newRow("negative pool") << 16 << -3;
    QTest::newRow("negative packets") << -16 << 3;
    // The product is 4294967296, which would wrap to 0 in 32 bits; the pool multiplies in 64 bits
    // and rejects it.
    QTest::newRow("product past int") << 65536 << 65536;
    QTest::newRow("largest sizes") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
}

// Sizes that cannot make a block of the right size give a pool without
// packets, never one whose packets point past their block.
void PacketPoolTest::unusableSizes()
{
    QFETCH(int, packetSize);
    QFETCH(int, poolSize);

    PacketPool pool(packetSize, poolSize);
    QCOMPARE(pool.unusedPackets(), 0);
    QCOMPARE(pool.poolSize(), 0);
    // A failed acquisition must return before the slot is computed, as that takes a remainder by a
    // pool size of 0.
    for (int i = 0; i < 3; ++i) {
        Packet packet(pool);
        QVERIFY(packet.isNull());
        QCOMPARE(pool.unusedPackets(), 0);
    }
}

void PacketPoolTest::poolHandlesShareOnePool()
{
    PacketPool a(10, 2);
    PacketPool b(20, 5);
    b = a;
    b = b;
    PacketPool c(b);
    // Declared after the pool handles, so it is destroyed first and its packet is back before the
    // last handle goes.
    Packet packet(c);
    QCOMPARE(a.unusedPackets(), 1);
    QCOMPARE(packet.capacity(), 10);
    QCOMPARE(b.poolSize(), 2);
}

void PacketPoolTest::releasesFromManyThreads()
{
    const PacketPoolStressResult result = stressPacketPool(8, 4, 4, 20000);
    QCOMPARE(result.acquired, 80000LL);
    QCOMPARE(result.doubleOwnership, 0LL);
    QCOMPARE(result.dataCorrupted, 0LL);
    QCOMPARE(result.unusedAtEnd, 8);
}

QTEST_GUILESS_MAIN(PacketPoolTest)
#include "packetpooltest.moc"

#include "packetpool.h"
#include "packetpool_p.h"

#include <QtGlobal>

#include <limits>
#include <new>
#include <thread>

using namespace Sonivo;

namespace
{
// Claims the next position of a ring and folds the position back into
// range. A failed fold means another thread moved the position meanwhile;
// both values name the same slot, so it is left as it is.
int claimSlot(std::atomic<int> &position, int poolSize)
{
    const int previous = position.fetch_add(1);
    const int slot = previous % poolSize;
    int expected = previous + 1;
    position.compare_exchange_strong(expected, slot + 1);
    return slot;
}

// Waits for a slot to reach a state, then moves it on; only ever waits for
// a thread that has already claimed the slot and is about to finish.
void moveSlot(std::atomic<int> &state, int from, int to)
{
    int expected = from;
    while (!state.compare_exchange_weak(expected, to)) {
        expected = from;
        std::this_thread::yield();
    }
}
}

PacketPoolPrivate::PacketPoolPrivate(int packetSize_, int poolSize_)
{
    // Sizes that are negative or whose product does not fit give an empty
    // pool, never a block too small for its packets.
    if (packetSize_ < 0 || poolSize_ <= 0 || qint64(packetSize_) * qint64(poolSize_) > std::numeric_limits<int>::max())
        return;

    packetMemory = new (std::nothrow) char[size_t(packetSize_) * size_t(poolSize_)];
    freeRing = new (std::nothrow) PacketPrivate *[size_t(poolSize_)];
    slotStates = new (std::nothrow) std::atomic<int>[size_t(poolSize_)];
    packets = new (std::nothrow) PacketPrivate[size_t(poolSize_)];
    if (!packetMemory || !freeRing || !slotStates || !packets) {
        delete[] packetMemory;
        delete[] freeRing;
        delete[] slotStates;
        delete[] packets;
        packetMemory = nullptr;
        freeRing = nullptr;
        slotStates = nullptr;
        packets = nullptr;
        return;
    }

    packetSize = packetSize_;
    poolSize = poolSize_;
    for (int i = 0; i < poolSize; ++i) {
        packets[i].data = packetMemory + size_t(i) * size_t(packetSize);
        packets[i].pool = this;
        freeRing[i] = &packets[i];
        slotStates[i].store(Full);
    }
    freeCount.store(poolSize);
}

PacketPoolPrivate::~PacketPoolPrivate()
{
    Q_ASSERT_X(freeCount.load() == poolSize, "Sonivo::PacketPool",
               "the last pool handle went while packets were still out");
    delete[] packets;
    delete[] slotStates;
    delete[] freeRing;
    delete[] packetMemory;
}

Packet PacketPoolPrivate::acquirePacket()
{
    const int previous = freeCount.fetch_sub(1);
    if (previous <= 0) {
        freeCount.fetch_add(1);
        return Packet();
    }
    const int slot = claimSlot(readPosition, poolSize);
    moveSlot(slotStates[slot], Full, Taking);
    PacketPrivate *packet = freeRing[slot];
    slotStates[slot].store(Empty);

    packet->size = 0;
    packet->ref.store(1);
    return Packet(packet);
}

void PacketPoolPrivate::releasePacket(PacketPrivate *packet)
{
    const int slot = claimSlot(writePosition, poolSize);
    moveSlot(slotStates[slot], Empty, Filling);
    freeRing[slot] = packet;
    slotStates[slot].store(Full);
    // After the store: an acquirer that sees the raised count finds the
    // slot filled, or waits the moment until it is.
    freeCount.fetch_add(1);
}

PacketPool::PacketPool(int packetSize, int poolSize)
    : d_ptr(new PacketPoolPrivate(packetSize, poolSize))
{
}

PacketPool::PacketPool(const PacketPool &other)
    : d_ptr(other.d_ptr)
{
    d_ptr->ref.fetch_add(1);
}

PacketPool &PacketPool::operator=(const PacketPool &other)
{
    if (d_ptr == other.d_ptr)
        return *this;
    other.d_ptr->ref.fetch_add(1);
    PacketPoolPrivate *old = d_ptr;
    d_ptr = other.d_ptr;
    if (old->ref.fetch_sub(1) == 1)
        delete old;
    return *this;
}

PacketPool::~PacketPool()
{
    if (d_ptr->ref.fetch_sub(1) == 1)
        delete d_ptr;
}

int PacketPool::packetSize() const
{
    return d_ptr->packetSize;
}

int PacketPool::poolSize() const
{
    return d_ptr->poolSize;
}

int PacketPool::unusedPackets() const
{
    return d_ptr->freeCount.load();
}

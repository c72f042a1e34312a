#ifndef SONIVO_PACKETPOOL_P_H
#define SONIVO_PACKETPOOL_P_H

#include "packet.h"
#include "packetpool.h"

#include <atomic>

namespace Sonivo
{

class PacketPoolPrivate;

// One packet: its handles, the bytes in use and where its bytes are.
class PacketPrivate
{
public:
    explicit PacketPrivate(int references = 0)
        : ref(references)
    {
    }

    std::atomic<int> ref;
    int size = 0;
    char *data = nullptr;
    PacketPoolPrivate *pool = nullptr; // null only for the shared null packet
};

// The pool behind its handles: a ring of the free packets with a read and a
// write position, and the packets and their bytes in one block each.
//
// Releases may come from any thread at once. Each ring slot therefore has a
// state of its own: an acquirer takes a slot only once its store has
// happened, and a releaser fills a slot only once its last packet was
// taken, whatever order the threads finish in.
class PacketPoolPrivate
{
public:
    enum SlotState { Empty, Filling, Full, Taking };

    PacketPoolPrivate(int packetSize, int poolSize);
    ~PacketPoolPrivate();

    static PacketPoolPrivate *get(const PacketPool &pool) { return pool.d_ptr; }

    Packet acquirePacket();
    void releasePacket(PacketPrivate *packet);

    std::atomic<int> ref{1};
    PacketPrivate **freeRing = nullptr;
    std::atomic<int> *slotStates = nullptr;
    char *packetMemory = nullptr;
    // Each on a cache line of its own: acquirers and releasers on other
    // cores would otherwise contend for one line.
    alignas(64) std::atomic<int> readPosition{0};
    alignas(64) std::atomic<int> writePosition{0};
    alignas(64) std::atomic<int> freeCount{0};
    alignas(64) int packetSize = 0;
    int poolSize = 0;
    PacketPrivate *packets = nullptr; // the records, freed once with the pool
};

}

#endif

#ifndef SONIVO_PACKETPOOL_H
#define SONIVO_PACKETPOOL_H

namespace Sonivo
{

class Packet;
class PacketPoolPrivate;

/**
 * A fixed set of equally sized data packets, allocated once, that the
 * threads of a media pipeline hand around without locks and without
 * allocating. Handles share one pool; every packet must be back in it
 * before the last handle goes.
 */
class PacketPool
{
public:
    PacketPool(int packetSize, int poolSize);
    PacketPool(const PacketPool &other);
    PacketPool &operator=(const PacketPool &other);
    ~PacketPool();

    int packetSize() const;
    int poolSize() const;
    // The packets in the pool now; can read one low (or negative) for a
    // moment while a failed acquisition is undone.
    int unusedPackets() const;

private:
    friend class Packet;
    friend class PacketPoolPrivate;
    PacketPoolPrivate *d_ptr;
};

}

#endif

#ifndef SONIVO_PACKET_H
#define SONIVO_PACKET_H

namespace Sonivo
{

class PacketPool;
class PacketPoolPrivate;
class PacketPrivate;

/**
 * A reference-counted handle to one packet of a PacketPool, or to the
 * shared null packet. The packet goes back to its pool by itself when its
 * last handle goes, on whatever thread that happens.
 */
class Packet
{
public:
    // The null packet.
    Packet();
    // A packet taken from the pool, or the null packet when none is left.
    explicit Packet(PacketPool &pool);
    Packet(const Packet &other);
    Packet &operator=(const Packet &other);
    ~Packet();

    bool operator==(const Packet &other) const;
    bool operator!=(const Packet &other) const;

    bool isNull() const;
    const char *data() const;
    char *data();
    // The bytes in use; never checked against capacity().
    int size() const;
    void setSize(int size);
    // The pool's packet size; 0 for the null packet.
    int capacity() const;

private:
    friend class PacketPoolPrivate;
    explicit Packet(PacketPrivate *packet);
    PacketPrivate *d_ptr;
};

}

#endif

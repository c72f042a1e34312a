#include "packet.h"
#include "packetpool_p.h"

using namespace Sonivo;

namespace
{
// One null packet for the whole process, held by the process itself so
// that its count never reaches zero. Its record has nothing to tear down,
// so handles that outlive static destruction still find it.
PacketPrivate *sharedNullPacket()
{
    static PacketPrivate nullPacket(1);
    return &nullPacket;
}

void dropReference(PacketPrivate *packet)
{
    if (packet->ref.fetch_sub(1) == 1 && packet->pool)
        packet->pool->releasePacket(packet);
}
}

Packet::Packet()
    : d_ptr(sharedNullPacket())
{
    d_ptr->ref.fetch_add(1);
}

Packet::Packet(PacketPool &pool)
    : Packet(pool.d_ptr->acquirePacket())
{
}

// Takes over the reference the pool set up for it.
Packet::Packet(PacketPrivate *packet)
    : d_ptr(packet)
{
}

Packet::Packet(const Packet &other)
    : d_ptr(other.d_ptr)
{
    d_ptr->ref.fetch_add(1);
}

Packet &Packet::operator=(const Packet &other)
{
    other.d_ptr->ref.fetch_add(1);
    PacketPrivate *old = d_ptr;
    d_ptr = other.d_ptr;
    dropReference(old);
    return *this;
}

Packet::~Packet()
{
    dropReference(d_ptr);
}

bool Packet::operator==(const Packet &other) const
{
    return d_ptr == other.d_ptr;
}

bool Packet::operator!=(const Packet &other) const
{
    return d_ptr != other.d_ptr;
}

bool Packet::isNull() const
{
    return !d_ptr->pool;
}

const char *Packet::data() const
{
    return d_ptr->data;
}

char *Packet::data()
{
    return d_ptr->data;
}

int Packet::size() const
{
    return d_ptr->size;
}

void Packet::setSize(int size)
{
    d_ptr->size = size;
}

int Packet::capacity() const
{
    return d_ptr->pool ? d_ptr->pool->packetSize : 0;
}

#ifndef ORVIKADDRESSSPACE_H
#define ORVIKADDRESSSPACE_H

#include <QtGlobal>

namespace Zazod
{
// The address space this process holds and the most it may hold, as its
// address-space limit counts them; a limit of -1 when there is none or it
// cannot be told. Work that would end the process where an allocation
// fails looks at it before it takes much more.
struct AddressSpace {
    qint64 inUse = 0;
    qint64 limit = -1;

    static AddressSpace now();
    // What the process may still take; -1 without a limit.
    qint64 room() const { return limit < 0 ? -1 : limit - inUse; }
};
}

#endif

/*
 * Reads the process's address-space limit and, if it is finite, the address space in use.
 */
#include "orvikaddressspace.h"

#include <vmemoryinfo.h>

#include <sys/resource.h>

namespace Zazod
{
AddressSpace AddressSpace::now()
{
    AddressSpace space;
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return space;
    const qint64 inUse = VMemoryInfo::processStatusBytes("VmSize:");
    // A negative reading keeps the limit at -1, so room() reports none.
    if (inUse >= 0) {
        space.inUse = inUse;
        space.limit = qint64(limit.rlim_cur);
    }
    return space;
}
}

// The packet pool under many acquiring and releasing threads, as a plain
// program for the ThreadSanitizer build.

#include "packetpoolstress.h"

#include <cstdio>

int main()
{
    const PacketPoolStressResult result = stressPacketPool(8, 4, 4, 20000);
    std::printf("acquired %lld, double ownership %lld, corrupted %lld, unused at end %d\n", result.acquired,
                result.doubleOwnership, result.dataCorrupted, result.unusedAtEnd);
    const bool ok = result.acquired == 4 * 20000 && result.doubleOwnership == 0 && result.dataCorrupted == 0
                    && result.unusedAtEnd == 8;
    return ok ? 0 : 1;
}

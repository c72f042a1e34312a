/*
 * Answers Unknown unless a test has stored a status from 1 to 4 in the shared atomic; a stored 0,
 * 5 or -7 gives Unknown too.
 */
#include "networking.h"

#include <atomic>

namespace
{
std::atomic<int> forcedStatus{-1};
}

namespace Stratum
{
Networking::Status Networking::status()
{
    const int forced = forcedStatus.load(std::memory_order_relaxed);
    if (forced >= Unconnected && forced <= Connected)
        return Status(forced);
    return Unknown;
}

void NetworkingTesting::setStatus(int status)
{
    forcedStatus.store(status, std::memory_order_relaxed);
}

void NetworkingTesting::reset()
{
    forcedStatus.store(-1, std::memory_order_relaxed);
}
}

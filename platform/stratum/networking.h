#ifndef STRATUM_NETWORKING_H
#define STRATUM_NETWORKING_H

// The network status of the machine as the platform reports it. This
// platform keeps no network service, so the status is unknown; callers
// treat unknown like connected.

namespace Stratum
{
namespace Networking
{
enum Status {
    Unknown = 0,
    Unconnected = 1,
    Disconnecting = 2,
    Connecting = 3,
    Connected = 4,
};

Status status();
}

// For tests only: makes status() answer the given status (1 to 4) until
// reset; any other value restores the platform's own answer.
namespace NetworkingTesting
{
void setStatus(int status);
void reset();
}
}

#endif

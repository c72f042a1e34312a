#include "orvikbusreceivelimit.h"

#include <QDBusConnection>

#include <dlfcn.h>

namespace
{
// The session bus's own limit for one message (its configuration's
// "max_message_size"); the bus library keeps sizes in a long.
constexpr long s_receiveLimit = 1000000000L;

using SetMaxReceivedSize = void (*)(void *connection, long size);
}

void zazodLiftBusReceiveLimit(const QDBusConnection &connection)
{
    void *handle = connection.internalPointer();
    if (!handle) {
        return;
    }
    // Qt's bus module already has the bus library in the process; look the
    // call up there instead of linking it a second time.
    static const auto setMaxReceivedSize = reinterpret_cast<SetMaxReceivedSize>(
        dlsym(RTLD_DEFAULT, "dbus_connection_set_max_received_size"));
    if (setMaxReceivedSize) {
        setMaxReceivedSize(handle, s_receiveLimit);
    }
}

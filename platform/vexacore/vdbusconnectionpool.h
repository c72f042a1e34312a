#ifndef VDBUSCONNECTIONPOOL_H
#define VDBUSCONNECTIONPOOL_H

// Hands every thread its own session-bus connection: the application's
// session bus on the main thread, a connection of the thread's own elsewhere
// (kept until the thread ends), so blocking calls of one thread never wait
// on another thread's event loop.

#include <QDBusConnection>

class VDBusConnectionPool
{
public:
    static QDBusConnection threadConnection();
};

#endif

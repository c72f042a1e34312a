/*
 * Compares the calling thread with the application's and serves other threads from thread-local
 * storage, whose cleanup closes that thread's connection.
 */
#include "vdbusconnectionpool.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QThread>
#include <QThreadStorage>

namespace
{
class ThreadConnection
{
public:
    // connectToBus() returns the existing connection for a name already in use, so the serial
    // number keeps threads apart.
    ThreadConnection()
        : m_name(QStringLiteral("VDBusConnectionPool-%1").arg(s_serial.fetchAndAddOrdered(1)))
        , m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name))
    {
    }
    ~ThreadConnection() { QDBusConnection::disconnectFromBus(m_name); }

    QDBusConnection connection() const { return m_connection; }

private:
    static QAtomicInt s_serial;
    // Declared before m_connection because the connection is opened under this name.
    QString m_name;
    QDBusConnection m_connection;
};

QAtomicInt ThreadConnection::s_serial;
QThreadStorage<ThreadConnection *> s_connections;
}

QDBusConnection VDBusConnectionPool::threadConnection()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object, every thread gets the shared session bus.
    if (!app || QThread::currentThread() == app->thread())
        return QDBusConnection::sessionBus();
    if (!s_connections.hasLocalData())
        s_connections.setLocalData(new ThreadConnection);
    return s_connections.localData()->connection();
}

/*
 * Serves an object from a second thread over a second bus connection, so that a caller blocked on
 * a bus call still gets its answer. The constructor starts the thread and registers the object
 * there in a blocking queued call, which settles m_registered before it returns. The destructor
 * ends a delayed read, unregisters and deletes the object on that same thread, then stops it.
 */
#include "fakeinstance.h"

#include <QDBusConnection>
#include <QMetaObject>

namespace
{
// Qt hands back the existing connection when a name is reused, so this count gives every fake a
// name of its own.
int s_connections = 0;
}

FakeInstance::FakeInstance(const QString &serviceName, const QString &session, int answerDelay)
    : m_serviceName(serviceName)
    , m_connectionName(QStringLiteral("fake-instance-%1").arg(++s_connections))
    , m_object(new FakeInstanceObject)
{
    m_object->session = session;
    m_object->answerDelay = answerDelay;
    // The fields are set before the move and the start, so the new thread sees them without a
    // lock.
    m_object->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_object,
        [this]() {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
            m_registered = bus.registerObject(QStringLiteral("/MainApplication"), m_object,
                                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
                           && bus.registerService(m_serviceName);
        },
        Qt::BlockingQueuedConnection);
}

FakeInstance::~FakeInstance()
{
    // A property read held back ends now.
    m_object->wake.release(1000);
    QMetaObject::invokeMethod(
        m_object,
        [this]() {
            QDBusConnection bus(m_connectionName);
            bus.unregisterService(m_serviceName);
            bus.unregisterObject(QStringLiteral("/MainApplication"));
            QDBusConnection::disconnectFromBus(m_connectionName);
            delete m_object;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

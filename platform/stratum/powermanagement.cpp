/*
 * Asks the screen saver and logind over D-Bus to hold off blanking and sleep, and hands out
 * integer cookies for the requests. Both kinds of cookie come from one counter in a single State
 * guarded by a mutex. The Inhibit and UnInhibit calls are made outside that mutex, so a slow
 * service does not keep other threads from the tables. A begin call checks that the service is
 * registered, calls it and records the outcome; a stop call takes the record away and undoes the
 * request.
 */
#include "powermanagement.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QScopedPointer>

namespace
{
const char screenSaverService[] = "org.freedesktop.ScreenSaver";
const char screenSaverPath[] = "/org/freedesktop/ScreenSaver";
const char loginService[] = "org.freedesktop.login1";
const char loginPath[] = "/org/freedesktop/login1";
const char loginInterface[] = "org.freedesktop.login1.Manager";
// A service that hangs must not freeze the caller for the bus's 25 s.
const int callTimeoutMs = 2000;

struct State {
    QMutex mutex;
    int nextCookie = 1;
    // Our cookie -> the screen saver's own (0 when it was not reached).
    QHash<int, uint> screenCookies;
    // Our cookie -> logind's lock; closing the descriptor ends the lock.
    QHash<int, QDBusUnixFileDescriptor> sleepLocks;
    // Null unless a test has set a bus; sleepBus() then falls back to the system bus.
    QScopedPointer<QDBusConnection> sleepBus;
};

State &state()
{
    static State s;
    return s;
}

// Asks the bus whether the name has an owner now. This does not start the service, so one that is
// not running counts as absent.
bool serviceAvailable(const QDBusConnection &bus, const QString &service)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(service);
    return reply.isValid() && reply.value();
}

QString applicationName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("vexa") : name;
}

// Returns a copy of the connection handle, which the caller can go on using after the mutex is
// released.
QDBusConnection sleepBus()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    return s.sleepBus ? *s.sleepBus : QDBusConnection::systemBus();
}
}

namespace Stratum
{
int PowerManagement::beginSuppressingScreenPowerManagement(const QString &reason)
{
    uint serviceCookie = 0;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (serviceAvailable(bus, QLatin1String(screenSaverService))) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QLatin1String(screenSaverService), QLatin1String(screenSaverPath), QLatin1String(screenSaverService),
            QStringLiteral("Inhibit"));
        call << applicationName() << reason;
        const QDBusReply<uint> reply = bus.call(call, QDBus::Block, callTimeoutMs);
        if (reply.isValid())
            serviceCookie = reply.value();
    }
    State &s = state();
    QMutexLocker lock(&s.mutex);
    // The counter starts at 1 and also serves the sleep requests: one screen request followed by
    // one sleep request gives 1 and 2.
    const int cookie = s.nextCookie++;
    s.screenCookies.insert(cookie, serviceCookie);
    return cookie;
}

void PowerManagement::stopSuppressingScreenPowerManagement(int cookie)
{
    uint serviceCookie = 0;
    {
        State &s = state();
        QMutexLocker lock(&s.mutex);
        if (!s.screenCookies.contains(cookie))
            return;
        // The entry is taken out before the bus call, so a second stop with the same cookie finds
        // nothing and UnInhibit is sent at most once.
        serviceCookie = s.screenCookies.take(cookie);
    }
    if (serviceCookie == 0)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!serviceAvailable(bus, QLatin1String(screenSaverService)))
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(screenSaverService),
                                                       QLatin1String(screenSaverPath),
                                                       QLatin1String(screenSaverService), QStringLiteral("UnInhibit"));
    call << serviceCookie;
    bus.call(call, QDBus::Block, callTimeoutMs);
}

int PowerManagement::beginSuppressingSleep(const QString &reason)
{
    QDBusUnixFileDescriptor lockFd;
    QDBusConnection bus = sleepBus();
    if (serviceAvailable(bus, QLatin1String(loginService))) {
        QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(loginService), QLatin1String(loginPath),
                                                           QLatin1String(loginInterface), QStringLiteral("Inhibit"));
        call << QStringLiteral("sleep") << applicationName() << reason << QStringLiteral("block");
        const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, callTimeoutMs);
        if (reply.isValid())
            lockFd = reply.value();
    }
    State &s = state();
    QMutexLocker lock(&s.mutex);
    const int cookie = s.nextCookie++;
    // Without a lock from logind an invalid descriptor is stored; the cookie still works, and
    // removing it closes nothing.
    s.sleepLocks.insert(cookie, lockFd);
    return cookie;
}

void PowerManagement::stopSuppressingSleep(int cookie)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    // The last copy of the descriptor goes with the entry, which ends the lock.
    s.sleepLocks.remove(cookie);
}

void PowerManagementTesting::setSleepBus(const QDBusConnection &bus)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    // Locks already held are not touched; only later begin calls use the new bus.
    s.sleepBus.reset(new QDBusConnection(bus));
}

void PowerManagementTesting::reset()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.sleepBus.reset();
}
}

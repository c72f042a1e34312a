#ifndef FAKEPOWERSERVICES_H
#define FAKEPOWERSERVICES_H

// Fake screen-saver and logind services for tests that run on a session bus
// of their own: they answer from a thread of their own and record every
// call. logind's locks are pipe write ends; the test watches the read end.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <poll.h>
#include <unistd.h>

namespace FakePower
{
// What the fake services were asked, in order.
inline QMutex &callsMutex()
{
    static QMutex mutex;
    return mutex;
}
inline QStringList &calls()
{
    static QStringList list;
    return list;
}

inline void record(const QString &call)
{
    QMutexLocker lock(&callsMutex());
    calls().append(call);
}

inline QStringList takeCalls()
{
    QMutexLocker lock(&callsMutex());
    const QStringList taken = calls();
    calls().clear();
    return taken;
}

// Whether the read end sees the end of the pipe within the time given.
inline bool pipeClosed(int readEnd, int timeoutMs)
{
    pollfd watched = {readEnd, POLLIN, 0};
    if (poll(&watched, 1, timeoutMs) <= 0)
        return false;
    char byte;
    return read(readEnd, &byte, 1) == 0;
}
}

class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        FakePower::record(QStringLiteral("Inhibit %1 %2").arg(application, reason));
        return ++m_lastCookie + 40;
    }
    void UnInhibit(uint cookie) { FakePower::record(QStringLiteral("UnInhibit %1").arg(cookie)); }

private:
    uint m_lastCookie = 0;
};

// logind's manager: each lock is the write end of a pipe whose read end
// the test watches, so it sees when the last copy is closed.
class FakeLogin : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    int readEnd = -1;

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        FakePower::record(QStringLiteral("Inhibit %1 %2 %3 %4").arg(what, who, why, mode));
        int fds[2];
        if (pipe(fds) != 0)
            return QDBusUnixFileDescriptor();
        readEnd = fds[0];
        QDBusUnixFileDescriptor lock(fds[1]);
        close(fds[1]);
        return lock;
    }
};

// Both fakes answer from a thread of their own, on a connection of their
// own, while the layer blocks the test's thread in its calls.
class FakeServices : public QThread
{
public:
    void run() override
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakes"));
        FakeScreenSaver saver;
        FakeLogin login;
        loginObject = &login;
        bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver, QDBusConnection::ExportAllSlots);
        bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &login, QDBusConnection::ExportAllSlots);
        bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.registerService(QStringLiteral("org.freedesktop.login1"));
        ready.release();
        exec();
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.unregisterService(QStringLiteral("org.freedesktop.login1"));
        loginObject = nullptr;
        QDBusConnection::disconnectFromBus(QStringLiteral("fakes"));
    }

    QSemaphore ready;
    FakeLogin *volatile loginObject = nullptr;
};

#endif

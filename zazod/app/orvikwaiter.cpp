#include "orvikwaiter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>

ZazodWaiter::ZazodWaiter(QCoreApplication *app, const QString &service, const QStringList &tokens)
    : QObject(app)
    , m_app(app)
    , m_serviceName(service)
    , m_tokens(tokens)
{
    // A watcher of the one service, not the bus interface's deprecated
    // owner-change signal, which warns on the terminal when connected.
    auto *watcher = new QDBusServiceWatcher(service, QDBusConnection::sessionBus(),
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &ZazodWaiter::serviceOwnerChanged);
}

void ZazodWaiter::exiting()
{
    m_app->quit();
}

void ZazodWaiter::documentClosed(const QString &token)
{
    m_tokens.removeAll(token);
    if (m_tokens.isEmpty()) {
        m_app->quit();
    }
}

void ZazodWaiter::serviceOwnerChanged(const QString &name, const QString &, const QString &)
{
    if (name == m_serviceName) {
        m_app->quit();
    }
}

#include "orvikwaiter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

ZazodWaiter::ZazodWaiter(QCoreApplication *app, const QString &service, const QStringList &tokens)
    : QObject(app)
    , m_app(app)
    , m_serviceName(service)
    , m_tokens(tokens)
{
    if (QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface()) {
        connect(bus, &QDBusConnectionInterface::serviceOwnerChanged, this, &ZazodWaiter::serviceOwnerChanged);
    }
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

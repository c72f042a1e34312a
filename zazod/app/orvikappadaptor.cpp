#include "orvikappadaptor.h"

#include "orvikapp.h"
#include "orvikmainwindow.h"
#include "orviksessionmanager.h"

#include <vurl.h>

ZazodAppAdaptor::ZazodAppAdaptor(ZazodApp *app)
    : QDBusAbstractAdaptor(app)
    , m_app(app)
{
}

void ZazodAppAdaptor::emitExiting()
{
    emit exiting();
}

void ZazodAppAdaptor::emitDocumentClosed(const QString &token)
{
    emit documentClosed(token);
}

QString ZazodAppAdaptor::activeSession() const
{
    const ZazodSession::Ptr session = m_app->sessionManager()->activeSession();
    return session ? session->sessionName() : QString();
}

bool ZazodAppAdaptor::activateSession(const QString &session)
{
    ZazodSessionManager *manager = m_app->sessionManager();
    if (manager->activeSession() && manager->activeSession()->sessionName() == session) {
        return true;
    }
    return manager->activateSession(manager->giveSession(session));
}

QString ZazodAppAdaptor::tokenOpenUrl(const QString &url, const QString &encoding, bool isTempFile)
{
    Penna::Document *doc = m_app->openDocUrl(VUrl(url), encoding, isTempFile);
    if (!doc) {
        return QStringLiteral("ERROR");
    }
    return QString::number(qint64(reinterpret_cast<quintptr>(doc)));
}

bool ZazodAppAdaptor::openInput(const QString &text)
{
    return m_app->openInput(text);
}

bool ZazodAppAdaptor::setCursor(int line, int column)
{
    return m_app->setCursor(line, column);
}

void ZazodAppAdaptor::activate()
{
    ZazodMainWindow *window = m_app->activeMainWindow();
    if (!window) {
        return;
    }
    window->show();
    window->activateWindow();
    window->raise();
}

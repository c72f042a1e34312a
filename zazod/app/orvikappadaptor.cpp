#include "orvikappadaptor.h"

#include "orvikapp.h"
#include "orvikappdebugarea.h"
#include "orvikmainwindow.h"
#include "orviksessionmanager.h"

#include <vdebug.h>
#include <vurl.h>

namespace
{
QString tokenOf(Penna::Document *doc)
{
    return doc ? QString::number(qint64(reinterpret_cast<quintptr>(doc))) : QStringLiteral("ERROR");
}
}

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

bool ZazodAppAdaptor::openUrl(const QString &url, const QString &encoding)
{
    return m_app->openUrl(VUrl(url), encoding, false);
}

QString ZazodAppAdaptor::tokenOpenUrl(const QString &url, const QString &encoding)
{
    return tokenOf(m_app->openDocUrl(VUrl(url), encoding, false));
}

bool ZazodAppAdaptor::openUrl(const QString &url, const QString &encoding, bool isTempFile)
{
    vDebug(ZazodAppDebugArea).noquote() << "openURL";
    return m_app->openUrl(VUrl(url), encoding, isTempFile);
}

QString ZazodAppAdaptor::tokenOpenUrl(const QString &url, const QString &encoding, bool isTempFile)
{
    vDebug(ZazodAppDebugArea).noquote() << "openURL";
    return tokenOf(m_app->openDocUrl(VUrl(url), encoding, isTempFile));
}

bool ZazodAppAdaptor::setCursor(int line, int column)
{
    return m_app->setCursor(line, column);
}

bool ZazodAppAdaptor::openInput(const QString &text)
{
    return m_app->openInput(text);
}

bool ZazodAppAdaptor::activateSession(const QString &session)
{
    ZazodSessionManager *manager = m_app->sessionManager();
    // The manager's answer: the user may have kept the old session's documents open.
    return manager->activateSession(manager->giveSession(session), true, true, true);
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

#include "orviksessionmanager.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vstandarddirs.h>

#include <QDir>
#include <QFile>
#include <QUrl>

namespace
{
std::function<bool()> &chooseSessionOverride()
{
    static std::function<bool()> answer;
    return answer;
}

QString fileNameForSession(const QString &name)
{
    // The full stop is encoded too, so no name can produce a hidden or odd file.
    return QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArray(), ".")) + QStringLiteral(".orviksession");
}
}

ZazodSessionManager::ZazodSessionManager(QObject *parent)
    : QObject(parent)
    , m_sessionsDir(VStandardDirs::locateLocal("data", QStringLiteral("zazod/sessions")))
    , m_activeSession(new ZazodSession(this, QString()))
{
    QDir().mkpath(m_sessionsDir);
    QFile::setPermissions(m_sessionsDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    vDebug(13001) << "LOCAL SESSION DIR:" << m_sessionsDir;
}

ZazodSessionManager::~ZazodSessionManager() = default;

ZazodSessionManager *ZazodSessionManager::self()
{
    return ZazodApp::self()->sessionManager();
}

bool ZazodSessionManager::activateSession(ZazodSession::Ptr session, bool closeLast, bool saveLast, bool loadNew)
{
    if (saveLast) {
        saveActiveSession(true);
    }
    if (closeLast && !ZazodDocManager::self()->closeAllDocuments(true)) {
        return false;
    }
    m_activeSession = session;
    if (loadNew) {
        ZazodDocManager::self()->restoreDocumentList(session->configRead());
    }
    emit sessionChanged();
    return true;
}

bool ZazodSessionManager::saveActiveSession(bool rememberAsLast)
{
    VConfig *config = m_activeSession->configWrite();
    ZazodDocManager::self()->saveDocumentList(config);
    config->sync();
    if (rememberAsLast) {
        VConfigGroup general(VGlobal::config(), QStringLiteral("General"));
        general.writeEntry("Last Session", m_activeSession->sessionFileRelative());
        general.sync();
    }
    return true;
}

ZazodSession::Ptr ZazodSessionManager::giveSession(const QString &name)
{
    if (name.isEmpty()) {
        return ZazodSession::Ptr(new ZazodSession(this, QString()));
    }
    return ZazodSession::Ptr(new ZazodSession(this, fileNameForSession(name)));
}

bool ZazodSessionManager::chooseSession()
{
    if (chooseSessionOverride()) {
        return chooseSessionOverride()();
    }
    activateSession(ZazodSession::Ptr(new ZazodSession(this, QString())), false, false, true);
    return true;
}

void ZazodSessionManager::setChooseSessionOverride(const std::function<bool()> &answer)
{
    chooseSessionOverride() = answer;
}

void ZazodSessionManager::sessionNew()
{
}

void ZazodSessionManager::sessionOpen()
{
}

void ZazodSessionManager::sessionSave()
{
    saveActiveSession();
}

void ZazodSessionManager::sessionSaveAs()
{
}

void ZazodSessionManager::sessionManage()
{
}

#include "orviksession.h"

#include "orviksessionmanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>

#include <QFile>

namespace
{
const QString sessionSuffix = QStringLiteral(".orviksession");

QString nameFromFileName(const QString &fileName)
{
    QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(QFile::encodeName(fileName)));
    if (name.endsWith(sessionSuffix)) {
        name.chop(sessionSuffix.size());
    }
    return name;
}
}

ZazodSession::ZazodSession(ZazodSessionManager *manager, const QString &fileName)
    : m_sessionFileRel(fileName)
    , m_sessionName(nameFromFileName(fileName))
    , m_manager(manager)
{
    init();
}

ZazodSession::~ZazodSession()
{
    delete m_readConfig;
    delete m_writeConfig;
}

QString ZazodSession::sessionFile() const
{
    if (m_sessionFileRel.isEmpty()) {
        return QString();
    }
    return m_manager->sessionsDir() + QLatin1Char('/') + m_sessionFileRel;
}

void ZazodSession::init()
{
    if (m_sessionFileRel.isEmpty()) {
        return;
    }
    if (QFile::exists(sessionFile())) {
        VConfig config(sessionFile(), VConfig::SimpleConfig);
        m_documents = config.group(QStringLiteral("Open Documents")).readEntry("Count", 0);
        return;
    }
    vDebug(13001) << "Warning, session file not found: " << m_sessionFileRel;
}

VConfig *ZazodSession::configRead()
{
    if (m_sessionFileRel.isEmpty()) {
        return VGlobal::config().data();
    }
    if (!m_readConfig) {
        m_readConfig = new VConfig(sessionFile(), VConfig::SimpleConfig);
    }
    return m_readConfig;
}

VConfig *ZazodSession::configWrite()
{
    if (m_sessionFileRel.isEmpty()) {
        return VGlobal::config().data();
    }
    if (!m_writeConfig) {
        m_writeConfig = new VConfig(sessionFile(), VConfig::SimpleConfig);
    }
    return m_writeConfig;
}

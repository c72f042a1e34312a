/*
 * Ties a session name to a file in the manager's directory and gives access to the configuration
 * kept in it. An empty file name marks an anonymous session, which has no file and works on the
 * application's own configuration instead. The read and write configurations are opened on first
 * use for the current file, so create(), rename() and makeAnonymous() drop them when the session
 * changes its file. Pointers to them handed out earlier are dead after that.
 */
#include "orviksession.h"

#include "orvikappdebugarea.h"
#include "orviksessionmanager.h"

#include <conduit/filecopyjob.h>
#include <conduit/netaccess.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vstringhandler.h>
#include <vurl.h>

#include <QFile>
#include <QStringList>
#include <QUrl>

namespace
{
const QString sessionSuffix = QStringLiteral(".orviksession");
}

ZazodSession::ZazodSession(ZazodSessionManager *manager, const QString &fileName)
    : m_sessionFileRel(fileName)
    , m_sessionName(nameForFileName(fileName))
    , m_manager(manager)
{
    init();
}

ZazodSession::~ZazodSession()
{
    dropConfigs();
}

// The name "my.work/1" becomes "my%2Ework%2F1.orviksession": the slash is encoded as well, so a
// name cannot point into another directory.
QString ZazodSession::fileNameForName(const QString &name)
{
    // The full stop is encoded too, so that no name makes a hidden file or
    // one that looks like another suffix.
    return QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArray(), QByteArrayLiteral("."))) + sessionSuffix;
}

QString ZazodSession::nameForFileName(const QString &fileName)
{
    QString encoded = fileName;
    // The listing matches the suffix in any letter case.
    if (encoded.endsWith(sessionSuffix, Qt::CaseInsensitive)) {
        encoded.chop(sessionSuffix.size());
    }
    return QString::fromUtf8(QByteArray::fromPercentEncoding(QFile::encodeName(encoded)));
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
        const VConfig config(sessionFile(), VConfig::SimpleConfig);
        // The stored count is an upper bound: a Count of 5 with just the groups "Document 0" and
        // "Document 1" gives 2.
        m_documents = heldEntries(&config, QStringLiteral("Document "),
                                  config.group(QStringLiteral("Open Documents")).readEntry("Count", 0));
        return;
    }
    vDebug(ZazodAppDebugArea).nospace().noquote() << "Warning, session file not found: \"" << m_sessionFileRel << '"';
}

void ZazodSession::dropConfigs()
{
    delete m_readConfig;
    m_readConfig = nullptr;
    delete m_writeConfig;
    m_writeConfig = nullptr;
}

bool ZazodSession::create(const QString &name, bool force, QString *errorString)
{
    if (errorString) {
        errorString->clear();
    }
    // Without force a session that already has a file is left alone, and an empty name is refused;
    // force lifts both checks.
    if (!force && (name.isEmpty() || !m_sessionFileRel.isEmpty())) {
        return false;
    }
    dropConfigs();

    const QString oldName = m_sessionName;
    const QString oldFileName = m_sessionFileRel;
    m_sessionName = name;
    m_sessionFileRel = fileNameForName(name);

    // Made here and only when new: a file of that name is never emptied.
    QFile file(sessionFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // A name already taken leaves errorString empty, which lets the caller tell it from a real
        // failure such as a missing directory.
        if (!QFile::exists(sessionFile()) && errorString) {
            *errorString = QStringLiteral("%1: %2").arg(sessionFile(), file.errorString());
        }
        m_sessionName = oldName;
        m_sessionFileRel = oldFileName;
        return false;
    }
    file.close();
    m_documents = 0;
    init();
    return true;
}

bool ZazodSession::rename(const QString &name, QString *errorString)
{
    if (errorString) {
        errorString->clear();
    }
    if (name.isEmpty() || m_sessionFileRel.isEmpty()) {
        return false;
    }
    if (name == m_sessionName) {
        return true;
    }
    const QString oldFileName = m_sessionFileRel;
    const QString oldPath = sessionFile();
    // Switched early because sessionFile() derives the path from it; the failing exits below put
    // the old value back. The name itself changes after the move has succeeded.
    m_sessionFileRel = fileNameForName(name);
    if (QFile::exists(sessionFile())) {
        m_sessionFileRel = oldFileName;
        return false;
    }
    // What the configurations still hold goes into the file before it moves;
    // written later it would make the old file again.
    dropConfigs();

    // From paths, never from text: a "%" in the file name is part of it.
    const bool moved = Conduit::NetAccess::synchronousRun(Conduit::file_move(VUrl(QUrl::fromLocalFile(oldPath)),
                                                                             VUrl(QUrl::fromLocalFile(sessionFile())),
                                                                             -1, Conduit::HideProgressInfo),
                                                          nullptr);
    if (!moved) {
        if (errorString) {
            *errorString = Conduit::NetAccess::lastErrorString();
        }
        m_sessionFileRel = oldFileName;
        return false;
    }
    m_sessionName = name;
    return true;
}

// A named session owns the object returned; for an anonymous one it is the application's
// configuration. Callers must not delete it.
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

void ZazodSession::makeAnonymous()
{
    // Nothing unwritten may reach the file that the session no longer names.
    if (m_readConfig) {
        m_readConfig->markAsClean();
    }
    if (m_writeConfig) {
        m_writeConfig->markAsClean();
    }
    dropConfigs();
    m_sessionFileRel.clear();
    m_sessionName.clear();
}

// Returns the highest entry number found below count, plus one, so gaps do not shorten the result.
// With count 4, the groups "Document 0", "Document 2" and "Document 9" give 3: number 9 lies
// beyond the count.
int ZazodSession::heldEntries(const VConfig *config, const QString &prefix, int count, bool wholeName)
{
    if (!config || count <= 0) {
        return 0;
    }
    int held = 0;
    const QStringList groups = config->groupList();
    for (const QString &group : groups) {
        if (!group.startsWith(prefix)) {
            continue;
        }
        int end = prefix.size();
        // isDigit() accepts digits of other scripts too, so the code limit keeps this to 0 to 9.
        while (end < group.size() && group.at(end).isDigit() && group.at(end).unicode() < 128) {
            ++end;
        }
        if (end == prefix.size() || (end < group.size() && wholeName)) {
            continue;
        }
        // Without wholeName the number may be followed by more, set off by a space or hyphen:
        // "Document 1-x" counts as entry 1, "Document 1x" does not.
        if (end < group.size() && group.at(end) != QLatin1Char(' ') && group.at(end) != QLatin1Char('-')) {
            continue;
        }
        bool ok = false;
        // A number too large for int fails to convert, and the group is skipped.
        const int number = group.midRef(prefix.size(), end - prefix.size()).toInt(&ok);
        // Written by this program, a number has no leading zero: "Document 07" is no entry 7.
        if (!ok || number >= count || QString::number(number).size() != end - prefix.size()) {
            continue;
        }
        held = qMax(held, number + 1);
    }
    return held;
}

// Natural order compares runs of digits as numbers, so "work 2" comes before "work 10". Both
// pointers are dereferenced and must not be null.
bool orviksessions_compare_sessions_ptr(const VSharedPtr<ZazodSession> &a, const VSharedPtr<ZazodSession> &b)
{
    return VStringHandler::naturalCompare(a->sessionName(), b->sessionName(), Qt::CaseSensitive) == -1;
}

/*
 * Matches typed keys against the mapping table of the current mode, then feeds the input mode
 * manager either a mapping's right side or the keys themselves. Fed keys come back through
 * handleKeypress, so flags raised around each feed decide whether they may match again. With j and
 * jk mapped, j waits on the timer, a following k runs jk, and a pause runs j.
 */
#include "orvikvikeymapper.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikviglobal.h"
#include "orvikviinputmodemanager.h"

#include <QTimer>

ZazodViKeyMapper::ZazodViKeyMapper(ZazodViInputModeManager *viInputModeManager, ZazodDocument *doc, ZazodView *view)
    : m_viInputModeManager(viInputModeManager)
    , m_doc(doc)
    , m_view(view)
    , m_mappingTimer(new QTimer(this))
{
    m_mappingTimer->setSingleShot(true);
    connect(m_mappingTimer, &QTimer::timeout, this, &ZazodViKeyMapper::mappingTimerTimeOut);
}

ZazodViKeyMapper::~ZazodViKeyMapper() = default;

bool ZazodViKeyMapper::isTimerActive() const
{
    return m_mappingTimer->isActive();
}

bool ZazodViKeyMapper::handleKeypress(QChar key)
{
    // The one-shot flag is spent by whichever key passes here, fed or typed.
    if (m_doNotExpandFurtherMappings || m_doNotMapNextKeypress || m_isPlayingBackRejectedKeys) {
        m_doNotMapNextKeypress = false;
        return false;
    }

    m_mappingKeys.append(key);
    m_fullMappingMatch = QString();

    ZazodViGlobal *global = ZazodGlobal::self()->viInputModeGlobal();
    const ZazodViGlobal::MappingMode mode = ZazodViGlobal::mappingModeForCurrentViMode(m_view);
    bool isPartialMatch = false;
    const QHash<QString, ZazodViGlobal::Mapping> &mappings = global->mappingTable(mode);
    // Hash order means nothing, so the walk goes through the whole table: a full match found early
    // may still compete with a longer left side.
    for (auto it = mappings.cbegin(); it != mappings.cend(); ++it) {
        const QString &mapping = it.key();
        if (!mapping.startsWith(m_mappingKeys))
            continue;
        if (mapping.length() == m_mappingKeys.length())
            m_fullMappingMatch = mapping;
        else
            isPartialMatch = true;
    }

    if (isPartialMatch) {
        // The keys may still grow into a longer left side: wait.
        m_mappingTimer->start(m_timeoutMilliSeconds);
    } else if (!m_fullMappingMatch.isNull()) {
        executeMapping();
    } else {
        playBackRejectedKeys();
    }
    return true;
}

void ZazodViKeyMapper::mappingTimerTimeOut()
{
    if (m_fullMappingMatch.isNull())
        playBackRejectedKeys();
    else
        executeMapping();
    m_mappingKeys.clear();
}

void ZazodViKeyMapper::executeMapping()
{
    // Emptied before feeding, because the keys of a recursive mapping are matched in this same
    // buffer.
    m_mappingKeys.clear();
    m_mappingTimer->stop();
    // A counter, not a flag: a recursive mapping can run another one inside feedKeyPresses, and
    // isExecutingMapping must stay true until the outermost returns.
    ++m_numMappingsBeingExecuted;

    ZazodViGlobal *global = ZazodGlobal::self()->viInputModeGlobal();
    // Mode and left side are looked up before the feed, which can change the mode and overwrite
    // m_fullMappingMatch.
    const ZazodViGlobal::MappingMode mode = ZazodViGlobal::mappingModeForCurrentViMode(m_view);
    // A mapping removed while the timer ran has an empty right side.
    const QString mappedKeyPresses = global->getMapping(mode, m_fullMappingMatch);
    if (!global->isMappingRecursive(mode, m_fullMappingMatch))
        m_doNotExpandFurtherMappings = true;

    // The whole right side is one step of undo.
    m_doc->editStart();
    m_viInputModeManager->feedKeyPresses(mappedKeyPresses);
    m_doNotExpandFurtherMappings = false;
    m_doc->editEnd();

    --m_numMappingsBeingExecuted;
}

void ZazodViKeyMapper::playBackRejectedKeys()
{
    m_isPlayingBackRejectedKeys = true;
    // The copy lets the buffer be empty before the keys re-enter; the raised flag makes
    // handleKeypress pass them on.
    const QString keys = m_mappingKeys;
    m_mappingKeys.clear();
    m_viInputModeManager->feedKeyPresses(keys);
    m_isPlayingBackRejectedKeys = false;
}

void ZazodViKeyMapper::clearPendingKeys()
{
    m_mappingTimer->stop();
    m_mappingKeys.clear();
    m_fullMappingMatch = QString();
}

#include "orvikvicommand.h"

#include "orvikkeyparser.h"
#include "orvikvinormalmode.h"

#include <QRegExp>

ZazodViCommand::ZazodViCommand(ZazodViNormalMode *owner, const QString &pattern, Handler handler, unsigned int flags)
    : m_owner(owner)
    , m_pattern(ZazodViKeyParser::self()->encodeKeySequence(pattern))
    , m_flags(flags)
    , m_handler(handler)
{
}

bool ZazodViCommand::execute() const
{
    return m_handler ? (m_owner->*m_handler)() : false;
}

bool ZazodViCommand::matches(const QString &keys) const
{
    if (!isRegExp())
        return m_pattern.startsWith(keys, Qt::CaseSensitive);
    // After a failed exact match the matched length is that of the longest
    // beginning of keys the expression could still match.
    QRegExp re(m_pattern, Qt::CaseSensitive);
    re.exactMatch(keys);
    return re.matchedLength() == keys.length();
}

bool ZazodViCommand::matchesExact(const QString &keys) const
{
    if (!isRegExp())
        return m_pattern == keys;
    QRegExp re(m_pattern, Qt::CaseSensitive);
    return re.exactMatch(keys);
}

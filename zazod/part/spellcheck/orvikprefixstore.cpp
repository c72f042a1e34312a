#include "orvikprefixstore.h"

ZazodPrefixStore::ZazodPrefixStore() = default;

ZazodPrefixStore::~ZazodPrefixStore() = default;

qulonglong ZazodPrefixStore::nextFreeState()
{
    if (!m_stateFreeList.isEmpty())
        return m_stateFreeList.takeFirst();
    return ++m_lastAssignedState;
}

void ZazodPrefixStore::addPrefix(const QString &prefix)
{
    if (prefix.isEmpty() || m_prefixSet.contains(prefix))
        return;
    qulonglong state = 0;
    for (const QChar c : prefix) {
        QHash<ushort, Transition> &transitions = m_transitionMap[state];
        auto edge = transitions.find(c.unicode());
        if (edge != transitions.end()) {
            ++edge->first;
            state = edge->second;
        } else {
            const qulonglong target = nextFreeState();
            // nextFreeState() leaves the table alone, so the reference stays valid.
            transitions.insert(c.unicode(), Transition(1, target));
            state = target;
        }
    }
    m_acceptingStates.insert(state);
    m_prefixSet.insert(prefix);
    if (prefix.length() > m_longestPrefixLength)
        m_longestPrefixLength = prefix.length();
}

QString ZazodPrefixStore::findPrefix(const QString &text, int start) const
{
    if (start < 0)
        return QString();
    qulonglong state = 0;
    for (int p = start; p < text.length(); ++p) {
        const auto transitions = m_transitionMap.constFind(state);
        if (transitions == m_transitionMap.constEnd())
            return QString();
        const auto edge = transitions->constFind(text.at(p).unicode());
        if (edge == transitions->constEnd())
            return QString();
        state = edge->second;
        if (m_acceptingStates.contains(state))
            return text.mid(start, p - start + 1);
    }
    return QString();
}

int ZazodPrefixStore::longestPrefixLength() const
{
    return m_longestPrefixLength;
}

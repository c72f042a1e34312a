/*
 * Keeps strings as a trie of numbered states, so that a search walks the text once from its start
 * column and stops at the first stored string it completes. State 0 is the root. The count on an
 * edge tells how many stored strings run through it, so a shared beginning survives the removal of
 * one of them. The set of stored strings guards these counts: adding a string twice or removing an
 * unknown one leaves the automaton as it was.
 */
#include "orvikprefixstore.h"

#include "orvikdebugareas.h"
#include "orviktextline.h"

#include <vdebug.h>

#include <algorithm>

ZazodPrefixStore::ZazodPrefixStore() = default;

ZazodPrefixStore::~ZazodPrefixStore() = default;

// Released numbers are reused in the order of their release. The counter is raised before it is
// returned, so the first new number is 1 and the root's 0 is never given out.
qulonglong ZazodPrefixStore::nextFreeState()
{
    if (!m_stateFreeList.isEmpty())
        return m_stateFreeList.takeFirst();
    return ++m_lastAssignedState;
}

// Adding "ab" and then "ac" to an empty store gives 0 -a-> 1 with count 2, 1 -b-> 2 and 1 -c-> 3;
// states 2 and 3 accept.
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

void ZazodPrefixStore::removePrefix(const QString &prefix)
{
    if (prefix.isEmpty() || !m_prefixSet.contains(prefix))
        return;
    m_prefixSet.remove(prefix);
    qulonglong state = 0;
    for (int i = 0; i < prefix.length(); ++i) {
        QHash<ushort, Transition> &transitions = m_transitionMap[state];
        auto edge = transitions.find(prefix.at(i).unicode());
        if (edge == transitions.end())
            continue;
        const qulonglong target = edge->second;
        state = target;
        if (i == prefix.length() - 1)
            m_acceptingStates.remove(target);
        // With a count of 1 the edge served this string alone, and so do the edges behind it. The
        // next steps erase those too, so a released state keeps no old edge when its number is
        // used again.
        if (edge->first > 1) {
            --edge->first;
        } else {
            transitions.erase(edge);
            m_stateFreeList.append(target);
        }
    }
    // Another string of the same length may remain, so only a recount over the set can tell the
    // new maximum.
    if (prefix.length() == m_longestPrefixLength)
        m_longestPrefixLength = computeLongestPrefixLength();
}

QString ZazodPrefixStore::findPrefix(const QSharedPointer<Zazod::TextLineData> &line, int start) const
{
    const QString &text = line->text();
    qulonglong state = 0;
    for (int p = start; p < text.length(); ++p) {
        const auto transitions = m_transitionMap.constFind(state);
        if (transitions == m_transitionMap.constEnd())
            return QString();
        const QChar c = p < 0 ? QChar(0) : text.at(p);
        const auto edge = transitions->constFind(c.unicode());
        if (edge == transitions->constEnd())
            return QString();
        state = edge->second;
        if (m_acceptingStates.contains(state)) {
            // With start -2 and a match that ends at column 0, the result is two U+0000 characters
            // followed by the first character of the line.
            if (start >= 0)
                return text.mid(start, p - start + 1);
            // The positions before the line read as U+0000.
            return QString(qMin(p, -1) - start + 1, QChar(0)) + text.left(qMax(p + 1, 0));
        }
    }
    return QString();
}

// With "ab" and "abc" stored, the text "xabc" gives "ab" from column 1: the walk ends at the first
// accepting state and never reaches the longer string.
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

int ZazodPrefixStore::computeLongestPrefixLength()
{
    int longest = 0;
    for (const QString &prefix : qAsConst(m_prefixSet)) {
        vDebug(ZazodDebugArea::General) << "length" << prefix.length();
        longest = qMax(longest, prefix.length());
    }
    return longest;
}

void ZazodPrefixStore::clear()
{
    m_longestPrefixLength = 0;
    m_prefixSet.clear();
    m_transitionMap.clear();
    m_acceptingStates.clear();
    // The free list has to go together with the counter. A number left here would be given out
    // once from the list and again by the restarted counter.
    m_stateFreeList.clear();
    m_lastAssignedState = 0;
}

void ZazodPrefixStore::dump()
{
    for (qulonglong state = 0; state < m_lastAssignedState; ++state) {
        const auto transitions = m_transitionMap.constFind(state);
        if (transitions == m_transitionMap.constEnd())
            continue;
        for (auto edge = transitions->constBegin(); edge != transitions->constEnd(); ++edge) {
            vDebug(ZazodDebugArea::General).noquote() << state << "x" << QStringLiteral("'%1'").arg(QChar(edge.key()))
                                                      << "->" << edge->first << "x" << edge->second;
        }
    }
    // A QSet has no defined order; sorting makes the output comparable between runs.
    QList<qulonglong> accepting = m_acceptingStates.values();
    std::sort(accepting.begin(), accepting.end());
    vDebug(ZazodDebugArea::General) << "Accepting states" << accepting;
}

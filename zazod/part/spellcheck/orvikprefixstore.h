#ifndef ORVIKPREFIXSTORE_H
#define ORVIKPREFIXSTORE_H

// A set of strings held as a small automaton over UTF-16 code units, to find
// which stored string begins at a column of a text. Each syntax definition of
// a highlighting keeps one, filled with its spell-checking encodings; it is a
// plain value, copied with the settings that hold it.

#include <QHash>
#include <QSharedPointer>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

namespace Zazod
{
class TextLineData;
}

class ZazodPrefixStore
{
public:
    ZazodPrefixStore();
    virtual ~ZazodPrefixStore();

    // Stores a string; an empty one, or one already stored, changes nothing.
    void addPrefix(const QString &prefix);

    // The first stored string that begins at start (a column of text, 0 or
    // more), the shortest when several do; empty when none does.
    QString findPrefix(const QString &text, int start) const;
    // The same over the text of a document line; a negative column reads as
    // the character U+0000.
    QString findPrefix(const QSharedPointer<Zazod::TextLineData> &line, int start) const;

    // Removes a stored string; one never stored changes nothing.
    void removePrefix(const QString &prefix);

    int longestPrefixLength() const;
    // The longest length recomputed from the stored strings.
    int computeLongestPrefixLength();

    // Takes the number of a state that nothing uses: a released one first.
    qulonglong nextFreeState();

    // Back to the empty store, states numbered from 1 again.
    void clear();
    // Writes the automaton to the diagnostic stream.
    void dump();

private:
    // An edge: how many stored strings run through it, and where it leads.
    typedef QPair<uint, qulonglong> Transition;

    int m_longestPrefixLength = 0;
    QSet<QString> m_prefixSet;
    QHash<qulonglong, QHash<ushort, Transition>> m_transitionMap;
    QSet<qulonglong> m_acceptingStates;
    QList<qulonglong> m_stateFreeList;
    qulonglong m_lastAssignedState = 0;
};

#endif

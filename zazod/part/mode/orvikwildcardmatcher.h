#ifndef ORVIKWILDCARDMATCHER_H
#define ORVIKWILDCARDMATCHER_H

// File-name masks with '*' and '?', matched from the end of the name
// backwards: a mask matches when it matches some tail of the candidate, so
// "*.txt" matches "/home/user/notes.txt" and "Makefile" "/src/OldMakefile".
// An empty mask matches every name.

#include <QString>

namespace ZazodWildcardMatcher
{
bool exactMatch(const QString &candidate, const QString &wildcard, bool caseSensitive = true);
// The scan runs from the two positions (ordinary indices from the start)
// towards the start of both strings; -1 means used up.
bool exactMatch(const QString &candidate, const QString &wildcard, int candidatePos, int maskPos,
                bool caseSensitive);
}

#endif

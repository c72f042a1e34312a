#ifndef ORVIKWILDCARDMATCHER_H
#define ORVIKWILDCARDMATCHER_H

// File-name masks with '*' and '?', matched from the end of the name
// backwards. A mask matches the whole candidate or a tail of it that begins
// right after a '/': so "*.txt" matches "/home/user/notes.txt" and
// "Makefile" matches "/src/Makefile" but not "/src/OldMakefile", and a mask
// with a directory part ("*/debian/control") works on a whole path. '*'
// stands for any run of characters, '/' included. An empty mask matches
// nothing, so a stray ';' in a type's masks claims no file.

#include <QString>

namespace ZazodWildcardMatcher
{
bool exactMatch(const QString &candidate, const QString &wildcard, bool caseSensitive = true);
// The scan runs from the two positions (ordinary indices from the start)
// towards the start of both strings; -1 means used up. Once the mask is used
// up, the candidate must be used up too or stop at a '/'.
bool exactMatch(const QString &candidate, const QString &wildcard, int candidatePos, int maskPos, bool caseSensitive);
}

#endif

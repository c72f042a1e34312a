#include "orvikwildcardmatcher.h"

namespace ZazodWildcardMatcher
{
bool exactMatch(const QString &candidate, const QString &wildcard, bool caseSensitive)
{
    if (wildcard.isEmpty())
        return false;
    return exactMatch(candidate, wildcard, candidate.length() - 1, wildcard.length() - 1, caseSensitive);
}

bool exactMatch(const QString &candidate, const QString &wildcard, int candidatePos, int maskPos, bool caseSensitive)
{
    for (; maskPos >= 0; --maskPos) {
        const QChar mask = wildcard.at(maskPos);
        if (mask == QLatin1Char('*')) {
            // A used-up candidate: the star stands for nothing.
            if (candidatePos == -1)
                continue;
            if (maskPos == 0)
                return true;
            // The part before the star against every shorter candidate,
            // the empty one first.
            for (int pos = -1; pos <= candidatePos; ++pos) {
                if (exactMatch(candidate, wildcard, pos, maskPos - 1, caseSensitive))
                    return true;
            }
            return false;
        }
        if (candidatePos == -1)
            return false;
        if (mask != QLatin1Char('?')) {
            const QChar c = candidate.at(candidatePos);
            const bool equal = caseSensitive ? c == mask : c.toLower() == mask.toLower();
            if (!equal)
                return false;
        }
        --candidatePos;
    }
    // What is left of the candidate is a directory part of its own, never
    // the front of the name the mask matched.
    return candidatePos == -1 || candidate.at(candidatePos) == QLatin1Char('/');
}
}

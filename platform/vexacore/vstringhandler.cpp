/*
 * Shortens texts by putting three dots in place of the cut part, and compares texts with runs of
 * digits taken as numbers. The functions depend on their arguments alone and count in QChar units.
 * A text is returned whole when it fits, or when maxLength is 3 or less and leaves no room beside
 * the dots.
 */
#include "vstringhandler.h"

namespace VStringHandler
{
namespace
{
const QLatin1String s_dots("...");
}

QString lsqueeze(const QString &text, int maxLength)
{
    if (text.length() <= maxLength || maxLength <= 3)
        return text;
    return s_dots + text.right(maxLength - 3);
}

QString csqueeze(const QString &text, int maxLength)
{
    if (text.length() <= maxLength || maxLength <= 3)
        return text;
    // Rounding down can leave the result one short: a maxLength of 10 gives 3 + 3 + 3 = 9
    // characters.
    const int part = (maxLength - 3) / 2;
    return text.left(part) + s_dots + text.right(part);
}

QString rsqueeze(const QString &text, int maxLength)
{
    if (text.length() <= maxLength || maxLength <= 3)
        return text;
    return text.left(maxLength - 3) + s_dots;
}

int naturalCompare(const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    int i = 0, j = 0;
    // Equal numbers with more leading zeros sort later, but only when
    // nothing else tells the texts apart.
    int zeroTie = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int si = i, sj = j;
            while (i < a.size() && a.at(i).isDigit())
                ++i;
            while (j < b.size() && b.at(j).isDigit())
                ++j;
            int zi = si, zj = sj;
            // Stopping before the last digit keeps one zero of "000", so zero still has a digit to
            // compare.
            while (zi < i - 1 && a.at(zi) == QLatin1Char('0'))
                ++zi;
            while (zj < j - 1 && b.at(zj) == QLatin1Char('0'))
                ++zj;
            const int li = i - zi, lj = j - zj;
            // Without leading zeros the longer run is the larger number. No value is computed, so
            // long runs cannot overflow.
            if (li != lj)
                return li < lj ? -1 : 1;
            for (int k = 0; k < li; ++k) {
                const int da = a.at(zi + k).digitValue(), db = b.at(zj + k).digitValue();
                if (da != db)
                    return da < db ? -1 : 1;
            }
            if (zeroTie == 0 && (zi - si) != (zj - sj))
                zeroTie = (zi - si) < (zj - sj) ? -1 : 1;
            continue;
        }
        QChar ca = a.at(i), cb = b.at(j);
        if (cs == Qt::CaseInsensitive) {
            ca = ca.toCaseFolded();
            cb = cb.toCaseFolded();
        }
        if (ca != cb)
            return ca.unicode() < cb.unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    const int restA = a.size() - i, restB = b.size() - j;
    if (restA != restB)
        return restA < restB ? -1 : 1;
    return zeroTie;
}
}

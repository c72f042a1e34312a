#ifndef PENNARANGETEXT_H
#define PENNARANGETEXT_H

// A list of (range, text) pairs written as "line:column-line:column=text"
// items separated by blanks, so that tests compare such lists as one string.
// Header only: include it in tests that link penna.

#include <penna/range.h>

#include <QString>
#include <QStringList>

namespace VexaTest
{

template <typename Pairs> QString describeRanges(const Pairs &list)
{
    QStringList parts;
    for (const auto &pair : list) {
        parts << QStringLiteral("%1:%2-%3:%4=%5")
                     .arg(pair.first.start().line())
                     .arg(pair.first.start().column())
                     .arg(pair.first.end().line())
                     .arg(pair.first.end().column())
                     .arg(pair.second);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace VexaTest

#endif

#ifndef VSTRINGHANDLER_H
#define VSTRINGHANDLER_H

// Text helpers for display: shortening with "..." and the ordering of names
// that people expect, with numbers compared by value ("file9" before
// "file10").

#include <QString>

namespace VStringHandler
{
// The text cut to at most maxLength characters, "..." standing for the cut
// part: at the start (lsqueeze), in the middle (csqueeze) or at the end
// (rsqueeze). Texts that fit, and lengths too small for "...", are kept.
QString lsqueeze(const QString &text, int maxLength = 40);
QString csqueeze(const QString &text, int maxLength = 40);
QString rsqueeze(const QString &text, int maxLength = 40);

// -1, 0 or 1 as a comes before, equals or comes after b, with runs of
// digits compared as numbers.
int naturalCompare(const QString &a, const QString &b, Qt::CaseSensitivity cs = Qt::CaseSensitive);
}

#endif

#ifndef ORVIK_REGEXPSEARCH_H
#define ORVIK_REGEXPSEARCH_H

// Finds regular-expression matches in a range of a document and reports the
// match and every capture as document ranges. A pattern that can match a
// line break runs once on the joined lines of the range, any other one line
// by line. Made on the stack for one search; it owns nothing.

#include <penna/range.h>

#include <QString>
#include <QVector>

namespace Penna
{
class Document;
}

class ZazodRegExpSearch
{
public:
    ZazodRegExpSearch(Penna::Document *document, Qt::CaseSensitivity caseSensitivity);
    ~ZazodRegExpSearch();

    // The first (backwards: the last) match inside searchRange: the match
    // range followed by one range per capture group (invalid for a group
    // that took no part); one invalid range when nothing matches.
    QVector<Penna::Range> search(const QString &pattern, const Penna::Range &searchRange, bool backwards = false);

    // The text with its escape sequences (\n, \t, \\, \xhhhh, \0ooo, ...)
    // turned into the characters they stand for.
    static QString escapePlaintext(const QString &text);

private:
    Penna::Document *m_document;
    Qt::CaseSensitivity m_caseSensitivity;
};

#endif

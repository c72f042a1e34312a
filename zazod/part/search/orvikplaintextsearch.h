#ifndef ORVIK_PLAINTEXTSEARCH_H
#define ORVIK_PLAINTEXTSEARCH_H

// Finds literal text in a range of a document, line by line; a text with
// line feeds matches across lines. Made on the stack for one search; it
// owns nothing and keeps no state between calls.

#include <penna/range.h>

#include <QString>

namespace Penna
{
class Document;
}

class ZazodPlainTextSearch
{
public:
    ZazodPlainTextSearch(Penna::Document *document, Qt::CaseSensitivity caseSensitivity, bool wholeWords);
    ~ZazodPlainTextSearch();

    // The first (backwards: the last) occurrence of text inside searchRange,
    // or the invalid range.
    Penna::Range search(const QString &text, const Penna::Range &searchRange, bool backwards = false);

private:
    Penna::Range searchLines(const QStringList &parts, const Penna::Range &searchRange, bool backwards) const;

    Penna::Document *m_document;
    Qt::CaseSensitivity m_caseSensitivity;
    bool m_wholeWords;
};

#endif

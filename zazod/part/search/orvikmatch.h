#ifndef ORVIK_MATCH_H
#define ORVIK_MATCH_H

// One search over a document with fixed search options, and the match it
// found: the search bar makes one per search step, selects or highlights the
// match and replaces it. A value held on the stack.

#include <penna/range.h>
#include <penna/searchinterface.h>

#include <QString>
#include <QVector>

class ZazodDocument;
class ZazodRegExpSearch;

class ZazodMatch
{
public:
    ZazodMatch(ZazodDocument *document, Penna::Search::SearchOptions options);

    // Searches range for pattern and keeps the match and its captures.
    Penna::Range searchText(const Penna::Range &range, const QString &pattern);
    // The same with a regular-expression engine the caller keeps from one
    // search to the next (the options' case applies when it was made).
    Penna::Range searchText(const Penna::Range &range, const QString &pattern, ZazodRegExpSearch &engine);

    Penna::Range range() const;
    bool isValid() const { return range().isValid(); }
    bool isEmpty() const { return range().isEmpty(); }

    // The replacement text for the current match from a template.
    QString buildReplacement(const QString &replacement, bool block, int counter) const;
    // Replaces the current match; returns the range of the inserted text.
    Penna::Range replace(const QString &replacement, bool block, int counter = 1);

private:
    ZazodDocument *m_document;
    Penna::Search::SearchOptions m_options;
    QVector<Penna::Range> m_resultRanges;
};

#endif

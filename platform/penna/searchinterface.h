#ifndef PENNA_SEARCHINTERFACE_H
#define PENNA_SEARCHINTERFACE_H

// Searching a document for plain text or regular expressions.

#include <penna/range.h>
#include <QFlags>
#include <QVector>
#include <QObject>

namespace Penna
{
namespace Search
{
enum SearchOptionsEnum {
    Default = 0,
    Regex = 1 << 1,
    CaseInsensitive = 1 << 4,
    Backwards = 1 << 5,
    EscapeSequences = 1 << 10,
    WholeWords = 1 << 11,
    DotMatchesNewline = 1 << 12
};
Q_DECLARE_FLAGS(SearchOptions, SearchOptionsEnum)
}

class SearchInterface
{
public:
    SearchInterface();
    virtual ~SearchInterface();

    // The match of pattern inside range: for regular expressions the match
    // followed by one range per capture; a vector holding one invalid range
    // when nothing matches.
    virtual QVector<Range> searchText(const Range &range, const QString &pattern,
                                      const Search::SearchOptions options = Search::Default) = 0;
    virtual Search::SearchOptions supportedSearchOptions() const = 0;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Penna::Search::SearchOptions)

Q_DECLARE_INTERFACE(Penna::SearchInterface, "org.vexa.Penna.SearchInterface")

#endif

#ifndef ORVIK_REGEXPSEARCH_H
#define ORVIK_REGEXPSEARCH_H

// Finds regular-expression matches in a range of a document and reports the
// match and every capture as document ranges. A pattern that can match a
// line break runs once on the joined lines of the range, any other one line
// by line. Usually made on the stack for one search; a caller that searches
// on from match to match (find all, replace all, the s command) keeps one,
// so that the joined text is made once and not once per match. It owns
// nothing of the document. Its static part builds replacement texts from
// templates.

#include "orvikjoinedlines.h"

#include <penna/cursor.h>
#include <penna/range.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace Penna
{
class Document;
}

class ZazodRegExp;

class ZazodRegExpSearch
{
public:
    ZazodRegExpSearch(Penna::Document *document, Qt::CaseSensitivity caseSensitivity);
    ~ZazodRegExpSearch();

    // The first (backwards: the last) match inside searchRange: the match
    // range followed by one range per capture group (invalid for a group
    // that took no part); one invalid range when nothing matches.
    QVector<Penna::Range> search(const QString &pattern, const Penna::Range &searchRange, bool backwards = false);

    // The last match that starts on firstLine or below it and strictly
    // before limit, as the text from firstLine to the document's end gives
    // it: what follows the limit still counts for "$", "\b", look-aheads
    // and greedy parts, and the match and its captures may reach past the
    // limit (a backward search cuts the text at its range's end instead).
    // Results as for search.
    QVector<Penna::Range> searchBefore(const QString &pattern, const Penna::Cursor &limit, int firstLine = 0);

    // Tells the engine that the caller replaced the match its last search
    // returned (match, as it was) with text that now ends at replacementEnd,
    // and changed nothing else: the joined text after the match still holds,
    // so that the next search from there need not join it again.
    void matchReplaced(const Penna::Range &match, const Penna::Cursor &replacementEnd);

    // The text with its escape sequences (\n, \t, \\, \xhhhh, \0ooo, ...)
    // turned into the characters they stand for; no captures, no counter,
    // no case conversion.
    static QString escapePlaintext(const QString &text);

    // The replacement for a match from a template: escapes, the captured
    // texts (index 0 the whole match), and with withCaseAndCounter the case
    // conversions \U \u \L \l \E and the counter \#.
    static QString buildReplacement(const QString &text, const QStringList &capturedTexts, int counter,
                                    bool withCaseAndCounter);
    static QString buildReplacement(const QString &text, const QStringList &capturedTexts, int counter);

    // Collects a replacement: texts go through the current case conversion,
    // counters and out-of-range capture numbers do not.
    class ReplacementStream
    {
    public:
        enum CaseConversion {
            upperCase = 0, // the whole text in upper case
            upperCaseFirst = 1, // the next character in upper case
            lowerCase = 2, // the whole text in lower case
            lowerCaseFirst = 3, // the next character in lower case
            keepCase = 4
        };

        struct counter {
            counter(int value, int minWidth)
                : value(value)
                , minWidth(minWidth)
            {
            }
            const int value;
            const int minWidth;
        };

        struct cap {
            cap(int n)
                : n(n)
            {
            }
            const int n;
        };

        explicit ReplacementStream(const QStringList &capturedTexts);

        QString str() const { return m_str; }

        ReplacementStream &operator<<(const QString &text);
        ReplacementStream &operator<<(const counter &c);
        ReplacementStream &operator<<(const cap &c);
        ReplacementStream &operator<<(CaseConversion caseConversion);

    private:
        const QStringList m_capturedTexts;
        CaseConversion m_caseConversion = keepCase;
        QString m_str;
    };

private:
    // The lines of the last multi-line search joined with line feeds, from
    // where it started to the end of its range, as they stood at revision;
    // anchor is a document position inside it and anchorOffset its offset.
    struct JoinedText {
        ZazodJoinedLines lines;
        qint64 revision = -1;
        Penna::Cursor end = Penna::Cursor::invalid();
        Penna::Cursor anchor = Penna::Cursor::invalid();
        int anchorOffset = 0;
    };

    // The match the expression last found on line, at column found, and its
    // captures.
    static QVector<Penna::Range> lineMatch(const ZazodRegExp &re, int line, int found);
    // The match the expression last found in joined, the lines from
    // (firstLine, firstColumn) on joined with line feeds, and its captures.
    static QVector<Penna::Range> joinedMatch(const ZazodRegExp &re, const QString &joined, int firstLine,
                                             int firstColumn);

    qint64 documentRevision() const;
    // The offset of start in the joined text when it still holds the text
    // from start to end; -1 when it must be made again.
    int joinedOffset(const Penna::Cursor &start, const Penna::Cursor &end);

    Penna::Document *m_document;
    Qt::CaseSensitivity m_caseSensitivity;
    JoinedText m_joined;
    // Where the match of the last multi-line search ended, and its offset.
    Penna::Cursor m_lastMatchEnd = Penna::Cursor::invalid();
    int m_lastMatchEndOffset = 0;
};

#endif

/*
 * Looks for literal text by one of two routes: whole words go to ZazodRegExpSearch as an escaped
 * pattern, other text is split at its line feeds for searchLines. There a single part is looked up
 * within one line at a time, while several parts are fitted to consecutive lines. Both loops
 * return at the first hit, so the direction they run in decides which occurrence is found.
 */
#include "orvikplaintextsearch.h"

#include "orvikdebugareas.h"
#include "orviklongoperation.h"
#include "orvikregexpsearch.h"

#include <vdebug.h>

#include <penna/document.h>

#include <QRegExp>
#include <QStringList>

ZazodPlainTextSearch::ZazodPlainTextSearch(Penna::Document *document, Qt::CaseSensitivity caseSensitivity,
                                           bool wholeWords)
    : m_document(document)
    , m_caseSensitivity(caseSensitivity)
    , m_wholeWords(wholeWords)
{
}

ZazodPlainTextSearch::~ZazodPlainTextSearch() = default;

Penna::Range ZazodPlainTextSearch::search(const QString &text, const Penna::Range &searchRange, bool backwards)
{
    if (m_wholeWords) {
        // Word boundaries are the regular-expression engine's business; the
        // text itself is taken literally.
        const QString pattern = QStringLiteral("\\b") + QRegExp::escape(text) + QStringLiteral("\\b");
        ZazodRegExpSearch searcher(m_document, m_caseSensitivity);
        return searcher.search(pattern, searchRange, backwards).first();
    }

    // An empty text stops here because indexOf would find it at once, as a match of no length.
    if (!m_document || text.isEmpty() || !searchRange.isValid() || searchRange.start() == searchRange.end())
        return Penna::Range::invalid();

    // split keeps empty parts: "a\n" gives "a" and "", a match that runs from the end of one line
    // to column 0 of the next.
    return searchLines(text.split(QLatin1Char('\n')), searchRange, backwards);
}

Penna::Range ZazodPlainTextSearch::searchLines(const QStringList &parts, const Penna::Range &searchRange,
                                               bool backwards) const
{
    const int firstLine = searchRange.start().line();
    const int firstColumn = searchRange.start().column();
    const int lastLine = searchRange.end().line();
    const int lastColumn = searchRange.end().column();

    if (parts.size() < 2) {
        const QString &text = parts.first();
        const int step = backwards ? -1 : 1;
        for (int line = backwards ? lastLine : firstLine; line >= firstLine && line <= lastLine; line += step) {
            // A cancelled find all or replace all finds nothing more.
            if (!ZazodLongOperation::proceedCurrentSmallStep())
                return Penna::Range::invalid();
            if (line < 0 || line >= m_document->lines()) {
                vDebug(ZazodDebugArea::General) << "line " << line << " is not within interval [0.."
                                                << m_document->lines() << ") ... returning invalid range";
                return Penna::Range::invalid();
            }

            const QString textLine = m_document->line(line);
            // The range cuts its first and last lines; lines between are searched whole.
            const int offset = (line == firstLine) ? firstColumn : 0;
            const int lineEnd = (line == lastLine) ? lastColumn : textLine.length();

            int found = -1;
            if (!backwards)
                found = textLine.indexOf(text, offset, m_caseSensitivity);
            else if (lineEnd - text.length() >= 0)
                found = textLine.lastIndexOf(text, lineEnd - text.length(), m_caseSensitivity);
            // This also rejects -1. One hit a line is enough: a later one would end further right,
            // or backwards start further left.
            if (found >= offset && found + text.length() <= lineEnd)
                return Penna::Range(line, found, line, found + text.length());
        }
        return Penna::Range::invalid();
    }

    // P0 ends a line, P1..Pk-1 fill the following lines, Pk starts the next.
    const int k = parts.size() - 1;
    const int lowest = firstLine;
    const int highest = lastLine - k;
    if (highest < lowest)
        return Penna::Range::invalid();

    const int step = backwards ? -1 : 1;
    for (int start = backwards ? highest : lowest; start >= lowest && start <= highest; start += step) {
        if (!ZazodLongOperation::proceedCurrentSmallStep())
            return Penna::Range::invalid();
        if (start < 0 || start + k >= m_document->lines())
            continue;
        const QString first = m_document->line(start);
        // For "foobar" and a first part "bar" this is 6 - 3 = 3. It is negative when the line is
        // shorter than the part, and then endsWith fails.
        const int startColumn = first.length() - parts.first().length();
        if (start == firstLine && startColumn < firstColumn)
            continue;
        if (!first.endsWith(parts.first(), m_caseSensitivity))
            continue;

        bool matches = true;
        for (int i = 1; i < k && matches; ++i)
            matches = m_document->line(start + i).compare(parts.at(i), m_caseSensitivity) == 0;
        if (!matches)
            continue;

        const QString last = m_document->line(start + k);
        // The last part has to end inside the range as well: "abc" does not fit when the range
        // ends at column 2.
        const int limit = (start + k == lastLine) ? qMin(lastColumn, last.length()) : last.length();
        if (parts.last().length() > limit || !last.startsWith(parts.last(), m_caseSensitivity))
            continue;

        return Penna::Range(start, startColumn, start + k, parts.last().length());
    }
    return Penna::Range::invalid();
}

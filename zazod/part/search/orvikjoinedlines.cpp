/*
 * Appends the lines one by one to a single string and notes in m_lineOffsets where each begins,
 * indexed by line minus first line. The line lookups read only that table and the text's length.
 * The way back from offsets to cursors is ranges(), which range() calls with a single span.
 */
#include "orvikjoinedlines.h"

#include <penna/document.h>

#include <QMap>

#include <algorithm>
#include <climits>

ZazodJoinedLines::ZazodJoinedLines(const Penna::Document *document, const Penna::Cursor &first, int lastLine,
                                   int endColumn, qint64 maxLength)
    : m_first(first)
{
    const int most = maxLength < 0 ? INT_MAX : int(std::min<qint64>(maxLength, INT_MAX));
    m_lineOffsets.reserve(std::max(0, lastLine - first.line() + 1));
    // Stops as soon as the limit is reached, so m_lineOffsets can hold fewer lines than were asked
    // for.
    for (int line = first.line(); line <= lastLine && m_text.length() < most; ++line) {
        if (line > first.line())
            m_text.append(QLatin1Char('\n'));
        m_lineOffsets.append(m_text.length());
        const QString lineText = document->line(line);
        const int from = line == first.line() ? std::min(first.column(), int(lineText.length())) : 0;
        // Never less than from, so an end column before the start gives an empty part and not a
        // negative length.
        const int to = line == lastLine && endColumn >= 0 ? std::max(from, std::min(endColumn, int(lineText.length())))
                                                          : lineText.length();
        // The line feed may already have used up the limit: "abc" and "de" with a limit of 4 give
        // "abc\n" and an empty second part.
        m_text.append(lineText.midRef(from, std::min(to - from, std::max(0, most - int(m_text.length())))));
    }
}

int ZazodJoinedLines::lineOffset(int line) const
{
    const int index = line - m_first.line();
    return index >= 0 && index < m_lineOffsets.size() ? m_lineOffsets.at(index) : m_text.length();
}

int ZazodJoinedLines::endOfLine(int line) const
{
    const int next = line + 1 - m_first.line();
    // One before the next line's start is the line feed: for "abc\nde" the offsets are 0 and 4, so
    // the first line ends at 3.
    return next > 0 && next < m_lineOffsets.size() ? m_lineOffsets.at(next) - 1 : m_text.length();
}

qint64 ZazodJoinedLines::endOfLine(const Penna::Document *document, const Penna::Cursor &first, int line)
{
    qint64 offset = 0;
    // From column 2, lines of length 5 and 4 give 3 + 1 + 4 = 8.
    for (int l = first.line(); l <= line; ++l)
        offset += (l > first.line() ? 1 : 0) + document->lineLength(l) - (l == first.line() ? first.column() : 0);
    return offset;
}

Penna::Range ZazodJoinedLines::range(int offset, int length) const
{
    IndexPair span;
    span.openIndex = offset;
    span.closeIndex = offset + length;
    return ranges(m_text, m_first, QVector<IndexPair>(1, span)).first();
}

QVector<Penna::Range> ZazodJoinedLines::ranges(const QString &text, const Penna::Cursor &start,
                                               const QVector<IndexPair> &spans)
{
    // Where each offset lies in the document.
    QMap<int, Penna::Cursor> positions;
    // The map sorts the offsets and merges equal ones, so spans may come in any order and overlap.
    for (const IndexPair &span : spans) {
        if (span.openIndex == -1)
            continue;
        positions.insert(span.openIndex, Penna::Cursor());
        positions.insert(span.closeIndex, Penna::Cursor());
    }

    // One walk over the sorted offsets, counting the line feeds from the
    // text's start up to the last of them; an offset on a line feed is the
    // end of the line before it.
    const QChar *const characters = text.constData();
    int line = start.line();
    int lineStartOffset = 0;
    int scanned = 0;
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        const int offset = it.key();
        for (; scanned < offset; ++scanned) {
            if (characters[scanned] == QLatin1Char('\n')) {
                ++line;
                lineStartOffset = scanned + 1;
            }
        }
        it.value() = Penna::Cursor(line, offset - lineStartOffset + (line == start.line() ? start.column() : 0));
    }

    QVector<Penna::Range> result;
    result.reserve(spans.size());
    for (const IndexPair &span : spans) {
        if (span.openIndex == -1) {
            // Keeps the result index equal to the span index.
            result.append(Penna::Range::invalid());
            continue;
        }
        result.append(Penna::Range(positions.value(span.openIndex), positions.value(span.closeIndex)));
    }
    return result;
}

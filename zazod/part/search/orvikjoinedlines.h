#ifndef ORVIK_JOINEDLINES_H
#define ORVIK_JOINEDLINES_H

// Lines of a document joined with line feeds: the text that a pattern which
// can match a line break runs on, from a first position to the end of a
// last line (or a column of it), and where asked no longer than a number of
// characters. Made by the regular-expression engine (which keeps it from
// one match to the next) and by the vi command bar's search as you type; a
// value that holds its own copy of the lines and knows where each begins.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QString>
#include <QVector>

namespace Penna
{
class Document;
}

class ZazodJoinedLines
{
public:
    // Start and end offset of a match (or of a capture) in a joined text;
    // -1 for a capture that took no part.
    struct IndexPair {
        int openIndex = -1;
        int closeIndex = -1;
    };

    ZazodJoinedLines() = default;
    // The lines from first's line to lastLine, the first from first's column
    // on, the last up to endColumn (-1: all of it). With maxLength 0 or more
    // the text ends after that many characters, where a match that can take
    // only so many does not look. The lines must exist.
    ZazodJoinedLines(const Penna::Document *document, const Penna::Cursor &first, int lastLine, int endColumn = -1,
                     qint64 maxLength = -1);

    const QString &text() const { return m_text; }
    // Where the text begins in the document.
    const Penna::Cursor &first() const { return m_first; }

    // Where line's part begins in the text, and where the line feed after it
    // stands (the text's end after its last line); a line the text does not
    // reach gives the text's end.
    int lineOffset(int line) const;
    int endOfLine(int line) const;
    // What endOfLine(line) of the lines joined from first would be, from
    // the document's line lengths, without joining them.
    static qint64 endOfLine(const Penna::Document *document, const Penna::Cursor &first, int line);

    // The document range of length characters from offset.
    Penna::Range range(int offset, int length) const;
    // The document ranges of the spans of text, joined lines that begin at
    // start in the document: an invalid range for a span without offsets.
    // One walk over the sorted offsets; an offset on a line feed is the end
    // of the line before it.
    static QVector<Penna::Range> ranges(const QString &text, const Penna::Cursor &start,
                                        const QVector<IndexPair> &spans);

private:
    QString m_text;
    Penna::Cursor m_first = Penna::Cursor::invalid();
    // Where the part of each line from the first one on begins in the text.
    QVector<int> m_lineOffsets;
};

#endif

#ifndef ORVIK_TEXTBLOCK_H
#define ORVIK_TEXTBLOCK_H

// One block of consecutive lines of a text buffer, with the moving cursors
// that stand on them and caches of the moving ranges that touch them. Owned
// by the buffer, which splits and merges blocks to keep them near its size.

#include "orviktextline.h"

#include <penna/range.h>

#include <QHash>
#include <QSet>
#include <QVector>

namespace Zazod
{
class TextBuffer;
class TextCursor;
class TextRange;

class TextBlock
{
    friend class TextBuffer;
    friend class TextCursor;

public:
    TextBlock(TextBuffer *buffer, int startLine);
    ~TextBlock();

    int startLine() const { return m_startLine; }
    void setStartLine(int startLine) { m_startLine = startLine; }
    int lines() const { return m_lines.size(); }

    TextLine line(int line) const { return m_lines.at(line - m_startLine); }
    void appendLine(const QString &textOfLine);
    void clearLines();
    void text(QString &text) const;

    void wrapLine(const Penna::Cursor &position, int fixStartLinesStartIndex);
    void unwrapLine(int line, TextBlock *previousBlock, int fixStartLinesStartIndex);
    void insertText(const Penna::Cursor &position, const QString &text);
    void removeText(const Penna::Range &range, QString &removedText);

    TextBlock *splitBlock(int fromLine);
    void mergeBlock(TextBlock *targetBlock);
    void deleteBlockContent();
    void clearBlockContent(TextBlock *targetBlock);
    void markModifiedLinesAsSaved();

    void updateRange(TextRange *range);
    void removeRange(TextRange *range);
    // The multi-line ranges and the single-line ranges cached on the line.
    void rangesForLine(int line, const QSet<TextRange *> **multiLine, const QSet<TextRange *> **singleLine) const;

    const QSet<TextCursor *> &cursors() const { return m_cursors; }
    // For tests and diagnostics: whether the range sits in the multi-line set
    // or in the single-line cache of a line in block (-1 when not cached).
    bool hasMultiLineRange(TextRange *range) const { return m_uncachedRanges.contains(range); }
    int cachedLineForRange(TextRange *range) const { return m_cachedLineForRanges.value(range, -1); }

    void debugPrint(int blockIndex) const;

private:
    // Re-checks every range whose cursor an edit moved, once each.
    void checkRanges(const QVector<TextRange *> &ranges);

    TextBuffer *m_buffer;
    QVector<TextLine> m_lines;
    int m_startLine;
    QSet<TextCursor *> m_cursors;
    QVector<QSet<TextRange *>> m_cachedRangesForLine;
    QHash<TextRange *, int> m_cachedLineForRanges;
    QSet<TextRange *> m_uncachedRanges;
};
}

#endif

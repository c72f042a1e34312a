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
    explicit TextBlock(TextBuffer *buffer);
    ~TextBlock();

    // Kept by the buffer, which brings start lines up to date only when
    // they are read.
    int startLine() const;
    int lines() const { return m_lines.size(); }

    TextLine line(int line) const { return m_lines.at(line - startLine()); }
    void appendLine(const QString &textOfLine);
    void clearLines();
    void text(QString &text) const;

    void wrapLine(const Penna::Cursor &position);
    void unwrapLine(int line, TextBlock *previousBlock);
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
    // The ranges cached here, multi-line ones first.
    QVector<TextRange *> cachedRanges() const;

    TextBuffer *m_buffer;
    QVector<TextLine> m_lines;
    // Where the block last stood in the buffer's list; splits and merges
    // before it move it by a few places until the buffer renumbers.
    mutable int m_index = 0;
    QSet<TextCursor *> m_cursors;
    QVector<QSet<TextRange *>> m_cachedRangesForLine;
    QHash<TextRange *, int> m_cachedLineForRanges;
    QSet<TextRange *> m_uncachedRanges;
};
}

#endif

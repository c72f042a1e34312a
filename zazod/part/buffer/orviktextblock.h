#ifndef ORVIK_TEXTBLOCK_H
#define ORVIK_TEXTBLOCK_H

// One block of consecutive lines of a text buffer, with the moving cursors
// that stand on them and caches of the moving ranges that touch them. Owned
// by the buffer, which splits and merges blocks to keep them near its size.
// Lines of a load keep their text in one string of the block until their
// line object is first asked for; a block of loaded empty lines holds no
// more than their number.

#include "orviktextline.h"

#include <penna/range.h>

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <QVector>

#include <functional>
#include <memory>

namespace Zazod
{
class TextArena;
class TextBuffer;
class TextCursor;
class TextRange;

class TextBlock
{
    friend class TextBuffer;
    friend class TextCursor;

public:
    // The ranges an edit touched; one or two as a rule.
    using RangeList = QVarLengthArray<TextRange *, 8>;

    explicit TextBlock(TextBuffer *buffer);
    ~TextBlock();

    // Kept by the buffer, which brings start lines up to date only when
    // they are read.
    int startLine() const;
    int lines() const { return m_loadedLines > 0 ? m_loadedLines : m_lines.size(); }

    TextLine line(int line) const { return lineAt(line - startLine()); }
    // The line at an index in the block, made on first use.
    TextLine lineAt(int index) const;
    // The line's data, made and kept like lineAt's, without a share taken.
    const TextLineData *lineDataAt(int index) const;
    // The text of the line at an index; valid until the block changes.
    QStringRef lineTextAt(int index) const;
    // The characters of the block's lines, line feeds not counted: counted
    // once and kept until the block changes, so that an offset into the
    // whole text is found a block at a time.
    int characters() const;
    void appendLine(const QString &textOfLine);
    // Appends count lines of a load without making their line objects
    // yet, each at its offset into text with its length, their text into
    // the buffer's arena of the load.
    void appendLoadedLines(const QChar *text, const int *offsets, const int *lengths, int count);
    // Appends count empty lines of a load, no more than a number while the
    // block's other lines are empty too.
    void appendEmptyLoadedLines(int count);
    // Takes count lines put in by one edit into this new block as a load's
    // lines, without copying their text: line i is text + starts[i] up to
    // text + starts[i + 1] (starts relative to any base), in arena, which
    // the block keeps. Their line objects are made on demand with the
    // modification flags lineFlags.
    void adoptLoadedLines(std::shared_ptr<TextArena> arena, const QChar *text, const int *starts, int count,
                          quint32 lineFlags);
    void clearLines();
    void text(QString &text) const;

    void wrapLine(const Penna::Cursor &position);
    void unwrapLine(int line, TextBlock *previousBlock);
    // Joins up to count of the lines after the block's line index onto it,
    // as TextBuffer::joinLines; none while a cursor stands in the block.
    int joinLines(int index, int count,
                  const std::function<void(const TextLineData *, const TextLineData *, int, bool)> &observer);
    void insertText(const Penna::Cursor &position, const QString &text);
    // The removed text goes to removedText unless that is null.
    void removeText(const Penna::Range &range, QString *removedText);

    TextBlock *splitBlock(int fromLine);
    void mergeBlock(TextBlock *targetBlock);
    void deleteBlockContent();
    void clearBlockContent(TextBlock *targetBlock);
    void markModifiedLinesAsSaved();
    void clearModificationMarks();

    void updateRange(TextRange *range);
    void removeRange(TextRange *range);
    // The multi-line ranges and the single-line ranges cached on the line.
    void rangesForLine(int line, const QSet<TextRange *> **multiLine, const QSet<TextRange *> **singleLine) const;

    const QSet<TextCursor *> &cursors() const { return m_cursors; }
    // For tests and diagnostics: whether the range sits in the multi-line set
    // or in the single-line cache of a line in block (-1 when not cached).
    bool hasMultiLineRange(TextRange *range) const { return m_ranges && m_ranges->multiLine.contains(range); }
    int cachedLineForRange(TextRange *range) const { return m_ranges ? m_ranges->lineOfRange.value(range, -1) : -1; }

    void debugPrint(int blockIndex) const;

private:
    // Appends the text of next to line, as pieces while edits are deferred.
    void appendLineText(TextLineData *line, TextLineData *next);
    // Re-checks every range whose cursor an edit moved, once each.
    void checkRanges(const RangeList &ranges);
    // The ranges cached here, multi-line ones first.
    QVector<TextRange *> cachedRanges() const;
    // Makes every line object, before lines are added, moved or removed.
    void makeLines();
    // The object of a line as loaded, with the loaded lines' markers.
    TextLine makeLine(int index) const;
    // The loaded text with room for count more lines, made from the lines
    // the block holds when it has none yet.
    struct LoadedText;
    LoadedText *loadedTextWithRoom(int count);
    void dropLoadedText();

    // The moving ranges cached in a block, made with the first of them: most
    // blocks never hold one.
    struct RangeCaches {
        // Single-line ranges by the line in block they lie on; grows on
        // demand, never shrinks.
        QVector<QSet<TextRange *>> forLine;
        QHash<TextRange *, int> lineOfRange;
        // Ranges over more than one line that touch the block.
        QSet<TextRange *> multiLine;
    };

    TextBuffer *m_buffer;
    // Null for a loaded line whose object was not asked for yet; empty
    // while no loaded line has one.
    mutable QVector<TextLine> m_lines;
    // The text of the loaded lines back to back in an arena, and where each
    // starts; null once every line has its object, and while every loaded
    // line is empty.
    LoadedText *m_loaded = nullptr;
    QSet<TextCursor *> m_cursors;
    std::unique_ptr<RangeCaches> m_ranges;
    // Where the block last stood in the buffer's list; splits and merges
    // before it move it by a few places until the buffer renumbers.
    mutable int m_index = 0;
    // What characters() counted; -1 once an edit changed the block.
    mutable int m_characters = -1;
    // The number of lines while some are as loaded, without their object;
    // 0 once every line has one. Without loaded text they are all empty.
    int m_loadedLines = 0;
    // The modification flags of the lines made from loaded text: none for
    // the lines of a file, modified for lines an edit put in (saved once a
    // save took them).
    quint32 m_loadedFlags = 0;
};
}

#endif

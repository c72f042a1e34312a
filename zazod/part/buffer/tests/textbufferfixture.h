#ifndef TEXTBUFFERFIXTURE_H
#define TEXTBUFFERFIXTURE_H

// Helpers shared by the text storage tests of this folder: filling a buffer
// and describing its state in one readable string.

#include "orviktextblock.h"
#include "orviktextbuffer.h"

#include <QStringList>

namespace TextBufferFixture
{
// Replaces the buffer's text by the lines, through the four edits, and
// clears every line flag so that tests start from a freshly loaded state.
inline void fill(Zazod::TextBuffer &buffer, const QStringList &lines)
{
    buffer.clear();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            buffer.wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
        buffer.insertText(Penna::Cursor(i, 0), lines.at(i));
    }
    for (int i = 0; i < buffer.lines(); ++i) {
        buffer.line(i)->markAsModified(false);
        buffer.line(i)->markAsSavedOnDisk(false);
    }
}

// n lines "0", "1", ..., "n-1".
inline QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines.append(QString::number(i));
    return lines;
}

inline QStringList linesOf(const Zazod::TextBuffer &buffer)
{
    QStringList lines;
    for (int i = 0; i < buffer.lines(); ++i)
        lines.append(buffer.line(i)->text());
    return lines;
}

// The line counts of the blocks, e.g. "64 65".
inline QString blockSizes(const Zazod::TextBuffer &buffer)
{
    QStringList sizes;
    for (const Zazod::TextBlock *block : buffer.blocks())
        sizes.append(QString::number(block->lines()));
    return sizes.join(QLatin1Char(' '));
}

// Checks the block invariants; an empty string when they hold.
inline QString blockProblems(const Zazod::TextBuffer &buffer)
{
    int start = 0;
    const QVector<Zazod::TextBlock *> &blocks = buffer.blocks();
    for (int i = 0; i < blocks.size(); ++i) {
        if (blocks.at(i)->startLine() != start)
            return QStringLiteral("block %1 starts at %2, expected %3")
                .arg(i)
                .arg(blocks.at(i)->startLine())
                .arg(start);
        if (i > 0 && blocks.at(i)->lines() == 0)
            return QStringLiteral("block %1 is empty").arg(i);
        start += blocks.at(i)->lines();
    }
    if (start != buffer.lines())
        return QStringLiteral("blocks hold %1 lines, buffer says %2").arg(start).arg(buffer.lines());
    return QString();
}
}

#endif

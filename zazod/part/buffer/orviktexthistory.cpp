/*
 * Records buffer edits as entries and replays them to carry a cursor or a range from one revision
 * to another. The entry at index i stands for revision m_firstRevision + i and describes the edit
 * that led to it from the revision before. Methods such as insertText() fill an entry and add it
 * while the buffer still reports the old revision. Locks keep old entries: without one the single
 * entry is overwritten by the next edit, and unlocking trims the front. transformCursor() and
 * transformRange() walk the entries forward, or backward with the reverse transform.
 */
#include "orviktexthistory.h"

#include "orvikdebugareas.h"
#include "orviktextbuffer.h"

#include <vdebug.h>

namespace Zazod
{
TextHistory::TextHistory(TextBuffer &buffer)
    : m_buffer(buffer)
{
    clear();
}

TextHistory::~TextHistory() = default;

qint64 TextHistory::revision() const
{
    return m_buffer.revision();
}

void TextHistory::clear()
{
    m_lastSavedRevision = -1;
    m_historyEntries.clear();
    // One entry stays for revision 0, because lookups index the list by the distance from
    // m_firstRevision.
    m_historyEntries.append(Entry());
    m_firstRevision = 0;
}

void TextHistory::setLastSavedRevision()
{
    m_lastSavedRevision = revision();
}

void TextHistory::wrapLine(const Penna::Cursor &position)
{
    Entry entry;
    entry.type = Entry::WrapLine;
    entry.line = position.line();
    entry.column = position.column();
    addEntry(entry);
}

void TextHistory::unwrapLine(int line, int oldLineLength)
{
    Entry entry;
    entry.type = Entry::UnwrapLine;
    entry.line = line;
    entry.column = -1;
    entry.oldLineLength = oldLineLength;
    addEntry(entry);
}

void TextHistory::insertText(const Penna::Cursor &position, int length, int oldLineLength)
{
    Entry entry;
    entry.type = Entry::InsertText;
    entry.line = position.line();
    entry.column = position.column();
    entry.length = length;
    entry.oldLineLength = oldLineLength;
    addEntry(entry);
}

void TextHistory::markLastRemovalLastLineFirst()
{
    if (m_historyEntries.isEmpty())
        return;
    Entry &entry = m_historyEntries.last();
    // Only a removal that joined whole consecutive lines onto the line before them qualifies;
    // reverseTransformCursor() then puts those lines back one at a time.
    if (entry.type == Entry::RemoveLines && entry.column == entry.line - 1
        && entry.last == entry.line + entry.length - 1)
        entry.lastLineFirst = true;
}

void TextHistory::removeText(const Penna::Range &range, int oldLineLength)
{
    Entry entry;
    entry.type = Entry::RemoveText;
    entry.line = range.start().line();
    entry.column = range.start().column();
    // Counts columns alone, so the range has to lie on one line.
    entry.length = range.end().column() - range.start().column();
    entry.oldLineLength = oldLineLength;
    addEntry(entry);
}

// False while the single entry is unlocked, which means that the next edit overwrites it.
bool TextHistory::keepsNextEntry() const
{
    return m_historyEntries.size() != 1 || m_historyEntries.first().referenceCounter != 0;
}

void TextHistory::addEntry(Entry &&entry)
{
    if (!keepsNextEntry()) {
        // From now on resolveRevision() refuses the revisions before the new one, as they lie
        // below m_firstRevision.
        m_firstRevision = revision() + 1;
        m_historyEntries.first() = std::move(entry);
        m_historyEntries.first().referenceCounter = 0;
        return;
    }
    m_historyEntries.append(std::move(entry));
}

void TextHistory::addEntry(const Entry &entry)
{
    // Without a lock the single entry is reused: it stands for the revision
    // the edit is about to produce.
    if (m_historyEntries.size() == 1 && m_historyEntries.first().referenceCounter == 0) {
        m_firstRevision = revision() + 1;
        m_historyEntries.first() = entry;
        m_historyEntries.first().referenceCounter = 0;
        return;
    }
    m_historyEntries.append(entry);
}

// Replaces -1 by the current revision in the caller's variable, then checks that the result lies
// between m_firstRevision and the current one. Callers index m_historyEntries with it only after a
// true return.
bool TextHistory::resolveRevision(qint64 &revision, const char *what) const
{
    if (revision == -1)
        revision = this->revision();
    if (revision < m_firstRevision || revision > this->revision()) {
        vWarning(ZazodDebugArea::Storage) << what << "of revision" << revision << "outside the history ["
                                          << m_firstRevision << "," << this->revision() << "] ignored";
        return false;
    }
    return true;
}

void TextHistory::lockRevision(qint64 revision)
{
    if (!resolveRevision(revision, "lock"))
        return;
    m_historyEntries[int(revision - m_firstRevision)].referenceCounter++;
}

void TextHistory::unlockRevision(qint64 revision)
{
    if (!resolveRevision(revision, "unlock"))
        return;
    Entry &entry = m_historyEntries[int(revision - m_firstRevision)];
    if (entry.referenceCounter <= 0) {
        vWarning(ZazodDebugArea::Storage) << "unlock of revision" << revision << "that is not locked ignored";
        return;
    }
    if (--entry.referenceCounter > 0)
        return;

    // Drop the unlocked entries at the front, never the last one.
    int unreferenced = 0;
    // With entries for revisions 3 to 6 and a lock left on 5, this drops 3 and 4; m_firstRevision
    // becomes 5, so indexes match revisions again.
    for (int i = 0; i + 1 < m_historyEntries.size(); ++i) {
        if (m_historyEntries.at(i).referenceCounter > 0)
            break;
        ++unreferenced;
    }
    if (unreferenced > 0) {
        m_historyEntries.remove(0, unreferenced);
        m_firstRevision += unreferenced;
    }
}

// Pushes a cursor on the entry's line that stands at or behind the entry's column along by the entry's
// length, as text put in at that column does: an insertion going forward, a removal undone going back.
void TextHistory::Entry::pushPastInsertion(int &cColumn, bool moveOnInsert) const
{
    if (cColumn < column || (cColumn == column && !moveOnInsert))
        return;
    // A column past the line end moves only if the new text reaches it. With 3 columns put in at 2
    // and an oldLineLength of 5, column 4 becomes 7, 7 becomes 8, and 10 stays.
    if (cColumn <= oldLineLength)
        cColumn += length;
    else if (cColumn < oldLineLength + length)
        cColumn = oldLineLength + length;
}

void TextHistory::Entry::transformCursor(int &cLine, int &cColumn, bool moveOnInsert) const
{
    // Lines put in split the line before their first one.
    if (cLine < line && type != InsertLines)
        return;

    switch (type) {
    case WrapLine:
        if (cLine == line) {
            // A wrap at 4:10 takes 4:12 to 5:2; at 4:10 itself only a cursor that moves on insert
            // goes along, to 5:0.
            if (cColumn < column || (cColumn == column && !moveOnInsert))
                return;
            cColumn -= column;
        }
        cLine += 1;
        return;

    case UnwrapLine:
        if (cLine == line)
            cColumn += oldLineLength;
        cLine -= 1;
        return;

    case InsertText:
        if (cLine != line)
            return;
        pushPastInsertion(cColumn, moveOnInsert);
        return;

    case RemoveText:
        if (cLine != line)
            return;
        if (cColumn <= column)
            return;
        // Removing 3 columns at 4 pulls column 6 back to 4, where the removal began, and column 9
        // to 6.
        if (cColumn <= column + length)
            cColumn = column;
        else
            cColumn -= length;
        return;

    case RemoveLines: {
        // Here line is the first line whose text went and column the line
        // left in their place (the same line, or the one before them).
        if (cLine < column || (cLine == column && column < line))
            return;
        if (cLine > last) {
            cLine -= last - column;
            return;
        }
        int c = cColumn;
        const int index = cLine - line;
        if (index >= 0 && index < length) {
            // Its text removed: a column past the text keeps what lay
            // beyond it.
            const int removed = index < lengths.size() ? lengths.at(index) : c;
            c = qMax(0, c - removed);
        }
        cLine = column;
        cColumn = oldLineLength + c;
        return;
    }

    case InsertLines: {
        // Line by line as each insertion moved it: a position past the
        // split rides along with the inserted lines until one stops it.
        for (int j = 0; j < length; ++j) {
            const int split = splitLineOf(j);
            if (cLine < split)
                return;
            if (cLine > split) {
                // The cursor is below the split, so each of the length - j insertions left pushes
                // it down by one line.
                cLine += length - j;
                return;
            }
            const int splitColumn = splitColumnOf(j);
            if (cColumn < splitColumn || (cColumn == splitColumn && !moveOnInsert))
                return;
            cColumn -= splitColumn;
            cLine += 1;
            // The cursor stands on the line just made, which was still empty when its text came,
            // hence the oldLineLength of 0. With 5 columns put in, column 2 becomes 5.
            if (cLine == line + j) {
                Entry insertion;
                insertion.column = 0;
                insertion.length = insertedLength(j);
                insertion.oldLineLength = 0;
                insertion.pushPastInsertion(cColumn, moveOnInsert);
            }
        }
        return;
    }

    default:
        return;
    }
}

void TextHistory::Entry::reverseTransformCursor(int &cLine, int &cColumn, bool moveOnInsert) const
{
    switch (type) {
    case WrapLine:
        if (cLine <= line)
            return;
        if (cLine == line + 1)
            cColumn += column;
        cLine -= 1;
        return;

    case UnwrapLine:
        if (cLine < line - 1)
            return;
        if (cLine == line - 1) {
            // At the joint itself a cursor that moves on insert goes to the start of the lower
            // line, while another stays at the end of the upper one.
            if (cColumn < oldLineLength || (cColumn == oldLineLength && !moveOnInsert))
                return;
            cColumn -= oldLineLength;
        }
        cLine += 1;
        return;

    case InsertText:
        if (cLine != line || cColumn <= column)
            return;
        // Columns inside the inserted text fall back to where it began: 3 columns put in at 4 take
        // 5 to 4 and 9 to 6.
        cColumn = qMax(cColumn - length, column);
        return;

    case RemoveText:
        if (cLine != line)
            return;
        pushPastInsertion(cColumn, moveOnInsert);
        return;

    case RemoveLines: {
        if (cLine < column)
            return;
        if (cLine > column) {
            cLine += last - column;
            return;
        }
        // Back on a line whose whole text of length went: past that text,
        // as the removal's undo puts it back.
        const auto pushPastRemovedText = [&](int removedLine, int length) {
            Entry removal;
            removal.type = RemoveText;
            removal.line = removedLine;
            removal.column = 0;
            removal.length = length;
            removal.oldLineLength = length;
            removal.pushPastInsertion(cColumn, moveOnInsert);
        };
        if (lastLineFirst) {
            // The removals put back one by one, the first line first: each
            // takes what lies past the end of the line it joined onto, and
            // its own text goes in front of it.
            int joinedOnto = oldLineLength;
            for (int removed = line; removed <= last; ++removed) {
                if (cColumn < joinedOnto || (cColumn == joinedOnto && !moveOnInsert))
                    return;
                cColumn -= joinedOnto;
                cLine = removed;
                const int index = removed - line;
                const int removedLength = index < lengths.size() ? lengths.at(index) : 0;
                pushPastRemovedText(removed, removedLength);
                joinedOnto = removedLength;
            }
            return;
        }
        // On the line that stayed: what lay behind the joined lines' start
        // goes back to the last line that left, in front of its removed text.
        if (cColumn < oldLineLength || (cColumn == oldLineLength && !moveOnInsert))
            return;
        cColumn -= oldLineLength;
        cLine = last;
        if (lastLength >= 0)
            pushPastRemovedText(last, lastLength);
        return;
    }

    case InsertLines: {
        const int lastInserted = line + length - 1;
        if (cLine > lastInserted) {
            cLine -= length;
            return;
        }
        if (cLine < line)
            return;
        // The insertions after the position's line never moved it.
        for (int j = cLine - line; j >= 0; --j) {
            // The steps of the forward loop in reverse: first the inserted text is taken out, then
            // the split is joined by adding its column and going up one line.
            if (cLine == line + j && cColumn > 0)
                cColumn = qMax(cColumn - insertedLength(j), 0);
            const int split = splitLineOf(j);
            if (cLine <= split)
                continue;
            if (cLine == split + 1)
                cColumn += splitColumnOf(j);
            cLine -= 1;
        }
        return;
    }

    default:
        return;
    }
}

void TextHistory::transformCursor(int &line, int &column, Penna::MovingCursor::InsertBehavior insertBehavior,
                                  qint64 fromRevision, qint64 toRevision)
{
    // If either revision is refused, line and column stay untouched.
    if (!resolveRevision(fromRevision, "transform from") || !resolveRevision(toRevision, "transform to"))
        return;
    if (fromRevision == toRevision)
        return;

    const bool moveOnInsert = insertBehavior == Penna::MovingCursor::MoveOnInsert;
    // From revision 5 to 7 the entries of 6 and 7 apply; the way back undoes 7, then 6. The older
    // revision's own entry led up to it and is left out.
    if (toRevision > fromRevision) {
        for (qint64 rev = fromRevision + 1; rev <= toRevision; ++rev)
            m_historyEntries.at(int(rev - m_firstRevision)).transformCursor(line, column, moveOnInsert);
    } else {
        for (qint64 rev = fromRevision; rev > toRevision; --rev)
            m_historyEntries.at(int(rev - m_firstRevision)).reverseTransformCursor(line, column, moveOnInsert);
    }
}

void TextHistory::transformRange(Penna::Range &range, Penna::MovingRange::InsertBehaviors insertBehaviors,
                                 Penna::MovingRange::EmptyBehavior emptyBehavior, qint64 fromRevision,
                                 qint64 toRevision)
{
    const bool invalidateIfEmpty = emptyBehavior == Penna::MovingRange::InvalidateIfEmpty;
    // Checked before the revisions, so an empty range becomes invalid even if no transform
    // follows.
    if (invalidateIfEmpty && range.end() <= range.start()) {
        range = Penna::Range::invalid();
        return;
    }
    if (!resolveRevision(fromRevision, "transform from") || !resolveRevision(toRevision, "transform to"))
        return;
    if (fromRevision == toRevision)
        return;

    // A start that expands left stays put when text comes in at it, and an end that expands right
    // moves. Without those flags they do the opposite, and the text stays outside the range.
    const bool startMoves = !(insertBehaviors & Penna::MovingRange::ExpandLeft);
    const bool endMoves = insertBehaviors & Penna::MovingRange::ExpandRight;
    int startLine = range.start().line(), startColumn = range.start().column();
    int endLine = range.end().line(), endColumn = range.end().column();

    auto step = [&](const Entry &entry, bool forward) {
        if (forward) {
            entry.transformCursor(startLine, startColumn, startMoves);
            entry.transformCursor(endLine, endColumn, endMoves);
        } else {
            entry.reverseTransformCursor(startLine, startColumn, startMoves);
            entry.reverseTransformCursor(endLine, endColumn, endMoves);
        }
        // Tested after every entry, not just at the end, because a later insertion could open a
        // collapsed range again. An end that fell behind the start, as when text goes into an
        // empty range that does not expand, is set to the start.
        if (endLine < startLine || (endLine == startLine && endColumn <= startColumn)) {
            if (invalidateIfEmpty)
                return false;
            endLine = startLine;
            endColumn = startColumn;
        }
        return true;
    };

    if (toRevision > fromRevision) {
        for (qint64 rev = fromRevision + 1; rev <= toRevision; ++rev) {
            if (!step(m_historyEntries.at(int(rev - m_firstRevision)), true)) {
                range = Penna::Range::invalid();
                return;
            }
        }
    } else {
        for (qint64 rev = fromRevision; rev > toRevision; --rev) {
            if (!step(m_historyEntries.at(int(rev - m_firstRevision)), false)) {
                range = Penna::Range::invalid();
                return;
            }
        }
    }
    range = Penna::Range(Penna::Cursor(startLine, startColumn), Penna::Cursor(endLine, endColumn));
}
}

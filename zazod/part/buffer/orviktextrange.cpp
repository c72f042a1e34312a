#include "orviktextrange.h"

#include "orviktextblock.h"
#include "orviktextbuffer.h"

#include <penna/movingrangefeedback.h>

#include <cmath>

namespace Zazod
{
namespace
{
Penna::MovingCursor::InsertBehavior startBehavior(Penna::MovingRange::InsertBehaviors behaviors)
{
    return (behaviors & Penna::MovingRange::ExpandLeft) ? Penna::MovingCursor::StayOnInsert
                                                        : Penna::MovingCursor::MoveOnInsert;
}

Penna::MovingCursor::InsertBehavior endBehavior(Penna::MovingRange::InsertBehaviors behaviors)
{
    return (behaviors & Penna::MovingRange::ExpandRight) ? Penna::MovingCursor::MoveOnInsert
                                                         : Penna::MovingCursor::StayOnInsert;
}
}

TextRange::TextRange(TextBuffer &buffer, const Penna::Range &range, InsertBehaviors insertBehavior,
                     EmptyBehavior emptyBehavior)
    : m_buffer(buffer)
    , m_start(buffer, this, range.start(), startBehavior(insertBehavior))
    , m_end(buffer, this, range.end(), endBehavior(insertBehavior))
    , m_invalidateIfEmpty(emptyBehavior == InvalidateIfEmpty)
{
    m_buffer.m_ranges.insert(this);
    checkValidity(-1, -1, true);
}

TextRange::~TextRange()
{
    m_feedback = nullptr;
    fixLookup(m_start.line(), m_end.line(), -1, -1);
    m_buffer.m_ranges.remove(this);
    if (m_attribute) {
        notifyViews(m_view, true);
        m_attribute.reset();
    }
    // The boundary cursors leave their blocks as members (end, then start).
}

void TextRange::setInsertBehaviors(InsertBehaviors insertBehaviors)
{
    if (insertBehaviors == this->insertBehaviors())
        return;
    m_start.setInsertBehavior(startBehavior(insertBehaviors));
    m_end.setInsertBehavior(endBehavior(insertBehaviors));
    if (m_attribute || m_feedback)
        notifyViews(m_view, true);
}

Penna::MovingRange::InsertBehaviors TextRange::insertBehaviors() const
{
    InsertBehaviors behaviors = DoNotExpand;
    if (!m_start.moveOnInsert())
        behaviors |= ExpandLeft;
    if (m_end.moveOnInsert())
        behaviors |= ExpandRight;
    return behaviors;
}

void TextRange::setEmptyBehavior(EmptyBehavior emptyBehavior)
{
    const bool invalidateIfEmpty = emptyBehavior == InvalidateIfEmpty;
    if (invalidateIfEmpty == m_invalidateIfEmpty)
        return;
    m_invalidateIfEmpty = invalidateIfEmpty;
    if (m_end.toCursor() <= m_start.toCursor())
        setRange(Penna::Range::invalid());
}

Penna::Document *TextRange::document() const
{
    return m_start.document();
}

void TextRange::setRange(const Penna::Range &range)
{
    if (range.start() == m_start.toCursor() && range.end() == m_end.toCursor())
        return;

    const int oldStartLine = m_start.line();
    const int oldEndLine = m_end.line();

    m_start.setPosition(range.start());
    m_end.setPosition(range.end());

    checkValidity(oldStartLine, oldEndLine, false);

    if (!m_attribute && !m_feedback)
        return;

    int startLine = oldStartLine;
    if (oldStartLine == -1 || (m_start.line() != -1 && m_start.line() < oldStartLine))
        startLine = m_start.line();
    int endLine = oldEndLine;
    if (oldEndLine == -1 || oldEndLine < m_end.line())
        endLine = m_end.line();
    m_buffer.notifyAboutRangeChange(m_view, startLine, endLine, bool(m_attribute));

    // Last, as the receiver may delete the range.
    if (m_feedback) {
        if (!m_start.isValid() || !m_end.isValid())
            m_feedback->rangeInvalid(this);
        else if (m_start.toCursor() == m_end.toCursor())
            m_feedback->rangeEmpty(this);
    }
}

void TextRange::setView(Penna::View *view)
{
    if (view == m_view)
        return;
    m_view = view;
    if (m_attribute || m_feedback)
        notifyViews(nullptr, bool(m_attribute));
}

void TextRange::setAttribute(Penna::Attribute::Ptr attribute)
{
    m_attribute = attribute;
    notifyViews(m_view, bool(m_attribute));
}

void TextRange::setFeedback(Penna::MovingRangeFeedback *feedback)
{
    if (feedback == m_feedback)
        return;
    m_feedback = feedback;
    notifyViews(m_view, bool(m_attribute));
}

void TextRange::setZDepth(qreal zDepth)
{
    // NaN never equals anything, so it always counts as a change.
    if (zDepth == m_zDepth)
        return;
    m_zDepth = zDepth;
    if (m_attribute)
        notifyViews(m_view, true);
}

void TextRange::notifyViews(Penna::View *view, bool rangeWithAttribute)
{
    m_buffer.notifyAboutRangeChange(view, m_start.line(), m_end.line(), rangeWithAttribute);
}

void TextRange::checkValidity(int oldStartLine, int oldEndLine, bool notifyAboutChange, bool endsOnly,
                              TextBlock *editedBlock)
{
    // Each read of a cursor's line looks its block's start line up: the
    // ends are read once, and again only after they were placed anew.
    Penna::Cursor start = m_start.toCursor();
    Penna::Cursor end = m_end.toCursor();
    const int movedStartLine = start.line();
    const int movedEndLine = end.line();

    bool invalidated = false;
    if (!start.isValid() || !end.isValid() || (m_invalidateIfEmpty && end <= start)) {
        invalidated = start.isValid() || end.isValid();
        m_start.setPosition(Penna::Cursor::invalid());
        m_end.setPosition(Penna::Cursor::invalid());
        start = m_start.toCursor();
        end = m_end.toCursor();
    }

    if (!m_invalidateIfEmpty && end < start) {
        m_end.setPosition(m_start);
        endsOnly = false;
        end = m_end.toCursor();
    }

    // A range that turned invalid here must leave the caches of the blocks
    // it sat in even when the caller does not know its old lines.
    if (invalidated) {
        endsOnly = false;
        if (oldStartLine == -1)
            oldStartLine = movedStartLine;
        if (oldEndLine == -1)
            oldEndLine = movedEndLine;
    }

    fixLookup(oldStartLine, oldEndLine, start.line(), end.line(), endsOnly, editedBlock);

    if (!notifyAboutChange || !m_feedback)
        return;

    notifyViews(m_view, false);

    // Last, as the receiver may delete the range.
    if (!m_start.isValid() || !m_end.isValid())
        m_feedback->rangeInvalid(this);
    else if (m_start.toCursor() == m_end.toCursor())
        m_feedback->rangeEmpty(this);
}

void TextRange::fixLookup(int oldStartLine, int oldEndLine, int startLine, int endLine, bool endsOnly,
                          TextBlock *editedBlock)
{
    if (oldStartLine == startLine && oldEndLine == endLine)
        return;

    int lowest = -1;
    int highest = -1;
    for (int l : {oldStartLine, oldEndLine, startLine, endLine}) {
        if (l < 0)
            continue;
        lowest = (lowest == -1) ? l : qMin(lowest, l);
        highest = qMax(highest, l);
    }
    if (lowest == -1)
        return;

    const int lastLine = m_buffer.lines() - 1;
    const QVector<TextBlock *> &blocks = m_buffer.m_blocks;
    // Brings the blocks holding lines from..to (inclusive) up to date.
    auto fixBlocks = [&](int from, int to) {
        from = qMin(from, lastLine);
        // An empty first block may still cache the range.
        int index = m_buffer.blockForLine(from);
        if (index == 1 && blocks.at(0)->lines() == 0)
            index = 0;
        for (; index < blocks.size(); ++index) {
            TextBlock *block = blocks.at(index);
            const int blockStart = block->startLine();
            const int blockEnd = blockStart + block->lines();
            if (endLine < blockStart || startLine >= blockEnd)
                block->removeRange(this);
            else
                block->updateRange(this);
            if (blockEnd > to)
                break;
        }
    };

    // A range over many lines before and after keeps its place in every
    // block inside both spans; only the blocks where an end moved change.
    // Visiting all of them made removing the lines of a selection over the
    // whole document cost the square of its length.
    if (endsOnly && startLine >= 0 && endLine >= 0) {
        // An end in another block kept its block, and a range with an end
        // there spans lines of both, before and after.
        if (editedBlock) {
            editedBlock->updateRange(this);
            return;
        }
        fixBlocks(startLine, startLine);
        fixBlocks(endLine, endLine);
        return;
    }
    const bool wasMultiLine = oldStartLine >= 0 && oldEndLine >= 0 && oldStartLine != oldEndLine;
    const bool isMultiLine = startLine >= 0 && endLine >= 0 && startLine != endLine;
    if (wasMultiLine && isMultiLine) {
        fixBlocks(qMin(oldStartLine, startLine), qMax(oldStartLine, startLine));
        fixBlocks(qMin(oldEndLine, endLine), qMax(oldEndLine, endLine));
        return;
    }
    fixBlocks(lowest, highest);
}
}

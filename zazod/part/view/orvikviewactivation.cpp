// Ranges that react to the mouse and the caret: the view keeps, per kind,
// the set of ranges holding the pointer position or the caret, tells their
// feedback objects when the user enters or leaves them, and repaints the
// lines of changed ranges once per pass of the event loop.

#include "orvikview.h"
#include "orvikview_p.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikiconborder.h"
#include "orviktextrange.h"
#include "orvikviewinternal.h"

#include <penna/movingrangefeedback.h>

namespace
{
// A boundary at which typed text would join the range belongs to it.
bool rangeHolds(const Zazod::TextRange &range, const Penna::Cursor &position)
{
    const Penna::MovingCursor &start = range.start();
    const Penna::MovingCursor &end = range.end();
    const Penna::Cursor from = start.toCursor();
    const Penna::Cursor to = end.toCursor();

    if (position < from)
        return false;
    if (position == from && start.insertBehavior() == Penna::MovingCursor::MoveOnInsert)
        return false;
    if (position < to)
        return true;
    return position == to && end.insertBehavior() == Penna::MovingCursor::MoveOnInsert;
}

bool hasDynamicAttribute(const Zazod::TextRange &range, Penna::Attribute::ActivationType kind)
{
    const Penna::Attribute::Ptr attribute = range.attribute();
    return attribute && attribute->dynamicAttribute(kind);
}
}

void ZazodView::notifyAboutRangeChange(int startLine, int endLine, bool rangeWithAttribute)
{
    if (!d->m_delayedUpdateTriggered) {
        d->m_delayedUpdateTriggered = true;
        d->m_lineToUpdateMin = -1;
        d->m_lineToUpdateMax = -1;
        if (rangeWithAttribute) {
            d->m_lineToUpdateMin = startLine;
            d->m_lineToUpdateMax = endLine;
        }
        emit delayedUpdateOfView();
        return;
    }

    // The queued update refreshes the activation sets anyway.
    if (!rangeWithAttribute)
        return;

    if (startLine != -1 && (d->m_lineToUpdateMin == -1 || startLine < d->m_lineToUpdateMin))
        d->m_lineToUpdateMin = startLine;
    if (endLine != -1 && endLine > d->m_lineToUpdateMax)
        d->m_lineToUpdateMax = endLine;
}

void ZazodView::slotDelayedUpdateOfView()
{
    if (!d->m_delayedUpdateTriggered)
        return;

    updateRangesIn(Penna::Attribute::ActivateMouseIn);
    updateRangesIn(Penna::Attribute::ActivateCaretIn);

    if (d->m_lineToUpdateMin != -1 && d->m_lineToUpdateMax != -1) {
        d->m_viewInternal->tagLines(d->m_lineToUpdateMin, d->m_lineToUpdateMax, true);
        d->m_viewInternal->updateView(true);
        d->m_viewInternal->leftBorder()->update();
    }

    d->m_delayedUpdateTriggered = false;
    d->m_lineToUpdateMin = -1;
    d->m_lineToUpdateMax = -1;
}

void ZazodView::updateRangesIn(Penna::Attribute::ActivationType activationType)
{
    const bool mouseIn = activationType == Penna::Attribute::ActivateMouseIn;
    QSet<Zazod::TextRange *> &oldSet = mouseIn ? d->m_rangesMouseIn : d->m_rangesCaretIn;
    const Penna::Cursor position = mouseIn ? d->m_viewInternal->mousePosition() : d->m_viewInternal->getCursor();
    Zazod::TextBuffer &buffer = d->m_doc->buffer();

    // A range deleted since the last check is dropped without a word.
    QSet<Zazod::TextRange *> leaving;
    for (Zazod::TextRange *range : qAsConst(oldSet)) {
        if (buffer.isValidTextRange(range))
            leaving.insert(range);
    }

    QSet<Zazod::TextRange *> newSet;
    if (position.isValid() && position.line() < buffer.lines()) {
        const QList<Zazod::TextRange *> onLine = buffer.rangesForLine(position.line(), this, false);
        for (Zazod::TextRange *range : onLine) {
            // A feedback call may have deleted ranges of this line.
            if (!buffer.isValidTextRange(range))
                continue;
            if (!range->feedback() && !hasDynamicAttribute(*range, activationType))
                continue;
            if (!rangeHolds(*range, position))
                continue;

            if (leaving.remove(range)) {
                newSet.insert(range);
                continue;
            }

            newSet.insert(range);
            if (hasDynamicAttribute(*range, activationType))
                notifyAboutRangeChange(range->start().line(), range->end().line(), true);
            if (Penna::MovingRangeFeedback *feedback = range->feedback()) {
                if (mouseIn)
                    feedback->mouseEnteredRange(range, this);
                else
                    feedback->caretEnteredRange(range, this);
            }
        }
    }

    // The feedback calls above may have deleted ranges; keep only live ones.
    for (Zazod::TextRange *range : qAsConst(leaving)) {
        if (!buffer.isValidTextRange(range))
            continue;
        if (range->toRange().isValid() && hasDynamicAttribute(*range, activationType))
            notifyAboutRangeChange(range->start().line(), range->end().line(), true);
        if (Penna::MovingRangeFeedback *feedback = range->feedback()) {
            if (mouseIn)
                feedback->mouseExitedRange(range, this);
            else
                feedback->caretExitedRange(range, this);
        }
    }

    QSet<Zazod::TextRange *> live;
    for (Zazod::TextRange *range : qAsConst(newSet)) {
        if (buffer.isValidTextRange(range))
            live.insert(range);
    }
    oldSet = live;
}

// The view state that the renderer and the layout cache read: the selection
// per line, dynamic word wrap and the ranges under the mouse and the caret.

#include "orvikview.h"
#include "orvikview_p.h"

// Column -1 in lineEndPos stands for the end of the line, past its real columns, so the selection
// must run on to a later line to cover it: (3, 2) to (4, 0) covers (3, -1), while (3, 2) to (3, 9)
// does not. Block mode answers false.
bool ZazodView::lineEndSelected(const Penna::Cursor &lineEndPos) const
{
    if (blockSelection())
        return false;
    const Penna::Range &sel = selectionRange();
    if (!sel.isValid())
        return false;
    const Penna::Cursor start = sel.start();
    const Penna::Cursor end = sel.end();
    const bool startsBefore = start.line() < lineEndPos.line()
                              || (start.line() == lineEndPos.line()
                                  && (start.column() < lineEndPos.column() || lineEndPos.column() == -1));
    const bool endsAfter = end.line() > lineEndPos.line()
                           || (end.line() == lineEndPos.line() && lineEndPos.column() != -1
                               && lineEndPos.column() <= end.column());
    return startsBefore && endsAfter;
}

bool ZazodView::lineHasSelected(int line) const
{
    return selection() && selectionRange().containsLine(line);
}

// Asks whether the selection starts and ends on this line, not whether it covers the whole line.
bool ZazodView::lineIsSelection(int line) const
{
    const Penna::Range &sel = selectionRange();
    return line == sel.start().line() && line == sel.end().line();
}

// Replaces the whole set; a type other than ActivateMouseIn goes to the caret set.
void ZazodView::setRangesIn(Penna::Attribute::ActivationType activationType, const QSet<Zazod::TextRange *> &ranges)
{
    if (activationType == Penna::Attribute::ActivateMouseIn)
        d->m_rangesMouseIn = ranges;
    else
        d->m_rangesCaretIn = ranges;
}

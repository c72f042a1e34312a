// The view's user commands that forward to the document: indentation,
// comments and line deletion. The command line and the vi input mode call
// them as well as the actions.

#include "orvikview.h"

#include "orvikdocument.h"
#include "orviktextrange.h"

namespace {

// The range the indentation commands work on: the selection, or the empty
// range at the start of the cursor line.
Penna::Range indentRange(ZazodView *view)
{
    if (view->selection())
        return view->selectionRange();
    const int line = view->cursorPosition().line();
    return Penna::Range(line, 0, line, 0);
}

} // namespace

void ZazodView::indent()
{
    m_doc->indent(indentRange(this), 1);
}

void ZazodView::unIndent()
{
    m_doc->indent(indentRange(this), -1);
}

void ZazodView::cleanIndent()
{
    m_doc->indent(indentRange(this), 0);
}

void ZazodView::commentWithGrowth(int change)
{
    // Markers inserted at either edge join the selection; afterwards only
    // text typed at its end does, until the next comment command.
    if (m_selection)
        m_selection->setInsertBehaviors(Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight);
    const Penna::Cursor cursor = cursorPosition();
    m_doc->comment(this, cursor.line(), cursor.column(), change);
    if (m_selection)
        m_selection->setInsertBehaviors(Penna::MovingRange::ExpandRight);
}

void ZazodView::comment()
{
    commentWithGrowth(1);
}

void ZazodView::uncomment()
{
    const Penna::Cursor cursor = cursorPosition();
    m_doc->comment(this, cursor.line(), cursor.column(), -1);
}

void ZazodView::toggleComment()
{
    commentWithGrowth(0);
}

void ZazodView::killLine()
{
    const Penna::Range range = selectionRange();
    if (range.start() == range.end()) {
        m_doc->removeLine(cursorPosition().line());
        return;
    }

    // A selection that ends at column 0 of a later line does not take that
    // line: a triple-clicked line runs to the start of the next one.
    int last = range.end().line();
    if (range.end().column() == 0 && last > range.start().line())
        --last;

    m_doc->editStart();
    for (int line = last; line >= selectionRange().start().line() && line >= 0; --line)
        m_doc->removeLine(line);
    m_doc->editEnd();
}

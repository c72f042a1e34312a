/*
 * Passes the cursor and selection calls of a script on to the view last given to setView(), and
 * keeps no cursor or selection of its own. Without a view the getters answer an invalid cursor or
 * range, a null text or false, and the setters do nothing. The overloads that take a line and a
 * column build a cursor and call the cursor overload, so the null check stands in one place for
 * both.
 */
#include "orvikscriptview.h"

#include "orvikview.h"

ZazodScriptView::ZazodScriptView(QObject *parent)
    : QObject(parent)
{
}

Penna::Cursor ZazodScriptView::cursorPosition()
{
    return m_view ? m_view->cursorPosition() : Penna::Cursor::invalid();
}

void ZazodScriptView::setCursorPosition(int line, int column)
{
    setCursorPosition(Penna::Cursor(line, column));
}

void ZazodScriptView::setCursorPosition(const Penna::Cursor &cursor)
{
    if (m_view)
        m_view->setCursorPosition(cursor);
}

Penna::Cursor ZazodScriptView::virtualCursorPosition()
{
    return m_view ? m_view->cursorPositionVirtual() : Penna::Cursor::invalid();
}

void ZazodScriptView::setVirtualCursorPosition(int line, int column)
{
    setVirtualCursorPosition(Penna::Cursor(line, column));
}

void ZazodScriptView::setVirtualCursorPosition(const Penna::Cursor &cursor)
{
    if (m_view)
        m_view->setCursorPositionVisual(cursor);
}

QString ZazodScriptView::selectedText()
{
    return m_view ? m_view->selectionText() : QString();
}

bool ZazodScriptView::hasSelection()
{
    return m_view && m_view->selection();
}

Penna::Range ZazodScriptView::selection()
{
    return m_view ? m_view->selectionRange() : Penna::Range::invalid();
}

void ZazodScriptView::setSelection(const Penna::Range &range)
{
    if (m_view)
        m_view->setSelection(range);
}

void ZazodScriptView::removeSelectedText()
{
    if (m_view)
        m_view->removeSelectedText();
}

void ZazodScriptView::selectAll()
{
    if (m_view)
        m_view->selectAll();
}

void ZazodScriptView::clearSelection()
{
    if (m_view)
        m_view->clearSelection();
}

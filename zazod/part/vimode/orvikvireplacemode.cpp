#include "orvikvireplacemode.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviewinternal.h"

#include <QKeyEvent>

ZazodViReplaceMode::ZazodViReplaceMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                       ZazodViewInternal *viewInternal)
    : ZazodViModeBase(viInputModeManager, view, viewInternal)
{
}

ZazodViReplaceMode::~ZazodViReplaceMode() = default;

bool ZazodViReplaceMode::handleKeypress(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (e->key() == Qt::Key_Backspace && mods != Qt::ControlModifier) {
        backspace();
        return true;
    }

    if (mods == Qt::ControlModifier) {
        switch (e->key()) {
        case Qt::Key_BracketLeft:
        case Qt::Key_C:
            m_overwritten.clear();
            startNormalMode();
            return true;
        case Qt::Key_E:
            commandInsertFromLine(1);
            return true;
        case Qt::Key_Y:
            commandInsertFromLine(-1);
            return true;
        case Qt::Key_U:
            commandBackLine();
            return true;
        case Qt::Key_W:
            commandBackWord();
            return true;
        case Qt::Key_Left:
            m_overwritten.clear();
            commandMoveOneWordLeft();
            return true;
        case Qt::Key_Right:
            m_overwritten.clear();
            commandMoveOneWordRight();
            return true;
        default:
            return false;
        }
    }
    if (mods != Qt::NoModifier)
        return false;

    switch (e->key()) {
    case Qt::Key_Escape:
        m_overwritten.clear();
        startNormalMode();
        return true;
    case Qt::Key_Insert:
        startInsertMode();
        return true;
    case Qt::Key_Delete:
        m_view->keyDelete();
        return true;
    default:
        break;
    }

    // The movement keys forget what was overwritten: Backspace then only
    // moves. Called directly, not through a table of member-function
    // pointers: GCC 12 with -fsanitize=undefined reads the object of such a
    // call from a stack slot it never wrote on the non-virtual path, so the
    // sanitizer build crashed here.
    switch (e->key()) {
    case Qt::Key_Home:
        m_view->home();
        break;
    case Qt::Key_End:
        m_view->end();
        break;
    case Qt::Key_Left:
        m_view->cursorLeft();
        break;
    case Qt::Key_Up:
        m_view->up();
        break;
    case Qt::Key_Right:
        m_view->cursorRight();
        break;
    case Qt::Key_Down:
        m_view->down();
        break;
    case Qt::Key_PageUp:
        m_view->pageUp();
        break;
    case Qt::Key_PageDown:
        m_view->pageDown();
        break;
    default:
        return false;
    }
    m_overwritten.clear();
    return true;
}

void ZazodViReplaceMode::backspace()
{
    const Penna::Cursor c = m_view->cursorPosition();
    if (c.column() <= 0)
        return;
    const Penna::Cursor before(c.line(), c.column() - 1);
    if (!m_overwritten.isEmpty()) {
        ZazodDocument *doc = m_view->doc();
        doc->editStart();
        doc->removeText(Penna::Range(before, c));
        doc->insertText(before, QString(m_overwritten.at(m_overwritten.length() - 1)));
        doc->editEnd();
        m_overwritten.chop(1);
    }
    updateCursor(before);
}

bool ZazodViReplaceMode::commandInsertFromLine(int offset)
{
    const QChar ch = getCharAtCursorColumnOfLine(offset);
    if (ch.isNull())
        return false;

    const Penna::Cursor c = m_view->cursorPosition();
    ZazodDocument *doc = m_view->doc();

    // At (or, where the view allows it, past) the line end nothing is
    // overwritten: the character is added.
    if (c.column() >= doc->lineLength(c.line()))
        return doc->insertText(c, QString(ch));

    const QChar overwritten = doc->character(c);
    if (!doc->replaceText(Penna::Range(c, Penna::Cursor(c.line(), c.column() + 1)), QString(ch)))
        return false;
    appendOverwrittenChar(overwritten);
    return true;
}

void ZazodViReplaceMode::commandBackWord()
{
    Penna::Cursor current = m_view->cursorPosition();
    const Penna::Cursor target = findPrevWordStart(current.line(), current.column());
    if (!target.isValid())
        return;
    // Backspace stops at the line's start, so a word start on an earlier
    // line is never reached: stop once the cursor no longer moves.
    while (current.isValid() && current != target) {
        backspace();
        const Penna::Cursor next = m_view->cursorPosition();
        if (next == current)
            break;
        current = next;
    }
}

void ZazodViReplaceMode::commandBackLine()
{
    for (int n = m_view->cursorPosition().column(); n >= 0 && !m_overwritten.isEmpty(); --n)
        backspace();
}

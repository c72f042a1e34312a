#include "orvikviinsertmode.h"
#include "orvikvinormalmode.h"

#include "orvikcompletiontree.h"
#include "orvikcompletionwidget.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikkeyparser.h"
#include "orvikrenderer.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "orvikviinputmodemanager.h"

#include <vlocalizedstring.h>

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRegExp>

ZazodViInsertMode::ZazodViInsertMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                     ZazodViewInternal *viewInternal)
    : ZazodViModeBase(viInputModeManager, view, viewInternal)
{
    connect(m_view->doc(), &ZazodDocument::textInserted, this, &ZazodViInsertMode::textInserted);
}

ZazodViInsertMode::~ZazodViInsertMode() = default;

bool ZazodViInsertMode::handleKeypress(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();

    // Backspace is a backspace with any modifiers but Control alone; it
    // also leaves a wait for a register name waiting.
    if (e->key() == Qt::Key_Backspace && mods != Qt::ControlModifier) {
        m_view->backspace();
        return true;
    }

    if (!m_keys.isEmpty()) {
        if (m_keys != QLatin1String("cR"))
            return false;
        const QChar key = ZazodViKeyParser::self()->KeyEventToQChar(*e).toLower();
        m_keys.clear();
        if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || (key >= QLatin1Char('a') && key <= QLatin1Char('z'))
            || key == QLatin1Char('_') || key == QLatin1Char('+') || key == QLatin1Char('*')) {
            m_register = key;
            commandInsertContentOfRegister();
            // The register named here is not the one of a later deletion.
            m_register = QChar();
            return true;
        }
        return false;
    }

    if (mods != Qt::NoModifier && mods != Qt::ControlModifier)
        return false;

    if (mods == Qt::ControlModifier) {
        switch (e->key()) {
        case Qt::Key_Space:
            if (m_viInputModeManager->isReplayingMacro() || m_viInputModeManager->isReplayingLastChange()) {
                replayCompletion();
            } else {
                commandCompleteNext();
                // What the popup inserts is logged as a completion.
                m_viInputModeManager->doNotLogCurrentKeypress();
            }
            return true;
        case Qt::Key_BracketLeft:
        case Qt::Key_3:
            leaveInsertMode();
            return true;
        case Qt::Key_C:
            m_view->abortCompletion();
            m_countedRepeatsBeginOnNewLine = false;
            // A block set up before stays behind: no later leaving of the
            // mode may fill a block long gone.
            m_blockInsert = NoBlockInsert;
            startNormalMode();
            return true;
        case Qt::Key_D:
            commandUnindent();
            return true;
        case Qt::Key_E:
            commandInsertFromBelow();
            return true;
        case Qt::Key_H:
            commandDeleteCharBackward();
            return true;
        case Qt::Key_J:
            commandNewLine();
            return true;
        case Qt::Key_N:
            if (!m_viInputModeManager->isReplayingMacro())
                commandCompleteNext();
            return true;
        case Qt::Key_O:
            commandSwitchToNormalModeForJustOneCommand();
            return true;
        case Qt::Key_P:
            if (!m_viInputModeManager->isReplayingMacro())
                commandCompletePrevious();
            return true;
        case Qt::Key_R:
            m_keys = QStringLiteral("cR");
            return true;
        case Qt::Key_T:
            commandIndent();
            return true;
        case Qt::Key_U:
            return commandDeleteLine();
        case Qt::Key_W:
            commandDeleteWord();
            return true;
        case Qt::Key_Y:
            commandInsertFromAbove();
            return true;
        case Qt::Key_Home:
            commandToFirstCharacterInFile();
            return true;
        case Qt::Key_End:
            commandToLastCharacterInFile();
            return true;
        case Qt::Key_Left:
            commandMoveOneWordLeft();
            return true;
        case Qt::Key_Right:
            commandMoveOneWordRight();
            return true;
        default:
            return false;
        }
    }

    switch (e->key()) {
    case Qt::Key_Escape:
        leaveInsertMode();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_view->completionWidget()->isCompletionActive() && !m_viInputModeManager->isReplayingMacro()
            && !m_viInputModeManager->isReplayingLastChange()) {
            m_viInputModeManager->doNotLogCurrentKeypress();
            m_isExecutingCompletion = true;
            m_textInsertedByCompletion.clear();
            m_view->completionWidget()->execute();
            completionFinished();
            m_isExecutingCompletion = false;
            return true;
        }
        return false;
    case Qt::Key_Insert:
        startReplaceMode();
        return true;
    case Qt::Key_Delete:
        m_view->keyDelete();
        return true;
    case Qt::Key_Home:
        m_view->home();
        return true;
    case Qt::Key_End:
        m_view->end();
        return true;
    case Qt::Key_Left:
        m_view->cursorLeft();
        return true;
    case Qt::Key_Up:
        m_view->up();
        return true;
    case Qt::Key_Right:
        m_view->cursorRight();
        return true;
    case Qt::Key_Down:
        m_view->down();
        return true;
    case Qt::Key_PageUp:
        m_view->pageUp();
        return true;
    case Qt::Key_PageDown:
        m_view->pageDown();
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------ leaving

bool ZazodViInsertMode::leaveInsertMode(bool force)
{
    m_view->abortCompletion();
    if (!force) {
        if (m_blockInsert != NoBlockInsert) {
            insertIntoBlock();
            m_blockInsert = NoBlockInsert;
        } else if (m_repeatCount > 1) {
            const Penna::Cursor mark = m_viInputModeManager->getMarkPosition(QLatin1Char('^'));
            if (mark.isValid()) {
                const QString added = m_view->doc()->text(Penna::Range(mark, m_view->cursorPosition()), false);
                repeatTypedText(added);
            }
        }
    }
    m_countedRepeatsBeginOnNewLine = false;
    return startNormalMode();
}

void ZazodViInsertMode::repeatTypedText(const QString &text)
{
    ZazodDocument *doc = m_view->doc();
    const qint64 times = m_repeatCount - 1;
    const qint64 breakLength = m_countedRepeatsBeginOnNewLine ? 1 : 0;
    if (text.isEmpty() && breakLength == 0)
        return;
    if ((text.length() + breakLength) * times > MaximumInsertedLength) {
        error(i18n("The text to insert is too long"));
        return;
    }

    if (!m_countedRepeatsBeginOnNewLine) {
        doc->insertText(m_view->cursorPosition(), text.repeated(int(times)));
        return;
    }

    // Each repetition starts on a line of its own, indented as the first
    // line break made here is: the breaks are that one's text.
    const Penna::Cursor before = m_view->cursorPosition();
    doc->newLine(m_view);
    const Penna::Cursor after = m_view->cursorPosition();
    const QString lineBreak = doc->text(Penna::Range(before, after), false);
    if ((text.length() + qint64(lineBreak.length())) * times > MaximumInsertedLength) {
        doc->removeText(Penna::Range(before, after));
        error(i18n("The text to insert is too long"));
        return;
    }
    doc->insertText(after, text + QString(lineBreak + text).repeated(int(times - 1)));
}

void ZazodViInsertMode::insertIntoBlock()
{
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    if (c.line() != m_blockRange.startLine)
        return;

    int start = m_blockRange.startColumn;
    if (m_blockInsert == BlockAppend)
        start = m_blockRange.endColumn + 1;
    else if (m_blockInsert == BlockAppendAtLineEnds)
        start = m_eolPos;
    if (c.column() <= start)
        return;
    const QString added = getLine(c.line()).mid(start, c.column() - start);

    doc->editStart();
    for (int line = m_blockRange.startLine + 1; line <= m_blockRange.endLine && line < doc->lines(); ++line) {
        const int column = m_blockInsert == BlockAppendAtLineEnds ? doc->lineLength(line) : start;
        doc->insertText(Penna::Cursor(line, column), added);
    }
    doc->editEnd();
}

void ZazodViInsertMode::setBlockPrependMode(ZazodViRange blockRange)
{
    if (blockRange.startLine == blockRange.endLine)
        return;
    m_blockRange = blockRange;
    m_blockInsert = BlockPrepend;
}

void ZazodViInsertMode::setBlockAppendMode(ZazodViRange blockRange, BlockInsert b)
{
    if (blockRange.startLine == blockRange.endLine)
        return;
    m_blockRange = blockRange;
    m_blockInsert = b;
    if (b == BlockAppendAtLineEnds)
        m_eolPos = m_view->doc()->lineLength(m_blockRange.startLine);
}

// ------------------------------------------------------------ commands

bool ZazodViInsertMode::insertFromLine(int offset)
{
    const QChar ch = getCharAtCursorColumnOfLine(offset);
    if (ch.isNull())
        return false;
    return m_view->doc()->insertText(m_view->cursorPosition(), QString(ch));
}

bool ZazodViInsertMode::commandInsertFromAbove()
{
    return insertFromLine(-1);
}

bool ZazodViInsertMode::commandInsertFromBelow()
{
    return insertFromLine(1);
}

bool ZazodViInsertMode::deleteWithoutRegister(const Penna::Cursor &from, const Penna::Cursor &to)
{
    return m_view->doc()->removeText(Penna::Range(from, to));
}

bool ZazodViInsertMode::commandDeleteWord()
{
    const Penna::Cursor c = m_view->cursorPosition();
    Penna::Cursor target = findPrevWordStart(c.line(), c.column());
    if (!target.isValid())
        target = Penna::Cursor(0, 0);
    if (target.line() != c.line()) {
        if (c.column() != 0)
            target = Penna::Cursor(target.line() + 1, 0);
        else
            target = Penna::Cursor(target.line(), m_view->doc()->lineLength(target.line()));
    }
    return deleteWithoutRegister(target, c);
}

bool ZazodViInsertMode::commandDeleteLine()
{
    const Penna::Cursor c = m_view->cursorPosition();
    if (c.column() == 0) {
        if (c.line() == 0)
            return true;
        return deleteWithoutRegister(Penna::Cursor(c.line() - 1, m_view->doc()->lineLength(c.line() - 1)), c);
    }
    int from = getLine(c.line()).indexOf(QRegExp(QStringLiteral("\\S")));
    if (from < 0 || from >= c.column())
        from = 0;
    return deleteWithoutRegister(Penna::Cursor(c.line(), from), c);
}

bool ZazodViInsertMode::commandDeleteCharBackward()
{
    const Penna::Cursor c = m_view->cursorPosition();
    if (c.column() == 0) {
        if (c.line() == 0)
            return true;
        ZazodViRange r(c.line() - 1, m_view->doc()->lineLength(c.line() - 1), c.line(), 0, ViMotion::ExclusiveMotion);
        return deleteRange(r, CharWise, true);
    }
    // Whole characters, and never before the start of the line.
    const QString line = getLine(c.line());
    int start = c.column();
    for (int n = effectiveCount(); n > 0 && start > 0; --n)
        start = charColumnBefore(line, start);
    ZazodViRange r(c.line(), qMax(0, start), c.line(), c.column(), ViMotion::ExclusiveMotion);
    return deleteRange(r, CharWise, true);
}

bool ZazodViInsertMode::commandNewLine()
{
    m_view->doc()->newLine(m_view);
    return true;
}

bool ZazodViInsertMode::commandIndent()
{
    const int line = m_view->cursorPosition().line();
    m_view->doc()->indent(Penna::Range(line, 0, line, 0), 1);
    return true;
}

bool ZazodViInsertMode::commandUnindent()
{
    const int line = m_view->cursorPosition().line();
    m_view->doc()->indent(Penna::Range(line, 0, line, 0), -1);
    return true;
}

bool ZazodViInsertMode::commandToFirstCharacterInFile()
{
    updateCursor(Penna::Cursor(0, 0));
    return true;
}

bool ZazodViInsertMode::commandToLastCharacterInFile()
{
    const int line = m_view->doc()->lines() - 1;
    updateCursor(Penna::Cursor(line, m_view->doc()->lineLength(line)));
    return true;
}

bool ZazodViInsertMode::commandCompleteNext()
{
    ZazodCompletionWidget *completion = m_view->completionWidget();
    if (!completion->isCompletionActive())
        m_view->userInvokedCompletion();
    else
        moveInCompletion(true);
    return true;
}

bool ZazodViInsertMode::commandCompletePrevious()
{
    ZazodCompletionWidget *completion = m_view->completionWidget();
    if (!completion->isCompletionActive()) {
        m_view->userInvokedCompletion();
        completion->bottom();
    } else {
        moveInCompletion(false);
    }
    return true;
}

void ZazodViInsertMode::moveInCompletion(bool down)
{
    // At the list's edge the move changes nothing: it wraps round instead.
    ZazodCompletionWidget *completion = m_view->completionWidget();
    const QModelIndex before = completion->treeView()->selectionModel()->currentIndex();
    if (down)
        completion->cursorDown();
    else
        completion->cursorUp();
    if (completion->treeView()->selectionModel()->currentIndex() != before)
        return;
    if (down)
        completion->top();
    else
        completion->bottom();
}

bool ZazodViInsertMode::commandInsertContentOfRegister()
{
    ZazodDocument *doc = m_view->doc();
    const QChar reg = getChosenRegister(QLatin1Char('0'));
    QString textToInsert = getRegisterContent(reg);
    if (textToInsert.isNull())
        return false;
    const OperationMode mode = getRegisterFlag(reg);
    const Penna::Cursor c = m_view->cursorPosition();

    if (mode == LineWise) {
        // A register restored without its final line feed keeps all of
        // its characters.
        if (textToInsert.endsWith(QLatin1Char('\n')))
            textToInsert.chop(1);
        textToInsert.prepend(QLatin1Char('\n'));
        doc->insertText(Penna::Cursor(c.line(), doc->lineLength(c.line())), textToInsert);
        updateCursor(Penna::Cursor(c.line() + 1, 0));
        return true;
    }

    doc->insertText(c, textToInsert, mode == Block);
    if (mode == Block) {
        updateCursor(Penna::Cursor(c.line(), c.column() + textToInsert.section(QLatin1Char('\n'), 0, 0).length()));
    } else {
        updateCursor(ZazodViNormalMode::cursorPosAtEndOfPaste(c, textToInsert));
    }
    return true;
}

bool ZazodViInsertMode::commandSwitchToNormalModeForJustOneCommand()
{
    m_viInputModeManager->setTemporaryNormalMode(true);
    m_viInputModeManager->changeViMode(ZazodViInputModeManager::NormalMode);
    const Penna::Cursor c = m_view->cursorPosition();
    const int length = m_view->doc()->lineLength(c.line());
    if (length > 0 && c.column() >= length)
        updateCursor(Penna::Cursor(c.line(), charColumnBefore(getLine(c.line()), length)));
    m_view->setCaretStyle(ZazodRenderer::BlockCaret, true);
    m_view->updateViModeBarMode();
    m_viewInternal->repaint();
    return true;
}

// ------------------------------------------------------------ completions

void ZazodViInsertMode::textInserted(Penna::Document *document, Penna::Range range)
{
    if (!m_isExecutingCompletion)
        return;
    m_textInsertedByCompletion += static_cast<ZazodDocument *>(document)->text(range, false);
    m_textInsertedByCompletionEndPos = range.end();
}

void ZazodViInsertMode::completionFinished()
{
    typedef ZazodViInputModeManager::Completion Completion;
    Completion::CompletionType type = Completion::PlainText;
    if (m_view->cursorPosition() != m_textInsertedByCompletionEndPos)
        type = Completion::FunctionWithArgs;
    else if (m_textInsertedByCompletion.endsWith(QLatin1String("()"))
             || m_textInsertedByCompletion.endsWith(QLatin1String("();")))
        type = Completion::FunctionWithoutArgs;
    m_viInputModeManager->logCompletionEvent(
        Completion(m_textInsertedByCompletion, ZazodViewConfig::global()->wordCompletionRemoveTail(), type));
}

void ZazodViInsertMode::replayCompletion()
{
    typedef ZazodViInputModeManager::Completion Completion;
    const Completion completion = m_viInputModeManager->nextLoggedCompletion();
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    const QString line = getLine(c.line());
    auto wordChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); };

    // The word around the cursor, or just before it.
    int from = c.column();
    if (from >= line.length() || !wordChar(line.at(from)))
        --from;
    int wordStart = -1;
    while (from >= 0 && from < line.length() && wordChar(line.at(from)))
        wordStart = from--;
    int wordEnd = c.column();
    while (wordEnd < line.length() && wordChar(line.at(wordEnd)))
        ++wordEnd;

    QString text = completion.completedText();
    int offset = 0;
    if (completion.completionType() == Completion::FunctionWithArgs) {
        const int bracket = findNextMergeableBracketPos(Penna::Cursor(c.line(), wordEnd));
        if (bracket == -1) {
            if (!text.endsWith(QLatin1String("()")) && !text.endsWith(QLatin1String("();")))
                text += QLatin1String("()");
            offset = text.endsWith(QLatin1Char(';')) ? -2 : -1;
        } else {
            if (text.endsWith(QLatin1String("()")))
                text.chop(2);
            else if (text.endsWith(QLatin1String("();")))
                text.chop(3);
            offset = bracket + 1;
        }
    }

    const Penna::Cursor removeEnd = completion.removeTail() ? Penna::Cursor(c.line(), wordEnd) : c;
    if (wordStart >= 0) {
        doc->editStart();
        doc->removeText(Penna::Range(Penna::Cursor(c.line(), wordStart), removeEnd));
        doc->insertText(Penna::Cursor(c.line(), wordStart), text);
        doc->editEnd();
    } else {
        doc->insertText(c, text);
    }

    if (offset != 0) {
        const Penna::Cursor now = m_view->cursorPosition();
        updateCursor(Penna::Cursor(now.line(), now.column() + offset));
    }

    if (!m_viInputModeManager->isReplayingLastChange()) {
        m_viInputModeManager->logCompletionEvent(completion);
        m_viInputModeManager->doNotLogCurrentKeypress();
    }
}

int ZazodViInsertMode::findNextMergeableBracketPos(const Penna::Cursor &cursor) const
{
    const QString line = getLine(cursor.line());
    const QString lineAfterCursor = line.mid(cursor.column());
    QRegExp whitespaceThenOpeningBracket(QStringLiteral("^\\s*(\\()"));
    if (whitespaceThenOpeningBracket.indexIn(lineAfterCursor) == -1)
        return -1;
    return whitespaceThenOpeningBracket.pos(1);
}

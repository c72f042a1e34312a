/*
 * Implements what the vi mode handlers share: taking and removing text, filling registers,
 * inspecting characters and words near the cursor, placing the cursor, posting messages and
 * switching modes. Deletions go through getRange, which rewrites the caller's range so that its
 * end lies behind the last character, and deleteRange then removes exactly that. Registers are
 * kept in the global vi object, so handlers of different views share them. Entering insert or
 * replace mode turns the document's undo merging on, and startNormalMode turns it off.
 */
#include "orvikvimodebase.h"

#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikviglobal.h"
#include "orvikviinputmodemanager.h"
#include "orvikvivisualmode.h"

#include <penna/message.h>
#include <vlocalizedstring.h>

#include <QRegExp>

namespace
{
// A column that would fall between the two halves of a surrogate pair is
// moved to the pair's start (toEnd false) or behind it (toEnd true).
int wholeCharColumn(const QString &line, int column, bool toEnd)
{
    // A column equal to the line's length is left alone, so a range may end behind the last
    // character.
    if (column > 0 && column < line.length() && line.at(column).isLowSurrogate()
        && line.at(column - 1).isHighSurrogate())
        return toEnd ? column + 1 : column - 1;
    return column;
}

}

ZazodViModeBase::ZazodViModeBase(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                 ZazodViewInternal *viewInternal)
    : m_view(view)
    , m_viewInternal(viewInternal)
    , m_viInputModeManager(viInputModeManager)
{
}

ZazodViModeBase::~ZazodViModeBase() = default;

// Call this once per range: an inclusive range passed in a second time gains another column.
QString ZazodViModeBase::getRange(ZazodViRange &range, OperationMode mode) const
{
    range.normalize();
    ZazodDocument *doc = m_view->doc();

    if (mode == LineWise) {
        range.startColumn = 0;
        range.endColumn = getLine(range.endLine).length();
    }
    if (range.motionType == ViMotion::InclusiveMotion)
        range.endColumn++;
    // This must follow the step for inclusive ends. With a pair at columns 3 and 4, an inclusive
    // end of 3 first becomes 4, between the halves, and is then moved to 5; a start of 4 moves
    // back to 3.
    if (mode == CharWise) {
        range.startColumn = wholeCharColumn(doc->line(range.startLine), range.startColumn, false);
        range.endColumn = wholeCharColumn(doc->line(range.endLine), range.endColumn, true);
    }

    const Penna::Range r(range.startLine, range.startColumn, range.endLine, range.endColumn);
    if (!r.isValid())
        return QString();
    // The added newline closes the last line too: lines a and b give "a\nb\n".
    if (mode == LineWise)
        return doc->textLines(r, false).join(QLatin1Char('\n')) + QLatin1Char('\n');
    return doc->text(r, mode == Block);
}

bool ZazodViModeBase::deleteRange(ZazodViRange &range, OperationMode mode, bool addToRegister)
{
    range.normalize();
    // Fetched before the removal for two reasons: the text is gone afterwards, and getRange
    // adjusts the columns that removeText uses below.
    const QString removed = getRange(range, mode);
    ZazodDocument *doc = m_view->doc();

    bool res = false;
    if (range.startLine >= 0 && range.endLine >= 0 && range.startColumn >= 0 && range.endColumn >= 0) {
        if (mode == LineWise) {
            // One removal however many lines: a line at a time costs a
            // pass over the buffer's blocks each.
            res = doc->editRemoveLines(range.startLine, qMin(range.endLine, doc->lines() - 1));
        } else {
            res = doc->removeText(Penna::Range(range.startLine, range.startColumn, range.endLine, range.endColumn),
                                  mode == Block);
        }
    }

    // A register chosen by the user wins over either default. Without one, text from a single line
    // goes to "-" and text spanning lines to "0".
    QChar chosenRegister = getChosenRegister(QLatin1Char('0'));
    if (addToRegister) {
        if (range.startLine == range.endLine)
            chosenRegister = getChosenRegister(QLatin1Char('-'));
        fillRegister(chosenRegister, removed, mode);
    }
    yankToClipBoard(chosenRegister, removed);
    return res;
}

void ZazodViModeBase::yankToClipBoard(QChar chosenRegister, QString text)
{
    // An empty line taken line-wise is "\n", one character, and leaves the clipboard alone; a line
    // holding x is "x\n" and replaces it.
    if ((chosenRegister == QLatin1Char('0') || chosenRegister == QLatin1Char('-')) && text.length() > 1
        && !text.trimmed().isEmpty())
        ZazodGlobal::self()->copyToClipboard(text);
}

QChar ZazodViModeBase::getChosenRegister(const QChar &defaultReg) const
{
    return m_register.isNull() ? defaultReg : m_register;
}

void ZazodViModeBase::fillRegister(const QChar &reg, const QString &text, OperationMode flag)
{
    ZazodGlobal::self()->viInputModeGlobal()->fillRegister(reg, text, flag);
}

QString ZazodViModeBase::getRegisterContent(const QChar &reg)
{
    const QString r = ZazodGlobal::self()->viInputModeGlobal()->getRegisterContent(reg);
    // Only a null string counts as nothing; a register holding an empty string that is not null is
    // returned without a message.
    if (r.isNull())
        error(i18n("Nothing in register %1", reg));
    return r;
}

OperationMode ZazodViModeBase::getRegisterFlag(const QChar &reg) const
{
    return ZazodGlobal::self()->viInputModeGlobal()->getRegisterFlag(reg);
}

QString ZazodViModeBase::getLine(int line) const
{
    return line < 0 ? m_view->currentTextLine() : m_view->doc()->line(line);
}

QChar ZazodViModeBase::getCharUnderCursor() const
{
    const Penna::Cursor c(m_view->cursorPosition());
    const QString line = getLine(c.line());
    if (line.isEmpty() || c.column() < 0 || c.column() >= line.length())
        return QChar();
    return line.at(c.column());
}

bool ZazodViModeBase::isWordChar(const QChar &c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

// In "ab  cd" with the cursor at column 2, the loop stops at column 4 and the result runs from 4
// to 6. When no word character follows up to the document's end, the range is invalid and the
// cursor stays where it was.
Penna::Range ZazodViModeBase::getWordRangeUnderCursor() const
{
    ZazodDocument *doc = m_view->doc();
    Penna::Cursor c(m_view->cursorPosition());
    QChar ch = doc->character(c);
    while (!isWordChar(ch)) {
        c.setColumn(c.column() + 1);
        if (c.column() > doc->lineLength(c.line())) {
            c.setColumn(0);
            c.setLine(c.line() + 1);
            if (c.line() >= doc->lines())
                return Penna::Range::invalid();
        }
        ch = doc->character(c);
    }
    updateCursor(c);

    // The search starts from the word character found, whatever was passed
    // over to reach it: counting the skipped characters in again would
    // land on a later word or miss the end of a one-letter word.
    const Penna::Cursor start = findPrevWordStart(c.line(), c.column() + 1, true);
    // Starting one column before the word lets a one-letter word end on its own start; for a word
    // at column 0 that column is -1.
    Penna::Cursor end = findWordEnd(start.line(), start.column() - 1, true);
    end.setColumn(end.column() + 1);
    return Penna::Range(start, end);
}

// Moves the cursor as well, since it relies on getWordRangeUnderCursor.
QString ZazodViModeBase::getWordUnderCursor() const
{
    return m_view->doc()->text(getWordRangeUnderCursor(), false);
}

QChar ZazodViModeBase::getCharAtVirtualColumn(const QString &line, int virtualColumn, int tabWidth) const
{
    int column = 0;
    // Keeps the modulo below from dividing by zero.
    const int tabWidthFixed = qMax(1, tabWidth);
    for (int i = 0; i < line.length(); ++i) {
        if (line.at(i) == QLatin1Char('\t'))
            column += tabWidthFixed - (column % tabWidthFixed);
        else
            ++column;
        // column is now the first virtual column behind character i. For "a", a tab and "b" with
        // tab width 8 it becomes 1, 8 and 9, so virtual column 5 yields the tab, 8 yields b, and 9
        // yields the null character.
        if (column > virtualColumn)
            return line.at(i);
    }
    return QChar();
}

QChar ZazodViModeBase::getCharAtCursorColumnOfLine(int offset) const
{
    const ZazodDocument *doc = m_view->doc();
    const int line = m_view->cursorPosition().line() + offset;
    if (line < 0 || line >= doc->lines())
        return QChar();
    return getCharAtVirtualColumn(doc->line(line), m_view->virtualCursorColumn(), doc->config()->tabWidth());
}

void ZazodViModeBase::updateCursor(const Penna::Cursor &c) const
{
    Penna::Cursor target(c);
    // A line outside the document has no text to check, so such a cursor is passed on unadjusted.
    if (target.line() >= 0 && target.line() < m_view->doc()->lines())
        target.setColumn(wholeCharColumn(m_view->doc()->line(target.line()), target.column(), false));
    m_viewInternal->updateCursor(target, false, false, false);
}

void ZazodViModeBase::addJump(const Penna::Cursor &c)
{
    m_viInputModeManager->addJump(c);
}

// The type is an int because the header only forward-declares Penna::Message and cannot name its
// nested enum.
void ZazodViModeBase::showMessage(const QString &text, int type)
{
    // The previous message goes first, so messages of one handler do not pile up. A QPointer turns
    // null once its message is destroyed elsewhere, which makes this delete harmless.
    delete m_infoMessage;
    if (!m_view->viInputMode())
        return;
    m_infoMessage = new Penna::Message(text, Penna::Message::MessageType(type));
    m_infoMessage->setPosition(Penna::Message::BottomInView);
    m_infoMessage->setAutoHide(2000);
    m_infoMessage->setView(m_view);
    m_view->doc()->postMessage(m_infoMessage);
}

void ZazodViModeBase::error(const QString &errorMsg)
{
    showMessage(errorMsg, Penna::Message::Error);
}

void ZazodViModeBase::message(const QString &msg)
{
    showMessage(msg, Penna::Message::Positive);
}

bool ZazodViModeBase::startNormalMode()
{
    // Tested before viEnterNormalMode changes the current mode. Leaving a visual mode stores no
    // change here, and a replay must not overwrite the change it is repeating. Storing comes
    // before clearing, as the log is emptied afterwards.
    if (!m_viInputModeManager->isAnyVisualMode() && !m_viInputModeManager->isReplayingLastChange()) {
        m_viInputModeManager->storeLastChangeCommand();
        m_viInputModeManager->clearCurrentChangeLog();
    }
    m_viInputModeManager->viEnterNormalMode();
    m_view->doc()->setUndoMergeAllEdits(false);
    m_view->updateViModeBarMode();
    return true;
}

bool ZazodViModeBase::startInsertMode()
{
    m_viInputModeManager->viEnterInsertMode();
    // Stays on until startNormalMode, so the edits of one stay in insert mode can be undone
    // together.
    m_view->doc()->setUndoMergeAllEdits(true);
    m_view->updateViModeBarMode();
    return true;
}

bool ZazodViModeBase::startReplaceMode()
{
    m_view->doc()->setUndoMergeAllEdits(true);
    m_viInputModeManager->viEnterReplaceMode();
    m_view->updateViModeBarMode();
    return true;
}

void ZazodViModeBase::switchVisualMode(int mode, bool typeOnly)
{
    const ZazodViInputModeManager::ViMode m = ZazodViInputModeManager::ViMode(mode);
    // Both calls are needed here, since the visual mode handler and the manager each have to be
    // told the new type.
    if (typeOnly) {
        m_viInputModeManager->getViVisualMode()->setVisualModeType(m);
        m_viInputModeManager->changeViMode(m);
    } else {
        m_viInputModeManager->viEnterVisualMode(m);
    }
    m_view->updateViModeBarMode();
}

bool ZazodViModeBase::startVisualMode()
{
    const ZazodViInputModeManager::ViMode mode = m_viInputModeManager->getCurrentViMode();
    // Coming from line or block mode only the type changes; from any other mode visual mode is
    // entered afresh.
    switchVisualMode(ZazodViInputModeManager::VisualMode, mode == ZazodViInputModeManager::VisualLineMode
                                                              || mode == ZazodViInputModeManager::VisualBlockMode);
    return true;
}

bool ZazodViModeBase::startVisualLineMode()
{
    switchVisualMode(ZazodViInputModeManager::VisualLineMode,
                     m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::VisualMode);
    return true;
}

bool ZazodViModeBase::startVisualBlockMode()
{
    // A switch from line to block mode does not count as a type change and enters block mode
    // afresh.
    switchVisualMode(ZazodViInputModeManager::VisualBlockMode,
                     m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::VisualMode);
    return true;
}

int ZazodViModeBase::effectiveCount() const
{
    // An override of -1 means none is set; any other value wins over the typed count, so a count
    // of 3 with an override of 1 gives 1. A count of 0 means none was given and becomes 1.
    if (m_oneTimeCountOverride != -1)
        return m_oneTimeCountOverride;
    return m_count != 0 ? m_count : 1;
}

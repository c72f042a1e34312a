// The normal-mode handlers that delete, change, yank and paste, the block
// insert entries they share with visual block mode, the yank highlight, the
// repeat of the last change, and the join and shift of lines that the
// command line's vi commands run too.

#include "orvikvinormalmode.h"

#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikviinputmodemanager.h"
#include "orvikviinsertmode.h"
#include "orvikvivisualmode.h"

#include <penna/movingrange.h>
#include <vlocalizedstring.h>

#include <QRegExp>

// ------------------------------------------------------------ helpers

int ZazodViNormalMode::countedLines() const
{
    const int left = m_view->doc()->lines() - m_view->cursorPosition().line();
    return qMax(1, qMin(effectiveCount(), left));
}

// This gives the delete-character commands their mode from the current vi mode rather than from
// the range, so a range selected in visual line mode goes as whole lines and one from visual block
// mode as a rectangle.
OperationMode ZazodViNormalMode::characterOperationMode() const
{
    switch (m_viInputModeManager->getCurrentViMode()) {
    case ZazodViInputModeManager::VisualLineMode:
        return LineWise;
    case ZazodViInputModeManager::VisualBlockMode:
        return Block;
    default:
        return CharWise;
    }
}

ZazodViRange ZazodViNormalMode::characterRange(bool backward) const
{
    // A command range whose start is already set wins over the count. Otherwise the range is built
    // from the cursor.
    if (m_commandRange.startLine != -1 && m_commandRange.startColumn != -1)
        return m_commandRange;

    // Whole characters: a count never cuts a surrogate pair, and never
    // reaches past either end of the line.
    const Penna::Cursor c = m_view->cursorPosition();
    const QString line = getLine(c.line());
    const int other = qBound(0, charColumnsAway(line, c.column(), effectiveCount(), backward), line.length());
    // Both directions give an exclusive range with the smaller column first. On plain text at
    // column 5 with a count of 3, forward covers columns 5 to 7 and backward 2 to 4, so the
    // backward form leaves the character under the cursor alone.
    if (backward)
        return ZazodViRange(c.line(), other, c.line(), c.column(), ViMotion::ExclusiveMotion);
    return ZazodViRange(c.line(), c.column(), c.line(), other, ViMotion::ExclusiveMotion);
}

// ------------------------------------------------------------ deleting

bool ZazodViNormalMode::commandDeleteLine()
{
    ZazodDocument *doc = m_view->doc();
    Penna::Cursor c = m_view->cursorPosition();
    ZazodViRange r(c.line(), 0, c.line() + countedLines() - 1, 0, ViMotion::ExclusiveMotion);
    // The column is noted before the deletion, since the cursor is read anew from the view
    // afterwards and may no longer stand where it did.
    const int column = c.column();
    const bool ret = deleteRange(r, LineWise, true);

    c = m_view->cursorPosition();
    // Deleting at the document's end can leave the cursor's line beyond the last one, so the line
    // is bounded first and the column is then fitted to that line. On an empty line the length
    // less one is -1, which qMax turns into 0.
    c.setLine(qMin(c.line(), doc->lines() - 1));
    c.setColumn(qMax(0, qMin(column, doc->lineLength(c.line()) - 1)));
    m_stickyColumn = -1;
    updateCursor(c);
    m_deleteCommand = true;
    return ret;
}

bool ZazodViNormalMode::commandDelete()
{
    m_deleteCommand = true;
    return deleteRange(m_commandRange, getOperationMode(), true);
}

// The current mode decides both how far the deletion reaches and, afterwards, where the cursor
// lands. The range is written into m_commandRange rather than a local, because commandChangeToEOL
// goes on to use it for the block insert.
bool ZazodViNormalMode::commandDeleteToEOL()
{
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    OperationMode m = CharWise;

    // The end is the line's own length, however long the line.
    switch (m_viInputModeManager->getCurrentViMode()) {
    case ZazodViInputModeManager::VisualMode:
    case ZazodViInputModeManager::VisualLineMode:
        m = LineWise;
        break;
    case ZazodViInputModeManager::NormalMode:
        m_commandRange.startLine = c.line();
        m_commandRange.startColumn = c.column();
        m_commandRange.endLine = c.line() + countedLines() - 1;
        m_commandRange.endColumn = doc->lineLength(m_commandRange.endLine);
        m_commandRange.motionType = ViMotion::ExclusiveMotion;
        break;
    case ZazodViInputModeManager::VisualBlockMode: {
        // The loop below walks from startLine to endLine, so the range must be in ascending order
        // first.
        m_commandRange.normalize();
        int widest = 0;
        for (int line = qMax(0, m_commandRange.startLine); line <= m_commandRange.endLine && line < doc->lines();
             ++line)
            widest = qMax(widest, doc->lineLength(line));
        // The right edge of the block is the longest line in it, so each line loses its text from
        // the start column on, whatever its own length. Lines of 5, 12 and 8 characters give an
        // end column of 12.
        m_commandRange.endColumn = widest;
        m_commandRange.motionType = ViMotion::ExclusiveMotion;
        m = Block;
        break;
    }
    default:
        m_commandRange.endColumn = doc->lineLength(qMax(0, m_commandRange.endLine));
        break;
    }

    const bool ret = deleteRange(m_commandRange, m, true);

    Penna::Cursor target;
    switch (m) {
    case Block:
        // The cursor goes to the column left of the block, the last one the deletion kept. A block
        // that starts at column 0 gives -1 here, which the bounds further down raise to 0.
        target = Penna::Cursor(m_commandRange.startLine, m_commandRange.startColumn - 1);
        break;
    case LineWise:
        // The start line may have been deleted together with everything after it, so the line is
        // bounded before its indent is read.
        target = Penna::Cursor(m_commandRange.startLine,
                               getFirstNonBlank(qBound(0, m_commandRange.startLine, doc->lines() - 1)));
        break;
    default:
        target = Penna::Cursor(c.line(), doc->lineLength(qMin(c.line(), doc->lines() - 1)) - 1);
        break;
    }
    // The line must be bounded before the column, because the column's limit is the length of the
    // line finally chosen.
    target.setLine(qBound(0, target.line(), doc->lines() - 1));
    target.setColumn(qMax(0, qMin(target.column(), doc->lineLength(target.line()) - 1)));
    updateCursor(target);
    m_deleteCommand = true;
    return ret;
}

bool ZazodViNormalMode::commandDeleteChar()
{
    ZazodViRange r = characterRange(false);
    // The flag is set before the deletion and so stands even when deleteRange returns false.
    m_deleteCommand = true;
    return deleteRange(r, characterOperationMode(), true);
}

bool ZazodViNormalMode::commandDeleteCharBackward()
{
    ZazodViRange r = characterRange(true);
    m_deleteCommand = true;
    return deleteRange(r, characterOperationMode(), true);
}

// ------------------------------------------------------------ changing

bool ZazodViNormalMode::commandChange()
{
    ZazodDocument *doc = m_view->doc();
    Penna::Cursor c = m_view->cursorPosition();
    // The mode is read once, before commandDelete, and the same value then picks the follow-up, so
    // the deletion cannot alter which branch runs.
    const OperationMode m = getOperationMode();

    // Merging is switched on before the first edit so that the deletion, the fresh line and the
    // text typed next can be undone as one change.
    doc->setUndoMergeAllEdits(true);
    commandDelete();

    if (m == LineWise) {
        // A line-wise deletion takes the lines away entirely, so an empty one is put back at the
        // start line to type into. Without it the insert would begin on whatever line followed.
        doc->insertLine(m_commandRange.startLine, QString());
        c = Penna::Cursor(m_commandRange.startLine, 0);
    } else if (m == Block) {
        // The block insert sets up its own cursor and insert mode, so the steps below are skipped.
        return commandPrependToBlock();
    } else {
        // The cursor was read before the deletion and can stand on a later line of the range,
        // which may be gone by now. It is moved to the start of the range, where the remaining
        // text closes up.
        if (m_commandRange.startLine < m_commandRange.endLine)
            c.setLine(m_commandRange.startLine);
        c.setColumn(m_commandRange.startColumn);
    }

    updateCursor(c);
    // The typed count was spent on the deletion. It is cleared before effectiveCount() is read, so
    // that it does not also repeat the inserted text.
    setCount(0);
    m_stickyColumn = -1;
    m_viInputModeManager->getViInsertMode()->setInsertRepeatCount(effectiveCount());
    startInsertMode();

    if (m == LineWise)
        m_view->align();
    m_deleteCommand = true;
    return true;
}

bool ZazodViNormalMode::commandChangeToEOL()
{
    commandDeleteToEOL();
    // In block mode m_commandRange still holds the rectangle commandDeleteToEOL worked out, and
    // the insert takes its start column and lines from there.
    if (getOperationMode() == Block)
        return commandPrependToBlock();
    m_deleteCommand = true;
    // The deletion leaves the cursor on the last character that remains, so the new text has to be
    // appended after it, not inserted before it.
    return commandEnterInsertModeAppend();
}

bool ZazodViNormalMode::commandChangeLine()
{
    ZazodDocument *doc = m_view->doc();
    m_deleteCommand = true;
    Penna::Cursor c = m_view->cursorPosition();
    c.setColumn(0);
    updateCursor(c);
    doc->setUndoMergeAllEdits(true);

    // The number is taken once, before any deletion, because countedLines() depends on how many
    // lines the document has.
    const int lines = countedLines();
    if (lines > 1) {
        ZazodViRange r(c.line(), 0, c.line() + lines - 2, 0, ViMotion::InclusiveMotion);
        deleteRange(r, LineWise, true);
    }
    // The last line's text goes; the line stays.
    ZazodViRange r(c.line(), 0, c.line(), doc->lineLength(c.line()) - 1, ViMotion::InclusiveMotion);
    deleteRange(r, CharWise, true);

    if (getOperationMode() == Block)
        return commandPrependToBlock();
    commandEnterInsertModeAppend();
    m_view->align();
    return true;
}

bool ZazodViNormalMode::commandSubstituteChar()
{
    // When nothing could be deleted the command stops here and insert mode is not entered.
    if (!commandDeleteChar()) {
        m_deleteCommand = true;
        return false;
    }
    setCount(0);
    m_stickyColumn = -1;
    m_viInputModeManager->getViInsertMode()->setInsertRepeatCount(effectiveCount());
    return startInsertMode();
}

bool ZazodViNormalMode::commandSubstituteLine()
{
    m_deleteCommand = true;
    return commandChangeLine();
}

bool ZazodViNormalMode::commandPrependToBlock()
{
    // Normalizing makes the start the top left corner, where the cursor must stand for the typing.
    // The insert mode receives the range before it starts, as it needs the block's other lines
    // too.
    m_commandRange.normalize();
    updateCursor(Penna::Cursor(m_commandRange.startLine, m_commandRange.startColumn));
    m_stickyColumn = -1;
    m_viInputModeManager->getViInsertMode()->setBlockPrependMode(m_commandRange);
    return startInsertMode();
}

bool ZazodViNormalMode::commandAppendToBlock()
{
    m_commandRange.normalize();
    ZazodViInsertMode *insertMode = m_viInputModeManager->getViInsertMode();
    // A sticky column of EndOfLineColumn means the selection was extended to the line ends, so the
    // text is added at the end of the line and not at one fixed column. The value must be tested
    // before it is reset below.
    if (m_stickyColumn == EndOfLineColumn) {
        updateCursor(Penna::Cursor(m_commandRange.startLine, m_view->doc()->lineLength(m_commandRange.startLine)));
        insertMode->setBlockAppendMode(m_commandRange, ZazodViInsertMode::BlockAppendAtLineEnds);
    } else {
        insertMode->setBlockAppendMode(m_commandRange, ZazodViInsertMode::BlockAppend);
        // The text goes behind the block, one column past its last: a block over columns 3 to 6
        // puts the cursor at 7.
        updateCursor(Penna::Cursor(m_commandRange.startLine, m_commandRange.endColumn + 1));
    }
    m_stickyColumn = -1;
    return startInsertMode();
}

// ------------------------------------------------------------ yanking

bool ZazodViNormalMode::commandYank()
{
    // With no register named, the yank falls back to register 0. The mode is stored with the text,
    // and paste() reads it back through getRegisterFlag to choose between line, block and
    // character pasting.
    const QChar chosenRegister = getChosenRegister(QLatin1Char('0'));
    const OperationMode m = getOperationMode();
    const QString yankedText = getRange(m_commandRange, m);
    highlightYank(m_commandRange, m);
    fillRegister(chosenRegister, yankedText, m);
    yankToClipBoard(chosenRegister, yankedText);
    return true;
}

bool ZazodViNormalMode::commandYankLine()
{
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    const QChar chosenRegister = getChosenRegister(QLatin1Char('0'));

    // Only lines that exist: a count past the end yanks no line feeds of
    // lines that are not there.
    const int lastLine = c.line() + countedLines() - 1;
    // The range stops at the end of the last line and so holds no line feed for it. One is added
    // by hand, so that the register ends in a line feed even when the document's last line was
    // yanked.
    const QString lines = doc->text(Penna::Range(c.line(), 0, lastLine, doc->lineLength(lastLine)), false)
                          + QLatin1Char('\n');
    highlightYank(ZazodViRange(c.line(), 0, lastLine, doc->lineLength(lastLine), ViMotion::ExclusiveMotion));
    fillRegister(chosenRegister, lines, LineWise);
    yankToClipBoard(chosenRegister, lines);
    return true;
}

bool ZazodViNormalMode::commandYankToEOL()
{
    ZazodDocument *doc = m_view->doc();
    const QChar chosenRegister = getChosenRegister(QLatin1Char('0'));
    const Penna::Cursor c = m_view->cursorPosition();
    OperationMode m = CharWise;

    // The motion type is kept aside because getRange needs an inclusive one here: the end column
    // is the last character itself, not the place after it. The old type is put back once the text
    // has been read.
    const ViMotion::MotionType motionType = m_commandRange.motionType;
    m_commandRange.endLine = c.line() + countedLines() - 1;
    m_commandRange.endColumn = doc->lineLength(m_commandRange.endLine) - 1;
    m_commandRange.motionType = ViMotion::InclusiveMotion;

    switch (m_viInputModeManager->getCurrentViMode()) {
    case ZazodViInputModeManager::VisualMode:
    case ZazodViInputModeManager::VisualLineMode: {
        ZazodViVisualMode *visual = m_viInputModeManager->getViVisualMode();
        // The selection is widened to begin at column 0 of its first line, in keeping with the
        // line-wise yank.
        visual->setStart(Penna::Cursor(visual->getStart().line(), 0));
        m = LineWise;
        break;
    }
    case ZazodViInputModeManager::NormalMode:
        m_commandRange.startLine = c.line();
        m_commandRange.startColumn = c.column();
        break;
    case ZazodViInputModeManager::VisualBlockMode:
        m = Block;
        break;
    default:
        break;
    }

    const QString yankedText = getRange(m_commandRange, m);
    m_commandRange.motionType = motionType;
    highlightYank(m_commandRange);
    fillRegister(chosenRegister, yankedText, m);
    yankToClipBoard(chosenRegister, yankedText);
    return true;
}

// ------------------------------------------------------------ pasting

bool ZazodViNormalMode::commandPaste()
{
    return paste(PasteAfter, false, false);
}

bool ZazodViNormalMode::commandPasteBefore()
{
    return paste(PasteBefore, false, false);
}

bool ZazodViNormalMode::commandgPaste()
{
    return paste(PasteAfter, true, false);
}

bool ZazodViNormalMode::commandgPasteBefore()
{
    return paste(PasteBefore, true, false);
}

bool ZazodViNormalMode::commandIndentedPaste()
{
    return paste(PasteAfter, false, true);
}

bool ZazodViNormalMode::commandIndentedPasteBefore()
{
    return paste(PasteBefore, false, true);
}

Penna::Cursor ZazodViNormalMode::cursorPosAtEndOfPaste(const Penna::Cursor &pos, const QString &text)
{
    const int lastBreak = text.lastIndexOf(QLatin1Char('\n'));
    if (lastBreak < 0)
        return Penna::Cursor(pos.line(), pos.column() + text.length());
    return Penna::Cursor(pos.line() + text.count(QLatin1Char('\n')), text.length() - lastBreak - 1);
}

// The six paste commands differ only in these three arguments. The text, the insert position and
// the final cursor are all worked out before the document is touched, and the edit follows in one
// group.
bool ZazodViNormalMode::paste(PasteLocation pasteLocation, bool isgPaste, bool isIndentedPaste)
{
    ZazodDocument *doc = m_view->doc();
    Penna::Cursor pasteAt(m_view->cursorPosition());
    Penna::Cursor cursorAfterPaste = pasteAt;
    const QChar reg = getChosenRegister(m_defaultRegister);

    const OperationMode m = getRegisterFlag(reg);
    QString textToInsert = getRegisterContent(reg);
    if (textToInsert.isEmpty()) {
        error(i18n("Nothing in register %1", reg));
        return false;
    }
    // A line-wise register restored without its final line feed is pasted
    // as whole lines all the same, no character lost.
    if (m == LineWise && !textToInsert.endsWith(QLatin1Char('\n')))
        textToInsert += QLatin1Char('\n');
    const int textLines = textToInsert.count(QLatin1Char('\n')) + 1;

    const bool leaveCursorAtEnd = isgPaste || m_viInputModeManager->getTemporaryNormalMode();

    const int count = effectiveCount();
    if (count > 1) {
        // The product is formed in 64 bits, as two int factors could overflow, and it is tested
        // before repeated() allocates the text.
        if (qint64(textToInsert.length()) * count > MaximumInsertedLength) {
            error(i18n("The text to insert is too long"));
            return false;
        }
        textToInsert = textToInsert.repeated(count);
    }

    if (m == LineWise) {
        // Whole lines go in at a line boundary, so the cursor's own column plays no part in where
        // they land.
        pasteAt.setColumn(0);
        if (isIndentedPaste) {
            const QRegExp nonBlank(QStringLiteral("[^\\s]"));
            const QString pasteLine = getLine(pasteAt.line());
            const int lineIndent = pasteLine.indexOf(nonBlank);
            const QString newIndent = lineIndent < 0 ? pasteLine : pasteLine.left(lineIndent);
            const int textIndent = textToInsert.indexOf(nonBlank);
            const QString oldIndent = textIndent < 0 ? textToInsert : textToInsert.left(textIndent);
            int blanks = 0;
            while (blanks < textToInsert.length() && textToInsert.at(blanks).isSpace())
                ++blanks;
            // The first line gets the target line's indent and the others shift along with it.
            // With a target indent of four blanks, "  a\n    b\n" becomes "    a\n      b\n", so b
            // stays two columns deeper than a.
            textToInsert = newIndent + textToInsert.mid(blanks);
            if (textToInsert.endsWith(QLatin1Char('\n')))
                textToInsert.chop(1);
            textToInsert.replace(QLatin1Char('\n') + oldIndent, QLatin1Char('\n') + newIndent);
            textToInsert += QLatin1Char('\n');
        }
        if (pasteLocation == PasteAfter) {
            // The line feed moves from the end to the front, because the text is inserted at the
            // end of the current line: "x\n" becomes "\nx". This also works on the last line,
            // which has no line below it to insert before.
            textToInsert.chop(1);
            pasteAt.setColumn(doc->lineLength(pasteAt.line()));
            textToInsert.prepend(QLatin1Char('\n'));
            cursorAfterPaste.setLine(cursorAfterPaste.line() + 1);
        }
        if (leaveCursorAtEnd)
            cursorAfterPaste.setLine(cursorAfterPaste.line() + textToInsert.count(QLatin1Char('\n')));
    } else {
        if (pasteLocation == PasteAfter) {
            const QString line = getLine(pasteAt.line());
            // On an empty line there is no character to step past, so the text goes in at column
            // 0.
            if (!line.isEmpty())
                pasteAt.setColumn(qMin(charColumnAfter(line, pasteAt.column()), line.length()));
            cursorAfterPaste = pasteAt;
        }
        // Text within one line leaves the cursor on its last character: "abc" pasted at column 4
        // ends at 7, less one is 6. Text with line feeds leaves the cursor at its start, unless it
        // is to stay behind the text.
        if (textLines < 2 || leaveCursorAtEnd) {
            cursorAfterPaste = cursorPosAtEndOfPaste(pasteAt, textToInsert);
            if (!leaveCursorAtEnd)
                cursorAfterPaste.setColumn(cursorAfterPaste.column() - 1);
        }
    }

    // Removing the selection and inserting the text form a single edit, so one undo takes back
    // both.
    doc->editStart();
    if (m_view->selection()) {
        pasteAt = m_view->selectionRange().start();
        doc->removeText(m_view->selectionRange());
    }
    doc->insertText(pasteAt, textToInsert, m == Block);
    doc->editEnd();

    if (cursorAfterPaste.line() >= doc->lines())
        cursorAfterPaste.setLine(doc->lines() - 1);
    updateCursor(cursorAfterPaste);
    return true;
}

// ------------------------------------------------------------ yank highlight

void ZazodViNormalMode::highlightYank(const ZazodViRange &range, OperationMode mode)
{
    clearYankHighlight();
    if (mode == Block) {
        // A block is marked with one range per line, since a single range from corner to corner
        // would also cover the text outside the rectangle.
        for (int line = range.startLine; line <= range.endLine; ++line)
            addHighlightYank(Penna::Range(line, range.startColumn, line, range.endColumn));
    } else {
        addHighlightYank(Penna::Range(range.startLine, range.startColumn, range.endLine, range.endColumn));
    }
}

void ZazodViNormalMode::addHighlightYank(const Penna::Range &yankRange)
{
    Penna::MovingRange *highlightedYank = m_view->doc()->newMovingRange(yankRange, Penna::MovingRange::DoNotExpand,
                                                                        Penna::MovingRange::AllowEmpty);
    highlightedYank->setView(m_view);
    highlightedYank->setAttributeOnlyForViews(true);
    highlightedYank->setZDepth(-10000.0);
    highlightedYank->setAttribute(m_highlightYankAttribute);
    // The range is kept in the document's own collection, where it can be found again when the
    // highlight is to be cleared.
    highlightedYankForDocument().insert(highlightedYank);
}

void ZazodViNormalMode::updateYankHighlightAttrib()
{
    // The attribute is created once and then changed in place. Ranges already marked share it
    // through the pointer, so a new colour reaches them as well.
    if (!m_highlightYankAttribute)
        m_highlightYankAttribute = Penna::Attribute::Ptr(new Penna::Attribute());
    const QColor yankedColor = m_view->renderer()->config()->savedLineColor();
    m_highlightYankAttribute->setBackground(yankedColor);
    Penna::Attribute::Ptr mouseInAttribute(new Penna::Attribute());
    mouseInAttribute->setFontBold(true);
    mouseInAttribute->setBackground(yankedColor);
    m_highlightYankAttribute->setDynamicAttribute(Penna::Attribute::ActivateMouseIn, mouseInAttribute);
}

// ------------------------------------------------------------ lines

bool ZazodViNormalMode::commandJoinLines()
{
    ZazodDocument *doc = m_view->doc();
    Penna::Cursor c = m_view->cursorPosition();
    int first = c.line();
    // A count gives the number of lines to join, and joining takes at least two: counts of 1 and 2
    // both reach one line down, a count of 3 reaches two.
    int last = first + (effectiveCount() == 1 ? 1 : effectiveCount() - 1);
    if (m_commandRange.startLine != -1 && m_commandRange.endLine != -1) {
        m_commandRange.normalize();
        c.setLine(m_commandRange.startLine);
        first = m_commandRange.startLine;
        last = m_commandRange.endLine;
    }
    // Too few lines below means no join at all, not a shorter one. The test also keeps the loop
    // and the line read that follow within the document.
    if (last >= doc->lines())
        return false;

    bool nonEmptyLineFound = false;
    for (int line = first; line <= last && !nonEmptyLineFound; ++line)
        nonEmptyLineFound = doc->lineLength(line) > 0;
    // The last line's text must be read before the join, since afterwards the line no longer
    // exists. Its length without the indent later tells where the seam lies.
    const QString lastLine = doc->line(last);
    const int firstNonBlank = lastLine.indexOf(QRegExp(QStringLiteral("\\S")));
    const QString tail = firstNonBlank < 0 ? QString() : lastLine.mid(firstNonBlank);

    if (first != last)
        doc->joinLines(uint(first), uint(last));
    if (nonEmptyLineFound && tail.isEmpty())
        doc->insertText(Penna::Cursor(first, doc->lineLength(first)), QStringLiteral(" "));

    // This is the column just before the last line's text. If the joined line reads "foo bar" and
    // the tail is "bar", 7 - 3 - 1 gives 3, the blank between them. An empty result gives -1, and
    // the cursor is left alone.
    const int column = doc->lineLength(first) - tail.length() - 1;
    if (column >= 0)
        updateCursor(Penna::Cursor(c.line(), column));
    m_deleteCommand = true;
    return true;
}

bool ZazodViNormalMode::commandIndentLine()
{
    const int line = m_view->cursorPosition().line();
    m_view->doc()->indent(Penna::Range(line, 0, line + countedLines(), 0), 1);
    return true;
}

bool ZazodViNormalMode::commandUnindentLine()
{
    const int line = m_view->cursorPosition().line();
    m_view->doc()->indent(Penna::Range(line, 0, line + countedLines(), 0), -1);
    return true;
}

// ------------------------------------------------------------ repeat

bool ZazodViNormalMode::commandRepeatLastChange()
{
    // The count is saved before the parser is reset, and handed on as an override only when above
    // one. A plain repeat thus sets no override.
    const int repeatCount = m_count;
    resetParser();
    if (repeatCount > 1)
        m_oneTimeCountOverride = repeatCount;
    ZazodDocument *doc = m_view->doc();
    // The repeated change may consist of many edits. Grouping them lets a single undo take back
    // the whole repeat.
    doc->editStart();
    m_viInputModeManager->repeatLastChange();
    doc->editEnd();
    return true;
}

// The normal-mode handlers that transform text in place: case changes,
// "r", opening, joining, indenting, re-indenting and formatting lines; and
// the visual-mode entries that reselect, swap the ends or abort.

#include "orvikvinormalmode.h"

#include "orvikdocument.h"
#include "orvikkeyparser.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikviinputmodemanager.h"
#include "orvikviinsertmode.h"
#include "orvikvivisualmode.h"

#include <vlocalizedstring.h>

// ------------------------------------------------------------ case

QString ZazodViNormalMode::toggleCase(const QString &text)
{
    // The result has the same number of lines as the input, since a line feed is neither an
    // upper-case nor a lower-case letter and is copied as it is. replaceInPlace relies on this to
    // pair old and new lines.
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        uint code = text.at(i).unicode();
        // A character outside the Basic Multilingual Plane is one character.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            // Both halves have been read into one code, so the loop must pass the low half or it
            // would be copied a second time.
            ++i;
        }
        // Only these two categories change; digits, signs and title-case letters pass through. The
        // mapping is from one character to one character, so "ß" stays as it is, whereas
        // QString::toUpper() would make it "SS".
        switch (QChar::category(code)) {
        case QChar::Letter_Uppercase:
            code = QChar::toLower(code);
            break;
        case QChar::Letter_Lowercase:
            code = QChar::toUpper(code);
            break;
        default:
            break;
        }
        // Codes above 0xFFFF need two units again. A lone surrogate from the input is below that
        // limit and goes out unchanged through the other branch.
        if (QChar::requiresSurrogates(code)) {
            result.append(QChar(QChar::highSurrogate(code)));
            result.append(QChar(QChar::lowSurrogate(code)));
        } else {
            result.append(QChar(ushort(code)));
        }
    }
    return result;
}

namespace
{
// Replaces only the changed middle of one line's piece, never half of a
// surrogate pair, so that what stays the same (a tab under a setting that
// turns typed tabs into blanks, say) is not written again.
void replaceChanged(ZazodDocument *doc, int line, int column, const QString &from, const QString &to)
{
    // The common start and the common end are measured, and only what lies between is replaced.
    // From "foo bar" to "foo Bar" the prefix is 4 and the suffix 2, so the single column at column
    // + 4 is replaced with "B".
    int prefix = 0;
    while (prefix < from.size() && prefix < to.size() && from.at(prefix) == to.at(prefix))
        ++prefix;
    // Both texts ended together, so they are equal and the document is not touched.
    if (prefix == from.size() && prefix == to.size())
        return;
    // Two letters outside the Basic Multilingual Plane can share their high half, as U+10400 and
    // U+10428 do. The prefix then ends inside the pair and steps back, so that the whole pair is
    // replaced.
    if (prefix > 0 && from.at(prefix - 1).isHighSurrogate())
        --prefix;
    // The suffix may only use what the prefix has left in both texts. Without that limit "aa" to
    // "aaa" would count the same letters twice; with it the prefix is 2, the suffix 0, and one "a"
    // is inserted.
    int suffix = 0;
    while (suffix < from.size() - prefix && suffix < to.size() - prefix
           && from.at(from.size() - 1 - suffix) == to.at(to.size() - 1 - suffix))
        ++suffix;
    // The same care at the other end: a suffix that begins with a low half gives it up, because
    // its high half lies in the part being replaced.
    if (suffix > 0 && from.at(from.size() - suffix).isLowSurrogate())
        --suffix;
    doc->replaceText(Penna::Range(line, column + prefix, line, column + from.size() - suffix),
                     to.mid(prefix, to.size() - prefix - suffix));
}
}

// The text is changed line by line where old and new lines can be paired, and otherwise the whole
// range is replaced in one call. oldText must be what the document holds in the range now, since
// the columns and the comparison are built on it.
void ZazodViNormalMode::replaceInPlace(const Penna::Range &range, const QString &oldText, const QString &newText,
                                       bool block)
{
    ZazodDocument *doc = m_view->doc();
    const QStringList oldLines = oldText.split(QLatin1Char('\n'));
    const QStringList newLines = newText.split(QLatin1Char('\n'));
    const int first = range.start().line();
    if (oldLines.size() != newLines.size() || oldLines.size() != range.end().line() - first + 1) {
        doc->replaceText(range, newText, block);
        return;
    }
    QVector<int> columns(oldLines.size());
    for (int i = 0; i < oldLines.size(); ++i) {
        if (!block) {
            // In a running selection only the first line starts at the range's column; the later
            // ones start at 0.
            columns[i] = i == 0 ? range.start().column() : 0;
            continue;
        }
        // A block's piece of each line, as the document cut it.
        const Penna::Range piece = doc->rangeOnLine(range, first + i);
        // The smaller column is the left edge, whichever way round the piece was given.
        columns[i] = qMin(piece.start().column(), piece.end().column());
        // The computed column is proved against the document before anything is edited. On a
        // mismatch the whole range is replaced instead, and as this happens before editStart() no
        // edit is left open.
        if (doc->text(Penna::Range(first + i, columns[i], first + i, columns[i] + oldLines.at(i).size()))
            != oldLines.at(i)) {
            doc->replaceText(range, newText, block);
            return;
        }
    }
    // The line edits are bracketed as one group. The columns worked out above stay right
    // throughout, because each piece holds no line feed and its edit stays within its own line.
    doc->editStart();
    for (int i = 0; i < oldLines.size(); ++i)
        replaceChanged(doc, first + i, columns[i], oldLines.at(i), newLines.at(i));
    doc->editEnd();
}

// The old text is read with the same block setting that the replacement uses, so both cut the
// lines alike. An invalid range changes nothing, and the caller is not told.
void ZazodViNormalMode::replaceCommandRange(const QString &text, OperationMode mode)
{
    const Penna::Range range(m_commandRange.startLine, m_commandRange.startColumn, m_commandRange.endLine,
                             m_commandRange.endColumn);
    if (!range.isValid())
        return;
    replaceInPlace(range, m_view->doc()->text(range, mode == Block), text, mode == Block);
}

// In normal mode the cursor ends at the start of the range; in a visual mode it goes back to where
// it was before the change.
void ZazodViNormalMode::convertCommandRange(bool upper)
{
    const Penna::Cursor c = m_view->cursorPosition();
    const OperationMode m = getOperationMode();
    // Line-wise text ends with a line feed that the replaced range does not cover, hence the chop.
    // Two lines "ab\ncd\n" would otherwise split into three pieces, fail the line count in
    // replaceInPlace and add a line.
    QString text = getRange(m_commandRange, m);
    if (m == LineWise)
        text.chop(1);
    // Upper-casing can lengthen a piece, "ß" to "SS" for one, which replaceChanged allows for by
    // measuring both texts separately.
    text = upper ? text.toUpper() : text.toLower();
    replaceCommandRange(text, m);

    if (m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::NormalMode)
        updateCursor(Penna::Cursor(m_commandRange.startLine, m_commandRange.startColumn));
    else
        updateCursor(c);
}

bool ZazodViNormalMode::commandMakeLowercase()
{
    convertCommandRange(false);
    return true;
}

bool ZazodViNormalMode::commandMakeUppercase()
{
    if (!m_commandRange.valid)
        return false;
    convertCommandRange(true);
    return true;
}

namespace
{
// The whole cursor line, or count lines, as the range of a line command.
bool setLinesRange(ZazodViRange &range, const Penna::Cursor &c, int count, int lineLength)
{
    // An empty line has no last character, and the end column below would be -1; the line commands
    // return false in that case.
    if (lineLength == 0)
        return false;
    range = ZazodViRange(c.line(), 0, c.line() + count - 1, lineLength - 1, ViMotion::InclusiveMotion);
    // commandMakeUppercase turns down a range that is not marked valid, so the flag has to be set
    // here.
    range.valid = true;
    return true;
}
}

// The line form builds the range from the cursor and the count, then runs the operator's own
// handler on it.
bool ZazodViNormalMode::commandMakeLowercaseLine()
{
    const Penna::Cursor c = m_view->cursorPosition();
    if (!setLinesRange(m_commandRange, c, effectiveCount(), m_view->doc()->lineLength(c.line())))
        return false;
    return commandMakeLowercase();
}

bool ZazodViNormalMode::commandMakeUppercaseLine()
{
    const Penna::Cursor c = m_view->cursorPosition();
    if (!setLinesRange(m_commandRange, c, effectiveCount(), m_view->doc()->lineLength(c.line())))
        return false;
    return commandMakeUppercase();
}

// Without a selection the command works on count characters from the cursor; in a visual mode it
// ignores the count and takes the selection, whose ends are first widened to whole characters or
// whole lines.
bool ZazodViNormalMode::commandChangeCase()
{
    ZazodDocument *doc = m_view->doc();
    Penna::Cursor c = m_view->cursorPosition();
    const ZazodViInputModeManager::ViMode mode = m_viInputModeManager->getCurrentViMode();
    Penna::Range range;

    if (mode == ZazodViInputModeManager::VisualMode || mode == ZazodViInputModeManager::VisualBlockMode) {
        Penna::Cursor start = m_viInputModeManager->getViVisualMode()->getStart();
        // The character under the later end belongs to the selection.
        Penna::Cursor &later = start > c ? start : c;
        later.setColumn(charColumnAfter(getLine(later.line()), later.column()));
        range = Penna::Range(start, c);
    } else if (mode == ZazodViInputModeManager::VisualLineMode) {
        Penna::Cursor start = m_viInputModeManager->getViVisualMode()->getStart();
        // The later end goes to the end of its line and the earlier one to column 0, so full lines
        // are covered whether the selection was made downwards or upwards.
        if (c >= start) {
            c.setColumn(doc->lineLength(c.line()));
            start.setColumn(0);
        } else {
            start.setColumn(doc->lineLength(start.line()));
            c.setColumn(0);
        }
        range = Penna::Range(start, c);
    } else {
        // Whole characters, never past the line's end.
        const QString line = getLine(c.line());
        // With "abc", the cursor at column 1 and a count of 5, the end is 3 and only "bc" changes.
        const int end = charColumnsAway(line, c.column(), effectiveCount(), false);
        range = Penna::Range(c, Penna::Cursor(c.line(), qMin(end, line.length())));
    }

    const bool block = mode == ZazodViInputModeManager::VisualBlockMode;
    const QString text = doc->text(range, block);
    replaceInPlace(range, text, toggleCase(text), block);

    // In normal mode the cursor moves past the changed text, so pressing the key again goes on
    // along the line. After a selection it goes to the start.
    if (mode == ZazodViInputModeManager::NormalMode)
        updateCursor(range.end());
    else
        updateCursor(range.start());
    return true;
}

bool ZazodViNormalMode::commandChangeCaseRange()
{
    // The replaced text would carry the cursor along: it stays put.
    const Penna::Cursor c = m_view->cursorPosition();
    const OperationMode m = getOperationMode();
    QString text = getRange(m_commandRange, m);
    if (m == LineWise)
        text.chop(1);
    replaceCommandRange(toggleCase(text), m);
    updateCursor(c);
    return true;
}

bool ZazodViNormalMode::commandChangeCaseLine()
{
    const Penna::Cursor c = m_view->cursorPosition();
    if (!setLinesRange(m_commandRange, c, effectiveCount(), m_view->doc()->lineLength(c.line())))
        return false;
    commandChangeCaseRange();
    // A single line puts the cursor at column 0, while a larger count leaves it where it was.
    if (effectiveCount() < 2)
        updateCursor(Penna::Cursor(c.line(), 0));
    else
        updateCursor(c);
    return true;
}

// ------------------------------------------------------------ replace

bool ZazodViNormalMode::commandReplaceCharacter()
{
    ZazodDocument *doc = m_view->doc();
    // The pattern is "r" plus one key, so the last entry of m_keys is the replacement key.
    const QChar key = m_keys.at(m_keys.size() - 1);

    // A plain character replaces; Tab and Return stand for what they type;
    // every other special or modified key, and half a character, nothing.
    QString replacement;
    if (key.unicode() < 0xE000) {
        // Surrogates lie just below 0xE000 and would pass as plain characters without this test.
        if (key.isNull() || key.isSurrogate())
            return false;
        replacement = QString(key);
    } else {
        switch (ZazodViKeyParser::self()->encoded2qt(QString(key))) {
        case Qt::Key_Tab:
            replacement = QStringLiteral("\t");
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            replacement = QStringLiteral("\n");
            break;
        default:
            return false;
        }
    }

    if (m_viInputModeManager->isAnyVisualMode()) {
        const OperationMode m = getOperationMode();
        QString text = getRange(m_commandRange, m);
        if (m == LineWise)
            text.chop(1);
        // Line feeds are kept and each other character becomes one replacement, so "ab\ncd" with
        // "x" gives "xx\nxx". A surrogate pair counts as one character.
        QString replaced;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('\n')) {
                replaced.append(text.at(i));
                continue;
            }
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            replaced.append(replacement);
        }
        replaceCommandRange(replaced, m);
        return true;
    }

    const Penna::Cursor c = m_view->cursorPosition();
    const QString line = getLine(c.line());
    const int count = effectiveCount();
    int passed = 0;
    // passed reports how many characters were really there. With a count of 5 and three characters
    // left the command fails before any edit, so it replaces all of them or none.
    const int end = charColumnsAway(line, c.column(), count, false, &passed);
    if (passed < count)
        return false;
    // The range ends at the column charColumnsAway found, not at column + count, since a character
    // may take two columns. The replacement is repeated for Return too, so a count of 3 puts in
    // three line breaks.
    doc->replaceText(Penna::Range(c.line(), c.column(), c.line(), end), replacement.repeated(count));
    updateCursor(c);
    return true;
}

// ------------------------------------------------------------ opening lines

bool ZazodViNormalMode::startInsertOnNewLine()
{
    // Each repetition of the typed text gets a new line of its own.
    m_stickyColumn = -1;
    startInsertMode();
    ZazodViInsertMode *insertMode = m_viInputModeManager->getViInsertMode();
    insertMode->setInsertRepeatCount(effectiveCount());
    // Only the commands that open a line set this; the handlers for "i", "a" and their relatives
    // pass just the count.
    insertMode->setRepeatsStartOnNewLine(true);
    m_viewInternal->repaint();
    return true;
}

bool ZazodViNormalMode::commandOpenNewLineUnder()
{
    ZazodDocument *doc = m_view->doc();
    // Merging is switched on before the line break is made, so that the break itself belongs to
    // the merged edits.
    doc->setUndoMergeAllEdits(true);
    const Penna::Cursor c = m_view->cursorPosition();
    // newLine() is given only the view, so the cursor must be at the end of the line first, or the
    // line would be split where the cursor stood.
    updateCursor(Penna::Cursor(c.line(), doc->lineLength(c.line())));
    doc->newLine(m_view);

    return startInsertOnNewLine();
}

bool ZazodViNormalMode::commandOpenNewLineOver()
{
    ZazodDocument *doc = m_view->doc();
    doc->setUndoMergeAllEdits(true);
    const Penna::Cursor c = m_view->cursorPosition();
    if (c.line() > 0) {
        updateCursor(Penna::Cursor(c.line() - 1, doc->lineLength(c.line() - 1)));
        doc->newLine(m_view);
    } else {
        doc->insertLine(0, QString());
        updateCursor(Penna::Cursor(0, 0));
    }

    return startInsertOnNewLine();
}

// ------------------------------------------------------------ lines

void ZazodViNormalMode::joinLines(unsigned int from, unsigned int to) const
{
    ZazodDocument *doc = m_view->doc();
    // The lower bound keeps a document without lines from giving -1, which would become a huge
    // number as unsigned.
    const unsigned int lastLine = unsigned(qMax(0, doc->lines() - 1));
    // A count may reach past the end: in a document of 10 lines a request for 8 to 12 joins 8 and
    // 9. If fewer than two lines remain, nothing is joined.
    to = qMin(to, lastLine);
    if (from < to)
        doc->joinLines(from, to);
}

void ZazodViNormalMode::reformatLines(unsigned int from, unsigned int to) const
{
    joinLines(from, to);
    // After the join the range is one line: only it is wrapped, never the
    // lines that follow the range.
    m_view->doc()->wrapText(int(from), int(from));
}

// The range is put in order first, because a motion may run backwards, and is then widened to
// whole lines. The sign of levels gives the direction: a count of 2 arrives as 2 from ">" and as
// -2 from "<".
void ZazodViNormalMode::shiftCommandRange(int levels)
{
    m_commandRange.normalize();
    const int endLine = m_commandRange.endLine;
    m_view->doc()->indent(Penna::Range(m_commandRange.startLine, 0, endLine, m_view->doc()->lineLength(endLine)),
                          levels);
}

bool ZazodViNormalMode::commandIndentLines()
{
    shiftCommandRange(effectiveCount());
    return true;
}

bool ZazodViNormalMode::commandUnindentLines()
{
    shiftCommandRange(-effectiveCount());
    return true;
}

bool ZazodViNormalMode::commandAlignLine()
{
    const int line = m_view->cursorPosition().line();
    m_view->doc()->align(m_view, Penna::Range(line, 0, line, 0));
    return true;
}

bool ZazodViNormalMode::commandAlignLines()
{
    m_commandRange.normalize();
    m_view->doc()->align(m_view, Penna::Range(m_commandRange.startLine, 0, m_commandRange.endLine, 0));
    return true;
}

bool ZazodViNormalMode::commandFormatLine()
{
    const int first = m_view->cursorPosition().line();
    reformatLines(unsigned(first), unsigned(first + effectiveCount() - 1));
    return true;
}

bool ZazodViNormalMode::commandFormatLines()
{
    m_commandRange.normalize();
    // Negative lines are refused before the casts below, which would turn -1 into a very large
    // line number.
    if (m_commandRange.startLine < 0 || m_commandRange.endLine < 0)
        return false;
    reformatLines(unsigned(m_commandRange.startLine), unsigned(m_commandRange.endLine));
    return true;
}

// ------------------------------------------------------------ visual entries

bool ZazodViNormalMode::commandReselectVisual()
{
    const Penna::Cursor from = m_viInputModeManager->getMarkPosition(QLatin1Char('<'));
    const Penna::Cursor to = m_viInputModeManager->getMarkPosition(QLatin1Char('>'));
    // Both marks are needed; if either is missing the user is told and the current state stays as
    // it was.
    if (!from.isValid() || !to.isValid()) {
        error(i18n("No previous visual selection"));
        return false;
    }

    ZazodViVisualMode *visual = m_viInputModeManager->getViVisualMode();
    // The start is set before the mode begins and the other end is reached by goToPos at the
    // bottom, so the selection runs from the < mark to the > mark.
    visual->setStart(from);
    const ZazodViInputModeManager::ViMode last = visual->getLastVisualMode();
    switch (last) {
    case ZazodViInputModeManager::VisualMode:
    case ZazodViInputModeManager::VisualLineMode:
    case ZazodViInputModeManager::VisualBlockMode:
        // If that mode is already running it is reset rather than started again. A last mode that
        // is not one of the three visual modes starts nothing.
        if (m_viInputModeManager->getCurrentViMode() == last) {
            reset();
        } else if (last == ZazodViInputModeManager::VisualMode) {
            startVisualMode();
        } else if (last == ZazodViInputModeManager::VisualLineMode) {
            startVisualLineMode();
        } else {
            startVisualBlockMode();
        }
        break;
    default:
        break;
    }
    visual->goToPos(to);
    return true;
}

// Outside the visual modes there are no ends to swap; the command does nothing and still reports
// success.
bool ZazodViNormalMode::commandToOtherEnd()
{
    if (m_viInputModeManager->isAnyVisualMode())
        m_viInputModeManager->getViVisualMode()->switchStartEnd();
    return true;
}

bool ZazodViNormalMode::commandAbort()
{
    // The flag is set first so that it is already in place while reset() runs.
    m_pendingResetIsDueToExit = true;
    reset();
    return true;
}

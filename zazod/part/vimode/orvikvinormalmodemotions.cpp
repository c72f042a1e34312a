// The normal-mode motions: each computes where the cursor goes and returns
// it as a range; the parser moves the cursor or hands the range to an
// operator.

#include "orvikvinormalmode.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikviinputmodemanager.h"

#include <vlocalizedstring.h>

namespace
{
bool isLastCharacterOfDocument(ZazodDocument *doc, const Penna::Cursor &c)
{
    // On an empty last line the length less one is -1, which a cursor at column 0 does not equal,
    // so the answer there is false.
    return c.line() == doc->lines() - 1 && c.column() == doc->lineLength(c.line()) - 1;
}
}

ZazodViRange ZazodViNormalMode::motionLeft()
{
    const Penna::Cursor cursor = m_view->cursorPosition();
    const QString line = getLine(cursor.line());
    m_stickyColumn = -1;
    // A character outside the Basic Multilingual Plane is one step.
    const int column = charColumnsAway(line, cursor.column(), effectiveCount(), true);
    // The result is exclusive, so an operator takes the characters to the left and not the one
    // under the cursor. At column 0 the target stays 0.
    return ZazodViRange(cursor.line(), qMax(column, 0), ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionRight()
{
    const Penna::Cursor cursor = m_view->cursorPosition();
    const QString line = getLine(cursor.line());
    m_stickyColumn = -1;
    const int column = charColumnsAway(line, cursor.column(), effectiveCount(), false);
    // The target may be the line's length, one past the last character. On "abc" at column 2 it is
    // 3, and the exclusive range from 2 to 3 lets an operator take the "c".
    return ZazodViRange(cursor.line(), qMin(column, line.length()), ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionDown()
{
    return goLineDown();
}

ZazodViRange ZazodViNormalMode::motionUp()
{
    return goLineUp();
}

ZazodViRange ZazodViNormalMode::motionDownToFirstNonBlank()
{
    ZazodViRange r = goLineDown();
    // The column comes from the line the motion arrives at, so it can only be looked up once
    // goLineDown has settled endLine.
    r.endColumn = getFirstNonBlank(r.endLine);
    return r;
}

ZazodViRange ZazodViNormalMode::motionUpToFirstNonBlank()
{
    ZazodViRange r = goLineUp();
    r.endColumn = getFirstNonBlank(r.endLine);
    return r;
}

ZazodViRange ZazodViNormalMode::motionPageDown()
{
    const Penna::Cursor c = m_view->cursorPosition();
    const int line = qMin(c.line() + m_viewInternal->linesDisplayed(), m_view->doc()->lines() - 1);
    return ZazodViRange(line, c.column(), ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionPageUp()
{
    const Penna::Cursor c = m_view->cursorPosition();
    const int line = qMax(c.line() - m_viewInternal->linesDisplayed(), 0);
    return ZazodViRange(line, c.column(), ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionWordForward()
{
    ZazodDocument *doc = m_view->doc();
    Penna::Cursor c = m_view->cursorPosition();
    ZazodViRange r(c.line(), c.column(), ViMotion::ExclusiveMotion);
    m_stickyColumn = -1;

    // On the document's last character the motion stays; an operator then
    // takes that character.
    if (isLastCharacterOfDocument(doc, c)) {
        r.motionType = ViMotion::InclusiveMotion;
        return r;
    }
    for (int i = 0; i < effectiveCount(); ++i) {
        c = findNextWordStart(c.line(), c.column());
        if (!c.isValid()) {
            // With no further word start the motion runs to the document's end and turns
            // inclusive, so that an operator also takes the character it stops on. The remaining
            // count is dropped.
            c = doc->documentEnd();
            r.motionType = ViMotion::InclusiveMotion;
            break;
        }
    }
    r.endLine = c.line();
    r.endColumn = c.column();
    return r;
}

ZazodViRange ZazodViNormalMode::motionWordBackward()
{
    Penna::Cursor c = m_view->cursorPosition();
    m_stickyColumn = -1;
    for (int i = 0; i < effectiveCount(); ++i) {
        c = findPrevWordStart(c.line(), c.column());
        if (!c.isValid()) {
            // Running out of words ends at the very start of the document, however much of the
            // count is left.
            c = Penna::Cursor(0, 0);
            break;
        }
    }
    return ZazodViRange(c.line(), c.column(), ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionWORDForward()
{
    ZazodDocument *doc = m_view->doc();
    Penna::Cursor c = m_view->cursorPosition();
    m_stickyColumn = -1;
    for (int i = 0; i < effectiveCount(); ++i) {
        c = findNextWORDStart(c.line(), c.column());
        if (isLastCharacterOfDocument(doc, c))
            break;
    }
    return ZazodViRange(c.line(), c.column(), ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionWORDBackward()
{
    Penna::Cursor c = m_view->cursorPosition();
    m_stickyColumn = -1;
    for (int i = 0; i < effectiveCount(); ++i) {
        c = findPrevWORDStart(c.line(), c.column());
        if (!c.isValid()) {
            // Further steps from the document start find nothing either.
            c = Penna::Cursor(0, 0);
            break;
        }
    }
    return ZazodViRange(c.line(), c.column(), ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToEndOfWord()
{
    Penna::Cursor c = m_view->cursorPosition();
    m_stickyColumn = -1;
    // The validity test in the loop condition keeps an invalid position from being passed to
    // findWordEnd on the next round.
    for (int i = 0; i < effectiveCount() && c.isValid(); ++i)
        c = findWordEnd(c.line(), c.column());
    // No word end follows: the invalid target stays, and nothing moves.
    return ZazodViRange(c.line(), c.column(), ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToEndOfWORD()
{
    Penna::Cursor c = m_view->cursorPosition();
    m_stickyColumn = -1;
    for (int i = 0; i < effectiveCount() && c.isValid(); ++i)
        c = findWORDEnd(c.line(), c.column());
    // Here, unlike in motionToEndOfWord, a missing word end sends the cursor to the document's end
    // instead of leaving the target invalid.
    if (!c.isValid())
        c = m_view->doc()->documentEnd();
    return ZazodViRange(c.line(), c.column(), ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToEndOfPrevWord()
{
    return backToEndOf(&ZazodViModeBase::findPrevWordEnd);
}

ZazodViRange ZazodViNormalMode::motionToEndOfPrevWORD()
{
    return backToEndOf(&ZazodViModeBase::findPrevWORDEnd);
}

// Both backward word-end motions share this loop and differ only in the member function passed in.
// If the finder fails, the target is the document's start.
ZazodViRange ZazodViNormalMode::backToEndOf(Finder finder)
{
    Penna::Cursor c = m_view->cursorPosition();
    m_stickyColumn = -1;
    for (int i = 0; i < effectiveCount(); ++i) {
        c = (this->*finder)(c.line(), c.column(), false);
        if (!c.isValid()) {
            c = Penna::Cursor(0, 0);
            break;
        }
    }
    return ZazodViRange(c.line(), c.column(), ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToEOL()
{
    const Penna::Cursor c = m_view->cursorPosition();
    // Typed on its own, later vertical moves keep to the line ends.
    if (m_keys.size() == 1)
        m_stickyColumn = EndOfLineColumn;
    const int line = c.line() + effectiveCount() - 1;
    return ZazodViRange(line, m_view->doc()->lineLength(line) - 1, ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToColumn0()
{
    m_stickyColumn = -1;
    return ZazodViRange(m_view->cursorPosition().line(), 0, ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToFirstCharacterOfLine()
{
    m_stickyColumn = -1;
    return ZazodViRange(m_view->cursorPosition().line(), getFirstNonBlank(), ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionFindChar()
{
    // The keys are stored before the search, so that repeatLastTF can run the command again even
    // if this attempt finds nothing.
    m_lastTFcommand = m_keys;
    m_stickyColumn = -1;
    const Penna::Cursor cursor = m_view->cursorPosition();
    const QString line = getLine(cursor.line());
    const QChar wanted = m_keys.at(m_keys.size() - 1);

    int column = cursor.column();
    for (int i = 0; i < effectiveCount(); ++i) {
        // Each search starts behind the previous position, so a match under the cursor is passed
        // over. On "a,b,c" from column 0, a count of 2 for the comma goes to 1 and then 3. One
        // miss fails the whole motion.
        column = line.indexOf(wanted, charColumnAfter(line, column));
        if (column == -1)
            return invalidRange();
    }
    ZazodViRange r;
    r.endLine = cursor.line();
    r.endColumn = column;
    return r;
}

ZazodViRange ZazodViNormalMode::motionFindCharBackward()
{
    m_lastTFcommand = m_keys;
    m_stickyColumn = -1;
    const Penna::Cursor cursor = m_view->cursorPosition();
    const QString line = getLine(cursor.line());
    const QChar wanted = m_keys.at(m_keys.size() - 1);

    int hits = 0;
    // The scan starts left of the cursor and counts hits until the count is reached. On "a,b,c"
    // from column 4 a count of 2 for the comma meets 3 and then 1, and ends at 1. At column 0 the
    // loop does not run and the range is invalid.
    for (int j = cursor.column() - 1; j >= 0; --j) {
        if (line.at(j) == wanted && ++hits == effectiveCount()) {
            ZazodViRange r;
            r.endLine = cursor.line();
            r.endColumn = j;
            return r;
        }
    }
    return invalidRange();
}

ZazodViRange ZazodViNormalMode::motionToChar()
{
    m_lastTFcommand = m_keys;
    m_stickyColumn = -1;
    const Penna::Cursor cursor = m_view->cursorPosition();
    const QString line = getLine(cursor.line());
    const QChar wanted = m_keys.at(m_keys.size() - 1);

    // A repeat stands just before the previous hit, which it passes over.
    int start = charColumnAfter(line, cursor.column());
    // On "a,b,c" the first search for a comma from column 0 stops at 0, before the hit at 1. A
    // repeat must skip that comma: it starts at 2, hits 3 and stops at 2. With the ordinary start
    // at 1 it would find the same comma and not move.
    if (m_isRepeatedTFcommand)
        start = charColumnAfter(line, start);
    int hit = -1;
    bool missed = false;
    for (int i = 0; i < effectiveCount(); ++i) {
        const int next = line.indexOf(wanted, hit == -1 ? start : hit + 1);
        if (next == -1) {
            missed = true;
            break;
        }
        hit = next;
    }
    // The flag is copied before it is cleared, because the check for a miss still depends on it.
    const bool repeated = m_isRepeatedTFcommand;
    m_isRepeatedTFcommand = false;
    if (missed && !repeated)
        return invalidRange();

    ZazodViRange r;
    r.endLine = cursor.line();
    r.endColumn = hit == -1 ? charColumnBefore(line, start) : charColumnBefore(line, hit);
    return r;
}

ZazodViRange ZazodViNormalMode::motionToCharBackward()
{
    m_lastTFcommand = m_keys;
    m_stickyColumn = -1;
    const Penna::Cursor cursor = m_view->cursorPosition();
    const QString line = getLine(cursor.line());
    const QChar wanted = m_keys.at(m_keys.size() - 1);

    int from = charColumnBefore(line, cursor.column());
    // This mirrors the forward case. On "a,bcd" from column 4 the comma at 1 puts the cursor at 2.
    // A repeat from there starts at 0, left of that comma, and looks for an earlier one.
    if (m_isRepeatedTFcommand)
        from = charColumnBefore(line, from);
    m_isRepeatedTFcommand = false;

    int hits = 0;
    for (int j = from; j >= 0; --j) {
        if (line.at(j) == wanted && ++hits == effectiveCount()) {
            ZazodViRange r;
            r.endLine = cursor.line();
            // The target is the character after the hit, found by whole characters so that it does
            // not fall inside a surrogate pair.
            r.endColumn = charColumnAfter(line, j);
            return r;
        }
    }
    return invalidRange();
}

ZazodViRange ZazodViNormalMode::motionRepeatlastTF()
{
    return repeatLastTF(false);
}

ZazodViRange ZazodViNormalMode::motionRepeatlastTFBackward()
{
    return repeatLastTF(true);
}

ZazodViRange ZazodViNormalMode::repeatLastTF(bool reverse)
{
    if (m_lastTFcommand.isEmpty())
        return invalidRange();
    // The flag tells the two "t" motions to step past the previous hit. The "f" motions neither
    // read nor clear it, which is why it is cleared here after the call.
    m_isRepeatedTFcommand = true;
    // The motions take the wanted character from the end of m_keys, so the stored keys are put in
    // place first. They then store the same keys again, and a reversed repeat therefore leaves the
    // original direction on record.
    m_keys = m_lastTFcommand;
    ZazodViRange r = invalidRange();
    // The stored command's first key names the motion; an operator's keys
    // (after "dfx") name none.
    const QChar first = m_keys.at(0);
    // Reversal flips the direction the key stands for: "f" is forward unless reversed, and "F" is
    // forward only when reversed.
    const bool forward = (first == QLatin1Char('f') || first == QLatin1Char('t')) != reverse;
    if (first == QLatin1Char('f') || first == QLatin1Char('F'))
        r = forward ? motionFindChar() : motionFindCharBackward();
    else if (first == QLatin1Char('t') || first == QLatin1Char('T'))
        r = forward ? motionToChar() : motionToCharBackward();
    m_isRepeatedTFcommand = false;
    return r;
}

namespace
{
ZazodViRange searchMatchTarget(const ZazodViRange &match, bool atMatchEnd)
{
    // The end column lies one past the match, so the last matched character is one to the left: a
    // match ending at column 7 gives 6.
    if (atMatchEnd)
        return ZazodViRange(match.endLine, match.endColumn - 1, ViMotion::ExclusiveMotion);
    return ZazodViRange(match.startLine, match.startColumn, ViMotion::ExclusiveMotion);
}
}

ZazodViRange ZazodViNormalMode::motionFindNext()
{
    const ZazodViRange match = findPatternForMotion(
        m_viInputModeManager->getLastSearchPattern(), m_viInputModeManager->lastSearchBackwards(),
        m_viInputModeManager->lastSearchCaseSensitive(), m_view->cursorPosition(), effectiveCount());
    return searchMatchTarget(match, m_viInputModeManager->lastSearchPlacesCursorAtEndOfMatch());
}

ZazodViRange ZazodViNormalMode::motionFindPrev()
{
    // Only the direction passed to the search is inverted, so after a backward search this goes
    // forward. The stored direction stays as it is, and motionFindNext still follows it.
    const ZazodViRange match = findPatternForMotion(
        m_viInputModeManager->getLastSearchPattern(), !m_viInputModeManager->lastSearchBackwards(),
        m_viInputModeManager->lastSearchCaseSensitive(), m_view->cursorPosition(), effectiveCount());
    return searchMatchTarget(match, m_viInputModeManager->lastSearchPlacesCursorAtEndOfMatch());
}

ZazodViRange ZazodViNormalMode::motionToLineFirst()
{
    const int lastLine = m_view->doc()->lines() - 1;
    ZazodViRange r(qMin(effectiveCount() - 1, lastLine), 0, ViMotion::InclusiveMotion);
    m_stickyColumn = -1;
    r.jump = true;
    return r;
}

ZazodViRange ZazodViNormalMode::motionToLineLast()
{
    const int lastLine = m_view->doc()->lines() - 1;
    // The typed count alone: a count override does not choose the line.
    ZazodViRange r(m_count != 0 ? qMin(m_count - 1, lastLine) : lastLine, 0, ViMotion::InclusiveMotion);
    m_stickyColumn = -1;
    r.jump = true;
    return r;
}

ZazodViRange ZazodViNormalMode::motionToScreenColumn()
{
    m_stickyColumn = -1;
    const Penna::Cursor c = m_view->cursorPosition();
    const QString line = getLine(c.line());
    // Count whole characters: a surrogate pair is one column here.
    int column = 0;
    int characters = 1;
    // The loop stops on the last character when the count is larger than the line: on "abc" a
    // count of 5 ends at column 2. Testing the next column against the length keeps the target
    // from landing behind the text.
    while (characters < effectiveCount() && charColumnAfter(line, column) < line.length()) {
        column = charColumnAfter(line, column);
        ++characters;
    }
    // An empty line has no character to stand on, and its target column is -1 instead of 0.
    if (line.isEmpty())
        column = -1;
    return ZazodViRange(c.line(), column, ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToMark()
{
    m_stickyColumn = -1;
    const QChar typed = m_keys.at(m_keys.size() - 1);
    // A typed backquote is looked up under the apostrophe, so both keys lead to the same mark. The
    // error message still shows the key that was typed.
    const QChar reg = typed == QLatin1Char('`') ? QLatin1Char('\'') : typed;

    ZazodViRange r;
    const Penna::Cursor c = m_view->getViInputModeManager()->getMarkPosition(reg);
    if (c.isValid()) {
        r.endLine = c.line();
        r.endColumn = c.column();
    } else {
        error(i18n("Mark not set: %1", typed));
        // An unset mark makes the range invalid, and motionToMarkLine passes that on, since it
        // replaces only the column and leaves the valid flag alone.
        r.valid = false;
    }
    r.jump = true;
    return r;
}

ZazodViRange ZazodViNormalMode::motionToMarkLine()
{
    ZazodViRange r = motionToMark();
    r.endColumn = getFirstNonBlank(r.endLine);
    m_stickyColumn = -1;
    r.jump = true;
    return r;
}

namespace
{
enum WindowLine { FirstLine, MiddleLine, LastLine };

int windowLine(ZazodViewInternal *area, WindowLine which)
{
    // The lines are reckoned back from the last visible one. With the end at 99 and 40 lines
    // displayed, the first is 60 and the middle 79. If the end is smaller than the number
    // displayed, as with 10 and 40, the top is 0 and the middle 5.
    const int d = area->linesDisplayed();
    const int e = area->endLine();
    switch (which) {
    case FirstLine:
        return e < d ? 0 : e - d + 1;
    case MiddleLine:
        return e < d ? e / 2 : e - d / 2;
    case LastLine:
    default:
        return e;
    }
}
}

ZazodViRange ZazodViNormalMode::motionToFirstLineOfWindow()
{
    ZazodViRange r = goLineUpDown(windowLine(m_viewInternal, FirstLine) - m_view->cursorPosition().line());
    r.endColumn = getFirstNonBlank(r.endLine);
    return r;
}

ZazodViRange ZazodViNormalMode::motionToMiddleLineOfWindow()
{
    ZazodViRange r = goLineUpDown(windowLine(m_viewInternal, MiddleLine) - m_view->cursorPosition().line());
    r.endColumn = getFirstNonBlank(r.endLine);
    return r;
}

ZazodViRange ZazodViNormalMode::motionToLastLineOfWindow()
{
    ZazodViRange r = goLineUpDown(windowLine(m_viewInternal, LastLine) - m_view->cursorPosition().line());
    r.endColumn = getFirstNonBlank(r.endLine);
    return r;
}

ZazodViRange ZazodViNormalMode::motionToNextVisualLine()
{
    return goVisualLineUpDown(effectiveCount());
}

ZazodViRange ZazodViNormalMode::motionToPrevVisualLine()
{
    // One helper serves both directions, and the sign of the count tells it which way to go.
    return goVisualLineUpDown(-effectiveCount());
}

ZazodViRange ZazodViNormalMode::motionToIncrementalSearchMatch()
{
    const Penna::Cursor c = m_view->cursorPosition();
    // The search has already moved the cursor to the match, so the range must carry its own start,
    // the position where the search began. Being exclusive, it leaves out the character at its far
    // end when an operator uses it.
    return ZazodViRange(m_positionWhenIncrementalSearchBegan.line(), m_positionWhenIncrementalSearchBegan.column(),
                        c.line(), c.column(), ViMotion::ExclusiveMotion);
}

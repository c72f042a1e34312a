// Cursor movement of the text area: characters, words, line edges, view
// lines, pages and the document's ends; the growth of the selection while a
// movement selects; and the small edits at the cursor that the view's
// commands forward. Every movement ends in updateSelection, then
// updateCursor.

#include "orvikviewinternal.h"
#include "orvikviewinternal_p.h"

#include "orvikbuffer.h"
#include "orvikcalculatingcursor.h"
#include "orvikcompletionwidget.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orvikiconborder.h"
#include "orviklayoutcache.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "orviktextlayout.h"
#include "orviktextline.h"
#include "orvikview.h"
#include "orvikviewaccessible.h"
#include "orvikviewconfig.h"
#include "orvikviewediting.h"

#include <QAccessible>
#include <QFontMetricsF>

#include <climits>

// ---------------------------------------------------------------- characters

bool ZazodViewInternalPrivate::isWordCharacter(QChar c) const
{
    // Past a line's end reads as NUL, which is never part of a word.
    if (c.isNull())
        return false;
    // The highlighting's own idea of a word comes first, as it can differ between languages;
    // without one, letters, digits and the underscore make up words.
    ZazodHighlighting *highlighting = m_view->doc()->buffer().highlighting();
    return highlighting ? highlighting->isInWord(c, 0) : c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Returns the null character when the line does not exist. It is neither a blank nor part of a
// word, so the loops over blanks and word characters stop on it.
QChar ZazodViewInternalPrivate::characterAt(int line, int column) const
{
    const Zazod::TextLine textLine = m_view->doc()->zazodTextLine(line);
    return textLine ? textLine->at(column) : QChar();
}

// ---------------------------------------------------------------- character and edge moves

void ZazodViewInternal::cursorPrevChar(bool extend)
{
    // At the line's start there is nowhere to go. Returning at once also leaves the selection
    // alone, which updateSelection would otherwise clear.
    if (!d->m_view->wrapCursor() && d->textCursor.column() == 0)
        return;
    moveChar(left, extend);
}

void ZazodViewInternal::cursorNextChar(bool extend)
{
    moveChar(right, extend);
}

// Moves one character to either side, with the direction's value as the step. Depending on the
// wrapCursor setting the step crosses into the neighbouring line or stays within the present one.
void ZazodViewInternal::moveChar(Bias direction, bool extend)
{
    Penna::Cursor target;
    if (d->m_view->wrapCursor()) {
        WrappingCursor c(this, d->textCursor.toCursor());
        c.makeValid();
        c += int(direction);
        target = c;
    } else {
        BoundedCursor c(this, d->textCursor.toCursor());
        c.makeValid();
        c += int(direction);
        target = c;
    }
    // The order matters here and in the other movements: updateSelection still needs the old
    // cursor. With nothing selected and the cursor at column 5, a selecting move to 6 must anchor
    // at 5; after updateCursor the anchor would be 6 and the selection empty.
    updateSelection(target, extend);
    updateCursor(target);
}

// Goes to the real start or end of the document line, whatever view lines it is wrapped into; home
// and end handle those before they call this.
void ZazodViewInternal::moveEdge(Bias direction, bool extend)
{
    BoundedCursor c(this, d->textCursor.toCursor());
    c.makeValid();
    c.moveToLineEdge(int(direction));
    const Penna::Cursor target = c;
    updateSelection(target, extend);
    updateCursor(target);
}

// ---------------------------------------------------------------- word moves

void ZazodViewInternal::wordPrev(bool extend)
{
    // A word movement crosses lines even when the wrapCursor setting is off, hence this cursor
    // class.
    WrappingCursor c(this, d->textCursor.toCursor());
    c.makeValid();
    // Captures c by reference, so each call reads the character before the cursor's current place,
    // not the one it started from.
    const auto before = [this, &c]() { return d->characterAt(c.line(), c.column() - 1); };

    while (c.column() > 0 && before().isSpace())
        c -= 1;

    // Reached also when only blanks lay before the cursor: from column 3 of a line indented by
    // three, the movement goes on into the line above.
    if (c.column() == 0) {
        c -= 1;
    } else if (d->isWordCharacter(before())) {
        // A run of word characters and a run of other signs each count as one unit. In "foo  bar"
        // from column 5, the blanks are skipped to column 3 and the word then leads to column 0.
        while (c.column() > 0 && d->isWordCharacter(before()))
            c -= 1;
    } else {
        while (c.column() > 0 && !d->isWordCharacter(before()) && !before().isSpace())
            c -= 1;
    }

    const Penna::Cursor target = c;
    updateSelection(target, extend);
    updateCursor(target);
}

// Moves to the start of the next unit: past the present word or run of signs, then past the blanks
// behind it. In "foo, bar" the stops from column 0 are 3, before the comma, and 5, before the
// second word.
void ZazodViewInternal::wordNext(bool extend)
{
    WrappingCursor c(this, d->textCursor.toCursor());
    c.makeValid();
    // One length is enough for the loops, because they never leave the line. Just the step from
    // the line's end crosses over, and that one returns without looping.
    const int length = d->m_view->doc()->lineLength(c.line());
    const auto at = [this, &c]() { return d->characterAt(c.line(), c.column()); };

    if (c.column() >= length) {
        c += 1;
    } else {
        if (d->isWordCharacter(at())) {
            while (c.column() < length && d->isWordCharacter(at()))
                c += 1;
        } else {
            while (c.column() < length && !d->isWordCharacter(at()) && !at().isSpace())
                c += 1;
        }
        while (c.column() < length && at().isSpace())
            c += 1;
    }

    const Penna::Cursor target = c;
    updateSelection(target, extend);
    updateCursor(target);
}

// ---------------------------------------------------------------- home and end

void ZazodViewInternal::home(bool extend)
{
    if (d->m_view->dynWordWrap()) {
        const ZazodTextLayout layout = currentLayout();
        // On a continued view line, Home goes first to the start of that view line. Pressed again
        // there, the second condition fails and the start of the document line is next.
        if (layout.isValid() && layout.startCol() != 0 && d->textCursor.column() != layout.startCol()) {
            const Penna::Cursor target = layout.start();
            updateSelection(target, extend);
            updateCursor(target);
            return;
        }
    }

    ZazodDocument *doc = d->m_view->doc();
    if (!doc->config()->smartHome()) {
        moveEdge(left, extend);
        return;
    }

    const Zazod::TextLine line = doc->zazodTextLine(d->textCursor.line());
    if (!line)
        return;

    const int first = line->firstChar();
    Penna::Cursor target = d->textCursor.toCursor();
    // Switches between the first character of the text and column 0. In a line indented by four,
    // Home leads from column 7 to 4, from 4 to 0 and from 0 back to 4. A line without text gives
    // -1 and leads to 0.
    target.setColumn(first == -1 || target.column() == first ? 0 : first);
    updateSelection(target, extend);
    updateCursor(target, true);
}

// The counterpart of home: first the end of the wrapped view line, then the end of the document
// line, and with smart home on, a further press from there goes back in front of trailing blanks.
void ZazodViewInternal::end(bool extend)
{
    if (d->m_view->dynWordWrap()) {
        const ZazodTextLayout layout = currentLayout();
        // The column endCol of a wrapped view line already belongs to the next one, so the last
        // place to stand is one before it: 39 when the view line ends at 40.
        if (layout.isValid() && layout.wrap() && d->textCursor.column() < layout.endCol() - 1) {
            const Penna::Cursor target(d->textCursor.line(), layout.endCol() - 1);
            updateSelection(target, extend);
            updateCursor(target);
            return;
        }
    }

    ZazodDocument *doc = d->m_view->doc();
    if (!doc->config()->smartHome()) {
        moveEdge(right, extend);
        return;
    }

    const Zazod::TextLine line = doc->zazodTextLine(d->textCursor.line());
    if (!line)
        return;

    // In "foo" with two blanks behind it the length is 5 and the last character is at 2, so End at
    // column 5 goes back to 3. The next press finds the cursor away from the end and returns to 5.
    if (d->textCursor.column() == line->length()) {
        const Penna::Cursor target(d->textCursor.line(), line->lastChar() + 1);
        updateSelection(target, extend);
        updateCursor(target, true);
    } else {
        moveEdge(right, extend);
    }
}

// ---------------------------------------------------------------- view lines

ZazodTextLayout ZazodViewInternal::currentLayout()
{
    return cache()->textLayout(d->textCursor.toCursor());
}

// Gives the view line above the cursor: an earlier part of the same wrapped line, or else the last
// part (-1) of the visible line before it.
ZazodTextLayout ZazodViewInternal::previousLayout()
{
    const int index = cache()->viewLine(d->textCursor.toCursor());
    if (index > 0)
        return cache()->textLayout(unsigned(d->textCursor.line()), index - 1);
    const int line = d->m_view->textFolding().visibleLineToLine(d->visualCursor.line() - 1);
    return cache()->textLayout(unsigned(qMax(0, line)), -1);
}

ZazodTextLayout ZazodViewInternal::nextLayout()
{
    const int index = cache()->viewLine(d->textCursor.toCursor()) + 1;
    if (index < cache()->viewLineCount(d->textCursor.line()))
        return cache()->textLayout(unsigned(d->textCursor.line()), index);
    // Reached after the last part of a wrapped line; the next visible line then starts with its
    // part 0.
    const int line = d->m_view->textFolding().visibleLineToLine(d->visualCursor.line() + 1);
    return cache()->textLayout(unsigned(qMax(0, line)), 0);
}

// The largest x the cursor may take in a view line. Without wrapCursor nothing limits it on an
// unwrapped view line, since the cursor may stand beyond the text there.
int ZazodViewInternal::lineMaxCursorX(const ZazodTextLayout &range)
{
    if (!d->m_view->wrapCursor() && !range.wrap())
        return INT_MAX;

    int maxX = range.endX();
    // The place after the last character of a wrapped view line is the start of the next one, so
    // that character's width is taken off: with the end at 400 and a character 8 wide, the limit
    // is 392.
    if (maxX && range.wrap()) {
        const QChar lastCharInLine = d->characterAt(range.line(), range.endCol() - 1);
        maxX -= int(renderer()->config()->fontMetrics().horizontalAdvance(lastCharInLine));
    }
    return maxX;
}

// The same limit as in lineMaxCursorX, as a column: 39 for a wrapped view line that ends at 40,
// the end itself for one that is not wrapped.
int ZazodViewInternal::lineMaxCol(const ZazodTextLayout &range)
{
    int maxCol = range.endCol();
    if (maxCol && range.wrap())
        --maxCol;
    return maxCol;
}

// An open completion popup takes the key, except while selecting, which always works on the text.
void ZazodViewInternal::cursorUp(bool extend)
{
    if (!extend && d->m_view->isCompletionActive()) {
        d->m_view->completionWidget()->cursorUp();
        return;
    }

    // In the first visible line there may still be wrapped parts above the cursor, so with dynamic
    // wrapping the part has to be the first one too. Returning here leaves the selection as it is.
    if (d->visualCursor.line() == 0 && (!d->m_view->dynWordWrap() || cache()->viewLine(d->textCursor.toCursor()) == 0))
        return;

    // stickyX is the x that vertical movements aim for. Keeping it lets the cursor pass through a
    // short line and come back to its former x in the next long one.
    d->keepStickyX = true;
    const Penna::Cursor target = renderer()->xToCursor(previousLayout(), d->stickyX, !d->m_view->wrapCursor());
    updateSelection(target, extend);
    updateCursor(target);
}

void ZazodViewInternal::cursorDown(bool extend)
{
    if (!extend && d->m_view->isCompletionActive()) {
        d->m_view->completionWidget()->cursorDown();
        return;
    }

    const int lastVisible = d->m_view->textFolding().visibleLines() - 1;
    // The mirror of the test in cursorUp: the end is reached in the last visible line and, with
    // dynamic wrapping, in its last part.
    if (d->visualCursor.line() >= lastVisible
        && (!d->m_view->dynWordWrap()
            || cache()->viewLine(d->textCursor.toCursor()) >= cache()->lastViewLine(d->textCursor.line())))
        return;

    d->keepStickyX = true;
    const Penna::Cursor target = renderer()->xToCursor(nextLayout(), d->stickyX, !d->m_view->wrapCursor());
    updateSelection(target, extend);
    updateCursor(target);
}

// Moves the cursor by view lines, upwards for a negative count. The offset is reckoned in visible
// lines, so the result is turned back into a document line before the cursor gets it.
void ZazodViewInternal::scrollLines(int lines, bool extend)
{
    Penna::Cursor target = viewLineOffset(d->visualCursor, lines, true);
    target.setLine(d->m_view->textFolding().visibleLineToLine(target.line()));
    updateSelection(target, extend);
    updateCursor(target);
}

// ---------------------------------------------------------------- pages

void ZazodViewInternal::pageUp(bool extend, bool halfPage)
{
    // Unlike cursorUp, the popup takes this key even while selecting.
    if (d->m_view->isCompletionActive()) {
        d->m_view->completionWidget()->pageUp();
        return;
    }

    // The cursor's row on screen has to be read before scrolling; moveToScreenRow puts the cursor
    // back on it afterwards.
    const int viewLine = cache()->displayViewLine(d->visualCursor);
    const bool atTop = startPos() == Penna::Cursor(0, 0);
    // With 40 lines on display and a margin of 2, a page is 37 lines and half a page 17. The limit
    // of 0 keeps a very small view from turning the direction round.
    const int lines = halfPage ? qMax(linesDisplayed() / 2 - 1 - d->scrollMargin, 0)
                               : qMax(linesDisplayed() - 1 - d->scrollMargin, 0);

    d->keepStickyX = true;

    // At the top of the document there is nothing left to scroll, so the cursor itself moves, as
    // it does when the document is set to that behaviour.
    if (d->m_view->doc()->pageUpDownMovesCursor() || atTop) {
        scrollLines(-lines, extend);
        return;
    }

    Penna::Cursor newStart = viewLineOffset(startPos(), -lines - 1);
    scrollPos(newStart);
    d->moveToScreenRow(newStart, viewLine, extend);
}

void ZazodViewInternal::pageDown(bool extend, bool halfPage)
{
    if (d->m_view->isCompletionActive()) {
        d->m_view->completionWidget()->pageDown();
        return;
    }

    const int viewLine = cache()->displayViewLine(d->visualCursor);
    // The cached largest start may be stale; asking refreshes it.
    const bool atEnd = startPos() >= maxStartPos();
    const int lines = halfPage ? qMax(linesDisplayed() / 2 - 1 - d->scrollMargin, 0)
                               : qMax(linesDisplayed() - 1 - d->scrollMargin, 0);

    d->keepStickyX = true;

    if (d->m_view->doc()->pageUpDownMovesCursor() || atEnd) {
        scrollLines(lines, extend);
        return;
    }

    // One line further than the movement by cursor goes: 38 lines in a view of 40 with a margin of
    // 2.
    Penna::Cursor newStart = viewLineOffset(startPos(), lines + 1);
    scrollPos(newStart);
    d->moveToScreenRow(newStart, viewLine, extend);
}

// Puts the cursor on the given row of a view that starts at start, so that it seems to stand still
// while the text pages past. The row is found in visible lines, turned into a real position, and
// the column then follows from stickyX.
void ZazodViewInternalPrivate::moveToScreenRow(const Penna::Cursor &start, int viewLine, bool extend)
{
    Penna::Cursor target = q->toRealCursor(q->viewLineOffset(start, viewLine, true));
    target = q->renderer()->xToCursor(q->cache()->textLayout(target), stickyX, !m_view->wrapCursor());
    // Set here as well, so that it holds for the updateCursor below whatever the scrolling before
    // did with it.
    keepStickyX = true;
    q->updateSelection(target, extend);
    q->updateCursor(target);
}

// ---------------------------------------------------------------- document ends

void ZazodViewInternal::top(bool extend)
{
    // Goes to the first line but keeps the x position, whereas top_home goes to its very first
    // column.
    const Penna::Cursor target = renderer()->xToCursor(cache()->textLayout(Penna::Cursor(0, 0)), d->stickyX,
                                                       !d->m_view->wrapCursor());
    updateSelection(target, extend);
    updateCursor(target);
}

void ZazodViewInternal::bottom(bool extend)
{
    // Column 0 picks the first view line of the last document line, even if that line is wrapped
    // into several.
    const Penna::Cursor last(d->m_view->doc()->lastLine(), 0);
    const Penna::Cursor target = renderer()->xToCursor(cache()->textLayout(last), d->stickyX, !d->m_view->wrapCursor());
    updateSelection(target, extend);
    updateCursor(target);
}

void ZazodViewInternal::top_home(bool extend)
{
    // The popup takes the key even while selecting, as it does for the page keys.
    if (d->m_view->isCompletionActive()) {
        d->m_view->completionWidget()->top();
        return;
    }
    const Penna::Cursor target(0, 0);
    updateSelection(target, extend);
    updateCursor(target);
}

void ZazodViewInternal::bottom_end(bool extend)
{
    if (d->m_view->isCompletionActive()) {
        d->m_view->completionWidget()->bottom();
        return;
    }
    ZazodDocument *doc = d->m_view->doc();
    const Penna::Cursor target(doc->lastLine(), doc->lineLength(doc->lastLine()));
    updateSelection(target, extend);
    updateCursor(target);
}

// Stays the scroll margin away from the edge, so that placing the cursor gives no cause to scroll:
// with a margin of 2 it lands on the third row. bottomOfView does the same from the last row
// upwards.
void ZazodViewInternal::topOfView(bool extend)
{
    const Penna::Cursor target = toRealCursor(viewLineOffset(startPos(), d->scrollMargin));
    updateSelection(target, extend);
    updateCursor(target);
}

void ZazodViewInternal::bottomOfView(bool extend)
{
    const Penna::Cursor target = toRealCursor(viewLineOffset(endPos(), -d->scrollMargin));
    updateSelection(target, extend);
    updateCursor(target);
}

// ---------------------------------------------------------------- brackets

Penna::Cursor ZazodViewInternal::findMatchingBracket()
{
    // The three ranges are kept up to date elsewhere; an invalid bracketRange means there is no
    // pair at the cursor.
    if (!d->brackets.bracketRange->toRange().isValid())
        return Penna::Cursor::invalid();

    const Penna::Cursor cursor = d->textCursor.toCursor();
    const Penna::Range startMark = d->brackets.bracketStartMark->toRange();
    const Penna::Range endMark = d->brackets.bracketEndMark->toRange();
    // A bracket counts when the cursor is before or right behind it, and the jump goes to the
    // outer side of its partner, so a selection takes in both. In "(abc)" columns 0 and 1 lead to
    // 5, and 4 and 5 lead to 0. In "()" column 1 touches both; the opening one is tested first, so
    // it leads to 2.
    if (startMark.contains(cursor) || startMark.end() == cursor)
        return endMark.end();
    if (endMark.contains(cursor) || endMark.end() == cursor)
        return startMark.start();
    return Penna::Cursor::invalid();
}

// Without a partner neither cursor nor selection changes, which mouseDoubleClickEvent relies on
// when it calls this after every selected word.
void ZazodViewInternal::cursorToMatchingBracket(bool extend)
{
    const Penna::Cursor target = findMatchingBracket();
    if (!target.isValid())
        return;
    updateSelection(target, extend);
    updateCursor(target);
}

// ---------------------------------------------------------------- selection growth

void ZazodViewInternal::updateSelection(const Penna::Cursor &target, bool extend)
{
    // A plain movement drops the selection together with the anchor and the clicked word or line,
    // so the next selection starts afresh. Persistent selections keep all three.
    if (!extend) {
        if (!d->m_view->config()->persistentSelection()) {
            d->m_view->clearSelection();
            d->clickSelection = Penna::Range::invalid();
            d->selectionAnchor = Penna::Cursor::invalid();
        }
    } else {
        d->growSelection(target);
        // Tells the release of the mouse button or of Shift that there is a new selection to copy.
        d->userChangedSelection = true;
    }

    // The positions are computed only while assistive tools are listening. They are offsets into
    // the whole text; no selection is reported as 0 and 0.
    if (QAccessible::isActive()) {
        int start = 0;
        int end = 0;
        if (d->m_view->selection()) {
            const Penna::Range range = d->m_view->selectionRange();
            start = ZazodViewAccessible::positionFromCursor(d->m_view->doc(), range.start());
            end = ZazodViewAccessible::positionFromCursor(d->m_view->doc(), range.end());
        }
        QAccessibleTextSelectionEvent event(this, start, end);
        QAccessible::updateAccessibility(&event);
    }
}

// Sets the selection from the anchor to the target according to dragSelectionMode. The target is a
// copy because the word and line modes widen it. The word or line that was clicked first always
// stays selected, so the anchor changes to its other side when the pointer crosses it.
void ZazodViewInternalPrivate::growSelection(Penna::Cursor target)
{
    ZazodDocument *doc = m_view->doc();
    // Still the position before the movement, because updateSelection runs ahead of updateCursor.
    const Penna::Cursor cursor = textCursor.toCursor();
    const Penna::Range selection = m_view->selectionRange();

    const bool startAnew = !m_view->selection() || selectionAnchor.line() == -1
                           || (m_view->config()->persistentSelection()
                               && !(selection.contains(cursor) || selection.start() == cursor
                                    || selection.end() == cursor));
    if (startAnew) {
        selectionAnchor = cursor;
        q->setSelection(Penna::Range(cursor, target));
        return;
    }

    // Puts back the word or line the click chose; false when there is none.
    const auto restore = [this]() {
        // Without a clicked word or line the selection simply stays as it is.
        if (clickSelection.isValid())
            q->setSelection(clickSelection);
    };

    switch (dragSelectionMode) {
    case 1: // pointer, by characters
        // With columns 4 to 9 clicked, a target at 12 selects 4 to 12 and one at 2 selects 2 to 9;
        // in between, the clicked part alone is selected again.
        if (clickSelection.isValid()) {
            if (target > clickSelection.end()) {
                selectionAnchor = clickSelection.start();
            } else if (target < clickSelection.start()) {
                selectionAnchor = clickSelection.end();
            } else {
                restore();
                return;
            }
        }
        break;

    case 2: { // words
        if (!clickSelection.isValid())
            clickSelection.setStart(clickSelection.end());
        const Penna::Cursor wordStart = clickSelection.start();
        const int length = doc->lineLength(target.line());
        if (target > wordStart) {
            selectionAnchor = wordStart;
            // Going forward, the word the pointer is in is taken up to its end. In "foo bar baz"
            // with "bar" clicked, a target at column 9 is carried to 11. At column 8 the character
            // before it is a blank, so "baz" is not taken yet.
            if (target.column() > 0 && isWordCharacter(characterAt(target.line(), target.column() - 1))) {
                int c = target.column();
                while (c < length && isWordCharacter(characterAt(target.line(), c)))
                    ++c;
                target.setColumn(c);
            }
        } else if (target < wordStart) {
            selectionAnchor = clickSelection.end();
            // Going backward, the target moves to the word's start only from inside it: in "foo
            // bar baz" column 1 is carried to 0, and the selection then runs from 0 to 7, while
            // column 3, right behind "foo", stays where it is.
            if (target.column() > 0 && target.column() < length
                && isWordCharacter(characterAt(target.line(), target.column()))
                && isWordCharacter(characterAt(target.line(), target.column() - 1))) {
                int c = target.column();
                while (c > 0 && isWordCharacter(characterAt(target.line(), c - 1)))
                    --c;
                target.setColumn(c);
            }
        } else {
            restore();
            return;
        }
        break;
    }

    case 3: { // lines
        if (!clickSelection.isValid()) {
            const Penna::Cursor at(q->endLine(), 0);
            clickSelection = Penna::Range(at, at);
        }
        const int clickLine = clickSelection.start().line();
        const int last = doc->lastLine();
        if (target.line() > clickLine) {
            if (target.line() >= last)
                target = Penna::Cursor(target.line(), doc->lineLength(target.line()));
            else
                target = Penna::Cursor(target.line() + 1, 0);
            selectionAnchor = Penna::Cursor(clickSelection.start().line(), 0);
        } else if (target.line() < clickLine) {
            target.setColumn(0);
            selectionAnchor = clickSelection.end();
            // A clicked part that ends inside its line is stretched to the start of the next line,
            // or in the last line to the line's end, so the clicked line is complete.
            if (selectionAnchor.column() > 0) {
                if (selectionAnchor.line() >= last)
                    selectionAnchor.setColumn(doc->lineLength(selectionAnchor.line()));
                else
                    selectionAnchor = Penna::Cursor(selectionAnchor.line() + 1, 0);
            }
        } else {
            restore();
            return;
        }
        break;
    }

    default: // keyboard
        break;
    }

    q->setSelection(Penna::Range(selectionAnchor, target));
}

// Changes the view's selection without having viewSelectionChanged run for it; other listeners
// still get the signal. The connection has to be restored after each call, or later changes made
// by the view would go unnoticed here.
void ZazodViewInternal::setSelection(const Penna::Range &range)
{
    disconnect(d->m_view, &Penna::View::selectionChanged, this, &ZazodViewInternal::viewSelectionChanged);
    d->m_view->setSelection(range);
    connect(d->m_view, &Penna::View::selectionChanged, this, &ZazodViewInternal::viewSelectionChanged);
}

// ---------------------------------------------------------------- editing at the cursor

void ZazodViewInternal::doReturn()
{
    ZazodViewEditing(d->m_view->doc(), d->m_view).newLine();
    // The relative line numbers count from the cursor's line, which the new line has changed.
    d->iconBorder->updateViRelLineNumbers();
    updateView();
}

void ZazodViewInternal::doSmartNewline()
{
    ZazodDocument *doc = d->m_view->doc();
    const int ln = d->textCursor.line();
    const int cx = d->textCursor.column();
    const Zazod::TextLine line = doc->zazodTextLine(ln);
    if (!line)
        return;

    // The indentation and a leading comment or bullet sign, up to the first
    // letter, digit or underscore and never beyond the cursor.
    int col = qMin(cx, line->firstChar());
    if (col == -1) {
        col = line->length();
    } else {
        // In "  // foo" with the cursor at the end, the loop starts at column 2, passes both
        // slashes and the blank and stops at the letter in column 5, so the new line starts with "
        // // ". With the cursor at column 3 it stops there, and the prefix is "  /".
        while (col < line->length() && col < cx) {
            const QChar c = line->at(col);
            if (c.isLetterOrNumber() || c == QLatin1Char('_'))
                break;
            ++col;
        }
    }
    // Taken before the line is split, since the split changes its text.
    const QString prefix = line->text().left(col);

    // Split and insertion form one edit, so one undo takes back both.
    doc->editStart();
    doc->editWrapLine(ln, cx);
    doc->insertText(Penna::Cursor(ln + 1, 0), prefix);
    doc->editEnd();

    updateView();
}

void ZazodViewInternal::doDelete()
{
    ZazodViewEditing(d->m_view->doc(), d->m_view).del(d->textCursor.toCursor());
}

void ZazodViewInternal::doBackspace()
{
    ZazodViewEditing(d->m_view->doc(), d->m_view).backspace(d->textCursor.toCursor());
}

void ZazodViewInternal::doTabulator()
{
    ZazodViewEditing(d->m_view->doc(), d->m_view).insertTab(d->textCursor.toCursor());
}

void ZazodViewInternal::doTranspose()
{
    d->m_view->doc()->transpose(d->textCursor.toCursor());
}

void ZazodViewInternal::doDeletePrevWord()
{
    d->deleteWord(true);
}

void ZazodViewInternal::doDeleteNextWord()
{
    d->deleteWord(false);
}

// Deletes by selecting: the word movement extends the selection and the selected text is then
// removed, all in one edit. What counts as a word is therefore the same as for moving, and a
// selection that is already there is treated by the rules of growSelection.
void ZazodViewInternalPrivate::deleteWord(bool backwards)
{
    ZazodDocument *doc = m_view->doc();
    doc->editStart();
    if (backwards)
        q->wordPrev(true);
    else
        q->wordNext(true);
    // Has to be read before the removal, after which there is no selection left to tell which part
    // of the view needs repainting.
    const Penna::Range removed = m_view->selectionRange();
    m_view->removeSelectedText();
    doc->editEnd();
    q->tagRange(removed, true);
    q->updateDirty();
}

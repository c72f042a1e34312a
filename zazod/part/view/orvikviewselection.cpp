// The view's selection and cursor interface: the selection as a moving range
// with block mode, the queries the renderer asks line by line, word and line
// selection, and the cursor operations that check their arguments and hand
// over to the text area.

#include "orvikview.h"
#include "orvikview_p.h"

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orviktextline.h"
#include "orviktextlayout.h"
#include "orviktextrange.h"
#include "orvikviewinternal.h"

#include <QAction>

// The range starts out invalid, which stands for no selection. Without a document there is no
// range at all, and currentSelection and storeSelection cope with the null pointer.
Zazod::TextRange *ZazodViewPrivate::makeSelectionRange(ZazodView *view, ZazodDocument *document)
{
    if (!document)
        return nullptr;
    // Text typed at the selection's start joins it, text at its end does not;
    // edits may leave it empty without making it invalid.
    auto *range = new Zazod::TextRange(document->buffer(), Penna::Range::invalid(), Penna::MovingRange::ExpandLeft,
                                       Penna::MovingRange::AllowEmpty);
    range->setView(view);
    range->setZDepth(-100000.0);
    return range;
}

Penna::Range ZazodViewPrivate::currentSelection() const
{
    return m_selection ? m_selection->toRange() : Penna::Range::invalid();
}

// Without a range the new value is dropped and currentSelection goes on answering the invalid
// range.
void ZazodViewPrivate::storeSelection(const Penna::Range &range)
{
    if (m_selection)
        m_selection->setRange(range);
}

// An unchanged range returns early, with no repaint and no signal. The old range is read before
// the new one is stored, because tagSelection compares it with what is stored by then.
bool ZazodView::setSelection(const Penna::Range &selection)
{
    const Penna::Range old = d->currentSelection();
    if (old.start() == selection.start() && old.end() == selection.end())
        return true;

    // An empty range is stored as the invalid one, so setting it amounts to having no selection.
    d->storeSelection(selection.isEmpty() ? Penna::Range::invalid() : selection);
    tagSelection(old);
    repaintText(true);
    emit selectionChanged(this);
    return true;
}

bool ZazodView::selection() const
{
    const Penna::Range range = d->currentSelection();
    if (d->m_blockSelection)
        return range != Penna::Range::invalid();
    return range.isValid();
}

// The reference points to one held copy that the next call overwrites. Take a copy of the range if
// it must outlive another call or a change of the selection.
const Penna::Range &ZazodView::selectionRange() const
{
    d->m_holdSelectionRange = d->currentSelection();
    return d->m_holdSelectionRange;
}

QString ZazodView::selectionText() const
{
    if (!d->m_doc)
        return QString();
    return d->m_doc->text(d->currentSelection(), d->m_blockSelection);
}

// Drops the selection and leaves the text alone; removeSelectionText is the one that deletes the
// text.
bool ZazodView::removeSelection()
{
    return clearSelection(true, true);
}

bool ZazodView::removeSelectionText()
{
    return removeSelectedText();
}

// Answers false, without a signal, when nothing is selected. Passing false for
// finishedChangingSelection lets a caller set another selection right after and have listeners
// told once, as setBlockSelection does.
bool ZazodView::clearSelection(bool redraw, bool finishedChangingSelection)
{
    if (!selection())
        return false;
    const Penna::Range old = d->currentSelection();
    d->storeSelection(Penna::Range::invalid());
    tagSelection(old);
    if (redraw)
        repaintText(true);
    if (finishedChangingSelection)
        emit selectionChanged(this);
    return true;
}

bool ZazodView::removeSelectedText()
{
    if (!selection() || !d->m_doc)
        return false;

    d->m_doc->editStart();
    // Taken by value before the removal: the moving range shifts as the text goes, and the block
    // case below still needs the old lines and columns.
    const Penna::Range range = d->currentSelection();
    d->m_doc->removeText(range, d->m_blockSelection);

    if (d->m_blockSelection) {
        // An empty block at the left edge of the removed columns stays.
        const int tabWidth = d->m_doc->config()->tabWidth();
        // Both lines are read after the removal. The two corners are compared in virtual columns
        // because tabs can make equal real columns differ on screen; a line that is not there
        // falls back to its real column.
        const Zazod::TextLine startLine = d->m_doc->plainZazodTextLine(range.start().line());
        const Zazod::TextLine endLine = d->m_doc->plainZazodTextLine(range.end().line());
        const int startVirtual = startLine ? startLine->toVirtualColumn(range.start().column(), tabWidth)
                                           : range.start().column();
        const int endVirtual = endLine ? endLine->toVirtualColumn(range.end().column(), tabWidth)
                                       : range.end().column();
        // The corners can lie either way round: virtual columns 9 and 4 put both ends at 4, each
        // turned back into a real column of its own line. A block on a single line becomes an
        // empty range, which setSelection stores as no selection.
        const int column = qMin(startVirtual, endVirtual);
        const Penna::Cursor start(range.start().line(),
                                  startLine ? startLine->fromVirtualColumn(column, tabWidth) : column);
        const Penna::Cursor end(range.end().line(), endLine ? endLine->fromVirtualColumn(column, tabWidth) : column);
        setSelection(Penna::Range(start, end));
        // The start is already a real column, so tab width 1 passes it through unchanged.
        setCursorPositionInternal(start, 1, false);
    } else {
        // The removal leaves the range empty but valid, so clearSelection still finds a selection,
        // stores the invalid range and sends the signal.
        clearSelection(false, true);
    }

    d->m_doc->editEnd();
    return true;
}

bool ZazodView::setBlockSelection(bool on)
{
    if (on == d->m_blockSelection)
        return true;

    d->m_blockSelection = on;
    // The selection is cleared and set again because setSelection would return early on an equal
    // range and the lines would not be redrawn in the new mode. The clearing stays silent, so
    // setSelection sends the one signal.
    const Penna::Range kept = d->currentSelection();
    const bool hadSelection = clearSelection(false, false);
    setSelection(kept);

    if (d->actions.m_toggleBlockSelection)
        d->actions.m_toggleBlockSelection->setChecked(on);
    // Has an effect only when block mode goes off: a cursor left beyond the end of its line is
    // then brought back to it.
    ensureCursorColumnValid();

    // Listeners learn of the mode change also without a selection.
    if (!hadSelection)
        emit selectionChanged(this);
    return true;
}

// Call this after the new range is stored, with the range that was there before; it marks the
// lines whose look may have changed.
void ZazodView::tagSelection(const Penna::Range &oldSelection)
{
    if (!selection()) {
        tagLines(oldSelection.start(), oldSelection.end(), true);
        return;
    }

    const Penna::Range now = d->currentSelection();
    if (oldSelection.start().line() == -1) {
        tagLines(now.start(), now.end(), true);
    } else if (d->m_blockSelection
               && (oldSelection.start().column() != now.start().column()
                   || oldSelection.end().column() != now.end().column())) {
        // In block mode a moved column changes the edge on each line of the block, so both ranges
        // are marked whole.
        tagLines(now.start(), now.end(), true);
        tagLines(oldSelection.start(), oldSelection.end(), true);
    } else {
        if (oldSelection.start() != now.start())
            tagLines(qMin(oldSelection.start(), now.start()), qMax(oldSelection.start(), now.start()), true);
        if (oldSelection.end() != now.end())
            tagLines(qMin(oldSelection.end(), now.end()), qMax(oldSelection.end(), now.end()), true);
    }
}

// Both ends count as selected, in block mode too, where lines and columns are checked separately.
bool ZazodView::cursorSelected(const Penna::Cursor &cursor) const
{
    const Penna::Range range = d->currentSelection();
    if (d->m_blockSelection) {
        return cursor.line() >= range.start().line() && cursor.line() <= range.end().line()
               && cursor.column() >= range.start().column() && cursor.column() <= range.end().column();
    }
    Penna::Cursor position = cursor;
    // With no selection this also keeps an invalid cursor from matching: (-1, -1) becomes (-1, 0),
    // which lies after the invalid range's end.
    if (position.column() < 0)
        position.setColumn(0);
    return range.start() <= position && position <= range.end();
}

bool ZazodView::lineSelected(int line) const
{
    return !d->m_blockSelection && d->currentSelection().containsLine(line);
}

// Grows outwards from the cursor in both directions. In "foo bar" column 5 gives columns 4 to 7,
// and column 3, just after the first word, gives 0 to 3. Where no word character touches the
// cursor, the present selection stays.
void ZazodView::selectWord(const Penna::Cursor &cursor)
{
    if (!d->m_doc)
        return;
    const Zazod::TextLine textLine = d->m_doc->plainZazodTextLine(cursor.line());
    if (!textLine)
        return;

    const QString &text = textLine->text();
    ZazodHighlighting *highlighting = d->m_doc->buffer().highlighting();
    auto isWordCharacter = [&](int column) {
        // A column outside the text yields a null character, so the cursor may lie past the line's
        // end.
        const QChar c = (column >= 0 && column < text.length()) ? text.at(column) : QChar();
        if (!highlighting)
            return c.isLetterOrNumber() || c == QLatin1Char('_');
        return highlighting->isInWord(c, textLine->attribute(column));
    };

    int start = cursor.column();
    int end = cursor.column();
    while (start > 0 && isWordCharacter(start - 1))
        --start;
    while (end < text.length() && isWordCharacter(end))
        ++end;
    if (end <= start)
        return;
    setSelection(Penna::Range(cursor.line(), start, cursor.line(), end));
}

void ZazodView::selectLine(const Penna::Cursor &cursor)
{
    if (!d->m_doc)
        return;
    const int line = cursor.line();
    if (line + 1 >= d->m_doc->lines())
        setSelection(Penna::Range(line, 0, line, d->m_doc->lineLength(line)));
    else
        setSelection(Penna::Range(line, 0, line + 1, 0));
}

// ------------------------------------------------------------------ cursor

bool ZazodView::setCursorPosition(Penna::Cursor position)
{
    // With tab width 1 a tab counts as one column, so a column within the text is kept as it is.
    return setCursorPositionInternal(position, 1, true);
}

bool ZazodView::setCursorPositionVisual(const Penna::Cursor &position)
{
    return setCursorPositionInternal(position, d->m_doc ? d->m_doc->config()->tabWidth() : 1, true);
}

// Answers false and leaves the cursor alone when there is no document or no such line.
// ensureCursorColumnValid relies on this.
bool ZazodView::setCursorPositionInternal(const Penna::Cursor &position, uint tabwidth, bool calledExternally)
{
    if (!d->m_doc)
        return false;
    const Zazod::TextLine textLine = d->m_doc->plainZazodTextLine(position.line());
    if (!textLine)
        return false;

    // A tab width of 0 would divide by zero below.
    const int width = int(qMax(1u, tabwidth));
    const QString &text = textLine->text();
    int x = 0;
    int z = 0;
    // A tab advances x to the next multiple of the width. With width 4, an "a", a tab and a "b"
    // take x to 1, 4 and 5.
    for (; z < text.length() && z < position.column(); ++z) {
        if (text.at(z) == QLatin1Char('\t'))
            x += width - (x % width);
        else
            ++x;
    }
    // Only block mode lets the cursor stand past the text. For column 8 on a line of 5 plain
    // characters x becomes 5 + 3 = 8; otherwise it stops at 5.
    if (d->m_blockSelection && z < position.column())
        x += position.column() - z;

    d->m_viewInternal->updateCursor(Penna::Cursor(position.line(), x), false, true, calledExternally);
    return true;
}

Penna::Cursor ZazodView::cursorPosition() const
{
    return d->m_viewInternal->getCursor();
}

Penna::Cursor ZazodView::cursorPositionVirtual() const
{
    return Penna::Cursor(d->m_viewInternal->getCursor().line(), virtualCursorColumn());
}

// Falls back to the real column when there is no document or line to measure tabs in.
int ZazodView::virtualCursorColumn() const
{
    const Penna::Cursor cursor = d->m_viewInternal->getCursor();
    if (!d->m_doc)
        return cursor.column();
    const Zazod::TextLine textLine = d->m_doc->plainZazodTextLine(cursor.line());
    if (!textLine)
        return cursor.column();
    return textLine->toVirtualColumn(cursor.column(), d->m_doc->config()->tabWidth());
}

void ZazodView::ensureCursorColumnValid()
{
    if (d->m_blockSelection || !d->m_doc)
        return;
    Penna::Cursor cursor = d->m_viewInternal->getCursor();
    // An invalid cursor line makes setCursorPosition fail: the cursor stays.
    if (!cursor.isValid() || cursor.column() > d->m_doc->lineLength(cursor.line())) {
        cursor.setColumn(d->m_doc->lineLength(cursor.line()));
        setCursorPosition(cursor);
    }
}

QPoint ZazodView::cursorToCoordinate(const Penna::Cursor &cursor) const
{
    return d->m_viewInternal->cursorToCoordinate(cursor, true, true);
}

Penna::Cursor ZazodView::coordinatesToCursor(const QPoint &coords) const
{
    // The point is in view coordinates: the text area takes the icon border
    // off first and answers the invalid position at a line's end.
    return d->m_viewInternal->coordinatesToCursor(coords, true);
}

QPoint ZazodView::cursorPositionCoordinates() const
{
    return d->m_viewInternal->cursorCoordinates(true);
}

QString ZazodView::currentTextLine()
{
    if (!d->m_doc)
        return QString();
    return d->m_doc->line(cursorPosition().line());
}

Penna::Range ZazodView::visibleRange()
{
    // Lays the lines out first, so that the end position is current.
    d->m_viewInternal->updateView();
    return Penna::Range(d->m_viewInternal->toRealCursor(d->m_viewInternal->startPos()),
                        d->m_viewInternal->toRealCursor(d->m_viewInternal->endPos()));
}

// ------------------------------------------------------------------ focus

void ZazodView::slotGotFocus()
{
    // In vi input mode the edit actions are left as they are, here and in slotLostFocus; the focus
    // signals go out in either mode, after the actions are switched.
    if (!viInputMode())
        activateEditActions();
    emit focusIn(this);
}

void ZazodView::slotLostFocus()
{
    if (!viInputMode())
        deactivateEditActions();
    emit focusOut(this);
}

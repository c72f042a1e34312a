/*
 * Carries out the edits that depend on a view's cursor, selection and input mode: typing, line
 * breaks, deleting, pasting, case changes and comment markers. Unless the view keeps its
 * selection, the typing commands first remove the selected text and go on from the position that
 * leaves. Edits made of several steps run between the document's editStart and editEnd, so a way
 * out after editStart has to pass editEnd. The view's cursor is then moved by hand only where the
 * edit did not carry it along. The automatic indenter is called once the transaction is closed.
 */
#include "orvikviewediting.h"

#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikhighlight.h"
#include "orviktextline.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "orvikvireplacemode.h"

// The view commands create such an object for the length of one call. The view may be null for
// typeChars, which then returns false, and for transform and comment, which then act as if nothing
// were selected; the other commands need a view.
ZazodViewEditing::ZazodViewEditing(ZazodDocument *document, ZazodView *view)
    : m_doc(document)
    , m_view(view)
{
}

namespace
{
// With this setting on, typing, deleting and pasting leave the selected text alone and work at the
// cursor.
bool persistentSelection(ZazodView *view)
{
    return view->config()->persistentSelection();
}

bool inViReplaceMode(ZazodView *view)
{
    // Vi input mode is tested first, so that the vi manager is fetched only when that mode is on.
    return view->viInputMode()
           && view->getViInputModeManager()->getCurrentViMode() == ZazodViInputModeManager::ReplaceMode;
}

// The view's cursor moves over text inserted at it, as a cursor that follows
// edits does; one that already followed is left alone.
void followInsertion(ZazodView *view, const Penna::Cursor &at, const Penna::Cursor &end)
{
    // For "ab" inserted at (3,5) the end is (3,7). A cursor still at (3,5) is put there; one that
    // the document has already moved fails the first test and is not moved twice.
    if (view->cursorPosition() == at && end != at)
        view->setCursorPosition(end);
}

// Where text ends when it is inserted at a position (not blockwise).
Penna::Cursor endOfInsertion(const Penna::Cursor &at, const QString &text)
{
    const int lineFeeds = text.count(QLatin1Char('\n'));
    if (lineFeeds == 0)
        return Penna::Cursor(at.line(), at.column() + text.length());
    return Penna::Cursor(at.line() + lineFeeds, text.length() - text.lastIndexOf(QLatin1Char('\n')) - 1);
}
}

// Returns false, with the document untouched, when there is no view, when the cursor line does not
// exist or when no character is left to type. After true the text is in, and the indenter and the
// view have been told.
bool ZazodViewEditing::typeChars(const QString &realChars)
{
    if (!m_view || !m_doc->plainZazodTextLine(m_view->cursorPosition().line()))
        return false;

    QString chars;
    for (const QChar c : realChars) {
        // A tab does not count as printable, hence its own test. Other control characters are
        // dropped, line feeds among them, so the typed text stays within one line.
        if (c.isPrint() || c == QLatin1Char('\t'))
            chars.append(c);
    }
    // Has to come before editStart, or the return would leave the transaction open. It also keeps
    // input that types nothing from deleting the selection.
    if (chars.isEmpty())
        return false;

    m_doc->editStart();

    if (!persistentSelection(m_view) && m_view->selection())
        m_view->removeSelectedText();

    // Read after the selection is gone, as the removal can move the cursor. It is used again at
    // the end to tell the view where the new text starts.
    const Penna::Cursor oldCursor = m_view->cursorPosition();

    const bool viReplace = inViReplaceMode(m_view);
    if (m_doc->config()->ovr() || viReplace) {
        // Overwriting stops at the end of the line: in "abcd" with the cursor at column 3, typing
        // "xy" gives width 1, so only "d" goes and the line grows by one. A cursor beyond the end
        // gives a negative width, and nothing is removed.
        const int width = qMin(chars.length(), m_doc->lineLength(oldCursor.line()) - oldCursor.column());
        if (viReplace && oldCursor.column() < m_doc->lineLength(oldCursor.line()))
            m_view->getViInputModeManager()->getViReplaceMode()->appendOverwrittenChar(m_doc->character(oldCursor));
        if (width > 0)
            m_doc->removeText(Penna::Range(oldCursor, width));
    }

    if (m_view->blockSelection() && m_view->selection()) {
        Penna::Range selection = m_view->selectionRange();
        const int startLine = qMax(0, selection.start().line());
        const int endLine = qMin(selection.end().line(), m_doc->lastLine());
        // Kept as a virtual column, because with tabs the same place on screen is a different
        // character index from line to line. Each line converts it back for itself.
        const int column = m_doc->toVirtualColumn(selection.end());
        for (int line = endLine; line >= startLine; --line) {
            const Penna::Cursor at(line, m_doc->fromVirtualColumn(line, column));
            m_doc->editInsertText(at.line(), at.column(), chars);
            followInsertion(m_view, at, Penna::Cursor(line, at.column() + chars.length()));
        }
        const int newColumn = m_doc->toVirtualColumn(m_view->cursorPosition());
        selection.setRange(
            Penna::Cursor(selection.start().line(), m_doc->fromVirtualColumn(selection.start().line(), newColumn)),
            Penna::Cursor(selection.end().line(), m_doc->fromVirtualColumn(selection.end().line(), newColumn)));
        m_view->setSelection(selection);
    } else {
        const Penna::Cursor at = m_view->cursorPosition();
        m_doc->insertText(at, chars);
        followInsertion(m_view, at, endOfInsertion(at, chars));
    }

    m_doc->editEnd();

    // Called after editEnd, with the cursor already behind the new text. The indenter is told only
    // the last character, even when several were typed at once.
    m_doc->autoIndent()->userTypedChar(m_view, m_view->cursorPosition(), chars.at(chars.length() - 1));
    m_view->slotTextInserted(m_view, oldCursor, chars);
    return true;
}

void ZazodViewEditing::newLine()
{
    m_doc->editStart();

    if (!persistentSelection(m_view) && m_view->selection()) {
        m_view->removeSelectedText();
        m_view->clearSelection();
    }

    const Penna::Cursor cursor = m_view->cursorPosition();
    // The cursor may stand beyond the end of its line, so the wrap position is clamped: column 12
    // on a line of 8 characters wraps at 8 and opens an empty line.
    const int line = qBound(0, cursor.line(), m_doc->lastLine());
    const int column = qMin(qMax(0, cursor.column()), m_doc->lineLength(line));
    m_doc->editWrapLine(line, column);
    // Compared with the cursor as it was before clamping, so the cursor goes to the new line only
    // if the wrap has left it in its old place.
    if (m_view->cursorPosition() == cursor)
        m_view->setCursorPosition(Penna::Cursor(line + 1, 0));

    m_doc->editEnd();

    // The line feed stands for the typed return. The cursor is on the new line by now, which is
    // the line to be indented.
    m_doc->autoIndent()->userTypedChar(m_view, m_view->cursorPosition(), QLatin1Char('\n'));
}

void ZazodViewEditing::backspace(const Penna::Cursor &c)
{
    if (!persistentSelection(m_view) && m_view->selection()) {
        Penna::Range range = m_view->selectionRange();
        m_doc->editStart();
        // A zero-width block takes the character left of it on every line.
        if (m_view->blockSelection() && m_doc->toVirtualColumn(range.start()) == m_doc->toVirtualColumn(range.end())
            && range.start().column() > 0) {
            range.setStart(Penna::Cursor(range.start().line(), range.start().column() - 1));
            m_view->setSelection(range);
        }
        m_view->removeSelectedText();
        m_doc->editEnd();
        return;
    }

    const int line = qMax(0, c.line());
    const int col = qMax(0, c.column());
    // At the very start of the document there is neither a character nor a line break before the
    // position.
    if (line == 0 && col == 0)
        return;

    if (col > 0) {
        if (m_doc->config()->backspaceIndents()) {
            const Zazod::TextLine l = m_doc->plainZazodTextLine(line);
            if (!l)
                return;
            const int tabWidth = m_doc->config()->tabWidth();
            // The comparison uses virtual columns, so tabs and spaces mix: with a tab width of 8,
            // column 2 after two tabs is virtual column 16. firstChar is negative on a line
            // without any text, and such a line counts as leading white space throughout.
            const int virtualColumn = l->toVirtualColumn(col, tabWidth);
            int firstNonSpace = l->firstChar();
            if (firstNonSpace > 0)
                firstNonSpace = l->toVirtualColumn(firstNonSpace, tabWidth);
            if (firstNonSpace < 0 || firstNonSpace >= virtualColumn) {
                // Within the leading white space: one level less.
                const int before = m_doc->lineLength(line);
                m_doc->indent(Penna::Range(line, 0, line, 0), -1);
                // The cursor has to go back by as many characters as the line has lost: when eight
                // spaces become four, column 8 turns into 4. If the edit has already moved the
                // cursor, the comparison fails and it is left alone.
                const int removed = before - m_doc->lineLength(line);
                if (removed > 0 && m_view->cursorPosition() == Penna::Cursor(line, col))
                    m_view->setCursorPosition(Penna::Cursor(line, qMax(0, col - removed)));
                return;
            }
        }
        m_doc->removeText(Penna::Range(line, col - 1, line, col));
        m_view->setCursorPosition(Penna::Cursor(line, col - 1));
        return;
    }

    // At column 0 the line is joined to the one above. A position below the last line is rejected,
    // since there is no line break before it to remove.
    const Zazod::TextLine previous = m_doc->plainZazodTextLine(line - 1);
    if (!previous || line >= m_doc->lines())
        return;
    int from = previous->length();
    // Static word wrap put that space there; the join takes it back.
    if (m_doc->config()->wordWrap() && previous->text().endsWith(QLatin1Char(' ')))
        --from;
    // The range covers the line break between the two lines, plus the trailing space of the upper
    // line if it was counted off above.
    m_doc->removeText(Penna::Range(line - 1, from, line, 0));
    if (m_view->cursorPosition() == Penna::Cursor(line, 0))
        m_view->setCursorPosition(Penna::Cursor(line - 1, from));
}

// Works like backspace in the other direction. The cursor needs no correction, because the text
// removed lies at or after the position.
void ZazodViewEditing::del(const Penna::Cursor &c)
{
    if (!persistentSelection(m_view) && m_view->selection()) {
        Penna::Range range = m_view->selectionRange();
        m_doc->editStart();
        // A zero-width block takes the character right of it on every line.
        if (m_view->blockSelection() && m_doc->toVirtualColumn(range.start()) == m_doc->toVirtualColumn(range.end())) {
            // An empty block at column 4 becomes columns 4 to 5. Unlike in backspace, column 0
            // needs no exception, as there can be a character to the right of it.
            range.setEnd(Penna::Cursor(range.end().line(), range.end().column() + 1));
            m_view->setSelection(range);
        }
        m_view->removeSelectedText();
        m_doc->editEnd();
        return;
    }

    if (c.line() < 0 || c.line() >= m_doc->lines() || c.column() < 0)
        return;
    // At or beyond the end of the line the line break is removed, measured from the real length
    // and not from the given column. At the end of the last line nothing is left to delete.
    const int length = m_doc->lineLength(c.line());
    if (c.column() < length)
        m_doc->removeText(Penna::Range(c, 1));
    else if (c.line() < m_doc->lastLine())
        m_doc->removeText(Penna::Range(c.line(), length, c.line() + 1, 0));
}

void ZazodViewEditing::insertTab(const Penna::Cursor &position)
{
    // The tab goes to the view's own cursor, which is read again after the selection has been
    // removed, so the position passed in plays no part.
    Q_UNUSED(position);
    if (!m_doc->isReadWrite())
        return;

    const int length = m_doc->lineLength(m_view->cursorPosition().line());
    m_doc->editStart();

    if (!persistentSelection(m_view) && m_view->selection()) {
        m_view->removeSelectedText();
    } else if (m_doc->config()->ovr() && m_view->cursorPosition().column() < length) {
        // Replacing a selection and overwriting exclude each other: once a selection was removed,
        // the character after it stays. At the end of the line nothing is overwritten, which keeps
        // the line break.
        const Penna::Cursor at = m_view->cursorPosition();
        if (inViReplaceMode(m_view))
            m_view->getViInputModeManager()->getViReplaceMode()->appendOverwrittenChar(m_doc->character(at));
        m_doc->removeText(Penna::Range(at, 1));
    }

    const Penna::Cursor at = m_view->cursorPosition();
    m_doc->editInsertText(at.line(), at.column(), QStringLiteral("\t"));
    followInsertion(m_view, at, Penna::Cursor(at.line(), at.column() + 1));
    m_doc->editEnd();
}

void ZazodViewEditing::paste(const QString &text)
{
    if (text.isEmpty())
        return;

    const int lineFeeds = text.count(QLatin1Char('\n'));
    // This safe point and the one at the end enclose the whole paste, including the indentation
    // that runs after the transaction.
    m_doc->undoManager()->undoSafePoint();
    m_doc->editStart();

    Penna::Cursor pos = m_view->cursorPosition();
    QString s = text;
    if (!persistentSelection(m_view) && m_view->selection()) {
        const Penna::Range selection = m_view->selectionRange();
        // The text goes to the start of the selection and not to the cursor, which can stand at
        // either end. Removing the selected text afterwards does not shift that start.
        pos = selection.start();
        if (m_view->blockSelection()) {
            pos = m_doc->rangeOnLine(selection, pos.line()).start();
            // A single piece of text fills each line of the block: "ab" over three lines becomes
            // "ab\nab\nab". The last line feed is cut off, or the block insert would have one
            // empty row more.
            if (lineFeeds == 0) {
                s += QLatin1Char('\n');
                s = s.repeated(selection.numberOfLines() + 1);
                s.chop(1);
            }
        }
        m_view->removeSelectedText();
    }

    if (m_doc->config()->ovr()) {
        const QStringList pieces = s.split(QLatin1Char('\n'));
        if (!m_view->blockSelection()) {
            const int endLine = qMin(pos.line() + pieces.count() - 1, m_doc->lastLine());
            // Works out where the pasted text will end, so that as much old text goes. "xyz" at
            // (1,4) ends at (1,7); "ab\ncde" at (1,4) ends at (2,3), since only a single piece
            // starts at the column of pos. The end is held within its line.
            int endColumn = pieces.last().length() + (pieces.count() == 1 ? pos.column() : 0);
            endColumn = qMin(endColumn, m_doc->lineLength(endLine));
            const Penna::Cursor end(endLine, endColumn);
            // A position beyond the end of its line can lie after the clamped end. Then there is
            // nothing to overwrite.
            if (pos < end)
                m_doc->removeText(Penna::Range(pos, end));
        } else {
            // In block mode each piece overwrites on its own line and no line break is removed.
            // Pieces that would fall below the last line have nothing to overwrite, and a line
            // that ends left of the block loses nothing.
            const int last = qMin(pos.line() + pieces.count(), m_doc->lines());
            for (int i = pos.line(); i < last; ++i) {
                const int width = pieces.at(i - pos.line()).length();
                const int end = qMin(pos.column() + width, m_doc->lineLength(i));
                if (end > pos.column())
                    m_doc->removeText(Penna::Range(i, pos.column(), i, end));
            }
        }
    }

    const bool block = m_view->blockSelection();
    m_doc->insertText(pos, s, block);
    if (!block)
        followInsertion(m_view, pos, endOfInsertion(pos, s));
    m_doc->editEnd();

    // A block paste leaves the cursor at the start of the inserted block, while other text takes
    // it along to its end.
    if (block)
        m_view->setCursorPositionInternal(pos, 1, false);

    if (m_doc->config()->indentPastedText())
        m_doc->autoIndent()->indent(m_view,
                              Penna::Range(Penna::Cursor(pos.line(), 0), Penna::Cursor(pos.line() + lineFeeds, 0)));

    if (!block)
        emit m_doc->charactersSemiInteractivelyInserted(pos, s);

    m_doc->undoManager()->undoSafePoint();
}

void ZazodViewEditing::align(const Penna::Range &range)
{
    m_doc->autoIndent()->indent(m_view, range);
}

void ZazodViewEditing::transform(const Penna::Cursor &position, ZazodDocument::TextTransform how)
{
    ZazodHighlighting *hl = m_doc->highlight();

    if (m_view && m_view->selection()) {
        const Penna::Range selection = m_view->selectionRange();
        const bool block = m_view->blockSelection();
        m_doc->editStart();
        for (int line = selection.start().line(); line <= selection.end().line(); ++line) {
            if (line < 0 || line >= m_doc->lines())
                continue;
            int startColumn = (line == selection.start().line() || block) ? selection.start().column() : 0;
            int endColumn = (line == selection.end().line() || block) ? selection.end().column() : m_doc->lineLength(line);
            // The end of a block can lie left of its start, so the columns are put in order for
            // each line.
            if (startColumn > endColumn)
                qSwap(startColumn, endColumn);
            const Penna::Range range(line, startColumn, line, endColumn);
            const QString old = m_doc->text(range);
            QString converted;
            switch (how) {
            case ZazodDocument::Uppercase:
                converted = old.toUpper();
                break;
            case ZazodDocument::Lowercase:
                converted = old.toLower();
                break;
            case ZazodDocument::Capitalize: {
                converted = old;
                const QString lineText = m_doc->line(line);
                for (int i = 0; i < converted.length(); ++i) {
                    bool up;
                    if (i == 0) {
                        // The first character is raised only if a word starts there: with "ell"
                        // selected in "hello" it stays, because "h" before it belongs to the word.
                        // The test for column 0 comes first, so no character before the line is
                        // read.
                        up = startColumn == 0
                             || ((line == selection.start().line() || block)
                                 && !hl->isInWord(lineText.at(startColumn - 1), 0));
                    } else {
                        up = !hl->isInWord(old.at(i - 1), 0);
                    }
                    if (up)
                        converted[i] = converted.at(i).toUpper();
                }
                break;
            }
            }
            // A piece that is already in the wanted case is not replaced, unlike the single
            // character further down.
            if (converted != old) {
                m_doc->removeText(range);
                m_doc->insertText(range.start(), converted);
            }
        }
        m_doc->editEnd();
        // Taking text out and putting it back moves the selection and the cursor, so both are set
        // again. ZazodView::capitalize relies on this for its second pass.
        m_view->setSelection(selection);
        m_view->setCursorPosition(position);
        return;
    }

    const Zazod::TextLine l = m_doc->zazodTextLine(position.line());
    if (!l || position.column() < 0)
        return;
    Penna::Cursor at = position;
    if (how == ZazodDocument::Capitalize) {
        // Goes back to the start of the word: with the cursor at column 6 of "foo bar" it stops at
        // column 4, and the "b" is raised. The bounds are tested first, so a position beyond the
        // end of the line reads nothing.
        while (at.column() > 0 && at.column() <= l->length()
               && hl->isInWord(l->at(at.column() - 1), l->attribute(at.column() - 1)))
            at.setColumn(at.column() - 1);
    }
    if (at.column() >= l->length())
        return;
    const QChar c = l->at(at.column());
    // Converted as a string and not as a character, since the result can be longer: a German sharp
    // s becomes "SS" in upper case.
    const QString converted = how == ZazodDocument::Lowercase ? QString(c).toLower() : QString(c).toUpper();
    // Replaced even when the case stays: the command always edits.
    m_doc->editStart();
    m_doc->removeText(Penna::Range(at, 1));
    m_doc->insertText(at, converted);
    m_doc->editEnd();
}

namespace
{
// The lines a single-line marker goes on: a selection ending at column 0
// leaves that line alone.
void selectedLines(const ZazodDocument &doc, const Penna::Range &selection, int &first, int &last)
{
    first = qMax(0, selection.start().line());
    last = qMin(selection.end().line(), doc.lines() - 1);
    if (selection.end().column() == 0 && selection.end().line() > 0 && last == selection.end().line())
        --last;
}
}

void ZazodViewEditing::addStartLineCommentToSelection(int attribute)
{
    int first;
    int last;
    selectedLines(*m_doc, m_view->selectionRange(), first, last);
    m_doc->editStart();
    for (int line = last; line >= first; --line)
        m_doc->addStartLineCommentToSingleLine(line, attribute);
    m_doc->editEnd();
}

// Returns true if at least one line had the marker; the others stay as they are. comment uses the
// result to decide whether a toggle has to add markers instead.
bool ZazodViewEditing::removeStartLineCommentFromSelection(int attribute)
{
    const QString marker = m_doc->highlight()->getCommentSingleLineStart(attribute);
    int first;
    int last;
    selectedLines(*m_doc, m_view->selectionRange(), first, last);
    bool removed = false;
    m_doc->editStart();
    for (int line = last; line >= first; --line) {
        // The marker with a space is tried first. The other way round "// a" would lose only the
        // slashes and keep the space.
        if (m_doc->removeStringFromBeginning(line, marker + QLatin1Char(' ')) || m_doc->removeStringFromBeginning(line, marker))
            removed = true;
    }
    m_doc->editEnd();
    return removed;
}

void ZazodViewEditing::addStartStopCommentToSelection(int attribute)
{
    ZazodHighlighting *hl = m_doc->highlight();
    const QString startMarker = hl->getCommentStart(attribute);
    const QString endMarker = hl->getCommentEnd(attribute);
    Penna::Range range = m_view->selectionRange();
    // A selection that ends at column 0 is pulled back to the end of the line above, so that the
    // end marker follows the last selected text and does not stand in front of the next line.
    if (range.end().column() == 0 && range.end().line() > 0) {
        const int line = range.end().line() - 1;
        range.setEnd(Penna::Cursor(line, m_doc->lineLength(line)));
    }
    m_doc->editStart();
    if (!m_view->blockSelection()) {
        // The end marker goes in first. The start marker would shift the end position if both are
        // on one line.
        m_doc->insertText(range.end(), endMarker);
        m_doc->insertText(range.start(), startMarker);
    } else {
        for (int line = range.start().line(); line <= range.end().line(); ++line) {
            // In a block each line gets its own pair of markers around its part of the block.
            const Penna::Range part = m_doc->rangeOnLine(range, line);
            m_doc->insertText(part.end(), endMarker);
            m_doc->insertText(part.start(), startMarker);
        }
    }
    m_doc->editEnd();
}

bool ZazodViewEditing::removeStartStopCommentFromSelection(int attribute)
{
    ZazodHighlighting *hl = m_doc->highlight();
    const QString startMarker = hl->getCommentStart(attribute);
    const QString endMarker = hl->getCommentEnd(attribute);
    const Penna::Range selection = m_view->selectionRange();

    int startLine = qMax(0, selection.start().line());
    int startColumn = selection.start().column();
    int endLine = qMin(selection.end().line(), m_doc->lastLine());
    int endColumn = selection.end().column();
    if (endLine < 0 || startLine > endLine)
        return false;
    // The last selected character.
    if (endColumn > 0) {
        // The end of a range is exclusive, while the search for the last non-space character needs
        // the column of a character. At column 0 that character is the last one of the line above.
        --endColumn;
    } else if (endLine > 0) {
        --endLine;
        endColumn = m_doc->lineLength(endLine) - 1;
    }

    // Both calls move the position they are given, so white space around the markers may be part
    // of the selection. If there is nothing but white space, there is no comment to remove.
    if (!m_doc->nextNonSpaceCharPos(startLine, startColumn) || !m_doc->previousNonSpaceCharPos(endLine, endColumn))
        return false;
    const int endMarkerColumn = endColumn - endMarker.length() + 1;
    if (endMarkerColumn < 0 || !m_doc->plainZazodTextLine(startLine)->matchesAt(startColumn, startMarker)
        || !m_doc->plainZazodTextLine(endLine)->matchesAt(endMarkerColumn, endMarker))
        return false;
    // Markers that share characters ("/*/") enclose nothing.
    if (startLine == endLine && startColumn + startMarker.length() > endMarkerColumn)
        return false;

    m_doc->editStart();
    // The end marker goes first, so that the column of the start marker stays valid and no shift
    // has to be worked out.
    m_doc->removeText(Penna::Range(endLine, endMarkerColumn, endLine, endColumn + 1));
    m_doc->removeText(Penna::Range(startLine, startColumn, startLine, startColumn + startMarker.length()));
    m_doc->editEnd();
    return true;
}

// change decides what happens: above 0 adds markers, below 0 removes them, and 0 removes them or,
// if none were found, adds them. The column is not used, and a line that does not exist is
// ignored.
void ZazodViewEditing::comment(int line, int column, int change)
{
    Q_UNUSED(column);
    const int l = int(line);
    const Zazod::TextLine textLine = m_doc->zazodTextLine(l);
    if (!textLine)
        return;

    ZazodHighlighting *hl = m_doc->highlight();
    const bool hasSelection = m_view && m_view->selection();
    const int startColumn = hasSelection ? m_view->selectionRange().start().column() : 0;
    int startAttribute = 0;
    // The markers depend on the highlighting at this place, as one document can hold several
    // languages. If the line has no character at that column, the last context of the line
    // decides.
    if (startColumn < textLine->length())
        startAttribute = textLine->attribute(startColumn);
    else if (!textLine->contextStack().isEmpty())
        startAttribute = hl->attribute(textLine->contextStack().last());

    const bool hasSingleLineMarker = !hl->getCommentSingleLineStart(startAttribute).isEmpty();
    const bool hasStartStopMarkers = !hl->getCommentStart(startAttribute).isEmpty()
                                     && !hl->getCommentEnd(startAttribute).isEmpty();

    // Markers going in must not make static word wrap break the line; the
    // setting itself stays as it is.
    const bool wasSuppressed = m_doc->setWordWrapSuppressed(true);
    m_doc->editStart();

    auto addComment = [&]() {
        if (!hasSelection) {
            if (hasSingleLineMarker)
                m_doc->addStartLineCommentToSingleLine(l, startAttribute);
            else if (hasStartStopMarkers)
                m_doc->addStartStopCommentToSingleLine(l, startAttribute);
            return;
        }
        const Penna::Range selection = m_view->selectionRange();
        const Zazod::TextLine first = m_doc->plainZazodTextLine(selection.start().line());
        const int firstNonSpace = first ? first->firstChar() : -1;
        // A selection that leaves out part of the text of its first or last line needs a start and
        // an end marker, as a line marker would comment out the rest too. Whole lines get line
        // markers: in "int a;" selecting only "a" gives the pair, selecting the whole line does
        // not. A blank first line counts as inside.
        const bool startsInside = firstNonSpace < 0 || selection.start().column() > firstNonSpace;
        const bool endsInside = selection.end().column() > 0
                                && selection.end().column() < m_doc->lineLength(selection.end().line());
        if (hasStartStopMarkers && (!hasSingleLineMarker || startsInside || endsInside))
            addStartStopCommentToSelection(startAttribute);
        else if (hasSingleLineMarker)
            addStartLineCommentToSelection(startAttribute);
    };

    if (change > 0) {
        addComment();
    } else {
        bool removed = false;
        if (!hasSelection) {
            // A single line tries the line marker first, a selection the enclosing pair first. The
            // second kind is tried only if the first was not found, so one call takes off one
            // layer.
            removed = hasSingleLineMarker && m_doc->removeStartLineCommentFromSingleLine(l, startAttribute);
            if (!removed && hasStartStopMarkers)
                removed = m_doc->removeStartStopCommentFromSingleLine(l, startAttribute);
        } else {
            removed = hasStartStopMarkers && removeStartStopCommentFromSelection(startAttribute);
            if (!removed && hasSingleLineMarker)
                removed = removeStartLineCommentFromSelection(startAttribute);
        }
        if (change == 0 && !removed)
            addComment();
    }

    m_doc->editEnd();
    // Put back to the former value, not simply to false, in case the caller had suppressed
    // wrapping already. It comes after editEnd, so that the end of the transaction still runs
    // without wrapping.
    m_doc->setWordWrapSuppressed(wasSuppressed);
}

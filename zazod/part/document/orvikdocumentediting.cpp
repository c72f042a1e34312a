// Editing commands of the document itself: comments of single lines, case
// changes, line joins, words and brackets, dictionary ranges and encoded
// characters. Those at a view's cursor and selection forward to
// ZazodViewEditing.

#include "orvikdocument.h"
#include "orvikdocument_p.h"
#include "orvikautoindent.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikhighlight.h"
#include "orvikmodifiedundo.h"
#include "orvikonthefly.h"
#include "orvikprefixstore.h"
#include "orvikspellcheckmanager.h"
#include "orviktextline.h"
#include "orvikundomanager.h"
#include "orvikviewediting.h"

#include <penna/documentcursor.h>
#include <penna/movingrange.h>

namespace
{
// Plain ASCII round, square and curly brackets count here; an angle bracket or a quote is no
// bracket for the matching below.
bool isBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']')
           || c == QLatin1Char('{') || c == QLatin1Char('}');
}

// Decides the direction of the search in findMatchingBracket: forward from an opening bracket,
// backward from a closing one.
bool isOpeningBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

QChar oppositeBracket(QChar c)
{
    switch (c.unicode()) {
    case '(':
        return QLatin1Char(')');
    case ')':
        return QLatin1Char('(');
    case '[':
        return QLatin1Char(']');
    case ']':
        return QLatin1Char('[');
    case '{':
        return QLatin1Char('}');
    // Reached by '}' but also by a character that is no bracket, so callers have to check with
    // isBracket first.
    default:
        return QLatin1Char('{');
    }
}
}

ZazodHighlighting *ZazodDocument::highlight() const
{
    return d->m_buffer->highlighting();
}

// ---------------------------------------------------------------- settings read by the views

bool ZazodDocument::wordWrap() const
{
    return d->m_config->wordWrap();
}

int ZazodDocument::wordWrapAt() const
{
    return d->m_config->wordWrapAt();
}

// Hands back the previous value, so a caller can put it back when done; nested suppressions then
// end with the state the outermost one found.
bool ZazodDocument::setWordWrapSuppressed(bool suppressed)
{
    const bool was = d->m_wordWrapSuppressed;
    d->m_wordWrapSuppressed = suppressed;
    return was;
}

bool ZazodDocument::pageUpDownMovesCursor() const
{
    return d->m_config->pageUpDownMovesCursor();
}

// ---------------------------------------------------------------- editing commands

// The commands at a view's cursor and selection live with the view.

bool ZazodDocument::typeChars(ZazodView *view, const QString &chars)
{
    // The helper is a temporary made for this one call, as in the other forwarding commands here,
    // so nothing kept inside it lasts from one command to the next.
    return ZazodViewEditing(this, view).typeChars(chars);
}

void ZazodDocument::newLine(ZazodView *view)
{
    ZazodViewEditing(this, view).newLine();
}

void ZazodDocument::backspace(ZazodView *view, const Penna::Cursor &position)
{
    ZazodViewEditing(this, view).backspace(position);
}

void ZazodDocument::del(ZazodView *view, const Penna::Cursor &position)
{
    ZazodViewEditing(this, view).del(position);
}

void ZazodDocument::insertTab(ZazodView *view, const Penna::Cursor &position)
{
    ZazodViewEditing(this, view).insertTab(position);
}

void ZazodDocument::paste(ZazodView *view, const QString &text)
{
    ZazodViewEditing(this, view).paste(text);
}

// Swaps the characters on both sides of the cursor; at column 0 it swaps the first two. In "abc"
// with the cursor at column 1, col becomes 0, "ab" is taken out and "ba" put in, giving "bac".
void ZazodDocument::transpose(const Penna::Cursor &cursor)
{
    const Zazod::TextLine l = plainZazodTextLine(cursor.line());
    if (!l || l->length() < 2 || cursor.column() < 0)
        return;
    int col = cursor.column();
    if (col > 0)
        --col;
    // At the end of the line there is no character to the right: in "abc" with the cursor at 3,
    // col is 2, 3 - 2 is below 2, and nothing changes.
    if (l->length() - col < 2)
        return;
    // Built before the removal, while both characters are still in the line.
    const QString swapped = QString(l->at(col + 1)) + l->at(col);
    editStart();
    editRemoveText(cursor.line(), col, 2);
    editInsertText(cursor.line(), col, swapped);
    editEnd();
}

void ZazodDocument::indent(Penna::Range range, int change)
{
    if (!isReadWrite())
        return;
    // The indenter may change many lines; the bracket of editStart and editEnd puts them in one
    // transaction.
    editStart();
    d->m_indenter->changeIndent(range, change);
    editEnd();
}

void ZazodDocument::align(ZazodView *view, const Penna::Range &range)
{
    ZazodViewEditing(this, view).align(range);
}

// ---------------------------------------------------------------- case, joins, words, brackets

void ZazodDocument::transform(ZazodView *view, const Penna::Cursor &position, TextTransform how)
{
    ZazodViewEditing(this, view).transform(position, how);
}

void ZazodDocument::joinLines(uint first, uint last)
{
    const int line = int(first);
    const int count = int(last) - int(first);
    editStart();
    // Each next line becomes part of the first one, which the transaction
    // highlights again at its end: only the first pair is highlighted ahead.
    if (count > 0) {
        zazodTextLine(line);
        zazodTextLine(line + 1);
    }
    // Covers a single line, a reversed pair and a document that is not writable. The transaction
    // is already open at this point, so this way out has to close it as well.
    if (count <= 0 || line < 0 || !isReadWrite()) {
        editEnd();
        return;
    }

    // Each join is the three edits it always was (the next line's
    // indentation removed, a space put in, the line break removed), made
    // straight on the buffer; one undo item holds the whole run instead of
    // three for every line. Where nobody can see the edits in between (no
    // text signal has a receiver, no mark moves, no cursor stands in the
    // block), the buffer joins the lines of a block in one pass; otherwise
    // the buffer's listeners, moving cursors and ranges, marks and the text
    // signals see each edit.
    ZazodModifiedJoinLines *undo = d->m_undoManager->isRecording() ? new ZazodModifiedJoinLines(this, line) : nullptr;
    // Stays empty when undo is not recording; the buffer gets it either way. The lambda holds the
    // bare undo pointer, so it must not be called after the item has been handed over.
    Zazod::TextBuffer::JoinObserver record;
    if (undo) {
        record = [undo](const Zazod::TextLineData *l, const Zazod::TextLineData *next, int removed, bool space) {
            undo->addJoin(l, next, removed, space);
        };
    }
    const QString space = QStringLiteral(" ");
    // The loop steps by the joins really made, not by one per round. A last beyond the text ends
    // at the final line: with 5 lines, joinLines(3, 9) makes one join, then 3 + 1 < 4 fails.
    for (int done = 0; done < count && line + 1 < lines();) {
        // The check is repeated in each round. When the buffer reports no join, one is made by the
        // separate edits below, and the next round offers the remaining count to the buffer again.
        if (!d->m_connectedTextSignals && d->marks.m_marks.isEmpty()) {
            const int joined = d->m_buffer->joinLines(line, count - done, record);
            if (joined > 0) {
                done += joined;
                continue;
            }
        }

        // The lines are edited in place: both stay valid through the join.
        const Zazod::TextLineData *l = d->m_buffer->lineData(line);
        const Zazod::TextLineData *next = d->m_buffer->lineData(line + 1);
        int removed = 0;
        bool spaceNeeded = false;
        // Works out both edits from the untouched lines. For "foo" and "    bar", with 4
        // characters to remove and a space wanted, the next line becomes "bar", then " bar", and
        // the join gives "foo bar".
        Zazod::TextBuffer::joinEdits(l, next, removed, spaceNeeded);
        // Has to come before the edits: the item is given the two lines while the next one still
        // has its indentation.
        if (undo)
            undo->addJoin(l, next, removed, spaceNeeded);

        if (removed > 0) {
            const Penna::Range range(line + 1, 0, line + 1, removed);
            // Filled before the removal, since the characters are gone from the line afterwards,
            // and only when a receiver wants them, which saves a copy per join.
            QString oldText;
            if (d->m_connectedTextSignals & ZazodDocumentPrivate::TextRemovedWithTextSignal)
                oldText = next->text().left(removed);
            d->m_buffer->removeText(range);
            d->announceTextRemoved(range, oldText);
        }
        // The space goes to the start of the next line, not to the end of the first, so the length
        // of the first line still marks where the line break was.
        if (spaceNeeded) {
            d->m_buffer->insertText(Penna::Cursor(line + 1, 0), space);
            if (d->m_connectedTextSignals & ZazodDocumentPrivate::TextInsertedSignal)
                emit textInserted(this, Penna::Range(line + 1, 0, line + 1, 1));
        }

        // Must be read before the unwrap: l is edited in place, and its length would afterwards
        // include the joined text.
        const int col = l->length();
        d->m_buffer->unwrapLine(line + 1);
        // Done before the removal of the line break is announced, so receivers of that signal find
        // the marks already on their new lines.
        d->joinMarksOfNextLine(line);
        d->announceTextRemoved(Penna::Range(line, col, line + 1, 0), QStringLiteral("\n"));
        ++done;
    }
    // The item is handed over once it holds all the joins and while the transaction is still open.
    // Until here this function alone holds it, so a new early return inside the loop would leak
    // it.
    if (undo)
        d->m_undoManager->addRecordedItem(undo);
    editEnd();
}

// Takes the word that touches the position on either side. In "foo bar" at column 3, start runs
// back to 0 and end stays at the space, giving "foo"; with no word character on either side the
// result is empty.
QString ZazodDocument::getWord(const Penna::Cursor &position)
{
    const Zazod::TextLine l = zazodTextLine(position.line());
    // A column equal to the length is allowed, so a word is still found with the cursor behind its
    // last character.
    if (!l || position.column() < 0 || position.column() > l->length())
        return QString();
    ZazodHighlighting *hl = highlight();
    int start = position.column();
    int end = start;
    // The attribute goes along with the character because the highlighting decides what belongs to
    // a word, and that can differ between parts of one line.
    while (start > 0 && hl->isInWord(l->at(start - 1), l->attribute(start - 1)))
        --start;
    while (end < l->length() && hl->isInWord(l->at(end), l->attribute(end)))
        ++end;
    return l->text().mid(start, end - start);
}

// On entry the start of range is the cursor; on success range runs from the earlier bracket to the
// later one. In "a(b)c" the cursor at column 2 or at column 4 gives columns 1 to 3. After a
// failure range may already have been changed, so callers should pass a copy.
bool ZazodDocument::findMatchingBracket(Penna::Range &range, int lineLimit)
{
    const Penna::Cursor position = range.start();
    Zazod::TextLine l = zazodTextLine(position.line());
    if (!l || position.column() < 0)
        return false;

    // Either column can lie outside the line: at column 0 the left one is -1, and at the line end
    // the right one equals the length. This depends on at() accepting such columns.
    const QChar right = l->at(position.column());
    const QChar left = l->at(position.column() - 1);
    QChar bracket;
    // With ovr() set, just the bracket at the cursor counts. Otherwise the one left of the cursor
    // wins over the one at it, so between ")" and "(" the search starts from ")".
    if (d->m_config->ovr()) {
        if (!isBracket(right))
            return false;
        bracket = right;
    } else if (isBracket(left)) {
        range.setStart(Penna::Cursor(position.line(), position.column() - 1));
        bracket = left;
    } else if (isBracket(right)) {
        bracket = right;
    } else {
        return false;
    }

    const QChar opposite = oppositeBracket(bracket);
    const bool forward = isOpeningBracket(bracket);
    const int startLine = range.start().line();
    const int minLine = qMax(0, startLine - lineLimit);
    const int maxLine = qMin(startLine + lineLimit, lastLine());

    // Both ends now sit on the starting bracket, so a match needs to move just one of them: the
    // end when going forward, the start when going backward.
    range.setEnd(range.start());
    Penna::DocumentCursor cursor(this, range.start());
    // Brackets with another attribute are skipped, so one inside a string does not pair with one
    // in code where the highlighting tells them apart.
    const int validAttribute = l->attribute(cursor.column());
    // Counts the inner pairs still open. In "((a)b)" from column 0, the bracket at column 1 raises
    // it to 1, the one at 3 lowers it to 0, and the one at 5 is the match.
    int nesting = 0;
    int currentLine = cursor.line();

    while (cursor.line() >= minLine && cursor.line() <= maxLine) {
        // Moves before it looks, so the starting bracket is not counted as nested in itself. The
        // move fails at either end of the text, which means there is no partner.
        if (!cursor.move(forward ? 1 : -1))
            return false;
        if (cursor.line() != currentLine) {
            currentLine = cursor.line();
            // Checked again before the line is fetched, so no line outside the window is read.
            if (currentLine < minLine || currentLine > maxLine)
                return false;
            l = zazodTextLine(currentLine);
        }
        if (l->attribute(cursor.column()) != validAttribute)
            continue;
        const QChar c = l->at(cursor.column());
        if (c == opposite) {
            if (nesting == 0) {
                if (forward)
                    range.setEnd(cursor.toCursor());
                else
                    range.setStart(cursor.toCursor());
                return true;
            }
            --nesting;
        } else if (c == bracket) {
            ++nesting;
        }
    }
    return false;
}

// Searches with a range of its own, so a failed search leaves no half-changed value in mark; a
// mark that was valid becomes invalid instead.
void ZazodDocument::newBracketMark(const Penna::Cursor &position, Penna::Range &mark, int lineLimit)
{
    Penna::Range range(position, position);
    if (findMatchingBracket(range, lineLimit))
        mark = range;
    else if (mark.isValid())
        mark = Penna::Range::invalid();
}

// ---------------------------------------------------------------- dictionaries

namespace
{
// Positions outside the text are brought to its nearest place: callers (the
// spell checker, scripts) pass ranges of text that may have changed since.
Penna::Cursor clampedToText(const ZazodDocument &doc, const Penna::Cursor &c)
{
    if (c.line() < 0)
        return Penna::Cursor(0, 0);
    if (c.line() >= doc.lines())
        return doc.documentEnd();
    return Penna::Cursor(c.line(), qBound(0, c.column(), doc.lineLength(c.line())));
}

Penna::Range clampedToText(const ZazodDocument &doc, const Penna::Range &range)
{
    // Has to be tested before clamping: an invalid range with negative lines would otherwise turn
    // into a valid, empty one at the start of the text.
    if (!range.isValid())
        return Penna::Range::invalid();
    return Penna::Range(clampedToText(doc, range.start()), clampedToText(doc, range.end()));
}
}

void ZazodDocument::setDictionary(const QString &newDictionary, const Penna::Range &range)
{
    Penna::Range newRange = clampedToText(*this, range);
    if (!newRange.isValid() || newRange.isEmpty())
        return;

    // Kept apart until the walk is over, because appending to the list being walked could
    // invalidate the iterator.
    DictionaryRangeList pieces;
    for (auto it = d->dictionaries.m_dictionaryRanges.begin();
         it != d->dictionaries.m_dictionaryRanges.end() && !newRange.isEmpty();) {
        Penna::MovingRange *dictionaryRange = it->first;
        const Penna::Range existing = dictionaryRange->toRange();
        // The text already has this dictionary throughout, so neither a recheck nor a signal is
        // needed.
        if (existing.contains(newRange) && it->second == newDictionary)
            return;
        // A range wholly covered goes, even one with the same dictionary, since the new range
        // takes its place.
        if (newRange.contains(existing)) {
            delete dictionaryRange;
            it = d->dictionaries.m_dictionaryRanges.erase(it);
            continue;
        }
        const Penna::Range intersection = existing.intersect(newRange);
        if (intersection.isEmpty() || !intersection.isValid()) {
            ++it;
            continue;
        }
        if (it->second == newDictionary) {
            // Only the part not covered yet needs the dictionary.
            const QList<Penna::Range> rest = ZazodSpellCheckManager::rangeDifference(newRange, intersection);
            // The existing range neither contains the new one nor lies within it, so it sticks out
            // on one side and leaves one piece. New 0 to 10 against an existing 6 to 15 leaves 0
            // to 6.
            newRange = rest.isEmpty() ? Penna::Range(newRange.start(), newRange.start()) : rest.first();
            ++it;
            continue;
        }
        // Another dictionary keeps the parts outside the new range: with an existing 0 to 20 and a
        // new 5 to 10, the pieces are 0 to 5 and 10 to 20.
        const QList<Penna::Range> outside = ZazodSpellCheckManager::rangeDifference(existing, intersection);
        for (const Penna::Range &piece : outside) {
            Penna::MovingRange *moving = newMovingRange(
                piece, Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight,
                Penna::MovingRange::AllowEmpty);
            // Makes the range report back to this document, where rangeEmpty and rangeInvalid drop
            // it from the list once its text is gone.
            moving->setFeedback(this);
            pieces.append(qMakePair(moving, it->second));
        }
        delete dictionaryRange;
        it = d->dictionaries.m_dictionaryRanges.erase(it);
    }

    d->dictionaries.m_dictionaryRanges += pieces;
    // An empty dictionary name stores no range: the walk above has cut the text free, which leaves
    // it to the default dictionary.
    if (!newRange.isEmpty() && !newDictionary.isEmpty()) {
        Penna::MovingRange *moving = newMovingRange(
            newRange, Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight, Penna::MovingRange::AllowEmpty);
        moving->setFeedback(this);
        d->dictionaries.m_dictionaryRanges.append(qMakePair(moving, newDictionary));
    }
    if (d->dictionaries.m_onTheFlyChecker && !newRange.isEmpty())
        d->dictionaries.m_onTheFlyChecker->refreshSpellCheck(newRange);
    emit dictionaryRangesPresent(!d->dictionaries.m_dictionaryRanges.isEmpty());
}

void ZazodDocument::revertToDefaultDictionary(const Penna::Range &range)
{
    setDictionary(QString(), range);
}

void ZazodDocument::clearDictionaryRanges()
{
    // The list holds bare pointers that the document owns; clearing it alone would leave the
    // moving ranges alive.
    for (const auto &pair : qAsConst(d->dictionaries.m_dictionaryRanges))
        delete pair.first;
    d->dictionaries.m_dictionaryRanges.clear();
    if (d->dictionaries.m_onTheFlyChecker)
        d->dictionaries.m_onTheFlyChecker->refreshSpellCheck();
    emit dictionaryRangesPresent(false);
}

void ZazodDocument::setDefaultDictionary(const QString &name)
{
    if (name == d->dictionaries.m_defaultDictionary)
        return;
    d->dictionaries.m_defaultDictionary = name;
    if (d->dictionaries.m_onTheFlyChecker) {
        // The new name is already stored and the checker updated before the recheck starts, so the
        // text is not checked with the old settings.
        d->dictionaries.m_onTheFlyChecker->updateConfig();
        refreshOnTheFlyCheck();
    }
    emit defaultDictionaryChanged(this);
}

void ZazodDocument::refreshOnTheFlyCheck(const Penna::Range &range)
{
    if (d->dictionaries.m_onTheFlyChecker)
        d->dictionaries.m_onTheFlyChecker->refreshSpellCheck(range);
}

QString ZazodDocument::dictionaryForMisspelledRange(const Penna::Range &range) const
{
    return d->dictionaries.m_onTheFlyChecker ? d->dictionaries.m_onTheFlyChecker->dictionaryForMisspelledRange(range)
                                             : QString();
}

void ZazodDocument::clearMisspellingForWord(const QString &word)
{
    if (d->dictionaries.m_onTheFlyChecker)
        d->dictionaries.m_onTheFlyChecker->clearMisspellingForWord(word);
}

void ZazodDocument::rangeEmpty(Penna::MovingRange *range)
{
    deleteDictionaryRange(range);
}

void ZazodDocument::rangeInvalid(Penna::MovingRange *range)
{
    deleteDictionaryRange(range);
}

// Takes the range off the list before deleting it, so no entry points to a dead range. A range
// that is not listed is left alone, since it belongs to someone else. Callers must not use the
// pointer afterwards.
void ZazodDocument::deleteDictionaryRange(Penna::MovingRange *range)
{
    bool found = false;
    for (auto it = d->dictionaries.m_dictionaryRanges.begin(); it != d->dictionaries.m_dictionaryRanges.end();) {
        if (it->first == range) {
            it = d->dictionaries.m_dictionaryRanges.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    if (found)
        delete range;
}

// ---------------------------------------------------------------- encoded characters

bool ZazodDocument::containsCharacterEncoding(const Penna::Range &range)
{
    const Penna::Range r = clampedToText(*this, range);
    if (!r.isValid())
        return false;
    ZazodHighlighting *hl = highlight();
    for (int line = r.start().line(); line <= r.end().line(); ++line) {
        const Zazod::TextLine l = zazodTextLine(line);
        // The first line starts at the column of the range and the last one ends there; lines in
        // between are taken whole.
        const int startColumn = line == r.start().line() ? r.start().column() : 0;
        const int endColumn = line == r.end().line() ? r.end().column() : l->length();
        for (int col = startColumn; col < endColumn; ++col) {
            // Looked up anew for each column, because the known encodings depend on the attribute
            // there. A sequence that starts inside the range counts even if it ends beyond it.
            const ZazodPrefixStore &store = hl->getCharacterEncodingsPrefixStore(l->attribute(col));
            if (!store.findPrefix(l->text(), col).isEmpty())
                return true;
        }
    }
    return false;
}

// Returns the text with encoded sequences decoded and appends to two lists that map positions
// between both forms. If the three characters \'e stand for é, "x\'ey" decodes to "xéy" with the
// pairs (2, 2) and (4, -2): decoded 2 is encoded 4, and back. Entries already in the lists stay,
// so callers should pass empty ones.
QString ZazodDocument::decodeCharacters(const Penna::Range &range, OffsetList &decToEncOffsetList,
                                        OffsetList &encToDecOffsetList)
{
    const Penna::Range r = clampedToText(*this, range);
    if (!r.isValid())
        return QString();
    ZazodHighlighting *hl = highlight();
    QString result;
    // Everything before this cursor is already in the result. Plain text is copied in one go when
    // a sequence or the end is reached, line breaks included.
    Penna::Cursor previous = r.start();
    int encodedPosition = 0;
    int decodedPosition = 0;
    int decToEncOffset = 0;
    int encToDecOffset = 0;

    for (int line = r.start().line(); line <= r.end().line(); ++line) {
        const Zazod::TextLine l = zazodTextLine(line);
        const int startColumn = line == r.start().line() ? r.start().column() : 0;
        const int endColumn = line == r.end().line() ? r.end().column() : l->length();
        for (int col = startColumn; col < endColumn;) {
            const int attribute = l->attribute(col);
            const QString sequence = hl->getCharacterEncodingsPrefixStore(attribute).findPrefix(l->text(), col);
            if (sequence.isEmpty()) {
                ++encodedPosition;
                ++decodedPosition;
                ++col;
                continue;
            }
            result += text(Penna::Range(previous, Penna::Cursor(line, col)));
            // An ignored sequence has no character and vanishes.
            const QChar c = hl->getCharacterEncodings(attribute).value(sequence);
            const int decodedCount = c.isNull() ? 0 : 1;
            if (decodedCount)
                result += c;
            col += sequence.length();
            previous = Penna::Cursor(line, col);

            // The offsets are running totals, not the shift of a single sequence, so one pair is
            // enough to convert a position. An ignored sequence of 2 characters adds 2 here and
            // takes 2 off in the other direction.
            decToEncOffset += sequence.length() - decodedCount;
            decodedPosition += decodedCount;
            decToEncOffsetList.append(qMakePair(decodedPosition, decToEncOffset));

            encodedPosition += sequence.length();
            encToDecOffset += decodedCount - sequence.length();
            encToDecOffsetList.append(qMakePair(encodedPosition, encToDecOffset));
        }
        // The line break.
        ++encodedPosition;
        ++decodedPosition;
    }
    // A last sequence that began inside the range can end past it; then nothing is left to copy.
    if (previous < r.end())
        result += text(Penna::Range(previous, r.end()));
    return result;
}

// The last pair at or before the position applies, so the list must be sorted by position, as
// decodeCharacters builds it. With the pair (2, 2), position 1 stays 1 and position 2 becomes 4.
int ZazodDocument::computePositionWrtOffsets(const OffsetList &offsetList, int position)
{
    int offset = 0;
    for (const auto &pair : offsetList) {
        if (pair.first > position)
            break;
        offset = pair.second;
    }
    return position + offset;
}

void ZazodDocument::replaceCharactersByEncoding(const Penna::Range &range)
{
    const Penna::Range r = clampedToText(*this, range);
    if (!r.isValid())
        return;
    ZazodHighlighting *hl = highlight();
    for (int line = r.start().line(); line <= r.end().line(); ++line) {
        Zazod::TextLine l = zazodTextLine(line);
        const int startColumn = line == r.start().line() ? r.start().column() : 0;
        int endColumn = line == r.end().line() ? r.end().column() : l->length();
        for (int col = startColumn; col < endColumn;) {
            const QChar c = l->at(col);
            const QHash<QChar, QString> &reverse = hl->getReverseCharacterEncodings(l->attribute(col));
            // A null character is never looked up, as no text stands for it.
            const auto it = c.isNull() ? reverse.constEnd() : reverse.constFind(c);
            if (it == reverse.constEnd() || it.value().isEmpty()) {
                ++col;
                continue;
            }
            const QString encoded = it.value();
            replaceText(Penna::Range(line, col, line, col + 1), encoded);
            // Steps over the inserted text so that it is not encoded again: "&" turned into
            // "&amp;" would otherwise match at its own first character without end.
            col += encoded.length();
            // The rest of the range moves right with the text: when one character becomes five, an
            // end at column 10 moves to 14.
            endColumn += encoded.length() - 1;
            // Fetched again because the next round needs the text and attributes as they are after
            // the replacement.
            l = zazodTextLine(line);
        }
    }
}

// ---------------------------------------------------------------- comments

bool ZazodDocument::removeStringFromBeginning(int line, const QString &text)
{
    const Zazod::TextLine l = zazodTextLine(line);
    if (!l || text.isEmpty())
        return false;
    // Column 0 is tried first, then the first character behind the indentation, which stays in
    // place: for "//" in "    // x" the column is 4.
    int column;
    if (l->text().startsWith(text))
        column = 0;
    else if (l->matchesAt(l->firstChar(), text))
        column = l->firstChar();
    else
        return false;
    removeText(Penna::Range(line, column, line, column + text.length()));
    return true;
}

bool ZazodDocument::removeStringFromEnd(int line, const QString &text)
{
    const Zazod::TextLine l = zazodTextLine(line);
    if (!l || text.isEmpty())
        return false;
    int column;
    if (l->text().endsWith(text))
        column = l->length() - text.length();
    else if (l->matchesAt(l->lastChar() - text.length() + 1, text))
        column = l->lastChar() - text.length() + 1;
    else
        return false;
    removeText(Penna::Range(line, column, line, column + text.length()));
    return true;
}

// Starts at the given position, that one included, and moves line and column to the character
// found. When none follows, both are -1.
bool ZazodDocument::nextNonSpaceCharPos(int &line, int &column)
{
    if (line >= 0) {
        for (; line < lines(); ++line) {
            const Zazod::TextLine l = plainZazodTextLine(line);
            column = l->nextNonSpaceChar(column);
            if (column != -1)
                return true;
            column = 0;
        }
    }
    line = -1;
    column = -1;
    return false;
}

bool ZazodDocument::previousNonSpaceCharPos(int &line, int &column)
{
    if (line < 0 || line >= lines()) {
        line = -1;
        column = -1;
        return false;
    }
    while (true) {
        const Zazod::TextLine l = plainZazodTextLine(line);
        column = l->previousNonSpaceChar(column);
        if (column != -1)
            return true;
        // Here line stays 0 and just column is -1, so callers should go by the return value rather
        // than by line.
        if (line == 0)
            return false;
        --line;
        // One past the last character, so the search in the line above covers all of it.
        column = plainZazodTextLine(line)->length();
    }
}

void ZazodDocument::addStartLineCommentToSingleLine(int line, int attribute)
{
    const Zazod::TextLine l = zazodTextLine(line);
    if (!l)
        return;
    ZazodHighlighting *hl = highlight();
    QString marker = hl->getCommentSingleLineStart(attribute);
    int column;
    // For "    foo" and the marker "//", position 0 gives "//     foo", with a space added after
    // the marker; otherwise the marker goes behind the indentation without one, giving "
    // //foo".
    if (hl->getCommentSingleLinePosition(attribute) == 0) {
        column = 0;
        marker += QLatin1Char(' ');
    } else {
        column = l->firstChar();
    }
    // A line with nothing but blanks has no first character, and so gets no marker in the indented
    // form.
    if (column >= 0)
        insertText(Penna::Cursor(line, column), marker);
}

bool ZazodDocument::removeStartLineCommentFromSingleLine(int line, int attribute)
{
    const QString marker = highlight()->getCommentSingleLineStart(attribute);
    editStart();
    // The marker with its space is tried first; the bare one would match too and leave the space
    // behind. One marker goes per call: "// // x" becomes "// x".
    const bool removed = removeStringFromBeginning(line, marker + QLatin1Char(' '))
                         || removeStringFromBeginning(line, marker);
    editEnd();
    return removed;
}

void ZazodDocument::addStartStopCommentToSingleLine(int line, int attribute)
{
    if (line < 0 || line >= lines())
        return;
    ZazodHighlighting *hl = highlight();
    editStart();
    insertText(Penna::Cursor(line, 0), hl->getCommentStart(attribute) + QLatin1Char(' '));
    insertText(Penna::Cursor(line, lineLength(line)), QLatin1Char(' ') + hl->getCommentEnd(attribute));
    editEnd();
}

bool ZazodDocument::removeStartStopCommentFromSingleLine(int line, int attribute)
{
    ZazodHighlighting *hl = highlight();
    const QString startMarker = hl->getCommentStart(attribute);
    const QString endMarker = hl->getCommentEnd(attribute);
    editStart();
    const bool removed = removeStringFromBeginning(line, startMarker + QLatin1Char(' '))
                         || removeStringFromBeginning(line, startMarker);
    // The end marker is touched only when a start marker was removed. The result speaks for the
    // start marker alone: a line without an end marker still returns true.
    if (removed) {
        if (!removeStringFromEnd(line, QLatin1Char(' ') + endMarker))
            removeStringFromEnd(line, endMarker);
    }
    editEnd();
    return removed;
}

void ZazodDocument::addStartLineCommentToSelection(ZazodView *view, int attribute)
{
    ZazodViewEditing(this, view).addStartLineCommentToSelection(attribute);
}

bool ZazodDocument::removeStartLineCommentFromSelection(ZazodView *view, int attribute)
{
    return ZazodViewEditing(this, view).removeStartLineCommentFromSelection(attribute);
}

void ZazodDocument::addStartStopCommentToSelection(ZazodView *view, int attribute)
{
    ZazodViewEditing(this, view).addStartStopCommentToSelection(attribute);
}

bool ZazodDocument::removeStartStopCommentFromSelection(ZazodView *view, int attribute)
{
    return ZazodViewEditing(this, view).removeStartStopCommentFromSelection(attribute);
}

// Expects start at the first character of the start marker and end just behind the end marker.
// Both are checked before any edit, so a false result leaves the text unchanged.
bool ZazodDocument::removeStartStopCommentFromRegion(const Penna::Cursor &start, const Penna::Cursor &end,
                                                     int attribute)
{
    ZazodHighlighting *hl = highlight();
    const QString startMarker = hl->getCommentStart(attribute);
    const QString endMarker = hl->getCommentEnd(attribute);
    const Zazod::TextLine first = plainZazodTextLine(start.line());
    const Zazod::TextLine last = plainZazodTextLine(end.line());
    const int endMarkerColumn = end.column() - endMarker.length();
    if (!first || !last || !first->matchesAt(start.column(), startMarker) || endMarkerColumn < 0
        || !last->matchesAt(endMarkerColumn, endMarker))
        return false;
    if (start.line() == end.line() && start.column() + startMarker.length() > endMarkerColumn)
        return false;
    editStart();
    // The end marker goes first: on a single line, removing the start marker would shift the
    // columns worked out for the end.
    removeText(Penna::Range(end.line(), endMarkerColumn, end.line(), end.column()));
    removeText(Penna::Range(start, startMarker.length()));
    editEnd();
    return true;
}

void ZazodDocument::comment(ZazodView *view, uint line, uint column, int change)
{
    ZazodViewEditing(this, view).comment(int(line), int(column), change);
}

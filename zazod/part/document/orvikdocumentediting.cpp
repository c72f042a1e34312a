// Editing commands behind the keyboard, comments, case changes, line joins,
// words and brackets, dictionary ranges and encoded characters.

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
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "orvikvireplacemode.h"

#include <penna/documentcursor.h>
#include <penna/movingrange.h>

namespace
{
bool isBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']')
           || c == QLatin1Char('{') || c == QLatin1Char('}');
}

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

bool ZazodDocument::pageUpDownMovesCursor() const
{
    return d->m_config->pageUpDownMovesCursor();
}

// ---------------------------------------------------------------- editing commands

namespace
{
bool persistentSelection(ZazodView *view)
{
    return view->config()->persistentSelection();
}

bool inViReplaceMode(ZazodView *view)
{
    return view->viInputMode()
           && view->getViInputModeManager()->getCurrentViMode() == ZazodViInputModeManager::ReplaceMode;
}

// The view's cursor moves over text inserted at it, as a cursor that follows
// edits does; one that already followed is left alone.
void followInsertion(ZazodView *view, const Penna::Cursor &at, const Penna::Cursor &end)
{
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

bool ZazodDocument::typeChars(ZazodView *view, const QString &realChars)
{
    if (!view || !plainZazodTextLine(view->cursorPosition().line()))
        return false;

    QString chars;
    for (const QChar c : realChars) {
        if (c.isPrint() || c == QLatin1Char('\t'))
            chars.append(c);
    }
    if (chars.isEmpty())
        return false;

    editStart();

    if (!persistentSelection(view) && view->selection())
        view->removeSelectedText();

    const Penna::Cursor oldCursor = view->cursorPosition();

    const bool viReplace = inViReplaceMode(view);
    if (d->m_config->ovr() || viReplace) {
        const int width = qMin(chars.length(), lineLength(oldCursor.line()) - oldCursor.column());
        if (viReplace && oldCursor.column() < lineLength(oldCursor.line()))
            view->getViInputModeManager()->getViReplaceMode()->appendOverwrittenChar(character(oldCursor));
        if (width > 0)
            removeText(Penna::Range(oldCursor, width));
    }

    if (view->blockSelection() && view->selection()) {
        Penna::Range selection = view->selectionRange();
        const int startLine = qMax(0, selection.start().line());
        const int endLine = qMin(selection.end().line(), lastLine());
        const int column = toVirtualColumn(selection.end());
        for (int line = endLine; line >= startLine; --line) {
            const Penna::Cursor at(line, fromVirtualColumn(line, column));
            editInsertText(at.line(), at.column(), chars);
            followInsertion(view, at, Penna::Cursor(line, at.column() + chars.length()));
        }
        const int newColumn = toVirtualColumn(view->cursorPosition());
        selection.setRange(
            Penna::Cursor(selection.start().line(), fromVirtualColumn(selection.start().line(), newColumn)),
            Penna::Cursor(selection.end().line(), fromVirtualColumn(selection.end().line(), newColumn)));
        view->setSelection(selection);
    } else {
        const Penna::Cursor at = view->cursorPosition();
        insertText(at, chars);
        followInsertion(view, at, endOfInsertion(at, chars));
    }

    editEnd();

    d->m_indenter->userTypedChar(view, view->cursorPosition(), chars.at(chars.length() - 1));
    view->slotTextInserted(view, oldCursor, chars);
    return true;
}

void ZazodDocument::newLine(ZazodView *view)
{
    editStart();

    if (!persistentSelection(view) && view->selection()) {
        view->removeSelectedText();
        view->clearSelection();
    }

    const Penna::Cursor cursor = view->cursorPosition();
    const int line = qBound(0, cursor.line(), lastLine());
    const int column = qMin(qMax(0, cursor.column()), lineLength(line));
    editWrapLine(line, column);
    if (view->cursorPosition() == cursor)
        view->setCursorPosition(Penna::Cursor(line + 1, 0));

    editEnd();

    d->m_indenter->userTypedChar(view, view->cursorPosition(), QLatin1Char('\n'));
}

void ZazodDocument::backspace(ZazodView *view, const Penna::Cursor &c)
{
    if (!persistentSelection(view) && view->selection()) {
        Penna::Range range = view->selectionRange();
        editStart();
        // A zero-width block takes the character left of it on every line.
        if (view->blockSelection() && toVirtualColumn(range.start()) == toVirtualColumn(range.end())
            && range.start().column() > 0) {
            range.setStart(Penna::Cursor(range.start().line(), range.start().column() - 1));
            view->setSelection(range);
        }
        view->removeSelectedText();
        editEnd();
        return;
    }

    const int line = qMax(0, c.line());
    const int col = qMax(0, c.column());
    if (line == 0 && col == 0)
        return;

    if (col > 0) {
        if (d->m_config->backspaceIndents()) {
            const Zazod::TextLine l = plainZazodTextLine(line);
            if (!l)
                return;
            const int tabWidth = d->m_config->tabWidth();
            const int virtualColumn = l->toVirtualColumn(col, tabWidth);
            int firstNonSpace = l->firstChar();
            if (firstNonSpace > 0)
                firstNonSpace = l->toVirtualColumn(firstNonSpace, tabWidth);
            if (firstNonSpace < 0 || firstNonSpace >= virtualColumn) {
                // Within the leading white space: one level less.
                const int before = lineLength(line);
                indent(Penna::Range(line, 0, line, 0), -1);
                const int removed = before - lineLength(line);
                if (removed > 0 && view->cursorPosition() == Penna::Cursor(line, col))
                    view->setCursorPosition(Penna::Cursor(line, qMax(0, col - removed)));
                return;
            }
        }
        removeText(Penna::Range(line, col - 1, line, col));
        view->setCursorPosition(Penna::Cursor(line, col - 1));
        return;
    }

    const Zazod::TextLine previous = plainZazodTextLine(line - 1);
    if (!previous || line >= lines())
        return;
    int from = previous->length();
    // Static word wrap put that space there; the join takes it back.
    if (d->m_config->wordWrap() && previous->text().endsWith(QLatin1Char(' ')))
        --from;
    removeText(Penna::Range(line - 1, from, line, 0));
    if (view->cursorPosition() == Penna::Cursor(line, 0))
        view->setCursorPosition(Penna::Cursor(line - 1, from));
}

void ZazodDocument::del(ZazodView *view, const Penna::Cursor &c)
{
    if (!persistentSelection(view) && view->selection()) {
        Penna::Range range = view->selectionRange();
        editStart();
        // A zero-width block takes the character right of it on every line.
        if (view->blockSelection() && toVirtualColumn(range.start()) == toVirtualColumn(range.end())) {
            range.setEnd(Penna::Cursor(range.end().line(), range.end().column() + 1));
            view->setSelection(range);
        }
        view->removeSelectedText();
        editEnd();
        return;
    }

    if (c.line() < 0 || c.line() >= lines() || c.column() < 0)
        return;
    const int length = lineLength(c.line());
    if (c.column() < length)
        removeText(Penna::Range(c, 1));
    else if (c.line() < lastLine())
        removeText(Penna::Range(c.line(), length, c.line() + 1, 0));
}

void ZazodDocument::insertTab(ZazodView *view, const Penna::Cursor &position)
{
    Q_UNUSED(position);
    if (!isReadWrite())
        return;

    const int length = lineLength(view->cursorPosition().line());
    editStart();

    if (!persistentSelection(view) && view->selection()) {
        view->removeSelectedText();
    } else if (d->m_config->ovr() && view->cursorPosition().column() < length) {
        const Penna::Cursor at = view->cursorPosition();
        if (inViReplaceMode(view))
            view->getViInputModeManager()->getViReplaceMode()->appendOverwrittenChar(character(at));
        removeText(Penna::Range(at, 1));
    }

    const Penna::Cursor at = view->cursorPosition();
    editInsertText(at.line(), at.column(), QStringLiteral("\t"));
    followInsertion(view, at, Penna::Cursor(at.line(), at.column() + 1));
    editEnd();
}

void ZazodDocument::paste(ZazodView *view, const QString &text)
{
    if (text.isEmpty())
        return;

    const int lineFeeds = text.count(QLatin1Char('\n'));
    d->m_undoManager->undoSafePoint();
    editStart();

    Penna::Cursor pos = view->cursorPosition();
    QString s = text;
    if (!persistentSelection(view) && view->selection()) {
        const Penna::Range selection = view->selectionRange();
        pos = selection.start();
        if (view->blockSelection()) {
            pos = rangeOnLine(selection, pos.line()).start();
            if (lineFeeds == 0) {
                s += QLatin1Char('\n');
                s = s.repeated(selection.numberOfLines() + 1);
                s.chop(1);
            }
        }
        view->removeSelectedText();
    }

    if (d->m_config->ovr()) {
        const QStringList pieces = s.split(QLatin1Char('\n'));
        if (!view->blockSelection()) {
            const int endLine = qMin(pos.line() + pieces.count() - 1, lastLine());
            int endColumn = pieces.last().length() + (pieces.count() == 1 ? pos.column() : 0);
            endColumn = qMin(endColumn, lineLength(endLine));
            const Penna::Cursor end(endLine, endColumn);
            if (pos < end)
                removeText(Penna::Range(pos, end));
        } else {
            const int last = qMin(pos.line() + pieces.count(), lines());
            for (int i = pos.line(); i < last; ++i) {
                const int width = pieces.at(i - pos.line()).length();
                const int end = qMin(pos.column() + width, lineLength(i));
                if (end > pos.column())
                    removeText(Penna::Range(i, pos.column(), i, end));
            }
        }
    }

    const bool block = view->blockSelection();
    insertText(pos, s, block);
    if (!block)
        followInsertion(view, pos, endOfInsertion(pos, s));
    editEnd();

    if (block)
        view->setCursorPositionInternal(pos, 1, false);

    if (d->m_config->indentPastedText())
        d->m_indenter->indent(view,
                              Penna::Range(Penna::Cursor(pos.line(), 0), Penna::Cursor(pos.line() + lineFeeds, 0)));

    if (!block)
        emit charactersSemiInteractivelyInserted(pos, s);

    d->m_undoManager->undoSafePoint();
}

void ZazodDocument::transpose(const Penna::Cursor &cursor)
{
    const Zazod::TextLine l = plainZazodTextLine(cursor.line());
    if (!l || l->length() < 2 || cursor.column() < 0)
        return;
    int col = cursor.column();
    if (col > 0)
        --col;
    if (l->length() - col < 2)
        return;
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
    editStart();
    d->m_indenter->changeIndent(range, change);
    editEnd();
}

void ZazodDocument::align(ZazodView *view, const Penna::Range &range)
{
    d->m_indenter->indent(view, range);
}

// ---------------------------------------------------------------- case, joins, words, brackets

void ZazodDocument::transform(ZazodView *view, const Penna::Cursor &position, TextTransform how)
{
    ZazodHighlighting *hl = highlight();

    if (view && view->selection()) {
        const Penna::Range selection = view->selectionRange();
        const bool block = view->blockSelection();
        editStart();
        for (int line = selection.start().line(); line <= selection.end().line(); ++line) {
            if (line < 0 || line >= lines())
                continue;
            int startColumn = (line == selection.start().line() || block) ? selection.start().column() : 0;
            int endColumn = (line == selection.end().line() || block) ? selection.end().column() : lineLength(line);
            if (startColumn > endColumn)
                qSwap(startColumn, endColumn);
            const Penna::Range range(line, startColumn, line, endColumn);
            const QString old = text(range);
            QString converted;
            switch (how) {
            case Uppercase:
                converted = old.toUpper();
                break;
            case Lowercase:
                converted = old.toLower();
                break;
            case Capitalize: {
                converted = old;
                const QString lineText = this->line(line);
                for (int i = 0; i < converted.length(); ++i) {
                    bool up;
                    if (i == 0) {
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
            if (converted != old) {
                removeText(range);
                insertText(range.start(), converted);
            }
        }
        editEnd();
        view->setSelection(selection);
        view->setCursorPosition(position);
        return;
    }

    const Zazod::TextLine l = zazodTextLine(position.line());
    if (!l || position.column() < 0)
        return;
    Penna::Cursor at = position;
    if (how == Capitalize) {
        while (at.column() > 0 && at.column() <= l->length()
               && hl->isInWord(l->at(at.column() - 1), l->attribute(at.column() - 1)))
            at.setColumn(at.column() - 1);
    }
    if (at.column() >= l->length())
        return;
    const QChar c = l->at(at.column());
    const QString converted = how == Lowercase ? QString(c).toLower() : QString(c).toUpper();
    // Replaced even when the case stays: the command always edits.
    editStart();
    removeText(Penna::Range(at, 1));
    insertText(at, converted);
    editEnd();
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
    Zazod::TextBuffer::JoinObserver record;
    if (undo) {
        record = [undo](const Zazod::TextLineData *l, const Zazod::TextLineData *next, int removed, bool space) {
            undo->addJoin(l, next, removed, space);
        };
    }
    const QString space = QStringLiteral(" ");
    for (int done = 0; done < count && line + 1 < lines();) {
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
        Zazod::TextBuffer::joinEdits(l, next, removed, spaceNeeded);
        if (undo)
            undo->addJoin(l, next, removed, spaceNeeded);

        if (removed > 0) {
            const Penna::Range range(line + 1, 0, line + 1, removed);
            QString oldText;
            if (d->m_connectedTextSignals & ZazodDocumentPrivate::TextRemovedWithTextSignal)
                oldText = next->text().left(removed);
            d->m_buffer->removeText(range);
            d->announceTextRemoved(range, oldText);
        }
        if (spaceNeeded) {
            d->m_buffer->insertText(Penna::Cursor(line + 1, 0), space);
            if (d->m_connectedTextSignals & ZazodDocumentPrivate::TextInsertedSignal)
                emit textInserted(this, Penna::Range(line + 1, 0, line + 1, 1));
        }

        const int col = l->length();
        d->m_buffer->unwrapLine(line + 1);
        d->joinMarksOfNextLine(line);
        d->announceTextRemoved(Penna::Range(line, col, line + 1, 0), QStringLiteral("\n"));
        ++done;
    }
    if (undo)
        d->m_undoManager->addRecordedItem(undo);
    editEnd();
}

QString ZazodDocument::getWord(const Penna::Cursor &position)
{
    const Zazod::TextLine l = zazodTextLine(position.line());
    if (!l || position.column() < 0 || position.column() > l->length())
        return QString();
    ZazodHighlighting *hl = highlight();
    int start = position.column();
    int end = start;
    while (start > 0 && hl->isInWord(l->at(start - 1), l->attribute(start - 1)))
        --start;
    while (end < l->length() && hl->isInWord(l->at(end), l->attribute(end)))
        ++end;
    return l->text().mid(start, end - start);
}

bool ZazodDocument::findMatchingBracket(Penna::Range &range, int lineLimit)
{
    const Penna::Cursor position = range.start();
    Zazod::TextLine l = zazodTextLine(position.line());
    if (!l || position.column() < 0)
        return false;

    const QChar right = l->at(position.column());
    const QChar left = l->at(position.column() - 1);
    QChar bracket;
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

    range.setEnd(range.start());
    Penna::DocumentCursor cursor(this, range.start());
    const int validAttribute = l->attribute(cursor.column());
    int nesting = 0;
    int currentLine = cursor.line();

    while (cursor.line() >= minLine && cursor.line() <= maxLine) {
        if (!cursor.move(forward ? 1 : -1))
            return false;
        if (cursor.line() != currentLine) {
            currentLine = cursor.line();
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

    DictionaryRangeList pieces;
    for (auto it = d->dictionaries.m_dictionaryRanges.begin();
         it != d->dictionaries.m_dictionaryRanges.end() && !newRange.isEmpty();) {
        Penna::MovingRange *dictionaryRange = it->first;
        const Penna::Range existing = dictionaryRange->toRange();
        if (existing.contains(newRange) && it->second == newDictionary)
            return;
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
            newRange = rest.isEmpty() ? Penna::Range(newRange.start(), newRange.start()) : rest.first();
            ++it;
            continue;
        }
        const QList<Penna::Range> outside = ZazodSpellCheckManager::rangeDifference(existing, intersection);
        for (const Penna::Range &piece : outside) {
            Penna::MovingRange *moving = newMovingRange(
                piece, Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight,
                Penna::MovingRange::AllowEmpty);
            moving->setFeedback(this);
            pieces.append(qMakePair(moving, it->second));
        }
        delete dictionaryRange;
        it = d->dictionaries.m_dictionaryRanges.erase(it);
    }

    d->dictionaries.m_dictionaryRanges += pieces;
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
        const int startColumn = line == r.start().line() ? r.start().column() : 0;
        const int endColumn = line == r.end().line() ? r.end().column() : l->length();
        for (int col = startColumn; col < endColumn; ++col) {
            const ZazodPrefixStore &store = hl->getCharacterEncodingsPrefixStore(l->attribute(col));
            if (!store.findPrefix(l->text(), col).isEmpty())
                return true;
        }
    }
    return false;
}

QString ZazodDocument::decodeCharacters(const Penna::Range &range, OffsetList &decToEncOffsetList,
                                        OffsetList &encToDecOffsetList)
{
    const Penna::Range r = clampedToText(*this, range);
    if (!r.isValid())
        return QString();
    ZazodHighlighting *hl = highlight();
    QString result;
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
    if (previous < r.end())
        result += text(Penna::Range(previous, r.end()));
    return result;
}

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
            const auto it = c.isNull() ? reverse.constEnd() : reverse.constFind(c);
            if (it == reverse.constEnd() || it.value().isEmpty()) {
                ++col;
                continue;
            }
            const QString encoded = it.value();
            replaceText(Penna::Range(line, col, line, col + 1), encoded);
            col += encoded.length();
            endColumn += encoded.length() - 1;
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
        if (line == 0)
            return false;
        --line;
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
    if (hl->getCommentSingleLinePosition(attribute) == 0) {
        column = 0;
        marker += QLatin1Char(' ');
    } else {
        column = l->firstChar();
    }
    if (column >= 0)
        insertText(Penna::Cursor(line, column), marker);
}

bool ZazodDocument::removeStartLineCommentFromSingleLine(int line, int attribute)
{
    const QString marker = highlight()->getCommentSingleLineStart(attribute);
    editStart();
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
    if (removed) {
        if (!removeStringFromEnd(line, QLatin1Char(' ') + endMarker))
            removeStringFromEnd(line, endMarker);
    }
    editEnd();
    return removed;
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

void ZazodDocument::addStartLineCommentToSelection(ZazodView *view, int attribute)
{
    int first;
    int last;
    selectedLines(*this, view->selectionRange(), first, last);
    editStart();
    for (int line = last; line >= first; --line)
        addStartLineCommentToSingleLine(line, attribute);
    editEnd();
}

bool ZazodDocument::removeStartLineCommentFromSelection(ZazodView *view, int attribute)
{
    const QString marker = highlight()->getCommentSingleLineStart(attribute);
    int first;
    int last;
    selectedLines(*this, view->selectionRange(), first, last);
    bool removed = false;
    editStart();
    for (int line = last; line >= first; --line) {
        if (removeStringFromBeginning(line, marker + QLatin1Char(' ')) || removeStringFromBeginning(line, marker))
            removed = true;
    }
    editEnd();
    return removed;
}

void ZazodDocument::addStartStopCommentToSelection(ZazodView *view, int attribute)
{
    ZazodHighlighting *hl = highlight();
    const QString startMarker = hl->getCommentStart(attribute);
    const QString endMarker = hl->getCommentEnd(attribute);
    Penna::Range range = view->selectionRange();
    if (range.end().column() == 0 && range.end().line() > 0) {
        const int line = range.end().line() - 1;
        range.setEnd(Penna::Cursor(line, lineLength(line)));
    }
    editStart();
    if (!view->blockSelection()) {
        insertText(range.end(), endMarker);
        insertText(range.start(), startMarker);
    } else {
        for (int line = range.start().line(); line <= range.end().line(); ++line) {
            const Penna::Range part = rangeOnLine(range, line);
            insertText(part.end(), endMarker);
            insertText(part.start(), startMarker);
        }
    }
    editEnd();
}

bool ZazodDocument::removeStartStopCommentFromSelection(ZazodView *view, int attribute)
{
    ZazodHighlighting *hl = highlight();
    const QString startMarker = hl->getCommentStart(attribute);
    const QString endMarker = hl->getCommentEnd(attribute);
    const Penna::Range selection = view->selectionRange();

    int startLine = qMax(0, selection.start().line());
    int startColumn = selection.start().column();
    int endLine = qMin(selection.end().line(), lastLine());
    int endColumn = selection.end().column();
    if (endLine < 0 || startLine > endLine)
        return false;
    // The last selected character.
    if (endColumn > 0) {
        --endColumn;
    } else if (endLine > 0) {
        --endLine;
        endColumn = lineLength(endLine) - 1;
    }

    if (!nextNonSpaceCharPos(startLine, startColumn) || !previousNonSpaceCharPos(endLine, endColumn))
        return false;
    const int endMarkerColumn = endColumn - endMarker.length() + 1;
    if (endMarkerColumn < 0 || !plainZazodTextLine(startLine)->matchesAt(startColumn, startMarker)
        || !plainZazodTextLine(endLine)->matchesAt(endMarkerColumn, endMarker))
        return false;
    // Markers that share characters ("/*/") enclose nothing.
    if (startLine == endLine && startColumn + startMarker.length() > endMarkerColumn)
        return false;

    editStart();
    removeText(Penna::Range(endLine, endMarkerColumn, endLine, endColumn + 1));
    removeText(Penna::Range(startLine, startColumn, startLine, startColumn + startMarker.length()));
    editEnd();
    return true;
}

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
    removeText(Penna::Range(end.line(), endMarkerColumn, end.line(), end.column()));
    removeText(Penna::Range(start, startMarker.length()));
    editEnd();
    return true;
}

void ZazodDocument::comment(ZazodView *view, uint line, uint column, int change)
{
    Q_UNUSED(column);
    const int l = int(line);
    const Zazod::TextLine textLine = zazodTextLine(l);
    if (!textLine)
        return;

    ZazodHighlighting *hl = highlight();
    const bool hasSelection = view && view->selection();
    const int startColumn = hasSelection ? view->selectionRange().start().column() : 0;
    int startAttribute = 0;
    if (startColumn < textLine->length())
        startAttribute = textLine->attribute(startColumn);
    else if (!textLine->contextStack().isEmpty())
        startAttribute = hl->attribute(textLine->contextStack().last());

    const bool hasSingleLineMarker = !hl->getCommentSingleLineStart(startAttribute).isEmpty();
    const bool hasStartStopMarkers = !hl->getCommentStart(startAttribute).isEmpty()
                                     && !hl->getCommentEnd(startAttribute).isEmpty();

    // Markers going in must not make static word wrap break the line; the
    // setting itself stays as it is.
    const bool wasSuppressed = d->m_wordWrapSuppressed;
    d->m_wordWrapSuppressed = true;
    editStart();

    auto addComment = [&]() {
        if (!hasSelection) {
            if (hasSingleLineMarker)
                addStartLineCommentToSingleLine(l, startAttribute);
            else if (hasStartStopMarkers)
                addStartStopCommentToSingleLine(l, startAttribute);
            return;
        }
        const Penna::Range selection = view->selectionRange();
        const Zazod::TextLine first = plainZazodTextLine(selection.start().line());
        const int firstNonSpace = first ? first->firstChar() : -1;
        const bool startsInside = firstNonSpace < 0 || selection.start().column() > firstNonSpace;
        const bool endsInside = selection.end().column() > 0
                                && selection.end().column() < lineLength(selection.end().line());
        if (hasStartStopMarkers && (!hasSingleLineMarker || startsInside || endsInside))
            addStartStopCommentToSelection(view, startAttribute);
        else if (hasSingleLineMarker)
            addStartLineCommentToSelection(view, startAttribute);
    };

    if (change > 0) {
        addComment();
    } else {
        bool removed = false;
        if (!hasSelection) {
            removed = hasSingleLineMarker && removeStartLineCommentFromSingleLine(l, startAttribute);
            if (!removed && hasStartStopMarkers)
                removed = removeStartStopCommentFromSingleLine(l, startAttribute);
        } else {
            removed = hasStartStopMarkers && removeStartStopCommentFromSelection(view, startAttribute);
            if (!removed && hasSingleLineMarker)
                removed = removeStartLineCommentFromSelection(view, startAttribute);
        }
        if (change == 0 && !removed)
            addComment();
    }

    editEnd();
    d->m_wordWrapSuppressed = wasSuppressed;
}

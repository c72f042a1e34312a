// The vi mode base's surrounding-pair finders, vertical moves by document
// and display lines, number increment and view switching.

#include "orvikvimodebase.h"

#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orviklayoutcache.h"
#include "orviklinelayout.h"
#include "orviktextlayout.h"
#include "orviktextline.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <QRegExp>
#include <QTextLine>

#include <limits>

namespace
{
// Failure travels in the valid flag, so a caller tests that and not the columns, which are left as
// the default constructor sets them.
ZazodViRange invalidRange()
{
    ZazodViRange r;
    r.valid = false;
    return r;
}

// The inner object of a pair leaves out the two delimiters; an empty pair on
// one line has none.
ZazodViRange innerRange(ZazodViRange range, bool inner)
{
    // Both delimiters are single characters, so dropping them is one column at each end. For
    // "(ab)" at columns 4 to 7 the inner range is 5 to 6, while "()" at 4 and 5 would turn into 5
    // to 4, an end before its start, and is reported as invalid instead.
    if (!inner)
        return range;
    if (range.startLine == range.endLine && range.endColumn - range.startColumn == 1)
        return invalidRange();
    range.startColumn++;
    range.endColumn--;
    return range;
}

// Returns the attribute value that covers the column, or 0 where none does, which includes column
// -1 and columns past the last attribute. Callers can therefore ask about the neighbours of a
// line's first or last character without a bounds check.
int attributeAt(const Zazod::TextLine &line, int column)
{
    for (const Zazod::TextLineData::Attribute &a : line->attributesList()) {
        // Stopping here relies on the list being sorted by offset: once an attribute starts after
        // the column, no later one can cover it.
        if (a.offset > column)
            return 0;
        if (column < a.offset + a.length)
            return a.attributeValue;
    }
    return 0;
}
}

// Steps one character to the left, where a surrogate pair counts as one character. With a pair at
// columns 3 and 4, column 5 goes to 4, which is the low half, and then on to 3. Column 0 gives -1,
// so the caller has to keep to the line.
int ZazodViModeBase::charColumnBefore(const QString &line, int column)
{
    --column;
    if (column > 0 && column < line.length() && line.at(column).isLowSurrogate()
        && line.at(column - 1).isHighSurrogate())
        --column;
    return column;
}

// The mirror of charColumnBefore: from the high half of a pair at columns 3 and 4 it goes from 3
// to 5. At or past the end of the line it still adds one, so the bound is again the caller's
// affair.
int ZazodViModeBase::charColumnAfter(const QString &line, int column)
{
    if (column >= 0 && column + 1 < line.length() && line.at(column).isHighSurrogate()
        && line.at(column + 1).isLowSurrogate())
        return column + 2;
    return column + 1;
}

// Moves up to count characters and stops early at column 0 or at the line's length, which is the
// column after the last character. The optional steps receives the number of characters really
// passed, so a caller can tell a full move from one cut short. A count of 0 or less returns the
// column unchanged with 0 steps.
int ZazodViModeBase::charColumnsAway(const QString &line, int column, int count, bool backward, int *steps)
{
    int passed = 0;
    for (; passed < count; ++passed) {
        if (backward ? column <= 0 : column >= line.length())
            break;
        column = backward ? charColumnBefore(line, column) : charColumnAfter(line, column);
    }
    if (steps)
        *steps = passed;
    return column;
}

// Looks only at the cursor's line. On a quote character the other end depends on which side
// belongs to the same string; anywhere else the nearest quote on each side is taken.
ZazodViRange ZazodViModeBase::findSurroundingQuotes(const QChar &c, bool inner) const
{
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor cursor = m_view->cursorPosition();
    const int l = cursor.line();
    const int x = cursor.column();
    const QString line = doc->line(l);

    int start = -1;
    int end = -1;
    if (x >= 0 && x < line.length() && line.at(x) == c) {
        // Whether the quote opens or closes a string, the highlighting says.
        const Zazod::TextLine textLine = doc->zazodTextLine(l);
        // An opening quote shares its attribute with the character after it but not with the one
        // before, and a closing quote the reverse. In a "bc" d, with the string highlighted as one
        // attribute, the quote at column 2 matches column 3 but not column 1, so the search goes
        // forward and finds 5.
        const int a = attributeAt(textLine, x);
        const bool sameAfter = attributeAt(textLine, x + 1) == a;
        const bool sameBefore = attributeAt(textLine, x - 1) == a;
        if (sameAfter && !sameBefore) {
            start = x;
            end = line.indexOf(c, x + 1);
        } else if (!sameAfter && sameBefore) {
            start = line.lastIndexOf(c, x - 1);
            end = x;
        } else {
            // The highlighting does not decide here, as in plain text where both neighbours match.
            // The quote is first tried as an opening one, and only if no further quote follows on
            // the line is it taken as a closing one.
            end = line.indexOf(c, x + 1);
            if (end != -1) {
                start = x;
            } else {
                start = line.lastIndexOf(c, x - 1);
                end = x;
            }
        }
        if (start == -1 || end == -1)
            return invalidRange();
    } else {
        start = line.lastIndexOf(c, x);
        end = line.indexOf(c, x);
        if (start == -1 || end == -1 || end < start)
            return invalidRange();
    }
    return innerRange(ZazodViRange(l, start, l, end, ViMotion::InclusiveMotion), inner);
}

// Finds the end by scanning forward and then the start by scanning backward, over as many lines as
// it takes. If the cursor is on one of the two brackets, that end is fixed and only the other is
// searched for. Either search running out of document makes the whole result invalid.
ZazodViRange ZazodViModeBase::findSurroundingBrackets(const QChar &c1, const QChar &c2, bool inner,
                                                      const QChar &nested1, const QChar &nested2) const
{
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor cursor = m_view->cursorPosition();
    const int l = cursor.line();
    const int x = cursor.column();
    const int lines = doc->lines();
    const QString cursorLine = doc->line(l);
    // Past the end of the line this is a null character, which equals neither bracket, so both
    // directions are searched.
    const QChar atCursor = x >= 0 && x < cursorLine.length() ? cursorLine.at(x) : QChar();

    ZazodViRange r(l, x, ViMotion::InclusiveMotion);
    QVector<QChar> stack;

    // Only the top of the stack is compared, so closing characters of
    // other pairs are passed over.
    auto step = [&stack](QChar ch, QChar nestedOpen, QChar nestedClose) {
        // The stack holds the closing characters still awaited and must not be empty on entry;
        // both scans seed it with one and stop at the first true. For "(a(b)c)" with the cursor on
        // a, the stack starts with one ")", the inner "(" adds a second, the ")" at column 4
        // removes it, and the ")" at column 6 empties the stack and ends the search.
        const QChar top = stack.takeLast();
        if (ch != top)
            stack.append(top);
        if (stack.isEmpty())
            return true;
        if (ch == nestedOpen)
            stack.append(nestedClose);
        return false;
    };

    if (atCursor == c2) {
        r.endLine = l;
        r.endColumn = x;
    } else {
        stack.append(c2);
        bool found = false;
        // An opening bracket under the cursor has to be skipped, or it would count as a nested one
        // and need a closing bracket of its own. The loop header sets the column back to 0 for the
        // following lines.
        int column = atCursor == c1 ? x + 1 : x;
        for (int line = l; line < lines && !found; ++line, column = 0) {
            const QString text = doc->line(line);
            for (int i = qMax(0, column); i < text.length(); ++i) {
                if (step(text.at(i), nested1, nested2)) {
                    r.endLine = line;
                    r.endColumn = i;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return invalidRange();
    }

    if (atCursor == c1) {
        r.startLine = l;
        r.startColumn = x;
    } else {
        stack.clear();
        stack.append(c1);
        bool found = false;
        // Going backward the roles are swapped: the search waits for c1, and each nested2 it meets
        // demands one more nested1. A closing bracket under the cursor is skipped for the same
        // reason as the opening one above. At column 0 this gives -1, so the scan passes straight
        // to the line before.
        int column = atCursor == c2 ? x - 1 : x;
        for (int line = l; line >= 0 && !found; --line) {
            const QString text = doc->line(line);
            if (line != l)
                column = text.length() - 1;
            // The cursor may stand past the last character, so the first line's start column is
            // held within the text. An empty line gives -1 and is passed over.
            for (int i = qMin(column, text.length() - 1); i >= 0; --i) {
                if (step(text.at(i), nested2, nested1)) {
                    r.startLine = line;
                    r.startColumn = i;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return invalidRange();
    }
    return innerRange(r, inner);
}

// Both searches include the cursor column and stay on its line. The columns are those where the
// matches begin, and the inner form moves each of them inward by one.
ZazodViRange ZazodViModeBase::findSurrounding(const QRegExp &c1, const QRegExp &c2, bool inner) const
{
    const Penna::Cursor cursor = m_view->cursorPosition();
    const QString line = getLine(cursor.line());
    int start = line.lastIndexOf(c1, cursor.column());
    int end = line.indexOf(c2, cursor.column());
    if (start == -1 || end == -1 || end < start)
        return invalidRange();
    if (inner) {
        start++;
        end--;
    }
    return ZazodViRange(cursor.line(), start, cursor.line(), end, ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViModeBase::goLineUp()
{
    return goLineUpDown(-effectiveCount());
}

ZazodViRange ZazodViModeBase::goLineDown()
{
    return goLineUpDown(effectiveCount());
}

ZazodViRange ZazodViModeBase::goLineUpDown(int lines)
{
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    ZazodViRange r(c.line(), c.column(), ViMotion::InclusiveMotion);
    if (lines == 0)
        return r;

    const int tabWidth = doc->config()->tabWidth();
    r.endLine = qBound(0, c.line() + lines, doc->lines() - 1);

    const Zazod::TextLine target = doc->plainZazodTextLine(r.endLine);
    // The last column the cursor may take is that of the last character, not the one after it; an
    // empty line gives 0.
    const int last = qMax(0, target->length() - 1);
    const int lastVirtual = target->toVirtualColumn(last, tabWidth);
    const int virtualColumn = doc->plainZazodTextLine(c.line())->toVirtualColumn(c.column(), tabWidth);

    // With no sticky column yet, the present virtual column is recorded and later vertical moves
    // aim for it. A move from column 20 through a line of 5 characters lands on column 4 there,
    // but the next long line gets column 20 again.
    if (m_stickyColumn == -1) {
        r.endColumn = target->fromVirtualColumn(virtualColumn, tabWidth);
        m_stickyColumn = virtualColumn;
    } else if (m_stickyColumn == EndOfLineColumn) {
        // The end of each line, however long it is.
        r.endColumn = last;
    } else {
        r.endColumn = target->fromVirtualColumn(m_stickyColumn, tabWidth);
    }
    if (r.endColumn > last || lastVirtual < virtualColumn)
        r.endColumn = last;
    return r;
}

// Moves by display lines, where v is the index of a display line within its document line. Unlike
// goLineUpDown it does not clamp: a move past the first or last display line returns an end of -1,
// -1 and leaves the sticky column as it was.
ZazodViRange ZazodViModeBase::goVisualLineUpDown(int lines)
{
    ZazodDocument *doc = m_view->doc();
    ZazodLayoutCache *cache = m_viewInternal->cache();
    const Penna::Cursor c = m_view->cursorPosition();
    ZazodViRange r(c.line(), c.column(), ViMotion::InclusiveMotion);
    if (lines == 0)
        return r;

    const int tabWidth = doc->config()->tabWidth();
    const int docLines = doc->lines();
    int v = cache->viewLine(c);
    int line = c.line();

    if (lines > 0) {
        for (int i = 0; i < lines; ++i) {
            // Stays in the document line while it has another display line, and otherwise enters
            // the next one at its first. From the second of three display lines, a move of 2 ends
            // on the first display line of the next document line.
            if (v + 1 < cache->line(line)->viewLineCount()) {
                ++v;
            } else {
                if (++line >= docLines) {
                    r.endLine = -1;
                    r.endColumn = -1;
                    return r;
                }
                v = 0;
            }
        }
    } else {
        for (int i = 0; i < -lines; ++i) {
            if (v == 0) {
                if (line == 0) {
                    r.endLine = -1;
                    r.endColumn = -1;
                    return r;
                }
                --line;
                // Going up enters the previous document line from below, at its last display line.
                v = cache->line(line)->viewLineCount() - 1;
            } else {
                --v;
            }
        }
    }
    r.endLine = line;

    // Continuation lines start at the line's indentation.
    auto indentOf = [doc, tabWidth](int l) {
        const Zazod::TextLine text = doc->plainZazodTextLine(l);
        return text->toVirtualColumn(qMax(0, text->nextNonSpaceChar(0)), tabWidth);
    };

    const Zazod::TextLine cursorLine = doc->plainZazodTextLine(c.line());
    // The sticky column is measured here from the left of the display line, whereas goLineUpDown
    // measures it from the start of the document line, so a value left by another kind of motion
    // is replaced. Without tabs, an indentation of 4, a continuation line starting at column 80
    // and the cursor at 90 give 4 + 90 - 80 = 14.
    if (m_stickyColumn == -1 || !m_lastMotionWasVisualLineUpOrDown) {
        const ZazodTextLayout layout = cache->textLayout(c);
        const int indent = layout.viewLine() != 0 ? indentOf(c.line()) : 0;
        m_stickyColumn = indent + cursorLine->toVirtualColumn(c.column(), tabWidth)
                         - cursorLine->toVirtualColumn(layout.startCol(), tabWidth);
    }

    const ZazodTextLayout target = cache->textLayout(line, v);
    const Zazod::TextLine targetLine = doc->plainZazodTextLine(line);
    const int s = target.startCol();
    // A continuation line is drawn behind its indentation, so that width is taken off the sticky
    // column before walking along the text. A sticky 14 with an indentation of 4 leaves 10 columns
    // from the display line's start; on a first display line all 14 count.
    const int g = v != 0 ? indentOf(line) : 0;
    if (m_stickyColumn == EndOfLineColumn) {
        r.endColumn = targetLine->fromVirtualColumn(s + target.length() - g - 1, tabWidth);
    } else {
        // The first column from the view line's start whose virtual column
        // reaches the sticky one, in one walk: asking for each column's
        // virtual column anew would cost the square of a long line.
        r.endColumn = targetLine->columnAfterVirtualWidth(s, m_stickyColumn - g, tabWidth);
    }
    // Reached only when the move succeeded; a zero count and a move out of the document return
    // earlier and leave the flag alone.
    m_currentMotionWasVisualLineUpOrDown = true;
    return r;
}

// Changes the number under the cursor or, if there is none, the next one on the line, and keeps
// its notation. A negative count subtracts. Without a number the document and the cursor stay as
// they are.
void ZazodViModeBase::addToNumberUnderCursor(int count)
{
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    const QString line = getLine(c.line());
    if (line.isEmpty())
        return;

    // The hexadecimal form comes first, since otherwise "0x1f" would match as the decimal "0".
    // Group 1 is filled only by that form and later tells the two apart.
    QRegExp number(QStringLiteral("(0x)([0-9a-fA-F]+)|\\-?\\d+"), Qt::CaseSensitive);
    const Penna::Cursor wordStart = findPrevWordStart(c.line(), c.column(), false);
    // A word start on an earlier line, or none at all, means searching from the beginning of this
    // line. The step back below picks up a sign: in "-15" with the cursor on the 5, the word start
    // is column 1, and column 0 makes the match "-15" and not "15".
    int p = wordStart.line() < c.line() ? 0 : qMax(0, wordStart.column());
    if (p > 0 && line.at(p - 1) == QLatin1Char('-'))
        --p;

    int start = -1;
    for (; p < line.length(); ++p) {
        start = number.indexIn(line, p);
        // A match that ends before or at the cursor is passed over. In "foo 7" with the cursor on
        // the f, the match at column 4 ends at 5 and is accepted although it starts after the
        // cursor. The break also leaves this match in the expression, where the cap calls below
        // read it.
        if (start != -1 && c.column() < start + number.matchedLength())
            break;
    }
    if (start == -1 || p >= line.length())
        return;

    const QString text = number.cap(0);
    const bool hex = !number.cap(1).isEmpty();
    bool ok = false;
    QString result;
    // A leading 0 means octal only if more digits follow and all of them are octal; the comma
    // expression parses just to set ok. So "017" is octal, while "0" and "089" are decimal, and
    // 089 plus 1 becomes 90.
    if (hex || (text.startsWith(QLatin1Char('0')) && text.length() > 1 && (text.toULongLong(&ok, 8), ok))) {
        // Hexadecimal and octal numbers wrap around in 64 bits.
        const int base = hex ? 16 : 8;
        const QString digits = hex ? number.cap(2) : text.mid(1);
        const qulonglong value = digits.toULongLong(&ok, base);
        if (!ok)
            return;
        // The count is sign-extended before it becomes unsigned, so adding -1 subtracts one modulo
        // 2 to the 64th.
        const qulonglong sum = value + qulonglong(qlonglong(count));
        // Padding keeps the width of the digits: "0x00ff" plus 1 gives "100", padded to "0100",
        // and "017" plus 1 gives "020". A result that needs more digits grows, as "0xff" to
        // "0x100".
        result = QString::number(sum, base).rightJustified(digits.length(), QLatin1Char('0'));
        result.prepend(hex ? QStringLiteral("0x") : QStringLiteral("0"));
    } else {
        // A decimal number or sum that does not fit in 64 bits changes nothing.
        const qlonglong value = text.toLongLong(&ok, 10);
        qlonglong sum = 0;
        if (!ok || __builtin_add_overflow(value, qlonglong(count), &sum))
            return;
        result = QString::number(sum);
    }

    doc->editStart();
    doc->removeText(Penna::Range(c.line(), start, c.line(), start + text.length()));
    doc->insertText(Penna::Cursor(c.line(), start), result);
    doc->editEnd();
    // The cursor ends on the last digit of the new number, whose length may differ: 99 at column 4
    // becomes 100, and the cursor goes to column 6.
    updateCursor(Penna::Cursor(c.line(), start + result.length() - 1));
}

// Next takes the following visible view in list order and wraps around at the end. The other
// directions compare screen rectangles: a candidate must lie wholly beyond the current view's
// edge, the nearest edge wins, and a tie goes to the view whose middle is closest to the text
// cursor.
void ZazodViModeBase::switchView(Direction direction)
{
    QList<ZazodView *> visible;
    for (ZazodView *view : ZazodGlobal::self()->views()) {
        if (view->isVisible())
            visible.append(view);
    }

    auto rectOf = [](ZazodView *view) {
        const QPoint topLeft = view->mapToGlobal(view->pos());
        return QRect(topLeft.x(), topLeft.y(), view->width(), view->height());
    };

    ZazodView *chosen = nullptr;
    if (direction == Next) {
        if (visible.size() != 1) {
            // If this view is not among the visible ones there is no position to count from, and
            // nothing is chosen.
            const int index = visible.indexOf(m_view);
            if (index != -1)
                chosen = visible.at((index + 1) % visible.size());
        }
    } else {
        const QRect current = rectOf(m_view);
        const int cx1 = current.x();
        const int cy1 = current.y();
        const int cx2 = cx1 + current.width();
        const int cy2 = cy1 + current.height();
        const QPoint cursor = m_view->mapToGlobal(m_view->cursorToCoordinate(m_view->cursorPosition()));
        int bestEdge = 0;
        int bestDistance = 0;
        for (ZazodView *view : qAsConst(visible)) {
            if (view == m_view)
                continue;
            const QRect r = rectOf(view);
            const int x1 = r.x();
            const int y1 = r.y();
            const int x2 = x1 + r.width();
            const int y2 = y1 + r.height();
            const int mx = (x1 + x2) / 2;
            const int my = (y1 + y2) / 2;
            int edge = 0;
            int distance = 0;
            bool better = false;
            switch (direction) {
            case Up:
                // Touching edges qualify, so a view directly above is a candidate. The continue
                // goes on with the next view of the loop, not just out of the switch.
                if (y2 > cy1)
                    continue;
                edge = y2;
                distance = qAbs(mx - cursor.x());
                // Upwards the largest bottom edge is the nearest. With bottoms at 300 and 600 the
                // second wins; with both at 600, middles at 200 and 700 and the cursor at 650, the
                // distances 450 and 50 decide for the second.
                better = edge > bestEdge || (edge == bestEdge && distance < bestDistance);
                break;
            case Down:
                if (y1 < cy2)
                    continue;
                edge = y1;
                distance = qAbs(mx - cursor.x());
                better = edge < bestEdge || (edge == bestEdge && distance < bestDistance);
                break;
            case Left:
                if (x2 > cx1)
                    continue;
                edge = x2;
                distance = qAbs(my - cursor.y());
                better = edge > bestEdge || (edge == bestEdge && distance < bestDistance);
                break;
            case Right:
            default:
                if (x1 < cx2)
                    continue;
                edge = x1;
                distance = qAbs(my - cursor.y());
                better = edge < bestEdge || (edge == bestEdge && distance < bestDistance);
                break;
            }
            // The first candidate is taken without comparison, because the initial zeros of
            // bestEdge and bestDistance belong to no view.
            if (!chosen || better) {
                chosen = view;
                bestEdge = edge;
                bestDistance = distance;
            }
        }
    }

    // With no view in the wanted direction the focus stays put and the global setting is not
    // touched.
    if (chosen) {
        chosen->setFocus(Qt::OtherFocusReason);
        ZazodViewConfig::global()->setViInputMode(true);
    }
}

bool ZazodViModeBase::commandMoveOneWordLeft()
{
    const Penna::Cursor c = m_view->cursorPosition();
    const Penna::Cursor target = findPrevWordStart(c.line(), c.column());
    // No word start before the cursor means going to the start of the document. The command
    // returns true even if the cursor was there already.
    updateCursor(target.isValid() ? target : Penna::Cursor(0, 0));
    return true;
}

bool ZazodViModeBase::commandMoveOneWordRight()
{
    const Penna::Cursor c = m_view->cursorPosition();
    const Penna::Cursor target = findNextWordStart(c.line(), c.column());
    // Here the fallback is the end of the document, so the last word can be left to the right.
    updateCursor(target.isValid() ? target : m_view->doc()->documentEnd());
    return true;
}

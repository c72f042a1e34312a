/*
 * Steps a text position forward or back by whole clusters, using the laid-out line to find where
 * the next cluster starts. operator+= holds the movement in both subclasses and operator-= passes
 * it the negated count. The subclasses differ at the line's ends: one stops or goes on into
 * virtual space, the other changes the line and fetches that line's layout. Without a valid layout
 * a step gives a warning and the movement ends where it is.
 */
#include "orvikcalculatingcursor.h"

#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orviklayoutcache.h"
#include "orviklinelayout.h"
#include "orvikrenderer.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <vdebug.h>

#include <QTextLayout>

CalculatingCursor::CalculatingCursor(ZazodViewInternal *viewInternal, const Penna::Cursor &position)
    : Penna::Cursor(position)
    , m_viewInternal(viewInternal)
{
    makeValid();
}

CalculatingCursor::CalculatingCursor(ZazodViewInternal *viewInternal, int line, int column)
    : Penna::Cursor(line, column)
    , m_viewInternal(viewInternal)
{
    makeValid();
}

CalculatingCursor::~CalculatingCursor() = default;

VSharedPtr<ZazodLineLayout> CalculatingCursor::lineLayout()
{
    // A layout the cache let go of, moved by an edit or due to be laid out
    // again is asked for anew.
    if (m_lineLayout && m_lineLayout->line() == line() && m_lineLayout->isValid() && !m_lineLayout->isLayoutDirty())
        return m_lineLayout;
    m_lineLayout = m_viewInternal->cache()->line(line());
    return m_lineLayout;
}

int CalculatingCursor::documentLines() const
{
    return m_viewInternal->view()->doc()->lines();
}

int CalculatingCursor::lineLength() const
{
    return m_viewInternal->view()->doc()->lineLength(line());
}

void CalculatingCursor::makeValid()
{
    setLine(qMax(0, qMin(line(), documentLines() - 1)));
    if (m_viewInternal->view()->wrapCursor())
        setColumn(qMax(0, qMin(lineLength(), column())));
    else
        setColumn(qMax(0, column()));
}

bool CalculatingCursor::isAtLineEnd() const
{
    // Not an equality test: without cursor wrapping the column can lie in virtual space, beyond
    // the line's length.
    return column() >= lineLength();
}

void CalculatingCursor::moveToLineEdge(int direction)
{
    if (direction < 0)
        setColumn(0);
    else if (direction > 0)
        setColumn(lineLength());
}

CalculatingCursor &BoundedCursor::operator+=(int n)
{
    // One layout serves the whole movement, since the line does not change here.
    VSharedPtr<ZazodLineLayout> thisLine = lineLayout();
    if (!thisLine || !thisLine->isValid()) {
        vWarning(ZazodDebugArea::General).nospace() << "Did not retrieve valid layout for line " << line();
        return *this;
    }

    const bool wrapCursor = m_viewInternal->view()->wrapCursor();
    if (n > 0) {
        int maxColumn = -1;
        for (int i = 0; i < n; ++i) {
            if (column() < thisLine->length()) {
                setColumn(thisLine->nextCursorPosition(column()));
                continue;
            }
            // At the end of the text a wrapping cursor has no virtual space to enter, so the
            // remaining steps are dropped.
            if (wrapCursor)
                break;
            // Without dynamic wrapping there is no right limit to virtual space.
            if (!m_viewInternal->view()->dynWordWrap()) {
                setColumn(column() + 1);
                continue;
            }
            // Virtual space ends where the text area's width does.
            if (maxColumn < 0) {
                // The last view line's free width is counted in spaces and added to the text's
                // length. With a width of 800, a last line of 200, spaces of 10 and 50 columns of
                // text the limit is 60 + 50 - 1 = 109. It is worked out once per movement, on the
                // first step that needs it.
                maxColumn = int((m_viewInternal->width() - thisLine->widthOfLastLine())
                                    / m_viewInternal->renderer()->spaceWidth()
                                + thisLine->length() - 1.0);
            }
            // A column already past the limit, for instance after the area became narrower, is
            // brought back to it.
            if (column() >= maxColumn) {
                setColumn(maxColumn);
                break;
            }
            setColumn(column() + 1);
        }
    } else if (n < 0) {
        for (int i = 0; i < -n; ++i) {
            // One column at a time through virtual space; from the very end
            // of the text a whole cluster, so that the cursor never lands
            // inside a surrogate pair or before a combining mark.
            if (column() > thisLine->length())
                setColumn(column() - 1);
            else if (column() == 0)
                break;
            else
                setColumn(thisLine->previousCursorPosition(column()));
        }
    }
    return *this;
}

CalculatingCursor &BoundedCursor::operator-=(int n)
{
    return operator+=(-n);
}

CalculatingCursor &WrappingCursor::operator+=(int n)
{
    VSharedPtr<ZazodLineLayout> thisLine = lineLayout();
    if (!thisLine || !thisLine->isValid()) {
        vWarning(ZazodDebugArea::General).nospace() << "Did not retrieve a valid layout for line " << line();
        return *this;
    }

    if (n > 0) {
        for (int i = 0; i < n; ++i) {
            if (column() < thisLine->length()) {
                setColumn(thisLine->nextCursorPosition(column()));
                continue;
            }
            if (line() >= documentLines() - 1)
                break;
            setColumn(0);
            setLine(line() + 1);
            // The loop's length checks must be made against the new line, so its layout replaces
            // the old one at once.
            thisLine = lineLayout();
            if (!thisLine || !thisLine->isValid()) {
                vWarning(ZazodDebugArea::General).nospace() << "Did not retrieve a valid layout for line " << line();
                break;
            }
        }
    } else if (n < 0) {
        for (int i = 0; i < -n; ++i) {
            if (column() == 0) {
                if (line() == 0)
                    break;
                setLine(line() - 1);
                thisLine = lineLayout();
                if (!thisLine || !thisLine->isValid()) {
                    vWarning(ZazodDebugArea::General).nospace()
                        << "Did not retrieve a valid layout for line " << line();
                    break;
                }
                // The column can be set only now, as the length comes from the previous line's
                // layout. This too is one step: from column 0 to the end of the line above.
                setColumn(thisLine->length());
            } else if (column() > thisLine->length()) {
                // In virtual space there are no clusters, so the step is a single column.
                setColumn(column() - 1);
            } else {
                setColumn(thisLine->previousCursorPosition(column()));
            }
        }
    }
    return *this;
}

CalculatingCursor &WrappingCursor::operator-=(int n)
{
    return operator+=(-n);
}

/*
 * Answers where a row of a laid-out line begins and ends, in columns and in x, from one of two
 * sources: the row table of a measured line or the toolkit's QTextLine. The accessors that need
 * either source check isValid first, because measured, rows and toolkitLine use the line layout
 * without looking whether there is one. Validity rests on the layout generation remembered at
 * construction, so a value kept across a relayout falls back to its fixed answers.
 */
#include "orviktextlayout.h"

#include "orvikdebugareas.h"

#include <vdebug.h>

#include <QTextLayout>

#include <algorithm>
#include <limits>

ZazodTextLayout::ZazodTextLayout(VSharedPtr<ZazodLineLayout> line, int viewLine)
    : m_lineLayout(line)
    , m_viewLine(viewLine)
    , m_startX(viewLine ? -1 : 0)
{
    if (m_lineLayout)
        m_generation = m_lineLayout->layoutGeneration();
}

QTextLine ZazodTextLayout::toolkitLine() const
{
    return m_lineLayout->layout()->lineAt(m_viewLine);
}

bool ZazodTextLayout::isValid() const
{
    // A relayout of the line leaves this value pointing at toolkit lines that
    // are gone: the generation tells.
    return m_lineLayout && m_lineLayout->layoutGeneration() == m_generation && m_lineLayout->isValid()
           && m_viewLine >= 0 && m_viewLine < m_lineLayout->viewLineCount();
}

int ZazodTextLayout::line() const
{
    return isValid() ? m_lineLayout->line() : -1;
}

int ZazodTextLayout::virtualLine() const
{
    return isValid() ? m_lineLayout->virtualLine() : -1;
}

int ZazodTextLayout::viewLine() const
{
    return isValid() ? m_viewLine : 0;
}

int ZazodTextLayout::startCol() const
{
    if (!isValid())
        return 0;
    if (measured())
        return rows().isEmpty() ? 0 : rows().starts.at(m_viewLine);
    return toolkitLine().textStart();
}

int ZazodTextLayout::endCol(bool indicateEOL) const
{
    if (!isValid())
        return 0;
    // The last row reports -1 here, so a caller asking for this has to treat -1 as the end of the
    // line and not as a column.
    if (indicateEOL && m_viewLine == m_lineLayout->viewLineCount() - 1)
        return -1;
    if (measured())
        return rows().isEmpty() ? m_lineLayout->measure().length() : m_lineLayout->measure().rowEnd(rows(), m_viewLine);
    const QTextLine line = toolkitLine();
    return line.textStart() + line.textLength();
}

Penna::Cursor ZazodTextLayout::start() const
{
    return Penna::Cursor(line(), startCol());
}

Penna::Cursor ZazodTextLayout::end(bool indicateEOL) const
{
    return Penna::Cursor(line(), endCol(indicateEOL));
}

int ZazodTextLayout::length() const
{
    if (!isValid())
        return 0;
    if (measured())
        return endCol() - startCol();
    return toolkitLine().textLength();
}

bool ZazodTextLayout::isEmpty() const
{
    return !isValid() || (startCol() == 0 && endCol() == 0);
}

bool ZazodTextLayout::wrap() const
{
    return isValid() && m_viewLine < m_lineLayout->viewLineCount() - 1;
}

int ZazodTextLayout::width() const
{
    if (!isValid())
        return 0;
    if (measured()) {
        if (rows().isEmpty())
            return m_lineLayout->measure().width();
        // The table holds one more start than there are rows, the last being the end of the final
        // row. With starts 0, 70 and 130, row 1 is 130 - 70 = 60 wide.
        return int(rows().startXs.at(m_viewLine + 1) - rows().startXs.at(m_viewLine));
    }
    return int(toolkitLine().naturalTextWidth());
}

int ZazodTextLayout::startX() const
{
    if (!isValid())
        return 0;
    if (m_startX == -1 && measured()) {
        const qint64 x = rows().isEmpty() ? 0 : rows().startXs.at(m_viewLine);
        m_startX = int(std::min<qint64>(x, std::numeric_limits<int>::max()));
    } else if (m_startX == -1) {
        // Each width is cut to an int before adding, as width does, so the end of one row equals
        // the start of the next.
        int x = 0;
        const QTextLayout *layout = m_lineLayout->layout();
        for (int i = 0; i < m_viewLine; ++i)
            x += int(layout->lineAt(i).naturalTextWidth());
        m_startX = x;
    }
    return m_startX;
}

int ZazodTextLayout::endX() const
{
    return isValid() ? startX() + width() : 0;
}

int ZazodTextLayout::xOffset() const
{
    if (!isValid())
        return 0;
    return startX() ? m_lineLayout->shiftX() : 0;
}

bool ZazodTextLayout::includesCursor(const Penna::Cursor &realCursor) const
{
    // A wrapped row from 10 to 20 leaves column 20 to the next row, while the last row also takes
    // columns past the end of the text.
    return realCursor.line() == line() && realCursor.column() >= startCol()
           && (!wrap() || realCursor.column() < endCol());
}

bool ZazodTextLayout::isDirty() const
{
    return isValid() ? m_lineLayout->isDirty(m_viewLine) : m_invalidDirty;
}

bool ZazodTextLayout::setDirty(bool dirty)
{
    if (isValid())
        return m_lineLayout->setDirty(m_viewLine, dirty);
    // Without a valid line layout the flag lives in this value alone, so copies of it do not share
    // the change.
    m_invalidDirty = dirty;
    return dirty;
}

bool ZazodTextLayout::isRightToLeft() const
{
    return m_lineLayout && m_lineLayout->isRightToLeft();
}

QTextLine ZazodTextLayout::lineLayout() const
{
    return isValid() ? toolkitLine() : QTextLine();
}

void ZazodTextLayout::debugOutput() const
{
    vDebug(ZazodDebugArea::Layouts).nospace()
        << "ZazodTextLayout: " << bool(m_lineLayout) << " valid " << isValid() << " line "
        << (m_lineLayout ? m_lineLayout->line() : -1) << " (" << line() << ") cols [" << startCol() << " -> "
        << endCol() << "] x [" << startX() << " -> " << endX() << " off " << (m_lineLayout ? m_lineLayout->shiftX() : 0)
        << "] wrap " << wrap();
}

bool operator>(const ZazodTextLayout &r, const Penna::Cursor &c)
{
    // Here the end of the row counts, while the less-than operators use its start. A row from 10
    // to 20 is therefore both greater and less than column 15; at column 20 it is no longer
    // greater, but still greater or equal.
    return r.line() > c.line() || (r.line() == c.line() && r.endCol() > c.column());
}

bool operator>=(const ZazodTextLayout &r, const Penna::Cursor &c)
{
    return r.line() > c.line() || (r.line() == c.line() && r.endCol() >= c.column());
}

bool operator<(const ZazodTextLayout &r, const Penna::Cursor &c)
{
    return r.line() < c.line() || (r.line() == c.line() && r.startCol() < c.column());
}

bool operator<=(const ZazodTextLayout &r, const Penna::Cursor &c)
{
    return r.line() < c.line() || (r.line() == c.line() && r.startCol() <= c.column());
}

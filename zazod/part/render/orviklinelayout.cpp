/*
 * Answers questions about one document line from either of two forms: a toolkit layout or a
 * measure with its wrapped rows. The measure is asked first wherever there is one, so a measured
 * line can be counted, stepped through and sized with no toolkit layout built. Both forms are
 * installed through setLayout(), which drops the other form, moves the generation on and resets
 * the dirty flags. The text is fetched from the document on demand and dropped when the line
 * number is set.
 */
#include "orviklinelayout.h"

#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orviktextfolding.h"
#include "orviktextlayout.h"

#include <vdebug.h>

#include <QTextLayout>

#include <algorithm>

ZazodLineLayout::ZazodLineLayout(ZazodRenderer &renderer)
    : m_renderer(renderer)
{
}

ZazodLineLayout::~ZazodLineLayout()
{
    delete m_layout;
}

void ZazodLineLayout::clear()
{
    m_textLine.clear();
    m_line = -1;
    m_virtualLine = -1;
    m_shiftX = 0;
    delete m_layout;
    m_layout = nullptr;
    m_measure.clear();
    m_rows = ZazodLineMeasure::Rows();
    m_measuredFormats.clear();
    ++m_generation;
}

void ZazodLineLayout::setLine(int line, int virtualLine)
{
    m_line = line;
    if (virtualLine != -1)
        m_virtualLine = virtualLine;
    else if (Zazod::TextFolding *folding = m_renderer.folding())
        m_virtualLine = folding->lineToVisibleLine(line);
    else
        m_virtualLine = line;
    // The held text belongs to the former line; the next textLine() fetches the new one. The
    // layout or measure is left as it was.
    m_textLine.clear();
}

const Zazod::TextLine &ZazodLineLayout::textLine(bool reloadForce) const
{
    if (reloadForce || !m_textLine) {
        ZazodDocument *document = doc();
        if (!document)
            m_textLine.clear();
        else
            m_textLine = m_usePlainTextLine ? document->plainZazodTextLine(m_line) : document->zazodTextLine(m_line);
    }
    return m_textLine;
}

bool ZazodLineLayout::isValid() const
{
    // textLine() comes last because it may have to fetch from the document.
    return m_line != -1 && (m_layout || isMeasured()) && textLine();
}

int ZazodLineLayout::length() const
{
    const Zazod::TextLine &text = textLine();
    return text ? text->length() : 0;
}

ZazodDocument *ZazodLineLayout::doc() const
{
    return m_renderer.doc();
}

QTextLayout *ZazodLineLayout::layout() const
{
    // Assigned directly, since setLayout() would clear the measure. The line stays measured and
    // keeps its generation, so existing view lines do not go stale.
    if (!m_layout && isMeasured())
        m_layout = m_renderer.toolkitLayout(*this, m_measuredFormats, m_measuredCacheLayout);
    return m_layout;
}

int ZazodLineLayout::nextCursorPosition(int column) const
{
    // Measured text is only printable ASCII and tabs. With a length of 5, column 4 goes to 5,
    // while 5 and anything outside the text stay put.
    if (isMeasured())
        return column < 0 || column >= m_measure.length() ? column : column + 1;
    QTextLayout *toolkit = layout();
    return toolkit ? toolkit->nextCursorPosition(column) : column;
}

int ZazodLineLayout::previousCursorPosition(int column) const
{
    if (isMeasured())
        return column <= 0 || column > m_measure.length() ? column : column - 1;
    QTextLayout *toolkit = layout();
    return toolkit ? toolkit->previousCursorPosition(column) : column;
}

void ZazodLineLayout::setMeasured(ZazodLineMeasure measure, const QVector<QTextLayout::FormatRange> &formats,
                                  bool cacheLayout)
{
    setMeasured(std::move(measure), ZazodLineMeasure::Rows(), formats, cacheLayout);
}

void ZazodLineLayout::setMeasured(ZazodLineMeasure measure, ZazodLineMeasure::Rows rows,
                                  const QVector<QTextLayout::FormatRange> &formats, bool cacheLayout)
{
    // Must come first: it clears the measure, rows and formats that are filled in below.
    setLayout(nullptr);
    m_measure = std::move(measure);
    m_rows = std::move(rows);
    m_shiftX = m_rows.shift;
    m_measuredFormats = formats;
    m_measuredCacheLayout = cacheLayout;
    // setLayout(nullptr) has just marked the layout dirty, but a measure counts as a layout.
    m_layoutDirty = false;
    m_dirtyList.assign(size_t(std::max(1, m_rows.count())), true);
}

void ZazodLineLayout::setLayout(QTextLayout *layout)
{
    // Setting the same layout again must not delete it; the generation and the flags are still
    // renewed.
    if (m_layout != layout)
        delete m_layout;
    m_layout = layout;
    m_measure.clear();
    m_rows = ZazodLineMeasure::Rows();
    m_measuredFormats.clear();
    ++m_generation;
    m_layoutDirty = !m_layout;
    m_dirtyList.clear();
    if (m_layout)
        m_dirtyList.assign(size_t(std::max(1, m_layout->lineCount())), true);
}

bool ZazodLineLayout::isDirty(int viewLine) const
{
    if (viewLine < 0 || size_t(viewLine) >= m_dirtyList.size())
        return true;
    return m_dirtyList[size_t(viewLine)];
}

bool ZazodLineLayout::setDirty(int viewLine, bool dirty)
{
    if (viewLine >= 0 && size_t(viewLine) < m_dirtyList.size())
        m_dirtyList[size_t(viewLine)] = dirty;
    return dirty;
}

int ZazodLineLayout::viewLineCount() const
{
    if (isMeasured())
        return std::max(1, m_rows.count());
    return m_layout ? m_layout->lineCount() : 0;
}

ZazodTextLayout ZazodLineLayout::viewLine(int viewLine) const
{
    if (viewLine < 0)
        viewLine += viewLineCount();
    if (viewLine < 0 || viewLine >= viewLineCount())
        return ZazodTextLayout::invalid();
    // The reference count lives in the object, so this adds a holder to a line that must already
    // be held by a VSharedPtr.
    return ZazodTextLayout(VSharedPtr<ZazodLineLayout>(const_cast<ZazodLineLayout *>(this)), viewLine);
}

int ZazodLineLayout::viewLineForColumn(int column) const
{
    if (isMeasured())
        return m_rows.rowOf(column);
    // With toolkit lines of 10, 10 and 5 characters, column 9 gives 0, column 10 gives 1, and 25
    // or beyond gives the last, 2.
    const int count = viewLineCount();
    int end = 0;
    for (int i = 0; i < count - 1; ++i) {
        end += m_layout->lineAt(i).textLength();
        if (end > column)
            return i;
    }
    return std::max(0, count - 1);
}

int ZazodLineLayout::viewLineFromColumn(int column) const
{
    const int count = viewLineCount();
    if (isMeasured() && !m_rows.isEmpty()) {
        // The last start is left out of the search, so the result never passes the last row. With
        // starts 0, 10 and 20, column 5 gives row 1 and column 25 gives row 2.
        const auto from = std::lower_bound(m_rows.starts.cbegin(), m_rows.starts.cend() - 1, column);
        return int(from - m_rows.starts.cbegin());
    }
    int viewLine = 0;
    for (; viewLine < count - 1; ++viewLine) {
        if (this->viewLine(viewLine).startCol() >= column)
            break;
    }
    return viewLine;
}

int ZazodLineLayout::width() const
{
    if (isMeasured())
        return m_rows.isEmpty() ? m_measure.width() : m_rows.widest;
    int width = 0;
    // With nothing laid out the count is 0, so the null layout is not touched and the width is 0.
    for (int i = 0; i < viewLineCount(); ++i)
        width = std::max(width, int(m_layout->lineAt(i).naturalTextWidth()));
    return width;
}

int ZazodLineLayout::widthOfLastLine() const
{
    const ZazodTextLayout last = viewLine(-1);
    return last.width() + last.xOffset();
}

bool ZazodLineLayout::startsInvisibleBlock() const
{
    if (!isValid())
        return false;
    Zazod::TextFolding *folding = m_renderer.folding();
    if (!folding)
        return false;
    return m_virtualLine + 1 != folding->lineToVisibleLine(m_line + 1);
}

bool ZazodLineLayout::isOutsideDocument() const
{
    ZazodDocument *document = doc();
    return m_line < 0 || !document || m_line >= document->lines();
}

bool ZazodLineLayout::isRightToLeft() const
{
    // Reads m_layout rather than layout(), so that asking does not lay out a measured line.
    return m_layout && m_layout->textOption().textDirection() == Qt::RightToLeft;
}

void ZazodLineLayout::debugOutput() const
{
    vDebug(ZazodDebugArea::Layouts).nospace()
        << "ZazodLineLayout: " << static_cast<const void *>(this) << " valid " << isValid() << " line " << m_line
        << " length " << length() << " width " << width() << " viewLineCount " << viewLineCount();
}

/*
 * Turns document lines into the rows a view shows and keeps laid-out lines for reuse. A sorted map
 * from real line to shared layout is filled on demand by line(), which has the renderer lay out
 * what is absent, invalid or dirty; updateViewCache walks these layouts from a start position and
 * stores one row each in m_textLayouts. Buffer signals shift, drop or dirty the map's entries as
 * text changes, while the rows stay as they are until the next updateViewCache. Real lines number
 * the document and the map; visible lines count with folding applied, and the start given to
 * updateViewCache and the cursor given to displayViewLine use those.
 */
#include "orviklayoutcache.h"

#include "orvikbuffer.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orviktextfolding.h"
#include "orvikview.h"

#include <vdebug.h>

#include <algorithm>

namespace
{
// Set only while rows are rebuilt; rebuilds never nest.
bool enableLayoutCache = false;

// Laid-out lines kept around the visible rows: many screens' worth, so that
// scrolling back and forth finds them, yet a bounded amount whatever the
// document's length. The map is cut back to keptLineLayouts once it holds
// more than maxLineLayouts, so that the cut is rare.
const int keptLineLayouts = 2000;
// After a cut to 2000 the map takes 500 more lines untouched; the 501st sets off the next cut.
const int maxLineLayouts = 2500;
}

void ZazodLineLayoutMap::clear()
{
    m_lineLayouts.clear();
}

// Compares line numbers alone, so the searches can use a key with a null layout.
bool ZazodLineLayoutMap::lessThan(const LineLayoutPair &lhs, const LineLayoutPair &rhs)
{
    return lhs.first < rhs.first;
}

bool ZazodLineLayoutMap::contains(int line) const
{
    const LineLayoutPair key(line, VSharedPtr<ZazodLineLayout>());
    const auto it = std::lower_bound(m_lineLayouts.cbegin(), m_lineLayouts.cend(), key, lessThan);
    return it != m_lineLayouts.cend() && it->first == line;
}

// The line must be in the map: ask contains() first, as line() does. The reference lasts only
// until entries are inserted or erased.
VSharedPtr<ZazodLineLayout> &ZazodLineLayoutMap::operator[](int line)
{
    const LineLayoutPair key(line, VSharedPtr<ZazodLineLayout>());
    const auto it = std::lower_bound(m_lineLayouts.begin(), m_lineLayouts.end(), key, lessThan);
    Q_ASSERT(it != m_lineLayouts.end() && it->first == line);
    return it->second;
}

// Keeps the map sorted with one entry per line, which all the binary searches rely on; a line
// already present gets its layout replaced.
void ZazodLineLayoutMap::insert(int line, const VSharedPtr<ZazodLineLayout> &lineLayout)
{
    const LineLayoutPair pair(line, lineLayout);
    const auto lower = std::lower_bound(m_lineLayouts.begin(), m_lineLayouts.end(), pair, lessThan);
    if (lower != m_lineLayouts.end() && lower->first == line)
        lower->second = lineLayout;
    else
        m_lineLayouts.insert(lower, pair);
}

// Both ends are inclusive, and lines without a layout are passed over: with 3, 5 and 8 in the map,
// the range 4 to 8 marks 5 and 8. The entries stay, and line() lays them out again when asked.
void ZazodLineLayoutMap::relayoutLines(int startRealLine, int endRealLine)
{
    const LineLayoutPair first(startRealLine, VSharedPtr<ZazodLineLayout>());
    const LineLayoutPair last(endRealLine, VSharedPtr<ZazodLineLayout>());
    auto start = std::lower_bound(m_lineLayouts.begin(), m_lineLayouts.end(), first, lessThan);
    const auto end = std::upper_bound(start, m_lineLayouts.end(), last, lessThan);
    for (; start != end; ++start)
        start->second->setLayoutDirty();
}

void ZazodLineLayoutMap::slotEditDone(int fromLine, int toLine, int shiftAmount)
{
    if (shiftAmount == 0) {
        relayoutLines(fromLine, toLine);
        return;
    }

    const LineLayoutPair first(fromLine, VSharedPtr<ZazodLineLayout>());
    const LineLayoutPair last(toLine, VSharedPtr<ZazodLineLayout>());
    const auto startIt = std::lower_bound(m_lineLayouts.begin(), m_lineLayouts.end(), first, lessThan);
    const auto endIt = std::upper_bound(startIt, m_lineLayouts.end(), last, lessThan);
    const int start = int(startIt - m_lineLayouts.begin());
    const int end = int(endIt - m_lineLayouts.begin());

    // All entries behind the span move by the same amount, so the map stays sorted once the span
    // is erased.
    for (int i = end; i < m_lineLayouts.size(); ++i) {
        LineLayoutPair &pair = m_lineLayouts[i];
        pair.first += shiftAmount;
        // The layout carries its own line number, which has to move with the key, also for those
        // who hold the layout outside the map.
        pair.second->setLine(pair.second->line() + shiftAmount);
    }
    // Erasing only drops the map's reference. A layout held elsewhere lives on, so it is cleared
    // first and does not go on presenting the old text.
    for (int i = start; i < end; ++i)
        m_lineLayouts[i].second->clear();
    m_lineLayouts.erase(m_lineLayouts.begin() + start, m_lineLayouts.begin() + end);
}

// Removes up to size minus keep layouts, the farthest from the range firstLine to lastLine first.
// Shared layouts are passed over without counting, so the map may stay larger than keep.
void ZazodLineLayoutMap::dropFarthest(int firstLine, int lastLine, int keep)
{
    const auto distance = [firstLine, lastLine](int line) {
        return line < firstLine ? firstLine - line : line > lastLine ? line - lastLine : 0;
    };

    // The map is sorted, so the farthest lines are at its two ends.
    int excess = m_lineLayouts.size() - keep;
    if (excess <= 0)
        return;
    // Only marked here and removed in one pass below, so that the indexes low and high stay valid
    // during the walk.
    QVector<bool> drop(m_lineLayouts.size(), false);
    int low = 0;
    int high = m_lineLayouts.size() - 1;
    while (excess > 0 && low <= high) {
        const bool fromLow = distance(m_lineLayouts.at(low).first) >= distance(m_lineLayouts.at(high).first);
        const int index = fromLow ? low++ : high--;
        // A layout someone else holds stays, so that edits keep it current.
        if (m_lineLayouts.at(index).second.isUnique()) {
            drop[index] = true;
            --excess;
        }
    }

    // Closes the gaps by moving survivors forward, which keeps their order; kept never runs ahead
    // of i.
    int kept = 0;
    for (int i = 0; i < m_lineLayouts.size(); ++i) {
        if (drop.at(i))
            continue;
        if (kept != i)
            m_lineLayouts[kept] = std::move(m_lineLayouts[i]);
        ++kept;
    }
    m_lineLayouts.resize(kept);
}

ZazodLayoutCache::ZazodLayoutCache(ZazodRenderer *renderer, QObject *parent)
    : QObject(parent)
    , m_renderer(renderer)
{
    if (ZazodDocument *doc = m_renderer->doc()) {
        ZazodBuffer *buffer = &doc->buffer();
        connect(buffer, &Zazod::TextBuffer::lineWrapped, this, &ZazodLayoutCache::wrapLine);
        connect(buffer, &Zazod::TextBuffer::lineUnwrapped, this, &ZazodLayoutCache::unwrapLine);
        connect(buffer, &Zazod::TextBuffer::textInserted, this, &ZazodLayoutCache::insertText);
        connect(buffer, &Zazod::TextBuffer::textRemoved, this, &ZazodLayoutCache::removeText);
        connect(buffer, &Zazod::TextBuffer::linesRemoved, this, &ZazodLayoutCache::removeLines);
        connect(buffer, &Zazod::TextBuffer::linesInserted, this, &ZazodLayoutCache::insertLines);
    }
}

bool ZazodLayoutCache::isLayoutCacheEnabled()
{
    return enableLayoutCache;
}

// Answers for the view, whereas the layouts themselves are made according to m_wrap.
bool ZazodLayoutCache::viewWraps() const
{
    // Without a view (printing) the cache's own flag stands in for it.
    ZazodView *view = m_renderer->view();
    return view ? view->dynWordWrap() : m_wrap;
}

int ZazodLayoutCache::visibleLineToLine(int visibleLine) const
{
    Zazod::TextFolding *folding = m_renderer->folding();
    return folding ? folding->visibleLineToLine(visibleLine) : visibleLine;
}

int ZazodLayoutCache::lineToVisibleLine(int line) const
{
    Zazod::TextFolding *folding = m_renderer->folding();
    return folding ? folding->lineToVisibleLine(line) : line;
}

// Zero without a document, which makes line() return null for every line.
int ZazodLayoutCache::documentLines() const
{
    ZazodDocument *doc = m_renderer->doc();
    return doc ? doc->lines() : 0;
}

void ZazodLayoutCache::layout(const VSharedPtr<ZazodLineLayout> &lineLayout)
{
    // A width of -1 stands for no limit. The last argument is true only while updateViewCache
    // rebuilds the rows.
    m_renderer->layoutLine(lineLayout, m_wrap ? m_viewWidth : -1, enableLayoutCache);
}

void ZazodLayoutCache::limitLineLayouts(int nearLine)
{
    if (m_lineLayouts.size() <= maxLineLayouts)
        return;
    int first = nearLine;
    int last = nearLine;
    bool rows = false;
    for (const ZazodTextLayout &row : qAsConst(m_textLayouts)) {
        if (!row.isValid())
            continue;
        first = rows ? std::min(first, row.line()) : row.line();
        last = rows ? std::max(last, row.line()) : row.line();
        rows = true;
    }
    m_lineLayouts.dropFarthest(first, last, keptLineLayouts);
}

void ZazodLayoutCache::clear()
{
    m_textLayouts.clear();
    m_lineLayouts.clear();
    m_startPos = Penna::Cursor(-1, -1);
}

void ZazodLayoutCache::setViewWidth(int width)
{
    m_viewWidth = width;
    // Without wrap every line is laid out at no width limit, so its layout
    // holds for any width: a view being shown or resized lays nothing out
    // again.
    if (m_wrap)
        m_lineLayouts.clear();
    // The rows are still there. Were the old start kept, the next updateViewCache at the same
    // position would take over the first row's view line number, which was counted at the old
    // width.
    m_startPos = Penna::Cursor(-1, -1);
}

void ZazodLayoutCache::setWrap(bool wrap)
{
    m_wrap = wrap;
    clear();
}

// Gives the current layout of a line, made or renewed as needed, or null when the document has no
// such line. While dirty layouts are accepted, a dirty but valid one is returned as it is. A
// virtualLine of -1 leaves the number stored in an existing layout alone.
VSharedPtr<ZazodLineLayout> ZazodLayoutCache::line(int realLine, int virtualLine)
{
    // A layout the map still holds for a line the document no longer has
    // is not handed out.
    if (realLine < 0 || realLine >= documentLines())
        return VSharedPtr<ZazodLineLayout>();

    if (m_lineLayouts.contains(realLine)) {
        VSharedPtr<ZazodLineLayout> l = m_lineLayouts[realLine];
        if (virtualLine != -1)
            l->setVirtualLine(virtualLine);

        if (!l->isValid()) {
            l->setUsePlainTextLine(m_acceptDirtyLayouts);
            if (!m_acceptDirtyLayouts)
                l->textLine(true);
            layout(l);
        } else if (l->isLayoutDirty() && !m_acceptDirtyLayouts) {
            l->setUsePlainTextLine(false);
            l->textLine(true);
            layout(l);
        }
        return l;
    }

    VSharedPtr<ZazodLineLayout> l(new ZazodLineLayout(*m_renderer));
    l->setLine(realLine, virtualLine);
    if (m_acceptDirtyLayouts)
        l->setUsePlainTextLine(true);
    layout(l);
    // Laid out from unhighlighted text: laid out again once that is over.
    if (m_acceptDirtyLayouts)
        l->setLayoutDirty(true);
    m_lineLayouts.insert(realLine, l);
    // While the rows are rebuilt they show old and new lines at once; the
    // rebuild trims the map when it is done.
    if (!enableLayoutCache)
        limitLineLayouts(realLine);
    // The local pointer is a second reference, so the trim above cannot have dropped this very
    // layout: dropFarthest takes only unshared ones.
    return l;
}

VSharedPtr<ZazodLineLayout> ZazodLayoutCache::line(const Penna::Cursor &realCursor)
{
    return line(realCursor.line());
}

ZazodTextLayout ZazodLayoutCache::textLayout(const Penna::Cursor &realCursor)
{
    const VSharedPtr<ZazodLineLayout> l = line(realCursor.line());
    if (!l)
        return ZazodTextLayout::invalid();
    return l->viewLine(viewLine(realCursor));
}

ZazodTextLayout ZazodLayoutCache::textLayout(uint realLine, int viewLine)
{
    const VSharedPtr<ZazodLineLayout> l = line(int(realLine));
    if (!l)
        return ZazodTextLayout::invalid();
    return l->viewLine(viewLine);
}

// The index is a row of the view, not a view line within a document line as in the overload below.
// It must be within the current rows.
ZazodTextLayout &ZazodLayoutCache::viewLine(int viewLine)
{
    Q_ASSERT(viewLine >= 0 && viewLine < m_textLayouts.size());
    return m_textLayouts[viewLine];
}

int ZazodLayoutCache::viewLine(const Penna::Cursor &realCursor)
{
    // Column 0 or less is on the first view line anyway, so no layout is made for it.
    if (realCursor.column() <= 0 || realCursor.line() < 0)
        return 0;

    const VSharedPtr<ZazodLineLayout> thisLine = line(realCursor.line());
    if (!thisLine)
        return 0;

    // The view lines follow each other without gaps: the first one ending
    // after the column holds it, else the last one.
    return thisLine->viewLineForColumn(realCursor.column());
}

// Gives the row of a cursor counted from the first cached row, negative above it. With
// limitToVisible, anything outside gives -1; a result equal to the number of rows still passes, so
// with 40 rows 40 is returned and 41 is not.
int ZazodLayoutCache::displayViewLine(const Penna::Cursor &virtualCursor, bool limitToVisible)
{
    if (!virtualCursor.isValid())
        return -1;

    Penna::Cursor work = viewCacheStart();
    if (!work.isValid())
        return virtualCursor.line();
    work.setLine(lineToVisibleLine(work.line()));

    const int limit = m_textLayouts.size();

    if (!viewWraps()) {
        const int ret = virtualCursor.line() - work.line();
        if (limitToVisible && (ret < 0 || ret > limit))
            return -1;
        return ret;
    }

    if (work == virtualCursor)
        return 0;

    int ret = -viewLine(viewCacheStart());
    const bool forwards = work < virtualCursor;
    // Past the last visible line every line counts as one row, so that a
    // cursor far beyond the document ends the walk at once.
    const int lastVisible = lineToVisibleLine(documentLines() - 1);

    if (forwards) {
        while (work.line() != virtualCursor.line()) {
            if (work.line() > lastVisible) {
                ret += virtualCursor.line() - work.line();
                work.setLine(virtualCursor.line());
            } else {
                ret += viewLineCount(visibleLineToLine(work.line()));
                work.setLine(work.line() + 1);
            }
            if (limitToVisible && ret > limit)
                return -1;
        }
    } else {
        while (work.line() != virtualCursor.line()) {
            work.setLine(work.line() - 1);
            ret -= viewLineCount(visibleLineToLine(work.line()));
            // Final already: what is added below for the cursor's own view line is less than the
            // count just taken off, so the result would stay negative.
            if (limitToVisible && ret < 0)
                return -1;
        }
    }

    Penna::Cursor realCursor = virtualCursor;
    realCursor.setLine(visibleLineToLine(realCursor.line()));
    // Column -1 means the end of the line, so it becomes the line's length and lands on the last
    // view line.
    if (realCursor.column() == -1 && m_renderer->doc())
        realCursor.setColumn(m_renderer->doc()->lineLength(realCursor.line()));
    ret += viewLine(realCursor);

    if (limitToVisible && (ret < 0 || ret > limit))
        return -1;
    return ret;
}

Penna::Cursor ZazodLayoutCache::viewCacheStart() const
{
    return m_textLayouts.isEmpty() ? Penna::Cursor() : m_textLayouts.first().start();
}

Penna::Cursor ZazodLayoutCache::viewCacheEnd() const
{
    return m_textLayouts.isEmpty() ? Penna::Cursor() : m_textLayouts.last().end();
}

// startPos is in visible lines, and a newViewLineCount of -1 keeps the number of rows.
// viewLinesScrolled is positive when later rows move up, and 0 when nothing can be reused.
void ZazodLayoutCache::updateViewCache(const Penna::Cursor &startPos, int newViewLineCount, int viewLinesScrolled)
{
    const int oldViewLineCount = m_textLayouts.size();
    if (newViewLineCount == -1)
        newViewLineCount = oldViewLineCount;
    newViewLineCount = std::max(0, newViewLineCount);

    enableLayoutCache = true;

    int realLine = visibleLineToLine(startPos.line());
    int firstViewLine = 0;

    if (m_wrap) {
        // Finds the view line the first row shows, from the old rows if possible. This has to
        // happen before m_startPos is overwritten and the rows are moved, since both are compared
        // or read here.
        if (startPos == m_startPos && !m_textLayouts.isEmpty()) {
            firstViewLine = m_textLayouts.first().viewLine();
        } else if (viewLinesScrolled > 0 && viewLinesScrolled < m_textLayouts.size()) {
            firstViewLine = m_textLayouts.at(viewLinesScrolled).viewLine();
        } else if (const VSharedPtr<ZazodLineLayout> l = line(realLine)) {
            firstViewLine = l->viewLineFromColumn(startPos.column());
        }
    }

    m_startPos = startPos;

    // Rows scrolled by reuse the values they showed before.
    if (viewLinesScrolled != 0) {
        // Copies in the direction that reads each row before it is overwritten. Scrolled by 2,
        // five rows take 2, 3 and 4 into 0, 1 and 2; rows 3 and 4 keep old values and come out
        // dirty below.
        const int count = m_textLayouts.size();
        if (viewLinesScrolled > 0) {
            for (int z = 0; z < count; ++z) {
                const int oldZ = z + viewLinesScrolled;
                if (oldZ < count)
                    m_textLayouts[z] = m_textLayouts.at(oldZ);
            }
        } else {
            for (int z = count - 1; z >= 0; --z) {
                const int oldZ = z + viewLinesScrolled;
                if (oldZ >= 0)
                    m_textLayouts[z] = m_textLayouts.at(oldZ);
            }
        }
    }

    if (newViewLineCount > oldViewLineCount)
        m_textLayouts.reserve(newViewLineCount);
    else if (newViewLineCount < oldViewLineCount)
        m_textLayouts.resize(newViewLineCount);

    VSharedPtr<ZazodLineLayout> current = line(realLine);
    int viewLine = firstViewLine;
    // The line may have fewer view lines than when the number was taken, so it is held to the last
    // one.
    if (current && viewLine >= current->viewLineCount())
        viewLine = std::max(0, current->viewLineCount() - 1);

    for (int i = 0; i < newViewLineCount; ++i) {
        // Past the end of the document the remaining rows become invalid, so the view always has
        // the requested number of rows.
        if (!current) {
            if (i < m_textLayouts.size()) {
                if (m_textLayouts.at(i).isValid())
                    m_textLayouts[i] = ZazodTextLayout::invalid();
            } else {
                m_textLayouts.append(ZazodTextLayout::invalid());
            }
            continue;
        }

        const ZazodTextLayout shown = current->viewLine(viewLine);
        if (i < m_textLayouts.size()) {
            const ZazodTextLayout &old = m_textLayouts.at(i);
            // A row is marked for repainting if it showed another line or view line before, or
            // nothing valid. Rows moved by scrolling match and are not marked here.
            const bool dirty = old.line() != realLine || old.viewLine() != viewLine
                               || (!old.isValid() && shown.isValid());
            // old refers to this same slot, so dirty had to be worked out before the assignment.
            m_textLayouts[i] = shown;
            if (dirty)
                m_textLayouts[i].setDirty(true);
        } else {
            m_textLayouts.append(shown);
        }

        if (viewLine < current->viewLineCount() - 1) {
            ++viewLine;
        } else {
            // Goes on by visible line, so lines folded away are stepped over.
            const int virtualLine = current->virtualLine() + 1;
            realLine = visibleLineToLine(virtualLine);
            viewLine = 0;
            current = realLine < documentLines() ? line(realLine, virtualLine) : VSharedPtr<ZazodLineLayout>();
        }
    }

    enableLayoutCache = false;
    // Comes after the loop, when the rows are final and give the range to keep.
    limitLineLayouts(visibleLineToLine(startPos.line()));
}

void ZazodLayoutCache::relayoutLines(int startRealLine, int endRealLine)
{
    if (startRealLine > endRealLine) {
        vWarning(ZazodDebugArea::General) << "start" << startRealLine << "before end" << endRealLine;
        return;
    }
    m_lineLayouts.relayoutLines(startRealLine, endRealLine);
}

// At least 1, even for a line without a layout, because lastViewLine then answers 0.
int ZazodLayoutCache::viewLineCount(int realLine)
{
    return lastViewLine(realLine) + 1;
}

int ZazodLayoutCache::lastViewLine(int realLine)
{
    if (!viewWraps())
        return 0;
    const VSharedPtr<ZazodLineLayout> l = line(realLine);
    if (!l)
        return 0;
    return std::max(0, l->viewLineCount() - 1);
}

void ZazodLayoutCache::viewCacheDebugOutput() const
{
    vDebug(ZazodDebugArea::Layouts).nospace() << "Printing values for " << m_textLayouts.size() << " lines:";
    for (const ZazodTextLayout &t : m_textLayouts) {
        if (t.isValid())
            t.debugOutput();
        else
            vDebug(ZazodDebugArea::Layouts) << "Line Invalid.";
    }
}

void ZazodLayoutCache::wrapLine(const Penna::Cursor &position)
{
    m_lineLayouts.slotEditDone(position.line(), position.line() + 1, 1);
}

// line is the one joined to its predecessor: both lose their layouts and those after move up by
// one.
void ZazodLayoutCache::unwrapLine(int line)
{
    m_lineLayouts.slotEditDone(line - 1, line, -1);
}

void ZazodLayoutCache::insertText(const Penna::Cursor &position, const QString &)
{
    m_lineLayouts.slotEditDone(position.line(), position.line(), 0);
}

void ZazodLayoutCache::removeText(const Penna::Range &range)
{
    m_lineLayouts.slotEditDone(range.start().line(), range.start().line(), 0);
}

void ZazodLayoutCache::insertLines(int from, int to)
{
    // What the splits and insertions one by one leave: the first split
    // drops the layouts of the line it splits and the one after (at the
    // start of the document line 0 and line 1), later ones only new lines.
    m_lineLayouts.slotEditDone(qMax(0, from - 1), qMax(from, 1), to - from + 1);
}

void ZazodLayoutCache::removeLines(int from, int to)
{
    // What the removals and joins one by one leave: the layouts of the
    // lines from the one before to the one after are gone (the line that
    // stays changed), those after move up. At the end of the document no
    // line follows, so the same span serves.
    m_lineLayouts.slotEditDone(qMax(0, from - 1), to + 1, -(to - from + 1));
}

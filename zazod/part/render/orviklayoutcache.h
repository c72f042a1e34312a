#ifndef ORVIK_LAYOUTCACHE_H
#define ORVIK_LAYOUTCACHE_H

// The per-view cache of laid-out document lines and of the view lines the
// view shows now, one per row from its start position. It lays lines out
// through the view's renderer and follows the document's edits. Owned by the
// view's text area.

#include "orviklinelayout.h"
#include "orviktextlayout.h"

#include <penna/cursor.h>
#include <penna/range.h>

#include <vsharedptr.h>

#include <QObject>
#include <QPair>
#include <QVector>

class ZazodRenderer;

// The cached line layouts by document line, sorted, each line at most once.
class ZazodLineLayoutMap
{
public:
    void clear();
    bool contains(int line) const;
    int size() const { return m_lineLayouts.size(); }
    // Only for a line the map holds.
    VSharedPtr<ZazodLineLayout> &operator[](int line);
    // Replaces the layout of a line already held.
    void insert(int line, const VSharedPtr<ZazodLineLayout> &lineLayout);
    // Marks the layouts of the lines from start to end (inclusive) dirty.
    void relayoutLines(int startRealLine, int endRealLine);
    // With a shift, the layouts of fromLine..toLine are dropped and those
    // below are renumbered by it; without, the affected ones are made dirty.
    void slotEditDone(int fromLine, int toLine, int shiftAmount);
    // Drops layouts that nothing but the map holds, those farthest from the
    // lines first..last first, until at most keep are left or none of the
    // rest may go.
    void dropFarthest(int firstLine, int lastLine, int keep);

private:
    typedef QPair<int, VSharedPtr<ZazodLineLayout>> LineLayoutPair;
    static bool lessThan(const LineLayoutPair &lhs, const LineLayoutPair &rhs);

    QVector<LineLayoutPair> m_lineLayouts;
};

class ZazodLayoutCache : public QObject
{
    Q_OBJECT

public:
    ZazodLayoutCache(ZazodRenderer *renderer, QObject *parent);

    void clear();

    int viewWidth() const { return m_viewWidth; }
    void setViewWidth(int width);
    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap);
    // Layouts served without highlighting and without rebuilding dirty ones,
    // for walks over many lines at once.
    bool acceptDirtyLayouts() const { return m_acceptDirtyLayouts; }
    void setAcceptDirtyLayouts(bool accept) { m_acceptDirtyLayouts = accept; }

    // The laid-out line; null for a line outside the document.
    VSharedPtr<ZazodLineLayout> line(int realLine, int virtualLine = -1);
    VSharedPtr<ZazodLineLayout> line(const Penna::Cursor &realCursor);

    ZazodTextLayout textLayout(const Penna::Cursor &realCursor);
    // A negative view line counts from the end.
    ZazodTextLayout textLayout(uint realLine, int viewLine);

    // Visible row n, 0 <= n < viewCacheLineCount().
    ZazodTextLayout &viewLine(int viewLine);
    // The view line, within its document line, that holds the cursor.
    int viewLine(const Penna::Cursor &realCursor);

    // Rows from the start position to a cursor in visible-line coordinates;
    // -1 for an invalid cursor, and with limitToVisible for one not shown.
    int displayViewLine(const Penna::Cursor &virtualCursor, bool limitToVisible = false);

    int viewCacheLineCount() const { return m_textLayouts.size(); }
    Penna::Cursor viewCacheStart() const;
    Penna::Cursor viewCacheEnd() const;
    // The start position, in visible-line coordinates; (-1, -1) when unset.
    Penna::Cursor startPos() const { return m_startPos; }

    // Rebuilds the rows from a start position in visible-line coordinates.
    void updateViewCache(const Penna::Cursor &startPos, int newViewLineCount = -1, int viewLinesScrolled = 0);

    void relayoutLines(int startRealLine, int endRealLine);

    int viewLineCount(int realLine);
    int lastViewLine(int realLine);

    void viewCacheDebugOutput() const;

    // Whether rows are being rebuilt now; the layouts then made keep their
    // toolkit shaping cache, as they are about to be painted.
    static bool isLayoutCacheEnabled();

private Q_SLOTS:
    void wrapLine(const Penna::Cursor &position);
    void unwrapLine(int line);
    void insertText(const Penna::Cursor &position, const QString &text);
    void removeText(const Penna::Range &range);
    void removeLines(int from, int to);
    void insertLines(int from, int to);

private:
    bool viewWraps() const;
    int visibleLineToLine(int visibleLine) const;
    int lineToVisibleLine(int line) const;
    int documentLines() const;
    void layout(const VSharedPtr<ZazodLineLayout> &lineLayout);
    // Keeps the map to a bounded size around the visible rows, or around
    // the given line while there are none.
    void limitLineLayouts(int nearLine);

    ZazodRenderer *m_renderer;
    ZazodLineLayoutMap m_lineLayouts;
    Penna::Cursor m_startPos = Penna::Cursor(-1, -1);
    QVector<ZazodTextLayout> m_textLayouts;
    int m_viewWidth = 0;
    bool m_wrap = false;
    bool m_acceptDirtyLayouts = false;
};

#endif

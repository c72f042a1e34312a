#ifndef ORVIK_TEXTLAYOUT_H
#define ORVIK_TEXTLAYOUT_H

// One view line of a laid-out document line: a cheap value naming a toolkit
// line of a shared line layout, answering the geometric questions about it.
// Every accessor has a fixed answer for an invalid view line, also for one
// whose line layout was laid out anew since the value was made.

#include "orviklinelayout.h"

#include <penna/cursor.h>

#include <vsharedptr.h>

#include <QTextLine>

class ZazodTextLayout
{
public:
    ZazodTextLayout(VSharedPtr<ZazodLineLayout> line = VSharedPtr<ZazodLineLayout>(), int viewLine = 0);

    static ZazodTextLayout invalid() { return ZazodTextLayout(); }

    bool isValid() const;

    int line() const;
    int virtualLine() const;
    int viewLine() const;

    int startCol() const;
    // With indicateEOL, -1 for the last view line of its line.
    int endCol(bool indicateEOL = false) const;
    Penna::Cursor start() const;
    Penna::Cursor end(bool indicateEOL = false) const;
    int length() const;
    bool isEmpty() const;

    // Whether the line goes on in another view line.
    bool wrap() const;

    int width() const;
    int startX() const;
    int endX() const;
    int xOffset() const;

    bool includesCursor(const Penna::Cursor &realCursor) const;

    bool isDirty() const;
    bool setDirty(bool dirty = true);

    bool isRightToLeft() const;

    // The toolkit line; an empty one when the value is not valid.
    QTextLine lineLayout() const;
    const VSharedPtr<ZazodLineLayout> &zazodLineLayout() const { return m_lineLayout; }

    void debugOutput() const;

private:
    // Only for a valid value; a measured line gets laid out by the toolkit.
    QTextLine toolkitLine() const;
    // A valid value of a measured line: its one row answers from the measure.
    bool measured() const { return m_lineLayout->isMeasured(); }
    // Of a measured line: its rows, empty when it does not wrap.
    const ZazodLineMeasure::Rows &rows() const { return m_lineLayout->measuredRows(); }

    VSharedPtr<ZazodLineLayout> m_lineLayout;
    quint64 m_generation = 0;
    int m_viewLine;
    mutable int m_startX;
    bool m_invalidDirty = true;
};

// A view line against a cursor: the lines decide, the columns only count
// when both are on the same line.
bool operator>(const ZazodTextLayout &r, const Penna::Cursor &c);
bool operator>=(const ZazodTextLayout &r, const Penna::Cursor &c);
bool operator<(const ZazodTextLayout &r, const Penna::Cursor &c);
bool operator<=(const ZazodTextLayout &r, const Penna::Cursor &c);

#endif

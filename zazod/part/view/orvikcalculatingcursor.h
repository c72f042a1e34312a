#ifndef ORVIK_CALCULATINGCURSOR_H
#define ORVIK_CALCULATINGCURSOR_H

// Positions that the text area steps through the text by cursor positions (a
// grapheme cluster is one step): BoundedCursor stays in its line,
// WrappingCursor goes on to the next or previous line. Each lives for one
// cursor movement of its text area.

#include <penna/cursor.h>

#include <vsharedptr.h>

class ZazodLineLayout;
class ZazodViewInternal;

class CalculatingCursor : public Penna::Cursor
{
public:
    CalculatingCursor(ZazodViewInternal *viewInternal, const Penna::Cursor &position);
    CalculatingCursor(ZazodViewInternal *viewInternal, int line, int column);
    virtual ~CalculatingCursor();

    virtual CalculatingCursor &operator+=(int n) = 0;
    virtual CalculatingCursor &operator-=(int n) = 0;

    // Line within the document, column not negative and, while the cursor
    // wraps, not past the line's end.
    void makeValid();

    bool isAtLineStart() const { return column() == 0; }
    bool isAtLineEnd() const;
    // -1 to the line's start, +1 to its end, 0 stays.
    void moveToLineEdge(int direction);

protected:
    int lineLength() const;
    int documentLines() const;
    // The layout cache's layout of the current line. A movement steps many
    // times within one line and changes nothing, so the layout of the last
    // step is used again while it is still laid out for that line.
    VSharedPtr<ZazodLineLayout> lineLayout();

    ZazodViewInternal *m_viewInternal;

private:
    VSharedPtr<ZazodLineLayout> m_lineLayout;
};

class BoundedCursor : public CalculatingCursor
{
public:
    using CalculatingCursor::CalculatingCursor;

    CalculatingCursor &operator+=(int n) override;
    CalculatingCursor &operator-=(int n) override;
};

class WrappingCursor : public CalculatingCursor
{
public:
    using CalculatingCursor::CalculatingCursor;

    CalculatingCursor &operator+=(int n) override;
    CalculatingCursor &operator-=(int n) override;
};

#endif

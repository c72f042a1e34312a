#ifndef ORVIK_LINELAYOUT_H
#define ORVIK_LINELAYOUT_H

// The shared layout of one document line: which line it is, its number among
// the visible lines, its text data, the toolkit layout the renderer built for
// it and its dirty flags. Held by VSharedPtr from the layout cache, the view's
// rows and printing; it dies with its last holder.

#include "orviklinemeasure.h"
#include "orviktextline.h"

#include <penna/cursor.h>

#include <vsharedptr.h>

#include <QList>
#include <QTextLayout>
#include <QVector>

#include <vector>

class ZazodDocument;
class ZazodRenderer;
class ZazodTextLayout;

class ZazodLineLayout : public VShared
{
public:
    explicit ZazodLineLayout(ZazodRenderer &renderer);
    ~ZazodLineLayout();
    ZazodLineLayout(const ZazodLineLayout &) = delete;
    ZazodLineLayout &operator=(const ZazodLineLayout &) = delete;

    // Forgets the line, its text and its toolkit layout; the dirty flags stay.
    void clear();

    // A virtual line of -1 takes the line's visible number from the folding.
    void setLine(int line, int virtualLine = -1);
    int line() const { return m_line; }
    int virtualLine() const { return m_virtualLine; }
    void setVirtualLine(int virtualLine) { m_virtualLine = virtualLine; }

    // The line's data, fetched from the document when none is held or when
    // forced; null for a line outside the document.
    const Zazod::TextLine &textLine(bool reloadForce = false) const;
    bool usePlainTextLine() const { return m_usePlainTextLine; }
    void setUsePlainTextLine(bool plain = true) { m_usePlainTextLine = plain; }

    bool isValid() const;
    bool includesCursor(const Penna::Cursor &realCursor) const { return realCursor.line() == m_line; }
    Penna::Cursor start() const { return Penna::Cursor(m_line, 0); }
    // The text's length; 0 when no text line can be had.
    int length() const;

    ZazodDocument *doc() const;
    ZazodRenderer &renderer() const { return m_renderer; }

    // The toolkit layout; a measured line gets it laid out here, on first use.
    QTextLayout *layout() const;
    // The toolkit layout as far as there is one, without laying anything out.
    QTextLayout *builtLayout() const { return m_layout; }
    // Takes ownership; the line's view lines are all dirty afterwards.
    void setLayout(QTextLayout *layout);
    void invalidateLayout() { setLayout(nullptr); }

    // A long line of plain text can be measured instead of laid out: it has
    // one view line, whose width and columns' x come from the measure, and
    // the toolkit lays it out, with the formats and caching given here, only
    // when something needs the toolkit layout (painting it, stepping through
    // its characters). The line's view lines are all dirty afterwards.
    void setMeasured(ZazodLineMeasure measure, const QVector<QTextLayout::FormatRange> &formats, bool cacheLayout);
    // The same for a line wrapped at a width: its view lines are the rows
    // of the measure, and the toolkit lays it out at that width.
    void setMeasured(ZazodLineMeasure measure, ZazodLineMeasure::Rows rows,
                     const QVector<QTextLayout::FormatRange> &formats, bool cacheLayout);
    bool isMeasured() const { return !m_measure.isEmpty(); }
    const ZazodLineMeasure &measure() const { return m_measure; }
    // The rows of a measured line that wraps; empty for one that does not.
    const ZazodLineMeasure::Rows &measuredRows() const { return m_rows; }
    // The formats a measured line was measured with, by columns of the line.
    const QVector<QTextLayout::FormatRange> &measuredFormats() const { return m_measuredFormats; }

    // Where the caret goes from a column of the text one step right or
    // left, as the toolkit's layout moves it (never into a cluster); a
    // measured line has one character to a step and needs no layout.
    int nextCursorPosition(int column) const;
    int previousCursorPosition(int column) const;

    // Counts every change of the toolkit layout, so that a view line made
    // from an earlier one can tell it has gone stale.
    quint64 layoutGeneration() const { return m_generation; }

    bool isLayoutDirty() const { return m_layoutDirty; }
    void setLayoutDirty(bool dirty = true) { m_layoutDirty = dirty; }

    // Repaint flag of one view line; an index outside the list reads true
    // and writes nothing.
    bool isDirty(int viewLine) const;
    bool setDirty(int viewLine, bool dirty = true);

    // Number of toolkit lines; 0 while nothing is laid out.
    int viewLineCount() const;
    // A negative index counts from the end; out of range gives an invalid value.
    ZazodTextLayout viewLine(int viewLine) const;
    int viewLineForColumn(int column) const;
    // The first view line starting at a column or after it, the last view
    // line when none does.
    int viewLineFromColumn(int column) const;

    int width() const;
    int widthOfLastLine() const;

    int shiftX() const { return m_shiftX; }
    void setShiftX(int shiftX) { m_shiftX = shiftX; }

    bool startsInvisibleBlock() const;
    bool isOutsideDocument() const;
    bool isRightToLeft() const;

    void debugOutput() const;

private:
    ZazodRenderer &m_renderer;
    mutable Zazod::TextLine m_textLine;
    int m_line = -1;
    int m_virtualLine = -1;
    int m_shiftX = 0;
    mutable QTextLayout *m_layout = nullptr;
    ZazodLineMeasure m_measure;
    ZazodLineMeasure::Rows m_rows;
    QVector<QTextLayout::FormatRange> m_measuredFormats;
    bool m_measuredCacheLayout = false;
    // A bit a view line: a measured line may have millions of them.
    std::vector<bool> m_dirtyList;
    bool m_layoutDirty = true;
    bool m_usePlainTextLine = false;
    quint64 m_generation = 0;
};

#endif

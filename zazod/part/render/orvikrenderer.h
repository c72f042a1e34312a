#ifndef ORVIK_RENDERER_H
#define ORVIK_RENDERER_H

// The painter of text lines, one per view and one for printing. It owns its
// own renderer settings, which answer unset values from the global ones, and
// keeps the text attributes of the document's highlighting for its schema.
// It lays document lines out into toolkit layouts and paints them.

#include "orvikcaretstyles.h"
#include "orvikcursorxtable.h"
#include "orviktextline.h"

#include <penna/attribute.h>
#include <penna/cursor.h>
#include <penna/range.h>

#include <vsharedptr.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPair>
#include <QTextLayout>
#include <QVector>

#include <memory>

class QPainter;
class ZazodDocument;
class ZazodLineLayout;
class ZazodRenderRange;
class ZazodRendererConfig;
class ZazodTextLayout;
class ZazodView;

namespace Zazod
{
class TextFolding;
}

class ZazodRenderer : public ZazodCaretStyles
{
public:
    // The view may be null (printing without an open view): then there is
    // no selection, no caret, no activated ranges and no wrap indentation.
    ZazodRenderer(ZazodDocument *document, Zazod::TextFolding &folding, ZazodView *view);
    // With a folding of its own over the document's buffer, nothing folded.
    explicit ZazodRenderer(ZazodDocument *document, ZazodView *view = nullptr);
    ~ZazodRenderer();
    ZazodRenderer(const ZazodRenderer &) = delete;
    ZazodRenderer &operator=(const ZazodRenderer &) = delete;

    ZazodRendererConfig *config() const { return m_config; }
    ZazodDocument *doc() const { return m_doc; }
    ZazodView *view() const { return m_view; }
    // Null only for a renderer made without a document.
    Zazod::TextFolding *folding() const { return m_folding; }

    // Takes the highlighting's attributes for the settings' schema again.
    void updateAttributes();
    Penna::Attribute::Ptr attribute(unsigned int pos) const;
    Penna::Attribute::Ptr specificAttribute(int context) const;

    // Called by the settings after each batch of changes.
    void updateConfig();
    int configUpdates() const { return m_configUpdates; }

    void updateFontHeight();
    int lineHeight() const { return m_fontHeight; }
    int fontHeight() const { return m_fontHeight; }
    qreal spaceWidth() const;
    QFont currentFont() const;
    const QFontMetricsF &currentFontMetrics() const;
    uint documentHeight() const;
    void increaseFontSizes();
    void decreaseFontSizes();

    bool drawCaret() const { return m_drawCaret; }
    void setDrawCaret(bool drawCaret) { m_drawCaret = drawCaret; }
    caretStyles caretStyle() const { return m_caretStyle; }
    void setCaretStyle(caretStyles style) { m_caretStyle = style; }
    bool showTabs() const { return m_showTabs; }
    void setShowTabs(bool showTabs) { m_showTabs = showTabs; }
    bool showTrailingSpaces() const { return m_showSpaces; }
    void setShowTrailingSpaces(bool showSpaces) { m_showSpaces = showSpaces; }
    bool showSelections() const { return m_showSelections; }
    void setShowSelections(bool showSelections) { m_showSelections = showSelections; }
    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int tabWidth) { m_tabWidth = tabWidth; }
    int indentWidth() const { return m_indentWidth; }
    void setIndentWidth(int indentWidth) { m_indentWidth = indentWidth; }
    QColor caretOverrideColor() const { return m_caretOverrideColor; }
    void setCaretOverrideColor(const QColor &color) { m_caretOverrideColor = color; }
    bool showIndentLines() const;
    void setShowIndentLines(bool showLines);
    bool isPrinterFriendly() const { return m_printerFriendly; }
    // Whatever the value, caret, selections and the markers are turned off.
    void setPrinterFriendly(bool printerFriendly);

    // Whether long lines of plain text are measured and laid out by the
    // toolkit only on demand (ZazodLineLayout::setMeasured), also when they
    // wrap; on by default. Both ways show and report the same.
    bool measuresLongLines() const { return m_measuresLongLines; }
    void setMeasuresLongLines(bool measure) { m_measuresLongLines = measure; }

    // Lays the line out; a maxwidth of -1 means no width limit.
    void layoutLine(VSharedPtr<ZazodLineLayout> lineLayout, int maxwidth = -1, bool cacheLayout = false) const;
    // The toolkit layout of a measured line at its wrap width, or at no width
    // limit, with the formats and caching it was measured with.
    QTextLayout *toolkitLayout(const ZazodLineLayout &lineLayout, const QVector<QTextLayout::FormatRange> &formats,
                               bool cacheLayout) const;
    // Whether the first character with a strong direction is right-to-left.
    bool isLineRightToLeft(VSharedPtr<ZazodLineLayout> lineLayout) const;
    static bool isTextRightToLeft(const QString &text);

    // Painting is in the document line's own coordinates: y 0 is the top of
    // its first view line, x is text x minus xStart.
    void paintTextLine(QPainter &paint, VSharedPtr<ZazodLineLayout> range, int xStart, int xEnd,
                       const Penna::Cursor *cursor = nullptr);
    // A currentViewLine of -1: the caret is not on this line.
    void paintTextLineBackground(QPainter &paint, VSharedPtr<ZazodLineLayout> layout, int currentViewLine, int xStart,
                                 int xEnd);
    void paintTabstop(QPainter &paint, qreal x, qreal y);
    void paintTrailingSpace(QPainter &paint, qreal x, qreal y);
    void paintNonBreakSpace(QPainter &paint, qreal x, qreal y);
    void paintIndentMarker(QPainter &paint, uint x, uint row);

    // The format ranges of a line, merged from its highlighting, the
    // attributed moving ranges on it and the selection.
    QVector<QTextLayout::FormatRange> decorationsForLine(const Zazod::TextLine &textLine, int line,
                                                         bool selectionsOnly = false,
                                                         ZazodRenderRange *completionHighlight = nullptr,
                                                         bool completionSelected = false) const;
    static void assignSelectionBrushesFromAttribute(QTextLayout::FormatRange &target,
                                                    const Penna::Attribute &attribute);

    int cursorToX(const ZazodTextLayout &range, int col, bool returnPastLine = false) const;
    int cursorToX(const ZazodTextLayout &range, const Penna::Cursor &pos, bool returnPastLine = false) const;
    Penna::Cursor xToCursor(const ZazodTextLayout &range, int x, bool returnPastLine = false) const;

    // The selected columns of a line; false when nothing of it is selected.
    bool getSelectionBounds(int line, int lineLength, int &start, int &end) const;

private:
    void init();
    // Whether no format changes the width of a character of text or the
    // height of the row: those that set the font (bold bracket marks) run
    // over a few characters only and set one whose advances and metrics are
    // the renderer's font's for the characters they cover.
    bool keepsFont(const QVector<QTextLayout::FormatRange> &formats, const QString &text) const;
    // Lays the text of layout out; the shift of wrapped rows, or -1 when
    // none was found.
    int fillLayout(QTextLayout &layout, const Zazod::TextLine &textLine,
                   const QVector<QTextLayout::FormatRange> &formats, int maxwidth, bool cacheLayout) const;
    int dynWordWrapAlignIndent() const;
    // Whether the view shows a selection this renderer paints.
    bool viewHasSelection() const;
    bool viewBlockSelection() const;
    // Block selections line up by virtual columns: the columns of the line
    // that the selection's ends cover.
    Penna::Range blockRangeOnLine(const Penna::Range &range, int line) const;
    // The toolkit x of a column of a view line. Finding it walks the line
    // from its start, and moving the caret asks for the same column several
    // times, so the last answer is kept with the layout it belongs to; a long
    // line asked about at several columns gets a table of all its columns.
    int columnX(const ZazodTextLayout &range, const QTextLine &line, int column) const;
    // The toolkit layout of the columns from `from` to `to` of a measured
    // line, with formats (by columns of the line) cut to them, column `from`
    // at x 0; xs holds the line's x of each of those columns and the one
    // after. Tabs stop where they do in the whole line. The formats reach
    // up to formatsTo, by default the slice's end (or past it at the
    // line's end).
    std::unique_ptr<QTextLayout> sliceLayout(const ZazodLineLayout &lineLayout, int from, int to,
                                             const QVector<QTextLayout::FormatRange> &formats,
                                             const QVector<qreal> &xs, int formatsTo = -1) const;
    // The column of a measured line at x, as the toolkit's layout of the
    // whole line finds it, from a slice around x.
    int measuredColumnAt(const ZazodLineLayout &lineLayout, qreal x) const;
    // The same for a row of a measured line that wraps, x counted as in the
    // toolkit's wrapped layout.
    int measuredRowColumnAt(const ZazodLineLayout &lineLayout, int row, qreal x) const;
    // The view lines of a line that the painter's device and clip show, by
    // y at one font height a row from the line's first row at y 0: all of
    // them unless the line is measured and wraps; none when first > last.
    QPair<int, int> rowsInView(QPainter &paint, const ZazodLineLayout &lineLayout) const;
    // A layout of some columns of a measured line, drawn where they stand:
    // in the row's coordinates, xs the x of each of its columns and the one
    // after as the toolkit gives them for the line (cut at the row's width).
    struct Slice {
        int row = 0;
        int from = 0;
        int to = 0;
        // Of a row that wraps, the end of its text before the white space
        // it ends in.
        int textEnd = 0;
        QVector<qreal> xs;
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
    };
    // Draws a layout that has no selection on it. A row far wider than the
    // painted x range draws only what reaches into it: the toolkit would
    // place every glyph of a 100,000-character line only to clip it.
    void drawTextInView(QPainter &paint, QTextLayout *layout, int xStart, int xEnd) const;

    ZazodDocument *m_doc;
    Zazod::TextFolding *m_folding;
    std::unique_ptr<Zazod::TextFolding> m_ownFolding;
    ZazodView *m_view;
    int m_tabWidth = 8;
    int m_indentWidth = 4;
    int m_fontHeight = 0;
    caretStyles m_caretStyle = LineCaret;
    bool m_drawCaret = true;
    bool m_showSelections = true;
    bool m_showTabs = true;
    bool m_showSpaces = true;
    bool m_printerFriendly = false;
    bool m_measuresLongLines = true;
    QColor m_caretOverrideColor;
    QList<Penna::Attribute::Ptr> m_attributes;
    ZazodRendererConfig *m_config;
    int m_configUpdates = 0;
    mutable VSharedPtr<ZazodLineLayout> m_xLayout;
    mutable quint64 m_xGeneration = 0;
    mutable int m_xViewLine = -1;
    mutable int m_xColumn = -1;
    mutable int m_x = 0;
    // The x of every column of the long line asked about again and again.
    mutable ZazodCursorXTable m_xTable;
    mutable int m_xLineQueries = 0;
    mutable bool m_xTableRefused = false;
};

#endif

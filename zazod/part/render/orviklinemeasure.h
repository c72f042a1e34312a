#ifndef ORVIK_LINEMEASURE_H
#define ORVIK_LINEMEASURE_H

// The width of one long line and the x of its columns, added up from the
// font's advances instead of read from a toolkit layout. The toolkit lays a
// line out whole, with glyph data for every character: for a line of ten
// million characters that is hundreds of megabytes, only to learn how wide
// it is and where the caret stands. Printable ASCII and tabs are one glyph
// each, placed by the glyph's advance, the kerning of the pair it begins
// and the tab stops, which are what is added up here; a font that joins
// two such characters into one glyph is not measured. Held by the line
// layout of a line measured so.

#include <QSharedPointer>
#include <QString>
#include <QTextOption>
#include <QVector>

class QFont;

class ZazodLineMeasure
{
public:
    // Measures text as the renderer lays it out at no width limit, with
    // formats that keep the font, which begin or end at the columns of
    // cuts (sorted): the toolkit shapes the runs between them apart, so no
    // kerning reaches over a cut. False, and the measure left empty, unless
    // the font has no extra spacing, every character of text is printable
    // ASCII or (in a fixed-pitch font) a tab, no two of them form one
    // glyph, and toolkit layouts of samples of the text in the font agree
    // with the sums.
    bool build(const QString &text, const QFont &font, qreal tabStopDistance, const QVector<int> &cuts = {});
    // The same measure of the same text with formats cut at other columns:
    // only the kerning at the columns whose cut came or went changes, and
    // moved tells whether the x of any column did. False, and the measure
    // left as it is, unless text and font are those measured.
    bool recut(const QString &text, const QFont &font, qreal tabStopDistance, const QVector<int> &cuts,
               bool *moved = nullptr);
    void clear();
    bool isEmpty() const { return m_checkpoints.isEmpty(); }

    // Whether other sets the characters of text from `from` up to `to`
    // (printable ASCII or tabs) as font does: the same advances and
    // kerning, no pair of them joined, the same ascent, descent and leading.
    static bool sameWidths(const QFont &font, const QFont &other, const QString &text, int from, int to);

    // The options the renderer lays a line out with: trailing spaces kept,
    // tab stops every tabStopDistance, words broken where a wrap needs it.
    // What is measured here holds only for layouts made with them.
    static QTextOption lineOption(qreal tabStopDistance, Qt::LayoutDirection direction = Qt::LeftToRight);

    // The text measured.
    const QString &text() const { return m_text; }
    int length() const { return m_text.length(); }
    // The toolkit's natural width of the line, truncated to whole pixels.
    int width() const;
    // The toolkit's x of a column, which is clamped to the text.
    qreal x(int column) const;
    // The x of every column from `from` to `to` (both clamped to the text),
    // found in one walk.
    QVector<qreal> xs(int from, int to) const;
    // The last column whose x is x or less: 0 left of the text, the length
    // right of it.
    int columnAt(qreal x) const;

    // The view lines of the text laid out at a width, as the renderer's
    // toolkit layout breaks it: after white space and at the toolkit's other
    // line-break opportunities, anywhere in a word too wide for a row, with
    // white space at a row's end hanging past the width. Later rows stand
    // at the x of the first row's first column that is not white space
    // (firstNonSpace, when above 0) and are narrower by it, when that x is
    // at most alignIndent percent of the width (alignIndent above 0). A
    // tab stops where it does counted from its row's start.
    struct Rows {
        // The width of the first row and the x of the later ones, in pixels,
        // and what the x was found from.
        int width = 0;
        int shift = 0;
        int alignIndent = 0;
        int firstNonSpace = -1;
        // The first column of each row.
        QVector<int> starts;
        // The sum of the rows' widths in whole pixels before each row, and
        // after the last one.
        QVector<qint64> startXs;
        // The largest width of a row in whole pixels.
        int widest = 0;

        bool isEmpty() const { return starts.isEmpty(); }
        int count() const { return starts.size(); }
        // Where a row stands and how wide the toolkit lets it be.
        int x(int row) const { return row ? shift : 0; }
        int lineWidth(int row) const { return row ? width - shift : width; }
        // The row showing a column: a column at a row's end is the next
        // row's first.
        int rowOf(int column) const;
    };
    // Walks the text once; empty for an empty measure or a width below 1.
    Rows wrap(int width, int alignIndent, int firstNonSpace) const;
    // The column after a row's last one.
    int rowEnd(const Rows &rows, int row) const;
    // The x of every column of a row from its first to the one after its
    // last, counted from the row's start and not cut at its width.
    QVector<qreal> rowXs(const Rows &rows, int row) const;
    // The toolkit's x of a column of a row, which is clamped to the row: the
    // row's x added, cut at the row's width.
    qreal rowX(const Rows &rows, int row, int column) const;
    // The toolkit's natural width of a row, white space at its end included.
    qreal rowWidth(const Rows &rows, int row) const;
    // The columns of a row before the white space at its end (which the
    // toolkit counts apart).
    int rowTextEnd(const Rows &rows, int row) const;

    struct FontTable;

private:
    // Where the toolkit's shaping stands at a column: the x before it, in
    // 1/64 pixel (the toolkit's own unit, here in 64 bits: the toolkit's 32
    // bits run over beyond about 33 million pixels).
    struct Position {
        qint64 x = 0;
    };
    // Moves a position from column to column + 1.
    void step(Position &position, int column) const;
    // The advance of the character at a column, which is not a tab, with the
    // kerning of the pair it begins.
    qint64 advanceAt(int column) const;
    Position advance(Position position, int from, int to) const;
    // The position before a column, which lies within the text.
    Position at(int column) const;

    // Where a row starting at a column ends, found as the toolkit's line
    // breaking finds it; widths in 1/64 pixel.
    struct RowEnd {
        int end = 0;
        int textEnd = 0;
        qint64 textWidth = 0;
    };
    class Breaks;
    RowEnd breakRow(int start, qint64 width, bool anywhere, Breaks &breaks) const;
    // The end of the toolkit's item holding a column that is not a tab, when
    // its items begin at pieceStart: it shapes the text in pieces of at most
    // 4096 characters from the start or after a tab, cut at every format.
    int itemEnd(int column, int pieceStart) const;

public:
    // The column after the last tab before a column, 0 without one.
    int afterTabBefore(int column) const;

private:
    RowEnd rowEndOf(const Rows &rows, int row) const;

    // One position for each 1024 columns: x(column) steps at most 1023 times.
    static const int s_step = 1024;

    QString m_text;
    QSharedPointer<FontTable> m_font;
    QString m_fontKey;
    qint64 m_tabStop = 0;
    QVector<int> m_cuts;
    QVector<Position> m_checkpoints;
    // For each checkpoint the column after the last tab before it, 0
    // without one; empty for text without tabs.
    QVector<int> m_afterTabs;
    qint64 m_width = 0;
};

#endif

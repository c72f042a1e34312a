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
    // only the kerning at the columns whose cut came or went changes.
    // False, and the measure left as it is, unless text and font are those
    // measured.
    bool recut(const QString &text, const QFont &font, qreal tabStopDistance, const QVector<int> &cuts);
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
    Position advance(Position position, int from, int to) const;
    // The position before a column, which lies within the text.
    Position at(int column) const;

    // One position for each 1024 columns: x(column) steps at most 1023 times.
    static const int s_step = 1024;

    QString m_text;
    QSharedPointer<FontTable> m_font;
    QString m_fontKey;
    qint64 m_tabStop = 0;
    QVector<int> m_cuts;
    QVector<Position> m_checkpoints;
    qint64 m_width = 0;
};

#endif

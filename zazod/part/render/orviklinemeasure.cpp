#include "orviklinemeasure.h"

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
const ushort firstMeasured = 0x20;
const int measuredCount = 0x7f - 0x20;
// The toolkit shapes text in runs of at most this many characters, and
// kerning does not reach from one run into the next.
const int runLength = 4096;

// The toolkit's rounding of pixels into its 1/64 pixel unit: truncation.
qint64 toFixed(qreal pixels)
{
    return qint64(pixels * 64);
}

bool measurable(ushort c)
{
    return (c >= firstMeasured && c < 0x7f) || c == '\t';
}

QTextOption layoutOption(qreal tabStopDistance)
{
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTabStopDistance(tabStopDistance);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    return option;
}

// The toolkit's one line of text in font at no width limit.
QTextLine layOut(QTextLayout &layout, qreal tabStopDistance)
{
    layout.setTextOption(layoutOption(tabStopDistance));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}
}

// What the toolkit does with each printable ASCII character and each pair
// of them in one font, learnt once per font and process.
struct ZazodLineMeasure::FontTable {
    qint64 advance[measuredCount];
    // Added to the first character's advance when the second follows it.
    qint64 kerning[measuredCount][measuredCount];
    // The pair becomes one glyph, or anything else but two.
    bool joined[measuredCount][measuredCount];

    static QSharedPointer<const FontTable> forFont(const QFont &font)
    {
        static QHash<QString, QSharedPointer<const FontTable>> tables;
        const QString key = font.key();
        QSharedPointer<const FontTable> &table = tables[key];
        if (!table)
            table = learn(font);
        return table;
    }

    static QSharedPointer<const FontTable> learn(const QFont &font)
    {
        QSharedPointer<FontTable> table(new FontTable);
        // The advances the toolkit's shaping gives, which are not always
        // those the font's metrics give for a character alone.
        QTextLayout layout;
        layout.setFont(font);
        for (int a = 0; a < measuredCount; ++a) {
            layout.setText(QString(QChar(ushort(firstMeasured + a))));
            table->advance[a] = toFixed(layOut(layout, 80).naturalTextWidth());
        }
        for (int a = 0; a < measuredCount; ++a) {
            for (int b = 0; b < measuredCount; ++b) {
                const QChar pair[2] = {QChar(ushort(firstMeasured + a)), QChar(ushort(firstMeasured + b))};
                layout.setText(QString(pair, 2));
                const QTextLine line = layOut(layout, 80);
                int glyphs = 0;
                for (const QGlyphRun &run : line.glyphRuns())
                    glyphs += run.glyphIndexes().size();
                table->joined[a][b] = glyphs != 2;
                table->kerning[a][b] = toFixed(line.naturalTextWidth()) - table->advance[a] - table->advance[b];
            }
        }
        return table;
    }
};

void ZazodLineMeasure::step(Position &position, int column) const
{
    const ushort c = m_text.at(column).unicode();
    if (c == '\t') {
        // The next tab stop after x, as the toolkit computes it; a tab is
        // a run of its own.
        position.x = (position.x / m_tabStop + 1) * m_tabStop;
        position.runStart = column + 1;
        return;
    }
    const int a = c - firstMeasured;
    position.x += m_font->advance[a];
    const int next = column + 1;
    if (next - position.runStart >= runLength) {
        position.runStart = next;
        return;
    }
    if (next < m_text.size()) {
        const ushort d = m_text.at(next).unicode();
        if (d == '\t')
            return;
        position.x += m_font->kerning[a][d - firstMeasured];
    }
}

ZazodLineMeasure::Position ZazodLineMeasure::advance(Position position, int from, int to) const
{
    for (int column = from; column < to; ++column)
        step(position, column);
    return position;
}

bool ZazodLineMeasure::joins(const QString &text) const
{
    const ushort *c = text.utf16();
    for (int i = 1; i < text.size(); ++i) {
        if (c[i - 1] != '\t' && c[i] != '\t' && m_font->joined[c[i - 1] - firstMeasured][c[i] - firstMeasured])
            return true;
    }
    return false;
}

QString ZazodLineMeasure::sample(const QString &text)
{
    QString sample = text.left(runLength + 500);
    std::vector<bool> seen(measuredCount * measuredCount, false);
    const auto pairAt = [](const QString &s, int i) {
        return (s.at(i - 1).unicode() - firstMeasured) * measuredCount + (s.at(i).unicode() - firstMeasured);
    };
    const auto isPair = [](const QString &s, int i) {
        return s.at(i - 1) != QLatin1Char('\t') && s.at(i) != QLatin1Char('\t');
    };
    for (int i = 1; i < sample.size(); ++i) {
        if (isPair(sample, i))
            seen[pairAt(sample, i)] = true;
    }
    // A pair met first further on comes with a few characters around it.
    const int context = 8;
    for (int i = sample.size(); i < text.size(); ++i) {
        if (!isPair(text, i) || seen[pairAt(text, i)])
            continue;
        const int from = std::max(0, i - 1 - context);
        const QString piece = text.mid(from, std::min(text.size(), i + 1 + context) - from);
        sample += QLatin1Char('\t') + piece;
        for (int k = 1; k < piece.size(); ++k) {
            if (isPair(piece, k))
                seen[pairAt(piece, k)] = true;
        }
    }
    return sample + QStringLiteral("\t.\t.");
}

bool ZazodLineMeasure::build(const QString &text, const QFont &font, qreal tabStopDistance)
{
    clear();
    if (text.isEmpty() || font.letterSpacing() != 0 || font.wordSpacing() != 0
        || font.capitalization() != QFont::MixedCase)
        return false;
    const ushort *c = text.utf16();
    if (!std::all_of(c, c + text.size(), measurable))
        return false;
    // Where the toolkit puts a tab after text in a proportional font is not
    // what adding up gives.
    if (!QFontInfo(font).fixedPitch() && text.contains(QLatin1Char('\t')))
        return false;

    m_font = FontTable::forFont(font);
    m_tabStop = toFixed(tabStopDistance);
    if (m_tabStop <= 0)
        m_tabStop = 80 * 64;
    m_text = text;

    // The toolkit's layout of a sample of the line must come out as the
    // sums do, else the font shapes text in a way they do not know: the
    // line's start across the end of its first run, tabs after odd columns,
    // and every pair of characters the line holds, in its context.
    bool agrees = !joins(text);

    if (agrees) {
        const QString line = m_text;
        m_text = sample(text);
        QTextLayout layout(m_text, font);
        const QTextLine sampled = layOut(layout, tabStopDistance);
        agrees = sampled.isValid() && sampled.naturalTextWidth() == advance(Position(), 0, m_text.size()).x / 64.0;
        m_text = line;
    }
    if (!agrees) {
        clear();
        return false;
    }

    m_checkpoints.reserve(text.size() / s_step + 1);
    Position position;
    for (int from = 0; from < text.size(); from += s_step) {
        m_checkpoints.append(position);
        position = advance(position, from, std::min(text.size(), from + s_step));
    }
    m_width = position.x;
    return true;
}

void ZazodLineMeasure::clear()
{
    m_text.clear();
    m_font.reset();
    m_checkpoints.clear();
    m_width = 0;
}

int ZazodLineMeasure::width() const
{
    return int(std::min<qint64>(m_width / 64, std::numeric_limits<int>::max()));
}

qreal ZazodLineMeasure::x(int column) const
{
    if (isEmpty())
        return 0;
    column = std::max(0, std::min(column, m_text.size()));
    if (column == m_text.size())
        return m_width / 64.0;
    const int checkpoint = column / s_step;
    return advance(m_checkpoints.at(checkpoint), checkpoint * s_step, column).x / 64.0;
}

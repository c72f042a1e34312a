#include "orviklinemeasure.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
const ushort firstMeasured = 0x20;
const int measuredCount = 0x7f - 0x20;
// The start of a line that a toolkit layout checks the sums against.
const int sampleHead = 4600;
// The toolkit may shape long text in pieces of this many characters.
const int shapedPiece = 4096;

// The toolkit's rounding of pixels into its 1/64 pixel unit: truncation.
qint64 toFixed(qreal pixels)
{
    return qint64(pixels * 64);
}

// The tab stop in 1/64 pixels; the toolkit's own 80 pixels for none.
qint64 tabStopFixed(qreal tabStopDistance)
{
    const qint64 tabStop = toFixed(tabStopDistance);
    return tabStop > 0 ? tabStop : 80 * 64;
}

// Where the pair of measured characters a, b stands in a font's tables.
inline int pairIndex(ushort a, ushort b)
{
    return (a - firstMeasured) * measuredCount + b - firstMeasured;
}

// A font whose text the toolkit spaces out or recases is not summed.
bool plainSpacing(const QFont &font)
{
    return font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase;
}

// The toolkit's one line of text in font at no width limit.
QTextLine layOut(QTextLayout &layout, qreal tabStopDistance)
{
    layout.setTextOption(ZazodLineMeasure::lineOption(tabStopDistance));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}
}

QTextOption ZazodLineMeasure::lineOption(qreal tabStopDistance, Qt::LayoutDirection direction)
{
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTabStopDistance(tabStopDistance);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(direction);
    return option;
}

// The width and the number of glyphs of text laid out alone by layout.
static QPair<qreal, int> widthOf(QTextLayout &layout, const QString &text)
{
    layout.setText(text);
    const QTextLine line = layOut(layout, 80);
    int glyphs = 0;
    for (const QGlyphRun &run : line.glyphRuns())
        glyphs += run.glyphIndexes().size();
    return qMakePair(line.naturalTextWidth(), glyphs);
}

// What the toolkit does with each printable ASCII character, and with the
// pairs of them met so far, in one font, learnt once per font and process.
// Only numbers: nothing of the toolkit outlives the application.
struct ZazodLineMeasure::FontTable {
    qint64 advance[measuredCount];
    // Added to the first character's advance when the second follows it.
    qint64 kerning[measuredCount * measuredCount];
    // The pair becomes one glyph, or anything else but two.
    bool joined[measuredCount * measuredCount];
    bool known[measuredCount * measuredCount] = {};

    // The table of the font layout lays out in.
    static QSharedPointer<FontTable> forFont(QTextLayout &layout)
    {
        static QHash<QString, QSharedPointer<FontTable>> tables;
        QSharedPointer<FontTable> &table = tables[layout.font().key()];
        if (!table) {
            table.reset(new FontTable);
            // The advances the toolkit's shaping gives, which are not always
            // those the font's metrics give for a character alone.
            for (int a = 0; a < measuredCount; ++a)
                table->advance[a] = toFixed(widthOf(layout, QString(QChar(ushort(firstMeasured + a)))).first);
        }
        return table;
    }

    void learn(int pair, QTextLayout &layout)
    {
        if (known[pair])
            return;
        const int a = pair / measuredCount;
        const int b = pair % measuredCount;
        const QChar chars[2] = {QChar(ushort(firstMeasured + a)), QChar(ushort(firstMeasured + b))};
        const QPair<qreal, int> laidOut = widthOf(layout, QString(chars, 2));
        joined[pair] = laidOut.second != 2;
        kerning[pair] = toFixed(laidOut.first) - advance[a] - advance[b];
        known[pair] = true;
    }
};

bool ZazodLineMeasure::sameWidths(const QFont &font, const QFont &other, const QString &text, int from, int to)
{
    if (!plainSpacing(other))
        return false;
    const QFontMetricsF metrics(font);
    const QFontMetricsF otherMetrics(other);
    if (metrics.ascent() != otherMetrics.ascent() || metrics.descent() != otherMetrics.descent()
        || metrics.leading() != otherMetrics.leading())
        return false;
    QTextLayout layout;
    layout.setFont(font);
    const QSharedPointer<FontTable> table = FontTable::forFont(layout);
    layout.setFont(other);
    const QSharedPointer<FontTable> otherTable = FontTable::forFont(layout);
    from = std::max(0, from);
    to = std::min(to, text.size());
    ushort previous = '\t';
    for (int i = from; i < to; ++i) {
        const ushort c = text.at(i).unicode();
        if (c == '\t') {
            previous = c;
            continue;
        }
        if (c < firstMeasured || c >= 0x7f)
            return false;
        const int a = c - firstMeasured;
        if (otherTable->advance[a] != table->advance[a])
            return false;
        if (previous != '\t') {
            const int pair = pairIndex(previous, c);
            otherTable->learn(pair, layout);
            layout.setFont(font);
            table->learn(pair, layout);
            layout.setFont(other);
            if (otherTable->joined[pair] || otherTable->kerning[pair] != table->kerning[pair])
                return false;
        }
        previous = c;
    }
    return true;
}

void ZazodLineMeasure::step(Position &position, int column) const
{
    const ushort c = m_text.at(column).unicode();
    if (c == '\t') {
        // The next tab stop after x, as the toolkit computes it; a tab is
        // shaped on its own, so nothing kerns with it.
        position.x = (position.x / m_tabStop + 1) * m_tabStop;
        return;
    }
    const int a = c - firstMeasured;
    position.x += m_font->advance[a];
    const int next = column + 1;
    if (next < m_text.size()) {
        const ushort d = m_text.at(next).unicode();
        if (d == '\t' || (!m_cuts.isEmpty() && std::binary_search(m_cuts.cbegin(), m_cuts.cend(), next)))
            return;
        position.x += m_font->kerning[pairIndex(c, d)];
    }
}

ZazodLineMeasure::Position ZazodLineMeasure::advance(Position position, int from, int to) const
{
    for (int column = from; column < to; ++column)
        step(position, column);
    return position;
}

bool ZazodLineMeasure::build(const QString &text, const QFont &font, qreal tabStopDistance, const QVector<int> &cuts)
{
    clear();
    if (text.isEmpty() || !plainSpacing(font))
        return false;
    // Where the toolkit puts a tab after text in a proportional font is not
    // what adding up gives.
    const bool tabs = QFontInfo(font).fixedPitch();

    // Every character must be measured, and every pair of them that the
    // toolkit shapes together is looked at where it first stands.
    std::vector<int> firstPair(measuredCount * measuredCount, -1);
    const ushort *c = text.utf16();
    const int size = text.size();
    ushort previous = '\t';
    for (int i = 0; i < size; ++i) {
        const ushort here = c[i];
        if (here == '\t') {
            if (!tabs)
                return false;
        } else if (here < firstMeasured || here >= 0x7f) {
            return false;
        } else if (previous != '\t') {
            int &first = firstPair[pairIndex(previous, here)];
            if (first < 0)
                first = i;
        }
        previous = here;
    }

    QTextLayout learning;
    learning.setFont(font);
    const QSharedPointer<FontTable> table = FontTable::forFont(learning);
    for (int pair = 0; pair < int(firstPair.size()); ++pair) {
        if (firstPair[pair] < 0)
            continue;
        table->learn(pair, learning);
        if (table->joined[pair])
            return false;
    }
    m_font = table;
    m_fontKey = font.key();
    m_tabStop = tabStopFixed(tabStopDistance);

    // The toolkit's layouts of samples of the line must come out as the
    // sums do, else the font shapes text in a way they do not know: the
    // line's start (with tabs after odd columns where tabs are measured),
    // and every pair of characters first met further on, with a few
    // characters around it. The toolkit may cut long text into pieces that
    // it shapes apart, 4096 characters each, and kerning does not reach
    // from one into the next; the sums assume no cuts. So the start reaches
    // over the first such place where a pair kerns, if there is one soon.
    const auto agreesOn = [this, &font, tabStopDistance](const QString &piece) {
        m_text = piece;
        QTextLayout layout(m_text, font);
        const QTextLine line = layOut(layout, tabStopDistance);
        return line.isValid() && line.naturalTextWidth() == advance(Position(), 0, m_text.size()).x / 64.0;
    };
    int head = sampleHead;
    for (int cut = shapedPiece; cut < std::min(size, 16 * shapedPiece); cut += shapedPiece) {
        const ushort a = c[cut - 1];
        const ushort b = c[cut];
        if (a != '\t' && b != '\t' && table->kerning[pairIndex(a, b)] != 0) {
            head = std::max(head, cut + 500);
            break;
        }
    }
    bool agrees = agreesOn(text.left(head) + (tabs ? QStringLiteral("\t.\t.") : QString()));
    std::vector<int> pieces;
    for (int first : firstPair) {
        if (first >= head)
            pieces.push_back(first);
    }
    std::sort(pieces.begin(), pieces.end());
    const int context = 8;
    int sampled = head;
    for (auto it = pieces.cbegin(); agrees && it != pieces.cend(); ++it) {
        // A pair inside the piece before is in that sample already.
        if (*it < sampled)
            continue;
        const int from = std::max(0, *it - 1 - context);
        const int to = std::min(size, *it + 1 + context);
        agrees = agreesOn(text.mid(from, to - from));
        sampled = to;
    }
    if (!agrees) {
        clear();
        return false;
    }

    m_text = text;
    // The samples were laid out without formats; the whole line is cut.
    m_cuts = cuts;
    m_checkpoints.reserve(size / s_step + 1);
    Position position;
    for (int from = 0; from < size; from += s_step) {
        m_checkpoints.append(position);
        position = advance(position, from, std::min(size, from + s_step));
    }
    m_width = position.x;
    return true;
}

bool ZazodLineMeasure::recut(const QString &text, const QFont &font, qreal tabStopDistance, const QVector<int> &cuts)
{
    const qint64 tabStop = tabStopFixed(tabStopDistance);
    // A text changed since holds other characters than m_text, which still
    // holds the measured ones.
    if (isEmpty() || text.constData() != m_text.constData() || text.size() != m_text.size() || font.key() != m_fontKey
        || tabStop != m_tabStop)
        return false;
    // The kerning of the pair before a column counts unless the column is
    // cut; it moves the x of that column and of every column after it.
    std::vector<std::pair<int, qint64>> moves;
    const auto kerningBefore = [this](int column) -> qint64 {
        if (column <= 0 || column >= m_text.size())
            return 0;
        const ushort a = m_text.at(column - 1).unicode();
        const ushort b = m_text.at(column).unicode();
        if (a == '\t' || b == '\t')
            return 0;
        return m_font->kerning[pairIndex(a, b)];
    };
    auto before = m_cuts.cbegin();
    auto after = cuts.cbegin();
    while (before != m_cuts.cend() || after != cuts.cend()) {
        if (after == cuts.cend() || (before != m_cuts.cend() && *before < *after)) {
            moves.emplace_back(*before, kerningBefore(*before));
            ++before;
        } else if (before == m_cuts.cend() || *after < *before) {
            moves.emplace_back(*after, -kerningBefore(*after));
            ++after;
        } else {
            ++before;
            ++after;
        }
    }
    qint64 shift = 0;
    auto move = moves.cbegin();
    for (int i = 0; i < m_checkpoints.size(); ++i) {
        for (; move != moves.cend() && move->first <= i * s_step; ++move)
            shift += move->second;
        m_checkpoints[i].x += shift;
    }
    for (; move != moves.cend(); ++move)
        shift += move->second;
    m_width += shift;
    m_cuts = cuts;
    return true;
}

void ZazodLineMeasure::clear()
{
    m_text.clear();
    m_font.reset();
    m_fontKey.clear();
    m_checkpoints.clear();
    m_cuts.clear();
    m_width = 0;
}

int ZazodLineMeasure::width() const
{
    return int(std::min<qint64>(m_width / 64, std::numeric_limits<int>::max()));
}

ZazodLineMeasure::Position ZazodLineMeasure::at(int column) const
{
    const int checkpoint = column / s_step;
    return advance(m_checkpoints.at(checkpoint), checkpoint * s_step, column);
}

qreal ZazodLineMeasure::x(int column) const
{
    if (isEmpty())
        return 0;
    column = std::max(0, std::min(column, m_text.size()));
    if (column == m_text.size())
        return m_width / 64.0;
    return at(column).x / 64.0;
}

QVector<qreal> ZazodLineMeasure::xs(int from, int to) const
{
    QVector<qreal> result;
    if (isEmpty())
        return result;
    from = std::max(0, std::min(from, m_text.size()));
    to = std::max(from, std::min(to, m_text.size()));
    result.reserve(to - from + 1);
    if (from == m_text.size()) {
        result.append(m_width / 64.0);
        return result;
    }
    Position position = at(from);
    result.append(position.x / 64.0);
    for (int column = from; column < to; ++column) {
        step(position, column);
        result.append(position.x / 64.0);
    }
    return result;
}

int ZazodLineMeasure::columnAt(qreal x) const
{
    if (isEmpty() || x < 0)
        return 0;
    // Compared in the toolkit's unit; the x of a column is a whole number
    // of them.
    const qint64 target = qint64(std::floor(x * 64));
    if (target >= m_width)
        return m_text.size();
    const auto after = std::upper_bound(m_checkpoints.cbegin(), m_checkpoints.cend(), target,
                                        [](qint64 value, const Position &p) { return value < p.x; });
    const int checkpoint = std::max(0, int(after - m_checkpoints.cbegin()) - 1);
    int column = checkpoint * s_step;
    Position position = m_checkpoints.at(checkpoint);
    for (; column < m_text.size(); ++column) {
        Position next = position;
        step(next, column);
        if (next.x > target)
            break;
        position = next;
    }
    return column;
}

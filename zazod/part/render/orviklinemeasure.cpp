#include "orviklinemeasure.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextBoundaryFinder>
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
    // The right bearing of each character where it is negative (the glyph
    // reaches past its advance), else 0, and the font's most negative one
    // as a positive number: the toolkit's line breaking counts them where a
    // row gets full.
    qint64 rightBearing[measuredCount];
    qint64 minRightBearing = 0;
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
            // Rounded as the toolkit takes them from the font.
            const QFontMetricsF metrics(layout.font());
            for (int a = 0; a < measuredCount; ++a)
                table->rightBearing[a] = std::min<qint64>(
                    qRound(metrics.rightBearing(QChar(ushort(firstMeasured + a))) * 64), 0);
            table->minRightBearing = -std::min<qint64>(qRound(metrics.minRightBearing() * 64), 0);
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

qint64 ZazodLineMeasure::advanceAt(int column) const
{
    const ushort c = m_text.at(column).unicode();
    qint64 advance = m_font->advance[c - firstMeasured];
    const int next = column + 1;
    if (next < m_text.size()) {
        const ushort d = m_text.at(next).unicode();
        if (d == '\t' || (!m_cuts.isEmpty() && std::binary_search(m_cuts.cbegin(), m_cuts.cend(), next)))
            return advance;
        advance += m_font->kerning[pairIndex(c, d)];
    }
    return advance;
}

void ZazodLineMeasure::step(Position &position, int column) const
{
    if (m_text.at(column) == QLatin1Char('\t')) {
        // The next tab stop after x, as the toolkit computes it; a tab is
        // shaped on its own, so nothing kerns with it.
        position.x = (position.x / m_tabStop + 1) * m_tabStop;
        return;
    }
    position.x += advanceAt(column);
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
    int afterTab = 0;
    for (int from = 0; from < size; from += s_step) {
        m_checkpoints.append(position);
        if (tabs)
            m_afterTabs.append(afterTab);
        const int to = std::min(size, from + s_step);
        position = advance(position, from, to);
        for (int i = to - 1; tabs && i >= from; --i) {
            if (c[i] == '\t') {
                afterTab = i + 1;
                break;
            }
        }
    }
    m_width = position.x;
    return true;
}

bool ZazodLineMeasure::recut(const QString &text, const QFont &font, qreal tabStopDistance, const QVector<int> &cuts,
                             bool *moved)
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
    if (moved)
        *moved = std::any_of(moves.cbegin(), moves.cend(), [](const std::pair<int, qint64> &m) { return m.second; });
    return true;
}

void ZazodLineMeasure::clear()
{
    m_text.clear();
    m_font.reset();
    m_fontKey.clear();
    m_checkpoints.clear();
    m_afterTabs.clear();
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

namespace
{
inline bool isAlphanumeric(ushort c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether the toolkit's line breaking allows a break between two printable
// ASCII characters that are not spaces, with nothing else around them:
// learnt from it once per pair and process.
bool pairMayBreak(ushort a, ushort b)
{
    static signed char known[measuredCount * measuredCount] = {};
    signed char &answer = known[pairIndex(a, b)];
    if (!answer) {
        const QChar pair[2] = {QChar(a), QChar(b)};
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, pair, 2);
        finder.setPosition(1);
        answer = finder.isAtBoundary() ? 1 : -1;
    }
    return answer > 0;
}
}

// Where the toolkit's line breaking allows a break before a column whose
// character and the one before it are not white space (after white space
// the toolkit's wrapping breaks whatever the rules say). Letters and digits
// never part; other pairs part as the toolkit's pair rules say, except in
// numbers, which the toolkit keeps together with their signs and
// separators over a stretch of text: near a digit the toolkit's own
// finder is asked, over a window of the text around the column.
class ZazodLineMeasure::Breaks
{
public:
    explicit Breaks(const QString &text)
        : m_text(text)
    {
    }

    // The column after the last tab before a column; walking forward it
    // only looks at the columns passed since the last question.
    int afterTabBefore(const ZazodLineMeasure &measure, int column)
    {
        if (column < m_tabFrom || m_tabFrom < 0) {
            m_afterTab = measure.afterTabBefore(column);
        } else {
            const ushort *c = m_text.utf16();
            for (int i = column - 1; i >= m_tabFrom; --i) {
                if (c[i] == '\t') {
                    m_afterTab = i + 1;
                    break;
                }
            }
        }
        m_tabFrom = column;
        return m_afterTab;
    }

    bool before(int column)
    {
        const ushort *c = m_text.utf16();
        const ushort a = c[column - 1];
        const ushort b = c[column];
        if ((isAlphanumeric(a) && isAlphanumeric(b)) || !pairMayBreak(a, b))
            return false;
        const int from = std::max(0, column - numberReach);
        const int to = std::min(m_text.size(), column + 3);
        bool digit = false;
        for (int i = from; i < to && !digit; ++i)
            digit = c[i] >= '0' && c[i] <= '9';
        return !digit || found(column);
    }

private:
    // How far back a number may take a break back; the finder's window
    // reaches twice as far on either side.
    static const int numberReach = 32;
    static const int kept = 48;

    bool found(int column)
    {
        if (column < m_from || column >= m_to) {
            const int from = std::max(0, column - 2 * numberReach);
            const int to = std::min(m_text.size(), column + kept + 2 * numberReach);
            QTextBoundaryFinder finder(QTextBoundaryFinder::Line, m_text.constData() + from, to - from);
            m_from = column;
            m_to = to == m_text.size() ? to : std::min(to - 2 * numberReach, column + kept);
            m_to = std::max(m_to, column + 1);
            m_breaks.assign(size_t(m_to - m_from), false);
            for (int i = m_from; i < m_to; ++i) {
                finder.setPosition(i - from);
                m_breaks[size_t(i - m_from)] = finder.isAtBoundary();
            }
        }
        return m_breaks[size_t(column - m_from)];
    }

    const QString &m_text;
    int m_tabFrom = -1;
    int m_afterTab = 0;
    int m_from = 0;
    int m_to = 0;
    std::vector<bool> m_breaks;
};

// The toolkit's breaking of one line (QTextLine::setLineWidth), for text of
// printable ASCII and tabs: words are committed to the row while they fit,
// the white space after them hangs at its end; a row whose first word is too
// wide, or whose text and white space are wider than the row, is broken
// again anywhere. The toolkit counts the right bearing of a word's last
// glyph where the row gets full, and in the row's width.
ZazodLineMeasure::RowEnd ZazodLineMeasure::breakRow(int start, qint64 width, bool anywhere, Breaks &breaks) const
{
    const ushort *c = m_text.utf16();
    const int size = m_text.size();
    qint64 lineWidth = 0;
    int lineLength = 0;
    qint64 wordWidth = 0;
    int wordLength = 0;
    qint64 spaceWidth = 0;
    int spaceLength = 0;
    // The toolkit's marker for a right bearing not looked at.
    const qint64 notLooked = 1;
    qint64 bearing = notLooked;
    int previousGlyph = -1;
    bool whiteSpace = false;

    const auto bearingAt = [this, c](int column) -> qint64 {
        return c[column] == '\t' ? 0 : m_font->rightBearing[c[column] - firstMeasured];
    };
    const auto newWidth = [&]() { return lineWidth + wordWidth + spaceWidth + (bearing == notLooked ? 0 : -bearing); };
    // The toolkit's checkFullOtherwiseExtend.
    const auto full = [&]() {
        if (lineLength && newWidth() > width)
            return true;
        lineWidth += wordWidth + spaceWidth;
        lineLength += wordLength + spaceLength;
        wordWidth = spaceWidth = 0;
        wordLength = spaceLength = 0;
        return false;
    };

    int pos = start;
    int pieceStart = m_afterTabs.isEmpty() ? 0 : breaks.afterTabBefore(*this, start);
    int end = pos < size && c[pos] != '\t' ? itemEnd(pos, pieceStart) : pos;
    bool found = false;
    while (pos < size && !found) {
        bearing = notLooked;
        if (pos >= end && c[pos] != '\t')
            end = itemEnd(pos, pieceStart);
        if (c[pos] == '\t') {
            whiteSpace = true;
            if (full()) {
                found = true;
                break;
            }
            const qint64 x = lineWidth + wordWidth + spaceWidth;
            spaceWidth += (x / m_tabStop + 1) * m_tabStop - x;
            ++spaceLength;
            ++pos;
            pieceStart = pos;
            end = pos;
            found = full();
        } else if (c[pos] == ' ') {
            whiteSpace = true;
            for (; pos < end && c[pos] == ' '; ++pos, ++spaceLength)
                spaceWidth += advanceAt(pos);
            if (spaceWidth > width) {
                spaceWidth = width;
                found = true;
            }
        } else {
            whiteSpace = false;
            previousGlyph = pos - 1;
            bool breakable = false;
            for (;;) {
                wordWidth += advanceAt(pos);
                ++wordLength;
                ++pos;
                if (pos >= size || c[pos] == ' ' || c[pos] == '\t' || breaks.before(pos)) {
                    breakable = true;
                    break;
                }
                if (anywhere) {
                    if (full() || pos >= end)
                        break;
                } else if (lineWidth + spaceWidth + wordWidth > width) {
                    // Past the width before its end: the word cannot fit.
                    // In a row holding nothing yet it makes the row too
                    // wide, which is broken anywhere then.
                    if (!lineLength)
                        return breakRow(start, width, true, breaks);
                    bearing = previousGlyph >= 0 ? bearingAt(previousGlyph) : notLooked;
                    found = true;
                    break;
                } else if (pos >= end) {
                    break;
                }
            }
            // The end of an item within a word is no place to break, unless
            // the word is broken anywhere.
            if (found || (!breakable && !anywhere))
                continue;
            const qint64 before = bearing;
            if (newWidth() + m_font->minRightBearing > width)
                bearing = bearingAt(pos - 1);
            if (full()) {
                if (before != notLooked)
                    bearing = before;
                else if (previousGlyph >= 0)
                    bearing = bearingAt(previousGlyph);
                found = true;
            }
        }
    }
    if (!found)
        full();

    if (bearing == notLooked && !whiteSpace && pos > 0)
        bearing = bearingAt(pos - 1);
    lineWidth += bearing == notLooked ? 0 : -bearing;
    if (!lineLength) {
        lineWidth += wordWidth;
        lineLength += wordLength;
    }
    if (!anywhere && lineWidth > width - spaceWidth)
        return breakRow(start, width, true, breaks);
    RowEnd row;
    row.end = start + lineLength + spaceLength;
    row.textEnd = start + lineLength;
    row.textWidth = lineWidth + spaceWidth;
    return row;
}

int ZazodLineMeasure::afterTabBefore(int column) const
{
    if (m_afterTabs.isEmpty() || column <= 0)
        return 0;
    column = std::min(column, m_text.size());
    const int checkpoint = (column - 1) / s_step;
    const ushort *c = m_text.utf16();
    for (int i = column - 1; i >= checkpoint * s_step; --i) {
        if (c[i] == '\t')
            return i + 1;
    }
    return m_afterTabs.at(checkpoint);
}

int ZazodLineMeasure::itemEnd(int column, int pieceStart) const
{
    int end = pieceStart + ((column - pieceStart) / shapedPiece + 1) * shapedPiece;
    const auto cut = std::upper_bound(m_cuts.cbegin(), m_cuts.cend(), column);
    if (cut != m_cuts.cend())
        end = std::min(end, *cut);
    return std::min(end, m_text.size());
}

int ZazodLineMeasure::Rows::rowOf(int column) const
{
    const auto after = std::upper_bound(starts.cbegin() + std::min(1, int(starts.size())), starts.cend(), column);
    return std::max(0, int(after - starts.cbegin()) - 1);
}

ZazodLineMeasure::Rows ZazodLineMeasure::wrap(int width, int alignIndent, int firstNonSpace) const
{
    Rows rows;
    if (isEmpty() || width <= 0)
        return rows;
    rows.width = width;
    rows.alignIndent = alignIndent;
    rows.firstNonSpace = firstNonSpace;
    const int size = m_text.size();
    // As many rows as the line is wide, and some more for the room left
    // at the rows' ends.
    const qint64 expected = m_width / (qint64(width) * 64) * 9 / 8 + 16;
    rows.starts.reserve(int(std::min<qint64>(expected, size)));
    rows.startXs.reserve(int(std::min<qint64>(expected, size)) + 1);
    rows.startXs.append(0);

    Breaks breaks(m_text);
    qint64 rowWidth = qint64(width) * 64;
    int start = 0;
    for (;;) {
        rows.starts.append(start);
        const RowEnd end = breakRow(start, rowWidth, false, breaks);
        if (rows.starts.size() == 1 && alignIndent > 0) {
            int shift = firstNonSpace > 0 ? int(rowX(rows, 0, std::min(firstNonSpace, end.end))) : 0;
            if (shift > double(width) / 100 * alignIndent)
                shift = 0;
            rows.shift = shift;
            rowWidth = qint64(width - shift) * 64;
        }
        const int pixels = int(std::min<qint64>(end.textWidth / 64, std::numeric_limits<int>::max()));
        rows.widest = std::max(rows.widest, pixels);
        rows.startXs.append(rows.startXs.last() + pixels);
        if (end.end >= size)
            break;
        start = end.end;
    }
    rows.starts.squeeze();
    rows.startXs.squeeze();
    return rows;
}

int ZazodLineMeasure::rowEnd(const Rows &rows, int row) const
{
    return row + 1 < rows.count() ? rows.starts.at(row + 1) : m_text.size();
}

ZazodLineMeasure::RowEnd ZazodLineMeasure::rowEndOf(const Rows &rows, int row) const
{
    Breaks breaks(m_text);
    return breakRow(rows.starts.at(row), qint64(rows.lineWidth(row)) * 64, false, breaks);
}

QVector<qreal> ZazodLineMeasure::rowXs(const Rows &rows, int row) const
{
    const int start = rows.starts.at(row);
    const int end = rowEnd(rows, row);
    QVector<qreal> result;
    result.reserve(end - start + 1);
    // Counted from the row's start, tab stops too.
    Position position;
    result.append(0);
    for (int column = start; column < end; ++column) {
        step(position, column);
        result.append(position.x / 64.0);
    }
    return result;
}

qreal ZazodLineMeasure::rowX(const Rows &rows, int row, int column) const
{
    const int start = rows.starts.at(row);
    column = std::max(start, std::min(column, rowEnd(rows, row)));
    const qint64 x = std::min(advance(Position(), start, column).x, qint64(rows.lineWidth(row)) * 64);
    return rows.x(row) + x / 64.0;
}

qreal ZazodLineMeasure::rowWidth(const Rows &rows, int row) const
{
    return rowEndOf(rows, row).textWidth / 64.0;
}

int ZazodLineMeasure::rowTextEnd(const Rows &rows, int row) const
{
    return rowEndOf(rows, row).textEnd;
}

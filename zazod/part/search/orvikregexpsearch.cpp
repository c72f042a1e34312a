#include "orvikregexpsearch.h"

#include <penna/document.h>

#include <QMap>
#include <QRegExp>
#include <QStringList>

namespace
{
// Rewrites a pattern for joined lines: "." and "\s" never cross a line feed.
// Tells whether the pattern holds an escape that can match a line break.
QString repairPattern(const QString &pattern, bool &matchesLineBreak)
{
    matchesLineBreak = false;
    QString out;
    out.reserve(2 * pattern.length() + 1);
    bool inClass = false;
    const int length = pattern.length();
    int i = 0;
    while (i < length) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= length) {
                out.append(c);
                ++i;
                continue;
            }
            const QChar next = pattern.at(i + 1);
            const int after = length - i - 1;
            if (next == QLatin1Char('s')) {
                out.append(inClass ? QStringLiteral(" \\t") : QStringLiteral("[ \\t]"));
                i += 2;
            } else if (next == QLatin1Char('n')) {
                out.append(pattern.mid(i, 2));
                matchesLineBreak = true;
                i += 2;
            } else if (next == QLatin1Char('0')) {
                const int take = after >= 4 ? 5 : 2;
                out.append(pattern.mid(i, take));
                matchesLineBreak = true;
                i += take;
            } else if (next == QLatin1Char('x')) {
                const int take = after >= 5 ? 6 : 2;
                out.append(pattern.mid(i, take));
                matchesLineBreak = true;
                i += take;
            } else {
                out.append(pattern.mid(i, 2));
                i += 2;
            }
            continue;
        }
        if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
            out.append(c);
        } else if (c == QLatin1Char('.')) {
            out.append(QStringLiteral("[^\\n]"));
        } else {
            if (c == QLatin1Char('['))
                inClass = true;
            out.append(c);
        }
        ++i;
    }
    return out;
}

// The first match at or after offset in the first end characters of str.
int indexIn(const QRegExp &re, const QString &str, int offset, int end)
{
    return re.indexIn(str.left(end), offset, QRegExp::CaretAtZero);
}

// The last match in str[offset, end), run again forwards on the whole prefix
// so that the capture positions are relative to str.
int lastIndexIn(QRegExp &re, const QString &str, int offset, int end)
{
    const QString part = str.mid(offset, end - offset);
    const int found = re.lastIndexIn(part, -1, QRegExp::CaretAtZero);
    if (found == -1)
        return -1;
    return re.indexIn(str.left(end), offset + found, QRegExp::CaretAtZero);
}

// The character of a one-letter escape such as \t; null for other letters.
QChar controlCharacter(QChar letter)
{
    switch (letter.unicode()) {
    case 'a':
        return QChar(7);
    case 'f':
        return QChar(12);
    case 'n':
        return QChar(10);
    case 'r':
        return QChar(13);
    case 't':
        return QChar(9);
    case 'v':
        return QChar(11);
    default:
        return QChar();
    }
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
}

ZazodRegExpSearch::ZazodRegExpSearch(Penna::Document *document, Qt::CaseSensitivity caseSensitivity)
    : m_document(document)
    , m_caseSensitivity(caseSensitivity)
{
}

ZazodRegExpSearch::~ZazodRegExpSearch() = default;

QVector<Penna::Range> ZazodRegExpSearch::search(const QString &pattern, const Penna::Range &searchRange,
                                                bool backwards)
{
    const QVector<Penna::Range> noMatch(1, Penna::Range::invalid());

    QRegExp re(pattern, m_caseSensitivity, QRegExp::RegExp2);
    if (!m_document || re.isEmpty() || !re.isValid() || !searchRange.isValid()
        || searchRange.start() == searchRange.end()) {
        return noMatch;
    }

    bool multiLine = false;
    re.setPattern(repairPattern(pattern, multiLine));
    if (!re.isValid())
        return noMatch;

    const int firstLine = searchRange.start().line();
    const int firstColumn = searchRange.start().column();
    const int lastLine = searchRange.end().line();
    const int lastColumn = searchRange.end().column();
    const int captures = re.captureCount();

    if (!multiLine) {
        const int step = backwards ? -1 : 1;
        for (int line = backwards ? lastLine : firstLine; line >= firstLine && line <= lastLine; line += step) {
            if (line < 0 || line >= m_document->lines())
                return noMatch;

            const QString textLine = m_document->line(line);
            const int offset = (line == firstLine) ? firstColumn : 0;
            const int lineEnd = (line == lastLine) ? lastColumn : textLine.length();

            const int found = backwards ? lastIndexIn(re, textLine, offset, lineEnd)
                                        : indexIn(re, textLine, offset, lineEnd);
            if (found == -1)
                continue;

            QVector<Penna::Range> result;
            result.reserve(captures + 1);
            result.append(Penna::Range(line, found, line, found + re.matchedLength()));
            for (int i = 1; i <= captures; ++i) {
                const int pos = re.pos(i);
                if (pos == -1)
                    result.append(Penna::Range::invalid());
                else
                    result.append(Penna::Range(line, pos, line, pos + re.cap(i).length()));
            }
            return result;
        }
        return noMatch;
    }

    // A pattern that can match a line break runs once on the joined lines;
    // the last line always takes part in full.
    if (firstLine < 0 || firstLine >= m_document->lines() || lastLine >= m_document->lines())
        return noMatch;

    QString joined = m_document->line(firstLine).mid(firstColumn);
    QVector<int> lineLengths;
    lineLengths.append(joined.length());
    for (int line = firstLine + 1; line <= lastLine; ++line) {
        const QString text = m_document->line(line);
        joined.append(QLatin1Char('\n'));
        joined.append(text);
        lineLengths.append(text.length());
    }

    const int found = backwards ? lastIndexIn(re, joined, 0, joined.length()) : indexIn(re, joined, 0, joined.length());
    if (found == -1)
        return noMatch;

    // Start and end offset of the match (index 0) and of every capture.
    QVector<QPair<int, int>> offsets;
    offsets.append(qMakePair(found, found + re.matchedLength()));
    for (int i = 1; i <= captures; ++i) {
        const int pos = re.pos(i);
        offsets.append(pos == -1 ? qMakePair(-1, -1) : qMakePair(pos, pos + re.cap(i).length()));
    }

    QMap<int, Penna::Cursor> positions;
    for (const auto &pair : qAsConst(offsets)) {
        if (pair.first != -1) {
            positions.insert(pair.first, Penna::Cursor());
            positions.insert(pair.second, Penna::Cursor());
        }
    }

    // One walk over the sorted offsets; an offset on a line feed is the end
    // of the line before it.
    int line = 0;
    int lineStartOffset = 0;
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        const int offset = it.key();
        while (line < lineLengths.size() - 1 && offset > lineStartOffset + lineLengths.at(line)) {
            lineStartOffset += lineLengths.at(line) + 1;
            ++line;
        }
        const int column = offset - lineStartOffset + (line == 0 ? firstColumn : 0);
        it.value() = Penna::Cursor(firstLine + line, column);
    }

    QVector<Penna::Range> result;
    result.reserve(offsets.size());
    for (const auto &pair : qAsConst(offsets)) {
        if (pair.first == -1)
            result.append(Penna::Range::invalid());
        else
            result.append(Penna::Range(positions.value(pair.first), positions.value(pair.second)));
    }
    return result;
}

QString ZazodRegExpSearch::escapePlaintext(const QString &text)
{
    QString out;
    out.reserve(text.length());
    const int length = text.length();
    int i = 0;
    while (i < length) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out.append(c);
            ++i;
            continue;
        }
        if (i + 1 >= length) {
            out.append(c);
            ++i;
            continue;
        }
        const QChar next = text.at(i + 1);
        const QChar control = controlCharacter(next);
        if (!control.isNull()) {
            out.append(control);
            i += 2;
            continue;
        }
        switch (next.unicode()) {
        case '0': {
            // Three octal digits, the first up to 3: a character code.
            if (i + 4 < length) {
                const ushort d1 = text.at(i + 2).unicode();
                const ushort d2 = text.at(i + 3).unicode();
                const ushort d3 = text.at(i + 4).unicode();
                if (d1 >= '0' && d1 <= '3' && d2 >= '0' && d2 <= '7' && d3 >= '0' && d3 <= '7') {
                    out.append(QChar((d1 - '0') * 64 + (d2 - '0') * 8 + (d3 - '0')));
                    i += 5;
                    break;
                }
            }
            // Without captures the whole match is the bare digit.
            out.append(next);
            i += 2;
            break;
        }
        case 'x': {
            if (i + 5 <= length - 1) {
                int code = 0;
                bool ok = true;
                for (int j = 2; j <= 5 && ok; ++j) {
                    const int v = hexValue(text.at(i + j));
                    ok = v >= 0;
                    code = code * 16 + v;
                }
                if (ok) {
                    out.append(QChar(ushort(code)));
                    i += 6;
                    break;
                }
            }
            out.append(next);
            i += 2;
            break;
        }
        default:
            // Capture numbers, case switches, the counter and any other
            // escaped character stand for themselves.
            out.append(next);
            i += 2;
            break;
        }
    }
    return out;
}

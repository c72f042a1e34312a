#include "orvikregexp.h"

#include <vlocalizedstring.h>

#include <algorithm>

namespace
{
// Far beyond any pattern written by hand, far below what the parser's stack
// takes (several thousand levels).
const int maxNesting = 500;

// Whether the groups of a pattern nest deeper than the bound; escaped
// parentheses and those inside a character class do not count.
bool nestsTooDeeply(const QString &pattern)
{
    int depth = 0;
    bool inClass = false;
    const int length = pattern.length();
    for (int i = 0; i < length; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
        } else if (c == QLatin1Char('[')) {
            inClass = true;
            // A "]" right after the opening bracket is a member.
            if (i + 1 < length && pattern.at(i + 1) == QLatin1Char(']'))
                ++i;
        } else if (c == QLatin1Char('(')) {
            if (++depth > maxNesting)
                return true;
        } else if (c == QLatin1Char(')')) {
            depth = qMax(0, depth - 1);
        }
    }
    return false;
}
}

ZazodRegExp::ZazodRegExp(const QString &pattern, Qt::CaseSensitivity caseSensitivity, QRegExp::PatternSyntax syntax)
    : m_tooDeep(nestsTooDeeply(pattern))
    , m_pattern(m_tooDeep ? pattern : QString())
    // An open group never matches, whatever a caller tries.
    , m_regExp(m_tooDeep ? QStringLiteral("(") : pattern, caseSensitivity, syntax)
{
}

void ZazodRegExp::setPattern(const QString &pattern)
{
    m_tooDeep = nestsTooDeeply(pattern);
    if (m_tooDeep) {
        m_pattern = pattern;
        m_regExp.setPattern(QStringLiteral("("));
    } else {
        m_pattern.clear();
        m_regExp.setPattern(pattern);
    }
}

QString ZazodRegExp::errorString() const
{
    if (m_tooDeep)
        return i18n("groups nested more than %1 deep", maxNesting);
    return m_regExp.errorString();
}

int ZazodRegExp::repairPattern(bool &matchesLineBreak)
{
    const QString pattern = m_regExp.pattern();
    matchesLineBreak = false;
    QString out;
    out.reserve(2 * pattern.length() + 1);
    int rewrites = 0;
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
                // Blank or tab only: a line feed is no white space here.
                out.append(inClass ? QStringLiteral(" \\t") : QStringLiteral("[ \\t]"));
                ++rewrites;
                i += 2;
            } else if (next == QLatin1Char('n')) {
                out.append(pattern.midRef(i, 2));
                matchesLineBreak = true;
                i += 2;
            } else if (next == QLatin1Char('0')) {
                const int take = after >= 4 ? 5 : 2;
                out.append(pattern.midRef(i, take));
                matchesLineBreak = true;
                i += take;
            } else if (next == QLatin1Char('x')) {
                const int take = after >= 5 ? 6 : 2;
                out.append(pattern.midRef(i, take));
                matchesLineBreak = true;
                i += take;
            } else {
                out.append(pattern.midRef(i, 2));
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
            ++rewrites;
        } else {
            if (c == QLatin1Char('['))
                inClass = true;
            out.append(c);
        }
        ++i;
    }
    m_regExp.setPattern(out);
    return rewrites;
}

bool ZazodRegExp::isMultiLine() const
{
    const QString pattern = m_regExp.pattern();
    const int length = pattern.length();
    bool inClass = false;
    int i = 0;
    while (i < length) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 < length) {
                const QChar next = pattern.at(i + 1);
                if (next == QLatin1Char('n') || next == QLatin1Char('0') || next == QLatin1Char('x'))
                    return true;
            }
            i += 2;
            continue;
        }
        if (inClass && c == QLatin1Char(']'))
            inClass = false;
        else if (!inClass && c == QLatin1Char('['))
            inClass = true;
        ++i;
    }
    return false;
}

int ZazodRegExp::indexIn(const QString &str, int offset, int end) const
{
    if (end < 0 || end >= str.length())
        return m_regExp.indexIn(str, offset, QRegExp::CaretAtZero);
    // The first end characters as a view, not a copy: a long line is searched
    // in many short pieces. The expression keeps the text it searched for its
    // captures, so the view is over a copy of str kept until the next search.
    m_searched = str;
    const int found = m_regExp.indexIn(QString::fromRawData(m_searched.constData(), end), offset, QRegExp::CaretAtZero);
    // A match of the whole view would hand the view itself out as its
    // captured text, where it could outlive the copy: that one is searched
    // again on a text of its own.
    if (found == 0 && m_regExp.matchedLength() == end && end > 0)
        return m_regExp.indexIn(str.left(end), offset, QRegExp::CaretAtZero);
    return found;
}

int ZazodRegExp::lastIndexIn(const QString &str, int offset, int end) const
{
    // The part str[offset, end), clamped as QString::mid clamps.
    if (offset > str.length())
        return -1;
    int from = offset;
    int length = end - offset;
    if (from < 0) {
        length = (length < 0 || length + from >= str.length()) ? str.length() : std::max(0, length + from);
        from = 0;
    } else if (length < 0 || length > str.length() - from) {
        length = str.length() - from;
    }
    m_searched = str;
    const QString part = QString::fromRawData(m_searched.constData() + from, length);
    // From the end of the part backwards, so that a match may also start at
    // its end: $ at a line's end, ^$ on an empty line.
    const int found = m_regExp.lastIndexIn(part, part.length(), QRegExp::CaretAtZero);
    if (found == -1)
        return -1;
    // Run again forwards so that the captures are relative to str and the
    // text before the part can serve as context.
    return indexIn(str, offset + found, end);
}

int ZazodRegExp::lastIndexAtOrBefore(const QString &str, int from) const
{
    // QRegExp counts a negative start from the text's end.
    if (from < 0)
        return -1;
    return m_regExp.lastIndexIn(str, std::min(from, int(str.length())), QRegExp::CaretAtZero);
}

#include "orvikregexp.h"

#include <vlocalizedstring.h>

#include <algorithm>
#include <vector>

namespace
{
// Far beyond any pattern written by hand, far below what the parser's stack
// takes (several thousand levels).
const int maxNesting = 500;

// What QRegExp's compiler builds from a pattern, estimated in one pass over
// its text, so that a pattern whose machine would take long to build (or a
// lot of memory to run) is refused before QRegExp sees it. The compiler
// makes a state per character, class or back reference, and a fresh copy of
// an atom for every repetition it counts ("x{3}" is "xxx"); it links every
// state that can end a part to every state that can start the next one, each
// link merged into a sorted list, so a run of parts that may match nothing
// ("a*a*a*...") links each part to all that follow it. Each run of the
// matcher holds four numbers per state and capture.
//
// The bounds keep building a machine, and each step of the matcher, within
// some tens of milliseconds: 32768 states is a literal text of that length,
// and the work bound lets about 300 "a*" in a row through.
const double maxStates = 32768;
const double maxWork = 1e7;
const double maxMatcherInts = 16 * 1024 * 1024;
// Beyond this count QRegExp refuses a repetition itself.
const int maxRepetition = 1025;

struct PatternCost {
    double states = 0; // states, anchors and groups, repeated copies counted
    double first = 0; // states that can start a match of the part
    double last = 0; // states that can end one
    double work = 0; // list entries merged while linking
    double lastOuts = 0; // the longest list of links of a state in last
    bool nullable = true; // the part can match the empty text

    static PatternCost atom()
    {
        PatternCost c;
        c.states = c.first = c.last = 1;
        c.nullable = false;
        return c;
    }
    // An anchor, or a look-ahead, whose machine is a separate one.
    static PatternCost zeroWidth() { return zeroWidth(0, 0); }
    static PatternCost zeroWidth(double innerStates, double innerWork)
    {
        PatternCost c;
        c.states = innerStates + 1;
        c.work = innerWork;
        return c;
    }

    bool tooLarge() const { return states > maxStates || work > maxWork; }

    PatternCost then(const PatternCost &b) const
    {
        PatternCost r;
        r.states = states + b.states;
        r.work = work + b.work + last * (lastOuts + b.first);
        r.first = first + (nullable ? b.first : 0);
        r.last = b.last + (b.nullable ? last : 0);
        r.lastOuts = (b.nullable && last > 0) ? qMax(b.lastOuts, lastOuts + b.first) : b.lastOuts;
        r.nullable = nullable && b.nullable;
        return r;
    }
    PatternCost orElse(const PatternCost &b) const
    {
        PatternCost r;
        r.states = states + b.states;
        r.work = work + b.work;
        r.first = first + b.first;
        r.last = last + b.last;
        r.lastOuts = qMax(lastOuts, b.lastOuts);
        r.nullable = nullable || b.nullable;
        return r;
    }
    // The ends linked back to the starts, as "+" does.
    PatternCost looped() const
    {
        PatternCost r = *this;
        r.work += last * (lastOuts + first);
        r.lastOuts = lastOuts + first;
        return r;
    }
    PatternCost optional() const
    {
        PatternCost r = *this;
        r.nullable = true;
        return r;
    }

    // x{min,max}, max -1 for no upper bound. The loops stop once the result
    // is too large, so that they cost no more than the states they count.
    PatternCost repeated(int min, int max) const
    {
        if (max == 0)
            return zeroWidth(states, work);
        PatternCost r;
        for (int i = 0; i < min && !r.tooLarge(); ++i)
            r = r.then(*this);
        if (max < 0)
            return r.then(looped().optional());
        if (nullable) {
            // Copies that may each match nothing all start where the first does.
            for (int i = min; i < max && !r.tooLarge(); ++i)
                r = r.then(optional());
            return r;
        }
        // "x{0,3}" is built nested, as "(x(x(x)?)?)?".
        PatternCost tail;
        for (int i = min; i < max && !tail.tooLarge(); ++i)
            tail = then(tail).optional();
        return r.then(tail);
    }
};

// The parts of a group being read: the alternatives before the last "|",
// the atoms of the current alternative, and its last atom, which a
// quantifier may still repeat.
struct PatternFrame {
    PatternCost alternatives;
    bool hasAlternatives = false;
    PatternCost sequence;
    PatternCost last;
    bool hasLast = false;
    bool lookahead = false;

    void push(const PatternCost &atom)
    {
        flushLast();
        last = atom;
        hasLast = true;
    }
    void flushLast()
    {
        if (hasLast)
            sequence = sequence.then(last);
        last = PatternCost();
        hasLast = false;
    }
    void alternative()
    {
        flushLast();
        alternatives = hasAlternatives ? alternatives.orElse(sequence) : sequence;
        hasAlternatives = true;
        sequence = PatternCost();
    }
    PatternCost close()
    {
        flushLast();
        return hasAlternatives ? alternatives.orElse(sequence) : sequence;
    }
    bool tooLarge() const { return sequence.tooLarge() || last.tooLarge() || alternatives.tooLarge(); }
};

// Reads a counted repetition "{m}", "{m,}", "{,n}" or "{m,n}" at i and moves
// i past it; false when the text there is none.
bool readInterval(const QString &pattern, int &i, int &min, int &max)
{
    const int length = pattern.length();
    int j = i + 1;
    const auto number = [&](int &value) {
        const int from = j;
        value = 0;
        while (j < length && pattern.at(j) >= QLatin1Char('0') && pattern.at(j) <= QLatin1Char('9')) {
            value = qMin(value * 10 + (pattern.at(j).unicode() - '0'), 10 * maxRepetition);
            ++j;
        }
        return j > from;
    };
    const bool hasMin = number(min);
    if (j < length && pattern.at(j) == QLatin1Char(',')) {
        ++j;
        if (!number(max))
            max = -1;
    } else if (hasMin) {
        max = min;
    } else {
        return false;
    }
    if (j >= length || pattern.at(j) != QLatin1Char('}'))
        return false;
    i = j + 1;
    return true;
}

// Whether the machine QRegExp would build from a pattern of the syntax
// RegExp or RegExp2 is too large. What the estimate cannot read is left to
// QRegExp, which says what is wrong with it.
bool buildsTooLarge(const QString &pattern)
{
    std::vector<PatternFrame> stack(1);
    double captures = 0;
    const int length = pattern.length();
    int i = 0;
    while (i < length) {
        PatternFrame &frame = stack.back();
        const QChar c = pattern.at(i);
        switch (c.unicode()) {
        case '\\': {
            const QChar next = i + 1 < length ? pattern.at(i + 1) : QChar();
            frame.push(next == QLatin1Char('b') || next == QLatin1Char('B') ? PatternCost::zeroWidth()
                                                                            : PatternCost::atom());
            i += 2;
            break;
        }
        case '[': {
            int j = i + 1;
            if (j < length && pattern.at(j) == QLatin1Char('^'))
                ++j;
            // A "]" right after the opening bracket is a member.
            if (j < length && pattern.at(j) == QLatin1Char(']'))
                ++j;
            while (j < length && pattern.at(j) != QLatin1Char(']'))
                j += pattern.at(j) == QLatin1Char('\\') ? 2 : 1;
            frame.push(PatternCost::atom());
            i = j + 1;
            break;
        }
        case '(': {
            PatternFrame group;
            if (i + 2 < length && pattern.at(i + 1) == QLatin1Char('?')) {
                group.lookahead = pattern.at(i + 2) == QLatin1Char('=') || pattern.at(i + 2) == QLatin1Char('!');
                i += 3;
            } else {
                captures += 1;
                ++i;
            }
            stack.push_back(group);
            break;
        }
        case ')': {
            ++i;
            if (stack.size() == 1)
                break;
            PatternFrame closing = stack.back();
            stack.pop_back();
            const PatternCost inner = closing.close();
            PatternCost group = closing.lookahead ? PatternCost::zeroWidth(inner.states, inner.work) : inner;
            group.states += 1;
            stack.back().push(group);
            break;
        }
        case '|':
            frame.alternative();
            ++i;
            break;
        case '*':
        case '+':
        case '?':
        case '{': {
            int min = c == QLatin1Char('+') ? 1 : 0;
            int max = c == QLatin1Char('?') ? 1 : -1;
            if (c == QLatin1Char('{') && !readInterval(pattern, i, min, max)) {
                frame.push(PatternCost::atom());
                ++i;
                break;
            }
            if (c != QLatin1Char('{'))
                ++i;
            if (!frame.hasLast)
                break;
            min = qMin(min, maxRepetition);
            max = qMin(max, maxRepetition);
            if (min == 0 && max == 1)
                frame.last = frame.last.optional();
            else if (max < 0 && min <= 1)
                frame.last = min == 0 ? frame.last.looped().optional() : frame.last.looped();
            else
                frame.last = frame.last.repeated(min, max);
            break;
        }
        case '^':
        case '$':
            frame.push(PatternCost::zeroWidth());
            ++i;
            break;
        default:
            frame.push(PatternCost::atom());
            ++i;
            break;
        }
        // Every part counts in the whole: a part too large already says it.
        if (stack.back().tooLarge())
            return true;
    }
    while (stack.size() > 1) {
        const PatternCost group = stack.back().close();
        stack.pop_back();
        stack.back().push(group);
    }
    const PatternCost whole = stack.back().close();
    return whole.tooLarge() || (3 + 4 * captures) * whole.states > maxMatcherInts;
}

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

ZazodRegExp::Refusal readRefusal(const QString &pattern, QRegExp::PatternSyntax syntax)
{
    switch (syntax) {
    case QRegExp::RegExp:
    case QRegExp::RegExp2:
        if (nestsTooDeeply(pattern))
            return ZazodRegExp::NestsTooDeeply;
        return buildsTooLarge(pattern) ? ZazodRegExp::TooLong : ZazodRegExp::NotRefused;
    default:
        // Wildcards and fixed strings: a state per character at most.
        return pattern.length() > maxStates ? ZazodRegExp::TooLong : ZazodRegExp::NotRefused;
    }
}

// A search makes an expression for every match it looks for, of the same
// pattern: the last verdict is kept, as QRegExp keeps the last machines.
ZazodRegExp::Refusal refusalOf(const QString &pattern, QRegExp::PatternSyntax syntax)
{
    struct Verdict {
        QString pattern;
        QRegExp::PatternSyntax syntax = QRegExp::RegExp2;
        ZazodRegExp::Refusal refusal = ZazodRegExp::NotRefused;
        bool known = false;
    };
    thread_local Verdict last;
    if (!last.known || last.syntax != syntax || last.pattern != pattern) {
        last.refusal = readRefusal(pattern, syntax);
        last.pattern = pattern;
        last.syntax = syntax;
        last.known = true;
    }
    return last.refusal;
}
}

ZazodRegExp::ZazodRegExp(const QString &pattern, Qt::CaseSensitivity caseSensitivity, QRegExp::PatternSyntax syntax)
    : m_refusal(refusalOf(pattern, syntax))
    , m_pattern(m_refusal != NotRefused ? pattern : QString())
    // An open group never matches, whatever a caller tries.
    , m_regExp(m_refusal != NotRefused ? QStringLiteral("(") : pattern, caseSensitivity, syntax)
{
}

void ZazodRegExp::setPattern(const QString &pattern)
{
    m_refusal = refusalOf(pattern, m_regExp.patternSyntax());
    if (m_refusal != NotRefused) {
        m_pattern = pattern;
        m_regExp.setPattern(QStringLiteral("("));
    } else {
        m_pattern.clear();
        m_regExp.setPattern(pattern);
    }
}

QString ZazodRegExp::errorString() const
{
    switch (m_refusal) {
    case NestsTooDeeply:
        return i18n("groups nested more than %1 deep", maxNesting);
    case TooLong:
        return i18n("pattern too long");
    case NotRefused:
        break;
    }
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
    return isMultiLine(pattern());
}

bool ZazodRegExp::isMultiLine(const QString &pattern)
{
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

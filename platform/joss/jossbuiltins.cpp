#include "jossinterpreter_p.h"

#include <QtGlobal>

#include <climits>

namespace
{

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0x2028 || c.unicode() == 0x2029;
}

// The deepest nesting of groups in a pattern that starts at from, read as
// the engine's pattern reader reads it: a backslash escapes the next
// character, a character class holds no group. A literal's pattern ends at
// a slash outside a class or at the end of its line. INT_MAX once the
// budget of steps is spent.
int groupDepth(const QString &text, int from, bool literal, qint64 *budget)
{
    int depth = 0;
    int deepest = 0;
    bool inClass = false;
    for (int i = from; i < text.size(); ++i) {
        if (--*budget < 0)
            return INT_MAX;
        const QChar c = text.at(i);
        if (literal && isLineEnd(c))
            break;
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (inClass) {
            inClass = c != QLatin1Char(']');
        } else if (c == QLatin1Char('[')) {
            inClass = true;
        } else if (c == QLatin1Char('(')) {
            deepest = qMax(deepest, ++depth);
        } else if (c == QLatin1Char(')')) {
            depth = qMax(0, depth - 1);
        } else if (literal && c == QLatin1Char('/')) {
            break;
        }
    }
    return deepest;
}

// Enough for any script text within the length bound that is not made to
// defeat this reading.
const qint64 scanBudget = qint64(1) << 26;

}

bool JossBuiltins::patternTooDeep(const QString &pattern)
{
    qint64 budget = scanBudget;
    return groupDepth(pattern, 0, false, &budget) > patternDepthBound;
}

bool JossBuiltins::sourceMayHoldDeepPattern(const QString &text)
{
    // A literal lies within one line, after a slash: only a line with
    // more opening parentheses than the bound can hold one too deep, and
    // the pattern read from each of its slashes tells.
    qint64 budget = scanBudget;
    int lineStart = 0;
    int opening = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineEnd(text.at(i))) {
            opening += text.at(i) == QLatin1Char('(');
            continue;
        }
        if (opening > patternDepthBound) {
            for (int j = lineStart; j < i; ++j) {
                if (text.at(j) == QLatin1Char('/') && groupDepth(text, j + 1, true, &budget) > patternDepthBound)
                    return true;
            }
        }
        lineStart = i + 1;
        opening = 0;
    }
    return false;
}

/*
 * Splits a command line into words in a single pass from left to right, with no state outside the
 * call. A word gathers adjacent quoted and unquoted pieces and ends at an unquoted blank or the
 * end of the text, so a'b c'd is the one word "ab cd". Bad quoting discards the words gathered so
 * far.
 */
#include "vshell.h"

namespace
{
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Inside double quotes a backslash escapes only these.
bool escapableInDoubleQuotes(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`')
           || c == QLatin1Char('\n');
}
}

QStringList VShell::splitArgs(const QString &cmd, Options flags, Errors *err)
{
    Q_UNUSED(flags);
    QStringList words;
    QString word;
    // Kept apart from word being empty, so that a pair of quotes with nothing between them still
    // yields an empty word.
    bool inWord = false;
    const int n = cmd.size();
    auto fail = [&]() {
        if (err)
            *err = BadQuoting;
        return QStringList();
    };

    for (int i = 0; i < n; ++i) {
        const QChar c = cmd.at(i);
        if (isBlank(c)) {
            if (inWord) {
                words << word;
                word.clear();
                inWord = false;
            }
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('\\')) {
            if (++i >= n)
                return fail();
            word += cmd.at(i);
        } else if (c == QLatin1Char('\'')) {
            const int end = cmd.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                return fail();
            word += cmd.midRef(i + 1, end - i - 1);
            // Resting on the closing quote lets the loop's own ++i step past it.
            i = end;
        } else if (c == QLatin1Char('"')) {
            for (++i;; ++i) {
                if (i >= n)
                    return fail();
                const QChar q = cmd.at(i);
                if (q == QLatin1Char('"'))
                    break;
                // Before other characters the backslash is literal: "a\b" in double quotes keeps
                // its three characters.
                if (q == QLatin1Char('\\') && i + 1 < n && escapableInDoubleQuotes(cmd.at(i + 1)))
                    word += cmd.at(++i);
                else
                    word += q;
            }
        } else {
            word += c;
        }
    }
    if (inWord)
        words << word;
    if (err)
        *err = NoError;
    return words;
}

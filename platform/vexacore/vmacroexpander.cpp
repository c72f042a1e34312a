/*
 * Command templates are expanded here, with the values either as they are or quoted for a shell.
 * Both expanders walk the string once and ask lookAt() what stands at each position, so an
 * inserted value is never searched for macros itself. The quoting one also follows which quotes
 * are open, because that decides how a value has to be written. The result is built aside and
 * replaces str at the end.
 */
#include "vmacroexpander.h"

namespace
{
// A character not accepted here merely causes quoting, so one the shell might treat specially must
// stay off the list. Letters and digits of any script count as plain.
bool isPlainWordChar(QChar c)
{
    return c.isLetterOrNumber() || QStringLiteral("_-./:,=+@%").contains(c);
}

enum class Found { Nothing, Escape, Macro };

// What stands at position i: the escape character twice, a known macro
// (its value in *value), or nothing of the kind.
Found lookAt(const QString &str, int i, QChar escape, const QHash<QChar, QString> &macros, const QString **value)
{
    // An escape character at the very end has nothing to name and stays as text.
    if (str.at(i) != escape || i + 1 >= str.size())
        return Found::Nothing;
    const QChar name = str.at(i + 1);
    // Tested before the macros, so a macro named like the escape character is never reached.
    if (name == escape)
        return Found::Escape;
    const auto macro = macros.constFind(name);
    if (macro == macros.constEnd())
        return Found::Nothing;
    *value = &*macro;
    // The value points into the hash, so it holds only until the macros change.
    return Found::Macro;
}
}

VMacroExpander::VMacroExpander(QChar escapeChar)
    : m_escape(escapeChar)
{
}

void VMacroExpander::setMacro(QChar name, const QString &value)
{
    m_macros.insert(name, value);
}

QChar VMacroExpander::escapeChar() const
{
    return m_escape;
}

QString VMacroExpander::quoteArg(const QString &text)
{
    // Without the quotes an empty argument would vanish from the command line.
    if (text.isEmpty())
        return QStringLiteral("''");
    bool plain = true;
    for (const QChar c : text) {
        if (!isPlainWordChar(c)) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;
    QString quoted = text;
    // Nothing can be escaped inside single quotes, so each one closes the quoting, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

void VMacroExpander::expandMacros(QString &str) const
{
    QString result;
    for (int i = 0; i < str.size(); ++i) {
        const QString *value = nullptr;
        switch (lookAt(str, i, m_escape, m_macros, &value)) {
        case Found::Escape:
            result += m_escape;
            ++i;
            break;
        case Found::Macro:
            result += *value;
            ++i;
            break;
        case Found::Nothing:
            result += str.at(i);
            break;
        }
    }
    str = result;
}

bool VMacroExpander::expandMacrosShellQuote(QString &str) const
{
    QString result;
    bool inSingle = false;
    bool inDouble = false;
    for (int i = 0; i < str.size(); ++i) {
        const QChar c = str.at(i);
        const QString *macro = nullptr;
        const Found found = lookAt(str, i, m_escape, m_macros, &macro);
        if (found == Found::Escape) {
            result += m_escape;
            ++i;
            continue;
        }
        if (found == Found::Macro) {
            if (inSingle)
                return false;
            if (inDouble) {
                // Inside double quotes only these keep a meaning.
                for (const QChar v : *macro) {
                    if (v == QLatin1Char('"') || v == QLatin1Char('\\') || v == QLatin1Char('$')
                        || v == QLatin1Char('`'))
                        result += QLatin1Char('\\');
                    result += v;
                }
            } else {
                result += quoteArg(*macro);
            }
            ++i;
            continue;
        }
        // A backslash outside single quotes takes the next character with it, so that \" does not
        // count as opening or closing a quote.
        if (c == QLatin1Char('\\') && !inSingle && i + 1 < str.size()) {
            result += c;
            result += str.at(++i);
            continue;
        }
        // A quote of one kind within the other is ordinary text and leaves the state alone.
        if (c == QLatin1Char('\'') && !inDouble)
            inSingle = !inSingle;
        else if (c == QLatin1Char('"') && !inSingle)
            inDouble = !inDouble;
        result += c;
    }
    if (inSingle || inDouble)
        return false;
    str = result;
    return true;
}

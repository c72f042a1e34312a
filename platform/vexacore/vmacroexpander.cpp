#include "vmacroexpander.h"

namespace
{
bool isPlainWordChar(QChar c)
{
    return c.isLetterOrNumber() || QStringLiteral("_-./:,=+@%").contains(c);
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
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

void VMacroExpander::expandMacros(QString &str) const
{
    QString result;
    for (int i = 0; i < str.size(); ++i) {
        const QChar c = str.at(i);
        if (c == m_escape && i + 1 < str.size()) {
            const QChar name = str.at(i + 1);
            if (name == m_escape) {
                result += m_escape;
                ++i;
                continue;
            }
            const auto macro = m_macros.constFind(name);
            if (macro != m_macros.constEnd()) {
                result += *macro;
                ++i;
                continue;
            }
        }
        result += c;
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
        if (c == m_escape && i + 1 < str.size()) {
            const QChar name = str.at(i + 1);
            if (name == m_escape) {
                result += m_escape;
                ++i;
                continue;
            }
            const auto macro = m_macros.constFind(name);
            if (macro != m_macros.constEnd()) {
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
        }
        if (c == QLatin1Char('\\') && !inSingle && i + 1 < str.size()) {
            result += c;
            result += str.at(++i);
            continue;
        }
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

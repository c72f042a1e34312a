#ifndef VMACROEXPANDER_H
#define VMACROEXPANDER_H

// Replaces one-character macros behind an escape character ("%f", "%l")
// in command templates, quoting each value for the shell so that it stays
// one word wherever it stands: bare, or inside double quotes. The escape
// character twice stands for itself.

#include <QChar>
#include <QHash>
#include <QString>

class VMacroExpander
{
public:
    explicit VMacroExpander(QChar escapeChar = QLatin1Char('%'));

    void setMacro(QChar name, const QString &value);
    QChar escapeChar() const;

    // Expands str in place; false, with str unchanged, when a macro stands
    // inside single quotes (no value can be quoted safely there) or a quote
    // is left open.
    bool expandMacrosShellQuote(QString &str) const;
    // Expands str in place with the values as they are, for text that is
    // one word already (a command split into its arguments first).
    void expandMacros(QString &str) const;

    // Single-quotes text unless it needs no quoting at all.
    static QString quoteArg(const QString &text);

private:
    QChar m_escape;
    QHash<QChar, QString> m_macros;
};

#endif

/*
 * Completes just the last word of a command line but gives back whole lines. makeCompletion()
 * splits the line into a fixed start and the word to complete, and passes the word to the base
 * class. The postProcess overrides put the stored start back in front of each match, so they rely
 * on the split made by the latest makeCompletion() call.
 */
#include "orvikcmdshellcompletion.h"

namespace
{
// Words break at spaces; quotes and a backslash keep a space inside a word.
const QChar wordBreak(0x20);
const QChar doubleQuote(0x22);
const QChar singleQuote(0x27);
const QChar escape(0x5C);
}

ZazodCmdShellCompletion::ZazodCmdShellCompletion() = default;

ZazodCmdShellCompletion::~ZazodCmdShellCompletion() = default;

QString ZazodCmdShellCompletion::makeCompletion(const QString &text)
{
    splitText(text, m_textStart, m_textToComplete);
    return VCompletion::makeCompletion(m_textToComplete);
}

// In cp "a b" c the quoted space is skipped and the one at index 8 is the break: textStart gets
// the first nine characters, textToComplete gets c.
void ZazodCmdShellCompletion::splitText(const QString &text, QString &textStart, QString &textToComplete)
{
    int lastBreak = -1;
    bool inQuotes = false;
    bool escaped = false;
    QChar quote;
    const int length = text.length();
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (escaped) {
            escaped = false;
            continue;
        }
        if (inQuotes) {
            if (c == quote) {
                inQuotes = false;
                continue;
            }
        } else if (c == doubleQuote || c == singleQuote) {
            inQuotes = true;
            quote = c;
            continue;
        }
        if (c == escape) {
            escaped = true;
            continue;
        }
        if (inQuotes || c != wordBreak)
            continue;
        // A run of spaces breaks at its last space, unless it ends the text.
        while (i + 1 < length && text.at(i + 1) == wordBreak)
            ++i;
        if (i + 1 == length)
            break;
        lastBreak = i;
    }
    // With no break found lastBreak is still -1, so textStart is empty and the whole text is the
    // word.
    textStart = text.left(lastBreak + 1);
    textToComplete = text.mid(lastBreak + 1);
}

void ZazodCmdShellCompletion::postProcessMatch(QString *match) const
{
    // A null match stays null, so the line's start alone is not passed off as a match.
    if (match && !match->isNull())
        match->prepend(m_textStart);
}

void ZazodCmdShellCompletion::postProcessMatches(QStringList *matches) const
{
    if (!matches)
        return;
    for (QString &match : *matches) {
        if (!match.isNull())
            match.prepend(m_textStart);
    }
}

void ZazodCmdShellCompletion::postProcessMatches(VCompletionMatches *matches) const
{
    if (!matches)
        return;
    for (auto &match : *matches) {
        if (!match.second.isNull())
            match.second.prepend(m_textStart);
    }
}

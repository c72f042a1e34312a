#ifndef ORVIK_REGEXP_H
#define ORVIK_REGEXP_H

// A regular expression as the search engines and the search bar use it: it
// can be rewritten to run on lines joined with line feeds, tells whether it
// can match across lines at all, and searches with an end limit. A value
// type wrapping one QRegExp.

#include <QRegExp>
#include <QString>

class ZazodRegExp
{
public:
    ZazodRegExp(const QString &pattern, Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive,
                QRegExp::PatternSyntax syntax = QRegExp::RegExp2);

    // Rewrites the pattern for joined lines: "." and "\s" never cross a line
    // feed. matchesLineBreak tells whether the pattern holds an escape that
    // can match a line break; returns the number of rewritten tokens.
    int repairPattern(bool &matchesLineBreak);
    // Whether the pattern holds a line-feed, hexadecimal or octal escape.
    bool isMultiLine() const;
    // The same for a pattern not compiled: reading its text is enough.
    static bool isMultiLine(const QString &pattern);

    // The first match at or after offset within the first end characters of
    // str; -1 when none.
    int indexIn(const QString &str, int offset, int end) const;
    // The last match within str[offset, end), its captures relative to str;
    // -1 when none.
    int lastIndexIn(const QString &str, int offset, int end) const;
    // The last match that starts at or before from, all of str around it
    // (nothing cut at from); -1 when none or from is negative.
    int lastIndexAtOrBefore(const QString &str, int from) const;

    // Why a pattern is never handed to QRegExp.
    enum Refusal { NotRefused, NestsTooDeeply, TooLong };
    // Read from the pattern's text alone: nothing is compiled for it.
    Refusal refusal() const { return m_refusal; }

    bool isEmpty() const { return m_refusal == NotRefused && m_regExp.isEmpty(); }
    bool isValid() const { return m_refusal == NotRefused && m_regExp.isValid(); }
    // Why the pattern is not valid, in the engine's words.
    QString errorString() const;
    int numCaptures() const { return m_regExp.captureCount(); }
    int pos(int nth = 0) const { return m_regExp.pos(nth); }
    QString cap(int nth = 0) const { return m_regExp.cap(nth); }
    int matchedLength() const { return m_regExp.matchedLength(); }
    QString pattern() const { return m_refusal != NotRefused ? m_pattern : m_regExp.pattern(); }
    void setPattern(const QString &pattern);

private:
    // QRegExp's parser recurses once per nesting level and runs out of stack
    // on a few thousand open groups; its compiler takes time and memory that
    // grow faster than the pattern (and crashes on tens of thousands of
    // groups): such patterns are never handed to it.
    Refusal m_refusal = NotRefused;
    QString m_pattern;
    // Searching changes the capture state of QRegExp, not its meaning.
    mutable QRegExp m_regExp;
    // The text of the last search with an end limit: the expression's
    // captures read it through a view.
    mutable QString m_searched;
};

#endif

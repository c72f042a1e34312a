// The position finders of the vi mode base: word and WORD starts and ends,
// regular-expression matches over the document, and lines by their first
// character. None of them moves the cursor.

#include "orvikvimodebase.h"

#include "orvikdocument.h"
#include "orvikregexpsearch.h"
#include "orvikview.h"

#include <QHash>
#include <QRegExp>

namespace
{
QRegExp expression(const char *pattern)
{
    return QRegExp(QLatin1String(pattern), Qt::CaseSensitive, QRegExp::RegExp);
}

// The backward search of the start finders: the offset counts from the end
// of the text, so a start before column 0 finds nothing instead of
// wrapping around to the end of the line.
int searchBackFrom(QRegExp &re, const QString &text, int column)
{
    return re.lastIndexIn(text, column - 1 - text.length());
}
}

Penna::Search::SearchOptions ZazodViModeBase::patternSearchOptions(bool backwards, bool caseSensitive)
{
    Penna::Search::SearchOptions options = Penna::Search::Regex;
    if (!caseSensitive)
        options |= Penna::Search::CaseInsensitive;
    if (backwards)
        options |= Penna::Search::Backwards;
    return options;
}

Penna::Cursor ZazodViModeBase::findNextWordStart(int fromLine, int fromColumn, bool onlyCurrentLine) const
{
    QRegExp startOfWord = expression("\\b(\\w)");
    QRegExp nonSpaceAfterSpace = expression("\\s\\S");
    QRegExp nonWordAfterWord = expression("\\b(?!\\s)\\W");

    int l = fromLine;
    int c = fromColumn;
    QString line = getLine(l);
    const int lines = m_view->doc()->lines();
    for (;;) {
        int c1 = -1;
        int c2 = -1;
        int c3 = -1;
        // On a long line the three searches first run over a window after
        // the start column: none of the expressions looks more than one
        // character past the position it matches, so a match two or more
        // characters before the window's end is a match of the whole line,
        // and the first of them is the line's first. Only a window without
        // such a match grows, up to the whole line.
        for (int window = 256;; window *= 4) {
            const bool whole = c < 0 || qint64(c) + window >= line.length();
            const int end = whole ? line.length() : c + window;
            const QString part = whole ? line : QString::fromRawData(line.constData(), end);
            c1 = startOfWord.indexIn(part, c + 1);
            c2 = nonSpaceAfterSpace.indexIn(part, c);
            c3 = nonWordAfterWord.indexIn(part, c + 1);
            if (whole)
                break;
            c1 = c1 <= end - 2 ? c1 : -1;
            c2 = c2 <= end - 2 ? c2 : -1;
            c3 = c3 <= end - 2 ? c3 : -1;
            if (c1 != -1 || c2 != -1 || c3 != -1)
                break;
        }
        if (c1 == -1 && c2 == -1 && c3 == -1) {
            if (onlyCurrentLine || l >= lines - 1)
                return Penna::Cursor::invalid();
            line = getLine(++l);
            c = 0;
            // An empty line, or one that starts with a non-blank, is itself
            // a word start.
            if (!line.isEmpty() && line.at(0).isSpace())
                continue;
            return Penna::Cursor(l, 0);
        }
        const int len = line.length();
        c1 = c1 <= 0 ? len - 1 : c1;
        c2 = c2 == -1 ? len - 1 : c2 + 1;
        c3 = c3 <= 0 ? len - 1 : c3;
        return Penna::Cursor(l, qMin(c1, qMin(c2, c3)));
    }
}

Penna::Cursor ZazodViModeBase::findNextWORDStart(int fromLine, int fromColumn, bool onlyCurrentLine) const
{
    QRegExp nonSpaceAfterSpace = expression("\\s\\S");

    int l = fromLine;
    int c = fromColumn;
    QString line = getLine(l);
    const int lines = m_view->doc()->lines();
    for (;;) {
        const int p = nonSpaceAfterSpace.indexIn(line, c);
        if (p != -1)
            return Penna::Cursor(l, p + 1);
        if (onlyCurrentLine)
            return Penna::Cursor(l, -1);
        if (l >= lines - 1)
            return Penna::Cursor(l, line.length() - 1);
        line = getLine(++l);
        c = 0;
        if (!line.isEmpty() && line.at(0).isSpace())
            continue;
        return Penna::Cursor(l, 0);
    }
}

Penna::Cursor ZazodViModeBase::findPrevWordStart(int fromLine, int fromColumn, bool onlyCurrentLine) const
{
    QRegExp startOfWord = expression("\\b(\\w)");
    QRegExp nonSpaceAfterSpace = expression("\\s\\S");
    QRegExp nonWordAfterWord = expression("\\b(?!\\s)\\W");
    QRegExp startOfLine = expression("^\\S");

    int l = fromLine;
    int c = fromColumn;
    QString line = getLine(l);
    for (;;) {
        const int c1 = searchBackFrom(startOfWord, line, c);
        const int c2 = searchBackFrom(nonSpaceAfterSpace, line, c - 1);
        const int c3 = searchBackFrom(nonWordAfterWord, line, c);
        const int c4 = searchBackFrom(startOfLine, line, c);
        if (c1 == -1 && c2 == -1 && c3 == -1 && c4 == -1) {
            if (onlyCurrentLine || l <= 0)
                return Penna::Cursor::invalid();
            line = getLine(--l);
            c = line.length();
            if (c == 0)
                return Penna::Cursor(l, 0);
            continue;
        }
        const int best = qMax(qMax(qMax(c1, 0), c2 == -1 ? 0 : c2 + 1), qMax(qMax(c3, 0), qMax(c4, 0)));
        return Penna::Cursor(l, best);
    }
}

Penna::Cursor ZazodViModeBase::findPrevWORDStart(int fromLine, int fromColumn, bool onlyCurrentLine) const
{
    QRegExp nonSpaceAfterSpace = expression("\\s\\S");
    QRegExp startOfLine = expression("^\\S");

    int l = fromLine;
    int c = fromColumn;
    QString line = getLine(l);
    for (;;) {
        const int c1 = searchBackFrom(nonSpaceAfterSpace, line, c - 1);
        const int c2 = searchBackFrom(startOfLine, line, c);
        if (c1 == -1 && c2 == -1) {
            if (onlyCurrentLine || l <= 0)
                return Penna::Cursor::invalid();
            line = getLine(--l);
            c = line.length();
            if (c == 0)
                return Penna::Cursor(l, 0);
            continue;
        }
        return Penna::Cursor(l, qMax(qMax(c1 + 1, c2), 0));
    }
}

namespace
{
// The end finders of both kinds, forwards and backwards, differ only in
// their expression.
Penna::Cursor findEnd(const ZazodViModeBase &base, QRegExp re, int lines, int fromLine, int fromColumn,
                      bool onlyCurrentLine)
{
    int l = fromLine;
    int c = fromColumn;
    QString line = base.getLine(l);
    for (;;) {
        const int p = re.indexIn(line, c + 1);
        if (p != -1)
            return Penna::Cursor(l, p);
        if (onlyCurrentLine || l >= lines - 1)
            return Penna::Cursor::invalid();
        line = base.getLine(++l);
        c = -1;
    }
}

Penna::Cursor findPrevEnd(const ZazodViModeBase &base, QRegExp re, int fromLine, int fromColumn, bool onlyCurrentLine)
{
    int l = fromLine;
    int c = fromColumn;
    QString line = base.getLine(l);
    for (;;) {
        // For column 0 this searches from the line's last character, and is
        // then ignored: an empty line is passed over.
        const int p = re.lastIndexIn(line, c - 1);
        if (p != -1 && c != 0)
            return Penna::Cursor(l, p);
        if (onlyCurrentLine || l <= 0)
            return Penna::Cursor::invalid();
        line = base.getLine(--l);
        c = line.length();
    }
}
}

Penna::Cursor ZazodViModeBase::findWordEnd(int fromLine, int fromColumn, bool onlyCurrentLine) const
{
    return findEnd(*this, expression("\\S\\s|\\S$|\\w\\W|\\S\\b"), m_view->doc()->lines(), fromLine, fromColumn,
                   onlyCurrentLine);
}

Penna::Cursor ZazodViModeBase::findWORDEnd(int fromLine, int fromColumn, bool onlyCurrentLine) const
{
    return findEnd(*this, expression("\\S\\s|\\S$"), m_view->doc()->lines(), fromLine, fromColumn, onlyCurrentLine);
}

Penna::Cursor ZazodViModeBase::findPrevWordEnd(int fromLine, int fromColumn, bool onlyCurrentLine) const
{
    return findPrevEnd(*this, expression("\\S\\s|\\S$|\\w\\W|\\S\\b|^$"), fromLine, fromColumn, onlyCurrentLine);
}

Penna::Cursor ZazodViModeBase::findPrevWORDEnd(int fromLine, int fromColumn, bool onlyCurrentLine) const
{
    return findPrevEnd(*this, expression("\\S\\s|\\S$|^$"), fromLine, fromColumn, onlyCurrentLine);
}

Penna::Range ZazodViModeBase::findNextMatch(const QString &pattern, bool backwards, bool caseSensitive,
                                            const Penna::Cursor &origin) const
{
    ZazodDocument *doc = m_view->doc();
    const Penna::Search::SearchOptions options = patternSearchOptions(backwards, caseSensitive);
    const Penna::Range whole(Penna::Cursor(0, 0), doc->documentEnd());

    if (!backwards) {
        Penna::Cursor from(origin.line(), origin.column() + 1);
        if (from.column() > doc->lineLength(from.line()))
            from = from.line() + 1 < doc->lines() ? Penna::Cursor(from.line() + 1, 0) : doc->documentEnd();
        const QVector<Penna::Range> found = doc->searchText(Penna::Range(from, doc->documentEnd()), pattern, options);
        if (!found.isEmpty() && found.first().isValid())
            return found.first();
        const QVector<Penna::Range> wrapped = doc->searchText(whole, pattern, options);
        return !wrapped.isEmpty() && wrapped.first().isValid() ? wrapped.first() : Penna::Range::invalid();
    }

    // The last match that starts before the origin, as the whole text gives
    // it: a search that ended at the origin would see a line's end, a word
    // boundary or the end of a greedy part where the text goes on. Only the
    // whole match counts: the ranges of captured groups that follow it would
    // otherwise put the cursor on a group.
    ZazodRegExpSearch searcher(doc, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const QVector<Penna::Range> found = searcher.searchBefore(pattern, origin);
    if (!found.isEmpty() && found.first().isValid())
        return found.first();
    const QVector<Penna::Range> wrapped = doc->searchText(whole, pattern, options);
    return !wrapped.isEmpty() && wrapped.first().isValid() ? wrapped.first() : Penna::Range::invalid();
}

Penna::Range ZazodViModeBase::findPattern(const QString &pattern, bool backwards, bool caseSensitive,
                                          const Penna::Cursor &startFrom, int count) const
{
    if (count == -1)
        count = effectiveCount();
    if (count < 1)
        return Penna::Range(Penna::Cursor(0, 0), Penna::Cursor(0, 0));

    // The next match depends only on the start of the one before, so the
    // matches come round again: once a start repeats, a large count is
    // taken modulo the length of the round.
    QVector<Penna::Range> matches;
    QHash<Penna::Cursor, int> seen;
    Penna::Cursor origin = startFrom;
    for (int i = 0; i < count; ++i) {
        const Penna::Range match = findNextMatch(pattern, backwards, caseSensitive, origin);
        if (!match.isValid())
            return Penna::Range::invalid();
        const auto it = seen.constFind(match.start());
        if (it != seen.constEnd()) {
            const int first = it.value();
            return matches.at(first + (count - 1 - first) % (i - first));
        }
        seen.insert(match.start(), i);
        matches.append(match);
        origin = match.start();
    }
    return matches.last();
}

ZazodViRange ZazodViModeBase::findPatternForMotion(const QString &pattern, bool backwards, bool caseSensitive,
                                                   const Penna::Cursor &startFrom, int count) const
{
    if (pattern.isEmpty())
        return ZazodViRange();
    const Penna::Range r = findPattern(pattern, backwards, caseSensitive, startFrom, count);
    if (!r.isValid())
        return ZazodViRange(-1, -1, -1, -1, ViMotion::ExclusiveMotion);
    return ZazodViRange(r.start().line(), r.start().column(), r.end().line(), r.end().column(),
                        ViMotion::ExclusiveMotion);
}

int ZazodViModeBase::findLineStartingWitchChar(const QChar &c, int count, bool forward) const
{
    ZazodDocument *doc = m_view->doc();
    const int lines = doc->lines();
    const int step = forward ? 1 : -1;
    int i = m_view->cursorPosition().line() + step;
    int found = 0;
    while (i >= 0 && i < lines && found < count) {
        const QString line = doc->line(i);
        if (!line.isEmpty() && line.at(0) == c)
            ++found;
        if (found != count)
            i += step;
    }
    return found == count ? i : -1;
}

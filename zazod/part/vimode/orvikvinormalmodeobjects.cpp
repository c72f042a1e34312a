// The motions that look beyond the cursor line by structure (matching
// items, brace blocks, word occurrences, sentences and paragraphs) and the
// text objects that name a piece of text around the cursor.

#include "orvikvinormalmode.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikviglobal.h"
#include "orvikviinputmodemanager.h"

#include <cmath>

namespace
{
// The sentence searches below treat these characters as an end only with blanks or the line's end
// behind them, closing characters skipped. The '.' in "1.2" therefore ends nothing.
bool isTerminal(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?');
}

// These may stand between the terminal character and the blank after it, so a text such as (Stop.)
// still ends its sentence; the searches step over any number of them.
bool isClosing(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char(')') || c == QLatin1Char(']');
}

bool isBracket(QChar c)
{
    return QStringLiteral("(){}[]").contains(c);
}
}

// ------------------------------------------------------------ matching items

QRegExp ZazodViNormalMode::generateMatchingItemRegex() const
{
    // The six brackets are in the pattern whatever the hash holds. motionToMatchingItem() tells
    // them from the other items with isBracket() and looks for their partner in another way.
    QString pattern = QStringLiteral("\\[|\\]|\\{|\\}|\\(|\\)|");
    QStringList items;
    for (auto it = m_matchingItems.constBegin(); it != m_matchingItems.constEnd(); ++it) {
        QString item = it.value();
        // A leading '-' is no part of the text: motionToMatchingItem() reads it as "the partner
        // lies backwards". It has to go before the item can match in a line.
        if (item.startsWith(QLatin1Char('-')))
            item.remove(0, 1);
        for (const QChar special : {QLatin1Char('*'), QLatin1Char('+'), QLatin1Char('['), QLatin1Char(']'),
                                    QLatin1Char('('), QLatin1Char(')'), QLatin1Char('{'), QLatin1Char('}')})
            item.replace(special, QLatin1Char('\\') + QString(special));
        items.append(item);
    }
    // Joined, not counted off: the hash's order differs from run to run.
    pattern += items.join(QLatin1Char('|'));
    return QRegExp(pattern, Qt::CaseSensitive);
}

// With a count this goes to a percentage of the document; without one it takes the first bracket
// or item at or after the cursor and finds its partner. Brackets are left to the text area, items
// are matched by the depth loop below.
ZazodViRange ZazodViNormalMode::motionToMatchingItem()
{
    ZazodViRange r;
    ZazodDocument *doc = m_view->doc();

    if (m_iscounted) {
        const int percent = effectiveCount();
        // Above 100 nothing moves: the range keeps its missing end.
        if (percent > 100)
            return r;
        // Widened before the multiplication so that a long document cannot overflow int. The
        // result is rounded to the nearest line and made zero-based: 50 in a document of 7 lines
        // gives 3.5, rounded to 4, so line index 3.
        const qint64 product = qint64(doc->lines()) * percent;
        r.endLine = int(std::floor(double(product) / 100.0 + 0.5)) - 1;
        r.endColumn = 0;
        return r;
    }

    const Penna::Cursor cursor = m_view->cursorPosition();
    const QString line = getLine(cursor.line());
    m_stickyColumn = -1;
    // The search begins on the cursor's own column and goes right only, so an item to the left of
    // the cursor is not considered.
    const int i = m_matchItemRegex.indexIn(line, cursor.column());
    if (i == -1)
        return invalidRange();

    if (isBracket(line.at(i))) {
        // The text area marks the bracket just before the cursor and its
        // partner; the cursor goes back afterwards.
        const Penna::Cursor probe(cursor.line(), i + 1);
        // findMatchingBracket() takes no position and works from the text area's cursor, so the
        // cursor has to be moved before the call and put back after it.
        updateCursor(probe);
        Penna::Cursor p = m_viewInternal->findMatchingBracket();
        if (p.isValid() && p > probe)
            p.setColumn(p.column() - 1);
        m_view->setCursorPosition(cursor);
        r.endLine = p.line();
        r.endColumn = p.column();
        r.jump = true;
        return r;
    }

    // A match stores its captures in the QRegExp itself, so each call searches with a copy and
    // leaves the shared pattern as it was.
    static const QRegExp itemEnd(QStringLiteral("\\b|\\s|$"));
    QRegExp boundary(itemEnd);
    const int e = boundary.indexIn(line, i);
    const QString item = line.mid(i, e < 0 ? -1 : e - i);
    QString matching = item.isEmpty() ? QString() : m_matchingItems.value(item);

    // This is the result for an item without a partner in the hash: the motion still goes to the
    // item. For an item with a partner the loop below overwrites both values.
    r.endLine = cursor.line();
    r.endColumn = i;
    if (!matching.isEmpty()) {
        const bool forward = !matching.startsWith(QLatin1Char('-'));
        if (!forward)
            matching.remove(0, 1);

        const int lines = doc->lines();
        int ln = cursor.line();
        QString text = line;
        // The search starts one column beyond the item in its direction, so the item does not find
        // itself and count as nested.
        int from = forward ? i + 1 : i - 1;
        // Nothing lies to the left of column 0, so a backward search begins at the end of the line
        // above, and fails at once on the first line.
        if (!forward && i == 0) {
            if (--ln < 0)
                return invalidRange();
            text = doc->line(ln);
            from = text.length() - 1;
        }

        int depth = 1;
        while (depth > 0) {
            int w;
            int v;
            if (forward) {
                w = text.indexOf(item, from);
                v = text.indexOf(matching, from);
            } else {
                // A negative start would search from the line's end.
                w = from < 0 ? -1 : text.lastIndexOf(item, from);
                v = from < 0 ? -1 : text.lastIndexOf(matching, from);
            }
            // Nearer to the starting point means the smaller column when going forward and the
            // larger one when going backward.
            const bool nestedFirst = w != -1 && (v == -1 || (forward ? w < v : w > v));
            if (nestedFirst)
                ++depth;
            if (v == -1) {
                ln += forward ? 1 : -1;
                // The document ran out with partners still owed, so the end stored for an inner
                // partner is dropped along with the range.
                if (ln < 0 || ln >= lines)
                    return invalidRange();
                text = doc->line(ln);
                from = forward ? 0 : text.length() - 1;
                continue;
            }
            const int hit = nestedFirst ? w : v;
            if (!nestedFirst) {
                r.endLine = ln;
                r.endColumn = v;
                --depth;
            }
            // Moving a single column past the hit, not past its whole length, is enough to keep
            // the same hit from being counted twice.
            from = forward ? hit + 1 : hit - 1;
        }
    }
    r.jump = true;
    return r;
}

// ------------------------------------------------------------ brace blocks

ZazodViRange ZazodViNormalMode::braceBlock(QChar c, bool forward)
{
    m_stickyColumn = -1;
    const int line = findLineStartingWitchChar(c, effectiveCount(), forward);
    if (line == -1)
        return invalidRange();

    // This form of the constructor sets the end of the range, which the operator case below may
    // replace.
    ZazodViRange r(line, 0, ViMotion::InclusiveMotion);
    r.jump = true;
    if (!m_awaitingMotionOrTextObject.isEmpty()) {
        // The brace's own line is the end position, so an operator must not take the character at
        // it; a plain motion lands on the brace.
        r.motionType = ViMotion::ExclusiveMotion;
        // From inside a line an operator stops at the end of the line before.
        if (forward && m_view->cursorPosition().column() != 0 && line > 0) {
            r.endLine = line - 1;
            r.endColumn = m_view->doc()->lineLength(line - 1);
        }
    }
    return r;
}

ZazodViRange ZazodViNormalMode::motionToPreviousBraceBlockStart()
{
    return braceBlock(QLatin1Char('{'), false);
}

ZazodViRange ZazodViNormalMode::motionToNextBraceBlockStart()
{
    return braceBlock(QLatin1Char('{'), true);
}

ZazodViRange ZazodViNormalMode::motionToPreviousBraceBlockEnd()
{
    return braceBlock(QLatin1Char('}'), false);
}

ZazodViRange ZazodViNormalMode::motionToNextBraceBlockEnd()
{
    return braceBlock(QLatin1Char('}'), true);
}

// ------------------------------------------------------------ word occurrence

ZazodViRange ZazodViNormalMode::wordOccurrence(bool backwards)
{
    const QString word = getWordUnderCursor();
    // No word at or after the cursor: nothing to look for.
    if (word.isEmpty())
        return ZazodViRange(-1, -1, ViMotion::ExclusiveMotion);

    ZazodGlobal::self()->viInputModeGlobal()->appendSearchHistoryItem(QStringLiteral("\\<") + word
                                                                      + QStringLiteral("\\>"));
    // The history entry above has the \< and \> form, but the search itself runs on a QRegExp
    // pattern, where a word boundary is written \b.
    const QString pattern = QStringLiteral("\\b") + word + QStringLiteral("\\b");
    // The search state is stored before the search runs, so it is replaced even when no occurrence
    // is found.
    m_viInputModeManager->setLastSearchPattern(pattern);
    m_viInputModeManager->setLastSearchBackwards(backwards);
    m_viInputModeManager->setLastSearchCaseSensitive(false);
    m_viInputModeManager->setLastSearchPlacesCursorAtEndOfMatch(false);

    // Starting from the word's first column makes the result the same wherever in the word the
    // cursor stands. Only the start of the match is used, as the end of an exclusive motion.
    const ZazodViRange match = findPatternForMotion(pattern, backwards, false, getWordRangeUnderCursor().start(),
                                                    effectiveCount());
    return ZazodViRange(match.startLine, match.startColumn, ViMotion::ExclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToNextOccurrence()
{
    return wordOccurrence(false);
}

ZazodViRange ZazodViNormalMode::motionToPrevOccurrence()
{
    return wordOccurrence(true);
}

// ------------------------------------------------------------ sentences

Penna::Cursor ZazodViNormalMode::findSentenceStart()
{
    // Walks left and up from the cursor, keeping in candidate the last non-blank column passed.
    // When a blank turns out to follow a finished sentence, candidate is where the next one
    // starts. The cursor is the only input, so a caller that wants another position has to move it
    // first.
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    int candidate = c.column();

    for (int ln = c.line(); ln >= 0; --ln) {
        const QString t = doc->line(ln);
        // An empty line bounds a sentence. Candidate then belongs to the line below, which was
        // scanned to its beginning, hence ln + 1. If the cursor's own line is empty, that line is
        // the answer.
        if (t.isEmpty())
            return ln == c.line() ? Penna::Cursor(ln, candidate) : Penna::Cursor(ln + 1, candidate);

        // The cursor may stand past the last character, where reading the text would fail.
        int j = ln == c.line() ? qMin(c.column(), t.length() - 1) : t.length() - 1;
        candidate = j;
        for (; j >= 0; --j) {
            if (!t.at(j).isSpace()) {
                candidate = j;
                continue;
            }
            if (j == 0)
                continue;
            // In 'Go. "Ok." Now' with the cursor on the last word, candidate has reached 10 when
            // the blank at 9 is met. The quote at 8 is skipped, the '.' at 7 ends a sentence, and
            // column 10 is returned.
            int k = j - 1;
            while (k >= 0 && isClosing(t.at(k)))
                --k;
            if (k >= 0 && isTerminal(t.at(k)))
                return Penna::Cursor(ln, candidate);
        }
    }
    return Penna::Cursor(0, 0);
}

Penna::Cursor ZazodViNormalMode::findSentenceEnd()
{
    // Walks right and down from the cursor to the first terminal character that really ends
    // something, and returns the last closing character behind it if there are any. An empty line
    // or the end of the document also stops the search; on an empty cursor line the result is
    // column 0 of that line.
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    int prevLine = c.line();
    int prevColumn = 0;

    for (int ln = c.line();; ++ln) {
        if (ln >= doc->lines())
            return Penna::Cursor(prevLine, prevColumn - 1);
        const QString t = doc->line(ln);
        if (t.isEmpty())
            return Penna::Cursor(prevLine, prevColumn);

        int j = ln == c.line() ? qMax(0, c.column()) : 0;
        for (; j < t.length(); ++j) {
            if (!isTerminal(t.at(j)))
                continue;
            int k = j;
            while (k + 1 < t.length() && isClosing(t.at(k + 1)))
                ++k;
            // In "v1.2 ok." the '.' at 2 is followed by a digit and passed over; the one at 7 is
            // the last character of the line and is returned.
            if (k == t.length() - 1 || t.at(k + 1).isSpace())
                return Penna::Cursor(ln, k);
        }
        prevLine = ln;
        prevColumn = j;
    }
}

ZazodViRange ZazodViNormalMode::motionToNextSentence()
{
    ZazodDocument *doc = m_view->doc();
    // The next sentence begins at the first non-blank character after the end of this one, which
    // may be on a later line.
    const Penna::Cursor e = findSentenceEnd();
    const int firstLength = doc->lineLength(e.line());

    for (int ln = e.line();; ++ln) {
        if (ln >= doc->lines()) {
            const Penna::Cursor end = doc->documentEnd();
            return ZazodViRange(end.line(), end.column(), ViMotion::InclusiveMotion);
        }
        const QString t = doc->line(ln);
        // An empty line is a stop of its own when coming from text. When the search began on an
        // empty line, the rest of that run is skipped, or the motion would halt at every one of
        // them.
        if (t.isEmpty() && firstLength != 0)
            return ZazodViRange(ln, 0, ViMotion::InclusiveMotion);
        for (int j = ln == e.line() ? qMax(0, e.column() + 1) : 0; j < t.length(); ++j) {
            if (!t.at(j).isSpace())
                return ZazodViRange(ln, j, ViMotion::InclusiveMotion);
        }
    }
}

ZazodViRange ZazodViNormalMode::motionToPreviousSentence()
{
    ZazodDocument *doc = m_view->doc();
    // Goes from the start of the current sentence back to the end of the one before, then lets
    // findSentenceStart() work from there. In "One. Two." with the cursor at 5, the start is 5,
    // the '.' is found at 3, and the search from 3 gives column 0.
    const Penna::Cursor s = findSentenceStart();
    const int startLength = doc->lineLength(s.line());

    int ln = s.line();
    int column = s.column();
    if (startLength == 0) {
        // The sentence starts on an empty line: the text above it is next.
        if (ln == 0)
            return ZazodViRange(0, 0, ViMotion::InclusiveMotion);
        --ln;
        column = doc->lineLength(ln) - 1;
    }

    for (bool first = true; ln >= 0; --ln, first = false) {
        const QString t = doc->line(ln);
        if (t.isEmpty()) {
            // Coming from text, an empty line is where the motion stops; coming from an empty
            // line, the run of them is skipped to reach the text above.
            if (startLength != 0)
                return ZazodViRange(ln, 0, ViMotion::InclusiveMotion);
            continue;
        }
        const int scan = first ? qMin(column, t.length() - 1) : t.length() - 1;
        int taken = -1;
        if (startLength == 0) {
            // Above a run of empty lines the last character will do as a position in the sentence,
            // whether or not it is a terminal one.
            taken = scan;
        } else {
            for (int j = scan; j >= 0 && taken == -1; --j) {
                if (isTerminal(t.at(j)))
                    taken = j;
            }
        }
        if (taken != -1) {
            // The start is found from that position; the cursor comes back.
            const Penna::Cursor old = m_view->cursorPosition();
            updateCursor(Penna::Cursor(ln, taken));
            const Penna::Cursor start = findSentenceStart();
            updateCursor(old);
            return ZazodViRange(start.line(), start.column(), ViMotion::InclusiveMotion);
        }
    }
    return ZazodViRange(0, 0, ViMotion::InclusiveMotion);
}

// ------------------------------------------------------------ paragraphs

ZazodViRange ZazodViNormalMode::motionToBeforeParagraph()
{
    ZazodDocument *doc = m_view->doc();
    m_stickyColumn = -1;
    int n = m_view->cursorPosition().line();
    for (int i = effectiveCount(); i > 0 && n > 0; --i) {
        while (n > 0 && doc->lineLength(n) == 0)
            --n;
        do {
            --n;
        } while (n > 0 && doc->lineLength(n) != 0);
    }
    return ZazodViRange(qMax(0, n), 0, ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::motionToAfterParagraph()
{
    ZazodDocument *doc = m_view->doc();
    m_stickyColumn = -1;
    const int last = doc->lines() - 1;
    int n = m_view->cursorPosition().line();
    for (int i = effectiveCount(); i > 0 && n < last; --i) {
        while (n < last && doc->lineLength(n) == 0)
            ++n;
        // This step leaves the current text line and is taken without a test, so n can become last
        // + 1 when only empty lines were left; the qMin below brings it back.
        ++n;
        while (n < last && doc->lineLength(n) != 0)
            ++n;
    }
    n = qMin(n, last);
    // On the last line the motion goes to the last character, as there may be no empty line below
    // to stop on. An empty last line gives column 0.
    const int column = n == last ? qMax(0, doc->lineLength(n) - 1) : 0;
    return ZazodViRange(n, column, ViMotion::InclusiveMotion);
}

Penna::Cursor ZazodViNormalMode::findParagraphStart()
{
    // Like findParagraphEnd(), this reads the cursor and leaves it alone. The nearest empty line
    // at or above it decides: none means the paragraph begins the document, otherwise it begins
    // just below that line.
    ZazodDocument *doc = m_view->doc();
    const int line = m_view->cursorPosition().line();
    int empty = -1;
    for (int i = line; i >= 0 && empty == -1; --i) {
        if (doc->lineLength(i) == 0)
            empty = i;
    }
    if (empty == -1)
        return Penna::Cursor(0, 0);
    if (empty == line) {
        // A run of empty lines is a paragraph of its own.
        int start = line;
        while (start > 0 && doc->lineLength(start - 1) == 0)
            --start;
        return Penna::Cursor(start, 0);
    }
    return Penna::Cursor(empty + 1, 0);
}

Penna::Cursor ZazodViNormalMode::findParagraphEnd()
{
    ZazodDocument *doc = m_view->doc();
    const int line = m_view->cursorPosition().line();
    const int lines = doc->lines();
    int empty = -1;
    for (int i = line; i < lines && empty == -1; ++i) {
        if (doc->lineLength(i) == 0)
            empty = i;
    }
    if (empty == -1)
        return doc->documentEnd();
    // Correct for text, where the paragraph ends above the empty line; if the cursor itself is on
    // an empty line, the end is searched again along the run.
    int end = empty - 1;
    if (empty == line) {
        end = line;
        while (end + 1 < lines && doc->lineLength(end + 1) == 0)
            ++end;
    }
    return Penna::Cursor(end, qMax(0, doc->lineLength(end) - 1));
}

// ------------------------------------------------------------ word objects

ZazodViRange ZazodViNormalMode::innerWordObject(bool bigWord)
{
    // The search for the start looks left of the column it is given, so one more is added to let a
    // word that begins right at the cursor count.
    const Penna::Cursor c = m_view->cursorPosition();
    Penna::Cursor start = bigWord ? findPrevWORDStart(c.line(), c.column() + 1, true)
                                  : findPrevWordStart(c.line(), c.column() + 1, true);
    if (!start.isValid())
        start = Penna::Cursor(0, 0);

    // The search starts one column left of the cursor, column -1 included.
    Penna::Cursor end(c.line(), c.column() - 1);
    // Every count moves the end on by one word. A failed search gives a negative line, which stops
    // the loop before it is used as a starting point.
    for (int i = effectiveCount(); i > 0 && end.line() >= 0; --i)
        end = bigWord ? findWORDEnd(end.line(), end.column(), true) : findWordEnd(end.line(), end.column(), true);
    if (!end.isValid())
        end = m_view->doc()->documentEnd();

    // An inner word stays on one line. The document's end put in above for a failed search is
    // therefore refused too, unless the start is on the last line.
    if (start.line() != end.line() || end.column() < start.column())
        return invalidRange();
    return ZazodViRange(start.line(), start.column(), end.line(), end.column(), ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::aWordObject(bool bigWord)
{
    // The word is taken with blanks on one side: those after it if there are some, else those
    // before it. If the cursor is on a blank, the blanks before the word are taken and those
    // between it and a following word are left.
    ZazodDocument *doc = m_view->doc();
    const Penna::Cursor c = m_view->cursorPosition();
    const bool startedOnSpace = doc->character(c).isSpace();

    Penna::Cursor start = c;
    // On a blank the start stays at the cursor for now and is moved to the first blank of the run
    // further down.
    if (!startedOnSpace) {
        start = bigWord ? findPrevWORDStart(c.line(), c.column() + 1, true)
                        : findPrevWordStart(c.line(), c.column() + 1, true);
        if (!start.isValid())
            start = Penna::Cursor(0, 0);
    }

    Penna::Cursor end(c.line(), c.column() - 1);
    for (int i = effectiveCount(); i > 0 && end.line() >= 0; --i)
        end = bigWord ? findWORDEnd(end.line(), end.column(), false) : findWordEnd(end.line(), end.column(), false);
    if (!start.isValid() || !end.isValid())
        return invalidRange();

    // The blanks after the word, up to the next word on the same line.
    const Penna::Cursor next = findNextWordStart(end.line(), end.column(), false);
    if (next.isValid() && next.line() == end.line()) {
        // In "foo bar" from column 0 the word ends at 2 and the next begins at 4, so the end
        // becomes 3. If the next word follows without a blank, the end does not change.
        if (!startedOnSpace)
            end = Penna::Cursor(next.line(), next.column() - 1);
    } else {
        end = Penna::Cursor(end.line(), doc->lineLength(end.line()) - 1);
    }

    bool lineWise = false;
    // The search ran on to another line and took it up to its end. An exclusive end at column 0 of
    // the line below includes the line break as well.
    if (end.line() != c.line() && end.column() == doc->lineLength(end.line()) - 1) {
        end = Penna::Cursor(end.line() + 1, 0);
        lineWise = true;
    }

    // Otherwise the blanks before it.
    const bool endsLine = !lineWise && end.column() == doc->lineLength(end.line()) - 1;
    if (startedOnSpace || lineWise || (endsLine && !doc->character(end).isSpace())) {
        // In "foo bar" with the cursor on the second word there is nothing after it, so the end of
        // the first word, 2, moves the start to 3 and the range is 3 to 6.
        if (start.column() != 0) {
            const Penna::Cursor p = bigWord ? findPrevWORDEnd(c.line(), c.column(), false)
                                            : findPrevWordEnd(c.line(), c.column(), false);
            // If no word comes before on this line, the blanks are indentation: they are taken
            // when the cursor was on a blank or whole lines are involved, and otherwise left in
            // place.
            if (p.isValid() && p.line() == start.line())
                start = Penna::Cursor(p.line(), p.column() + 1);
            else if (startedOnSpace || lineWise)
                start = Penna::Cursor(start.line(), 0);
        }
    }

    return ZazodViRange(start.line(), start.column(), end.line(), end.column(),
                        lineWise ? ViMotion::ExclusiveMotion : ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::textObjectInnerWord()
{
    return innerWordObject(false);
}

ZazodViRange ZazodViNormalMode::textObjectInnerWORD()
{
    return innerWordObject(true);
}

ZazodViRange ZazodViNormalMode::textObjectAWord()
{
    return aWordObject(false);
}

ZazodViRange ZazodViNormalMode::textObjectAWORD()
{
    return aWordObject(true);
}

// ------------------------------------------------------------ sentence and paragraph objects

ZazodViRange ZazodViNormalMode::textObjectInnerSentence()
{
    // Both searches read the cursor, so both have to be done before it is moved to the start of
    // the sentence.
    const Penna::Cursor s = findSentenceStart();
    const Penna::Cursor e = findSentenceEnd();
    updateCursor(s);
    return ZazodViRange(s.line(), s.column(), e.line(), e.column(), ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::textObjectASentence()
{
    // The inner object has already moved the cursor to the start of the sentence when this
    // returns.
    ZazodViRange r = textObjectInnerSentence();
    const QString t = getLine(r.endLine);

    // In "One. Two. Three" the middle sentence is 5 to 8; i stops at 10 and the end becomes 9. In
    // "One. Two." nothing follows column 8, so the start goes from 5 back to 4 instead.
    int i = r.endColumn + 1;
    while (i < t.length() && t.at(i).isSpace())
        ++i;
    r.endColumn = i - 1;

    // A sentence that ends its line takes the blanks before it instead.
    if (r.startColumn != 0 && i >= t.length() && !t.isEmpty() && !t.at(t.length() - 1).isSpace()) {
        const QString startText = getLine(r.startLine);
        while (r.startColumn > 0 && r.startColumn <= startText.length() && startText.at(r.startColumn - 1).isSpace())
            --r.startColumn;
    }
    return r;
}

ZazodViRange ZazodViNormalMode::textObjectInnerParagraph()
{
    // As with the sentence, both ends are found from the original cursor before it moves.
    const Penna::Cursor s = findParagraphStart();
    const Penna::Cursor e = findParagraphEnd();
    updateCursor(s);
    return ZazodViRange(s.line(), s.column(), e.line(), e.column(), ViMotion::InclusiveMotion);
}

ZazodViRange ZazodViNormalMode::textObjectAParagraph()
{
    ZazodDocument *doc = m_view->doc();
    ZazodViRange r = textObjectInnerParagraph();
    const int lines = doc->lines();

    if (r.endLine + 1 < lines) {
        // A text paragraph ends only before an empty line or at the document's end, so a non-empty
        // line here proves that the inner object was a run of empty lines.
        if (doc->lineLength(r.endLine + 1) != 0) {
            // A run of empty lines takes the paragraph after it.
            updateCursor(Penna::Cursor(r.endLine + 1, 0));
            const Penna::Cursor e = findParagraphEnd();
            r.endLine = e.line();
            r.endColumn = e.column();
            updateCursor(Penna::Cursor(r.startLine, r.startColumn));
        } else {
            while (r.endLine + 1 < lines && doc->lineLength(r.endLine + 1) == 0)
                ++r.endLine;
            r.endColumn = 0;
        }
        return r;
    }

    // The last paragraph takes the empty lines above it.
    if (doc->lineLength(r.startLine) == 0)
        return invalidRange();
    while (r.startLine > 0 && doc->lineLength(r.startLine - 1) == 0)
        --r.startLine;
    r.startColumn = 0;
    // The start has moved up over the empty lines, so the cursor must follow it.
    updateCursor(Penna::Cursor(r.startLine, 0));
    return r;
}

// ------------------------------------------------------------ quotes and brackets

ZazodViRange ZazodViNormalMode::textObjectInnerQuoteDouble()
{
    // The flag chooses the inner object (true) or the one with its delimiters (false), here and in
    // the bracket objects.
    return findSurroundingQuotes(QLatin1Char('"'), true);
}

ZazodViRange ZazodViNormalMode::textObjectAQuoteDouble()
{
    return findSurroundingQuotes(QLatin1Char('"'), false);
}

ZazodViRange ZazodViNormalMode::textObjectInnerQuoteSingle()
{
    return findSurroundingQuotes(QLatin1Char('\''), true);
}

ZazodViRange ZazodViNormalMode::textObjectAQuoteSingle()
{
    return findSurroundingQuotes(QLatin1Char('\''), false);
}

ZazodViRange ZazodViNormalMode::textObjectInnerBackQuote()
{
    return findSurroundingQuotes(QLatin1Char('`'), true);
}

ZazodViRange ZazodViNormalMode::textObjectABackQuote()
{
    return findSurroundingQuotes(QLatin1Char('`'), false);
}

ZazodViRange ZazodViNormalMode::textObjectInnerParen()
{
    // The first pair bounds the object and the second names the brackets it belongs to. They are
    // the same here; textObjectComma() passes a comma as one of the bounds.
    return findSurroundingBrackets(QLatin1Char('('), QLatin1Char(')'), true, QLatin1Char('('), QLatin1Char(')'));
}

ZazodViRange ZazodViNormalMode::textObjectAParen()
{
    return findSurroundingBrackets(QLatin1Char('('), QLatin1Char(')'), false, QLatin1Char('('), QLatin1Char(')'));
}

ZazodViRange ZazodViNormalMode::textObjectInnerBracket()
{
    return findSurroundingBrackets(QLatin1Char('['), QLatin1Char(']'), true, QLatin1Char('['), QLatin1Char(']'));
}

ZazodViRange ZazodViNormalMode::textObjectABracket()
{
    return findSurroundingBrackets(QLatin1Char('['), QLatin1Char(']'), false, QLatin1Char('['), QLatin1Char(']'));
}

ZazodViRange ZazodViNormalMode::textObjectInnerCurlyBracket()
{
    ZazodDocument *doc = m_view->doc();
    // A block over several lines is trimmed to the lines between its braces when these have
    // nothing else beside them. A block on one line goes back as found.
    ZazodViRange r = findSurroundingBrackets(QLatin1Char('{'), QLatin1Char('}'), true, QLatin1Char('{'),
                                             QLatin1Char('}'));
    if (!r.valid || r.startLine == r.endLine)
        return r;

    const int openLength = doc->lineLength(r.startLine);
    // What stands before the closing brace on its line. With the brace at column 0 the end column
    // can be -1, hence the lower bound.
    const QString closeText = doc->line(r.endLine).left(qMax(0, r.endColumn + 1)).trimmed();
    // The inner range begins just behind the opening brace, so a start equal to the line's length
    // means that nothing follows the brace.
    const bool openEnds = r.startColumn == openLength;

    if (openEnds && r.endLine == r.startLine + 1) {
        // Braces on adjacent lines hold nothing.
        if (closeText.isEmpty())
            return invalidRange();
        r.startLine++;
        r.startColumn = 0;
        return r;
    }
    if (openEnds && closeText.isEmpty()) {
        // Set only if both braces have no content beside them, so that the object is made of whole
        // lines.
        m_lastMotionWasLinewiseInnerBlock = true;
        r.startLine++;
        r.startColumn = 0;
    }
    if (closeText.isEmpty()) {
        r.endLine--;
        r.endColumn = doc->lineLength(r.endLine);
    }
    return r;
}

ZazodViRange ZazodViNormalMode::textObjectACurlyBracket()
{
    return findSurroundingBrackets(QLatin1Char('{'), QLatin1Char('}'), false, QLatin1Char('{'), QLatin1Char('}'));
}

ZazodViRange ZazodViNormalMode::textObjectInnerInequalitySign()
{
    return findSurroundingBrackets(QLatin1Char('<'), QLatin1Char('>'), true, QLatin1Char('<'), QLatin1Char('>'));
}

ZazodViRange ZazodViNormalMode::textObjectAInequalitySign()
{
    return findSurroundingBrackets(QLatin1Char('<'), QLatin1Char('>'), false, QLatin1Char('<'), QLatin1Char('>'));
}

// ------------------------------------------------------------ arguments

bool ZazodViNormalMode::shrinkRangeAroundCursor(ZazodViRange &range, const ZazodViRange &candidate) const
{
    if (!range.valid || !candidate.valid)
        return false;
    // Cuts the range down to its overlap with the candidate. Only a candidate that holds the
    // cursor counts, and the range must hold it as well; then the overlap holds it too and cannot
    // be empty. A true result says the candidate was used, even if the range did not get smaller.
    const Penna::Cursor c = m_view->cursorPosition();
    const Penna::Cursor from(candidate.startLine, candidate.startColumn);
    const Penna::Cursor to(candidate.endLine, candidate.endColumn);
    if (c < from || c > to)
        return false;
    const Penna::Cursor start = qMax(Penna::Cursor(range.startLine, range.startColumn), from);
    const Penna::Cursor end = qMin(Penna::Cursor(range.endLine, range.endColumn), to);
    range.startLine = start.line();
    range.startColumn = start.column();
    range.endLine = end.line();
    range.endColumn = end.column();
    return true;
}

ZazodViRange ZazodViNormalMode::textObjectComma(bool inner) const
{
    ZazodDocument *doc = m_view->doc();
    const int lastLine = doc->lines() - 1;
    // Starts with the whole document, which is sure to hold the cursor, and lets each candidate
    // cut it down.
    ZazodViRange r(0, 0, lastLine, doc->lineLength(lastLine), ViMotion::InclusiveMotion);

    const QChar comma = QLatin1Char(',');
    const QChar open = QLatin1Char('(');
    const QChar close = QLatin1Char(')');
    const QChar openSquare = QLatin1Char('[');
    const QChar closeSquare = QLatin1Char(']');
    const QChar openCurly = QLatin1Char('{');
    const QChar closeCurly = QLatin1Char('}');

    // An argument lies between two commas, between a bracket and a comma, or alone in its
    // brackets, and all these are tried. In "f(a, b, c)" with the cursor on b, the inner
    // parentheses give 2 to 8 and the two commas 4 to 5, which leaves 4 to 5.
    const ZazodViRange candidates[] = {
        findSurroundingQuotes(comma, inner),
        findSurroundingBrackets(open, close, inner, open, close),
        findSurroundingBrackets(openCurly, closeCurly, inner, openCurly, closeCurly),
        findSurroundingBrackets(comma, close, inner, open, close),
        findSurroundingBrackets(comma, closeSquare, inner, openSquare, closeSquare),
        findSurroundingBrackets(comma, closeCurly, inner, openCurly, closeCurly),
        findSurroundingBrackets(open, comma, inner, open, close),
        findSurroundingBrackets(openSquare, comma, inner, openSquare, closeSquare),
        findSurroundingBrackets(openCurly, comma, inner, openCurly, closeCurly),
    };
    bool narrowed = false;
    // The call comes first in the expression on purpose: with narrowed on the left, || would skip
    // the remaining candidates after the first one that fits.
    for (const ZazodViRange &candidate : candidates)
        narrowed = shrinkRangeAroundCursor(r, candidate) || narrowed;

    // Outside every argument list there is no argument: an operator must
    // not take the whole document.
    if (!narrowed)
        return invalidRange();
    return r;
}

ZazodViRange ZazodViNormalMode::textObjectInnerComma()
{
    return textObjectComma(true);
}

ZazodViRange ZazodViNormalMode::textObjectAComma()
{
    return textObjectComma(false);
}

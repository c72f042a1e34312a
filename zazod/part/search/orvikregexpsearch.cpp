/*
 * Searches a document range for a regular expression, converts the hit and its captures to
 * document ranges, and expands replacement templates. repairPattern's answer picks the path: line
 * by line, with columns taken straight from the expression, or over joined lines, with offsets
 * converted at the end. The joined path keeps its text between calls together with the document
 * revision, the range's end and an anchor that ties a document position to an offset. A caller
 * that replaces a match must report it through matchReplaced before searching on, or the changed
 * revision forces a new join. Template expansion is separate from all this: a scanner feeds pieces
 * to a stream that applies the current case conversion.
 */
#include "orvikregexpsearch.h"

#include "orviklongoperation.h"
#include "orvikregexp.h"

#include <penna/document.h>
#include <penna/movinginterface.h>

namespace
{
// Gives 0 to 15 for a hexadecimal digit in either case and -1 for any other character, so a caller
// has to test the sign before using it. 'b' gives 98 - 97 + 10 = 11.
int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
}

ZazodRegExpSearch::ZazodRegExpSearch(Penna::Document *document, Qt::CaseSensitivity caseSensitivity)
    : m_document(document)
    , m_caseSensitivity(caseSensitivity)
{
}

ZazodRegExpSearch::~ZazodRegExpSearch() = default;

QVector<Penna::Range> ZazodRegExpSearch::search(const QString &pattern, const Penna::Range &searchRange, bool backwards)
{
    // "Nothing found" is a vector with one invalid range, not an empty vector, so a caller can
    // take the first element without asking for the size.
    const QVector<Penna::Range> noMatch(1, Penna::Range::invalid());

    ZazodRegExp re(pattern, m_caseSensitivity, QRegExp::RegExp2);
    // An empty search range ends here, so even a pattern that matches the empty text, such as "^",
    // finds nothing in it.
    if (!m_document || re.isEmpty() || !re.isValid() || !searchRange.isValid()
        || searchRange.start() == searchRange.end()) {
        return noMatch;
    }

    bool multiLine = false;
    re.repairPattern(multiLine);
    // repairPattern may have changed the pattern, so the check made above no longer covers it and
    // validity is asked again.
    if (!re.isValid())
        return noMatch;

    const int firstLine = searchRange.start().line();
    const int firstColumn = searchRange.start().column();
    const int lastLine = searchRange.end().line();
    const int lastColumn = searchRange.end().column();

    if (!multiLine) {
        const int step = backwards ? -1 : 1;
        for (int line = backwards ? lastLine : firstLine; line >= firstLine && line <= lastLine; line += step) {
            // A cancelled find all, replace all or s command finds nothing
            // more.
            if (!ZazodLongOperation::proceedCurrentSmallStep())
                return noMatch;
            // A line outside the document ends the whole search rather than being skipped.
            if (line < 0 || line >= m_document->lines())
                return noMatch;

            const QString textLine = m_document->line(line);
            const int offset = (line == firstLine) ? firstColumn : 0;
            const int lineEnd = (line == lastLine) ? lastColumn : textLine.length();

            const int found = backwards ? re.lastIndexIn(textLine, offset, lineEnd)
                                        : re.indexIn(textLine, offset, lineEnd);
            // lineMatch reads the captures out of re, so it has to run before re searches again.
            if (found != -1)
                return lineMatch(re, line, found);
        }
        return noMatch;
    }

    // A pattern that can match a line break runs once on the joined lines.
    // The last line is cut at the range's end column, so that no match ends
    // outside the range.
    if (firstLine < 0 || firstLine >= m_document->lines() || lastLine >= m_document->lines())
        return noMatch;

    // A result of 0 or more means that the kept text still serves; the call has then also moved
    // the anchor to the start of this search.
    int startOffset = joinedOffset(searchRange.start(), searchRange.end());
    if (startOffset < 0) {
        // Starting from a fresh JoinedText resets the anchor's offset to 0, which fits the anchor
        // set below: the new text begins exactly at the range's start.
        m_joined = JoinedText();
        m_joined.lines = ZazodJoinedLines(m_document, searchRange.start(), lastLine, lastColumn);
        m_joined.revision = documentRevision();
        m_joined.end = searchRange.end();
        m_joined.anchor = searchRange.start();
        startOffset = 0;
    }
    // Until this search succeeds there is no match that matchReplaced could refer to; a call after
    // a failed search therefore drops the kept text.
    m_lastMatchEnd = Penna::Cursor::invalid();

    // The expression sees the joined text from the range's start on, as if
    // it had been made for this search alone: the caret and a word boundary
    // at its first character behave the same.
    const QString &text = m_joined.lines.text();
    // fromRawData copies nothing, so a walk over many matches does not copy the rest of the text
    // each time. The kept text must stay unchanged while joined and the captures read from it are
    // in use.
    const QString joined = QString::fromRawData(text.constData() + startOffset, text.length() - startOffset);
    const int found = backwards ? re.lastIndexIn(joined, 0, joined.length()) : re.indexIn(joined, 0, joined.length());
    if (found == -1)
        return noMatch;

    const QVector<Penna::Range> result = joinedMatch(re, joined, firstLine, firstColumn);

    // The next search mostly goes on from the end of this match.
    m_lastMatchEnd = result.first().end();
    // found counts from the start of the view, the stored offset from the start of the kept text.
    // With startOffset 40, a hit at 3 and a length of 5, the match ends at 48.
    m_lastMatchEndOffset = startOffset + found + re.matchedLength();
    // With the anchor at the match's end, the next joinedOffset counts line feeds from here and
    // not from the beginning of the text.
    m_joined.anchor = m_lastMatchEnd;
    m_joined.anchorOffset = m_lastMatchEndOffset;
    return result;
}

// Works without the kept joined text, because that ends at a range's end while this search needs
// everything down to the document's last line. A multi-line pattern therefore joins the lines anew
// on each call.
QVector<Penna::Range> ZazodRegExpSearch::searchBefore(const QString &pattern, const Penna::Cursor &limit, int firstLine)
{
    const QVector<Penna::Range> noMatch(1, Penna::Range::invalid());

    ZazodRegExp re(pattern, m_caseSensitivity, QRegExp::RegExp2);
    if (!m_document || re.isEmpty() || !re.isValid() || !limit.isValid())
        return noMatch;
    bool multiLine = false;
    re.repairPattern(multiLine);
    const int lines = m_document->lines();
    if (!re.isValid() || firstLine < 0 || firstLine >= lines || limit.line() < firstLine)
        return noMatch;
    // The match found here has no offset in the kept text, so a later matchReplaced must not take
    // it for one that has.
    m_lastMatchEnd = Penna::Cursor::invalid();

    // Every start is tried from the limit down with the whole text around
    // it, so each match is the one the whole text gives.
    if (!multiLine) {
        // A limit below the document's last line starts the walk at that last line, whose whole
        // length then counts.
        for (int line = std::min(limit.line(), lines - 1); line >= firstLine; --line) {
            if (!ZazodLongOperation::proceedCurrentSmallStep())
                return noMatch;
            const QString text = m_document->line(line);
            // The last start allowed is one before the limit: column 4 gives 3, and column 0 gives
            // -1, which finds nothing on this line. A limit past the line's end is pulled in, so
            // 20 on a line of 10 characters gives min(20, 11) - 1 = 10, the line's end, where "$"
            // can still match.
            const int from = line == limit.line() ? std::min(limit.column(), int(text.length()) + 1) - 1
                                                  : text.length();
            const int found = re.lastIndexAtOrBefore(text, from);
            if (found != -1)
                return lineMatch(re, line, found);
        }
        return noMatch;
    }

    const ZazodJoinedLines joined(m_document, Penna::Cursor(firstLine, 0), lines - 1);
    // The same clamp as for single lines, in offsets: a column past the line's end counts as one
    // past it, which is the offset after its line feed. For a limit below the document, the text's
    // length plus 1 lets the start at the very end be tried.
    const int limitOffset = limit.line() < lines
                                ? joined.lineOffset(limit.line())
                                      + std::min(limit.column(), m_document->lineLength(limit.line()) + 1)
                                : joined.text().length() + 1;
    const int found = re.lastIndexAtOrBefore(joined.text(), limitOffset - 1);
    if (found == -1)
        return noMatch;
    return joinedMatch(re, joined.text(), firstLine, 0);
}

// Reads the state that re kept from its last search, so nothing may search with re in between. The
// index in the result is the capture number, 0 being the whole match.
QVector<Penna::Range> ZazodRegExpSearch::lineMatch(const ZazodRegExp &re, int line, int found)
{
    const int captures = re.numCaptures();
    QVector<Penna::Range> result;
    result.reserve(captures + 1);
    result.append(Penna::Range(line, found, line, found + re.matchedLength()));
    for (int i = 1; i <= captures; ++i) {
        const int pos = re.pos(i);
        // A group without a part in the match still takes its place, or later captures would move
        // down. For "(a)|(b)" on "b", entry 1 is invalid and entry 2 holds the "b".
        if (pos == -1)
            result.append(Penna::Range::invalid());
        else
            result.append(Penna::Range(line, pos, line, pos + re.cap(i).length()));
    }
    return result;
}

// Collects the match and its captures as offsets into joined and has them converted together. A
// group without a part in the match keeps the default indexes of its pair, so the numbering stays
// intact.
QVector<Penna::Range> ZazodRegExpSearch::joinedMatch(const ZazodRegExp &re, const QString &joined, int firstLine,
                                                     int firstColumn)
{
    const int captures = re.numCaptures();
    QVector<ZazodJoinedLines::IndexPair> indexPairs(captures + 1);
    for (int i = 0; i <= captures; ++i) {
        const int pos = re.pos(i);
        if (pos == -1)
            continue;
        indexPairs[i].openIndex = pos;
        indexPairs[i].closeIndex = pos + re.cap(i).length();
    }
    return ZazodJoinedLines::ranges(joined, Penna::Cursor(firstLine, firstColumn), indexPairs);
}

// Gives -1 for a document without the moving interface. joinedOffset refuses a negative revision,
// so the joined text is then made anew for each multi-line search.
qint64 ZazodRegExpSearch::documentRevision() const
{
    const Penna::MovingInterface *moving = dynamic_cast<const Penna::MovingInterface *>(m_document);
    return moving ? moving->revision() : -1;
}

// Walks from the anchor to start by counting line feeds, then moves the anchor there, so that a
// series of forward searches passes each line once. A start before the anchor is refused: after a
// replacement, the text in front of the anchor is out of date.
int ZazodRegExpSearch::joinedOffset(const Penna::Cursor &start, const Penna::Cursor &end)
{
    if (!m_joined.anchor.isValid() || m_joined.revision < 0 || m_joined.revision != documentRevision()
        || end != m_joined.end || start < m_joined.anchor || start > end)
        return -1;
    int offset = m_joined.anchorOffset;
    for (int line = m_joined.anchor.line(); line < start.line(); ++line) {
        offset = m_joined.lines.text().indexOf(QLatin1Char('\n'), offset);
        if (offset < 0)
            return -1;
        ++offset;
    }
    // On the anchor's own line the offset already includes the anchor's column, so the difference
    // is added; on a later line the offset stands at column 0.
    offset += (start.line() == m_joined.anchor.line()) ? start.column() - m_joined.anchor.column() : start.column();
    if (offset > m_joined.lines.text().length())
        return -1;
    m_joined.anchor = start;
    m_joined.anchorOffset = offset;
    return offset;
}

void ZazodRegExpSearch::matchReplaced(const Penna::Range &match, const Penna::Cursor &replacementEnd)
{
    const Penna::Cursor matchEnd = match.end();
    // Only the end of the match is compared, since that is the place the remembered offset belongs
    // to. Anything else reported here drops the kept text, and the next search joins the lines
    // again.
    if (!m_lastMatchEnd.isValid() || matchEnd != m_lastMatchEnd || !replacementEnd.isValid()) {
        m_joined = JoinedText();
        return;
    }
    // The end of the joined text moves with the text between it and the
    // match: by the lines added or removed, and along the line the match
    // ended on.
    const Penna::Cursor oldEnd = m_joined.end;
    // With the match ending at (7,10) and the replacement at (8,3), a range end at (7,25) moves to
    // (8,18), as 3 + 25 - 10 is 18. A range end on a later line, (20,5), moves to (21,5) and keeps
    // its column.
    const Penna::Cursor newEnd = (oldEnd.line() == matchEnd.line())
                                     ? Penna::Cursor(replacementEnd.line(),
                                                     replacementEnd.column() + oldEnd.column() - matchEnd.column())
                                     : Penna::Cursor(oldEnd.line() + replacementEnd.line() - matchEnd.line(),
                                                     oldEnd.column());
    // Only the line is checked: a line's length can cost a walk of the
    // buffer's blocks right after an edit, once per replacement.
    if (newEnd.line() >= m_document->lines() || newEnd.column() < 0) {
        m_joined = JoinedText();
        return;
    }
    m_joined.end = newEnd;
    // The new document position is tied to the old offset. The kept text still holds the replaced
    // match before that offset, which does no harm because joinedOffset refuses starts before the
    // anchor.
    m_joined.anchor = replacementEnd;
    m_joined.anchorOffset = m_lastMatchEndOffset;
    // Taking over the revision after the edit accepts the replacement as known; any further edit
    // makes the revisions differ and the text is joined again.
    m_joined.revision = documentRevision();
    m_lastMatchEnd = Penna::Cursor::invalid();
}

// ---------------------------------------------------------------- replacement

ZazodRegExpSearch::ReplacementStream::ReplacementStream(const QStringList &capturedTexts)
    : m_capturedTexts(capturedTexts)
{
}

ZazodRegExpSearch::ReplacementStream &ZazodRegExpSearch::ReplacementStream::operator<<(const QString &text)
{
    switch (m_caseConversion) {
    case upperCase:
        m_str.append(text.toUpper());
        break;
    case upperCaseFirst:
        // An empty text leaves the conversion waiting for the next one.
        if (!text.isEmpty()) {
            m_str.append(text.at(0).toUpper());
            m_str.append(text.midRef(1));
            m_caseConversion = keepCase;
        }
        break;
    case lowerCase:
        m_str.append(text.toLower());
        break;
    case lowerCaseFirst:
        if (!text.isEmpty()) {
            m_str.append(text.at(0).toLower());
            m_str.append(text.midRef(1));
            m_caseConversion = keepCase;
        }
        break;
    case keepCase:
        m_str.append(text);
        break;
    }
    return *this;
}

// Pads with zeros to the minimum width and does not cut longer numbers: 7 at width 3 gives "007",
// 1234 gives "1234". A pending "first" conversion is left waiting, as the digits do not go through
// the text operator.
ZazodRegExpSearch::ReplacementStream &ZazodRegExpSearch::ReplacementStream::operator<<(const counter &c)
{
    m_str.append(QStringLiteral("%1").arg(c.value, c.minWidth, 10, QLatin1Char('0')));
    return *this;
}

// A number without a captured text is written as the digit itself: "\7" with three texts gives
// "7".
ZazodRegExpSearch::ReplacementStream &ZazodRegExpSearch::ReplacementStream::operator<<(const cap &c)
{
    if (0 <= c.n && c.n < m_capturedTexts.size())
        (*this) << m_capturedTexts.at(c.n);
    else
        m_str.append(QString::number(c.n));
    return *this;
}

ZazodRegExpSearch::ReplacementStream &ZazodRegExpSearch::ReplacementStream::operator<<(CaseConversion caseConversion)
{
    m_caseConversion = caseConversion;
    return *this;
}

// With an empty list of captures, "\1" comes out as "1" and "\0" as "0".
QString ZazodRegExpSearch::escapePlaintext(const QString &text)
{
    return buildReplacement(text, QStringList(), 0, false);
}

QString ZazodRegExpSearch::buildReplacement(const QString &text, const QStringList &capturedTexts, int counter)
{
    return buildReplacement(text, capturedTexts, counter, true);
}

// Scans the template once; each round takes one plain character or one whole escape and moves i
// past it. Output goes through the stream, so a case conversion also affects literals and
// character codes, such as "\U\x0061", which gives "A". Unknown escapes yield the character after
// the backslash, which is how "\\" becomes one backslash.
QString ZazodRegExpSearch::buildReplacement(const QString &text, const QStringList &capturedTexts, int counter,
                                            bool withCaseAndCounter)
{
    ReplacementStream out(capturedTexts);
    const int length = text.length();
    int i = 0;
    while (i < length) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out << QString(c);
            ++i;
            continue;
        }
        if (i + 1 >= length) {
            // A trailing backslash stands for itself.
            out << QString(c);
            ++i;
            continue;
        }
        const QChar next = text.at(i + 1);
        const ushort n = next.unicode();
        switch (n) {
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            // One digit makes a reference: "\12" is the first capture followed by a literal "2".
            out << ReplacementStream::cap(n - '0');
            i += 2;
            break;
        case '0': {
            // Three octal digits, the first up to 3: a character code;
            // anything else is the whole match.
            if (i + 4 < length) {
                const ushort d1 = text.at(i + 2).unicode();
                const ushort d2 = text.at(i + 3).unicode();
                const ushort d3 = text.at(i + 4).unicode();
                if (d1 >= '0' && d1 <= '3' && d2 >= '0' && d2 <= '7' && d3 >= '0' && d3 <= '7') {
                    // "\0101" gives 1 * 64 + 0 * 8 + 1 = 65, an "A". As the first digit is 3 at
                    // most, the highest code is 255.
                    out << QString(QChar(ushort((d1 - '0') * 64 + (d2 - '0') * 8 + (d3 - '0'))));
                    i += 5;
                    break;
                }
            }
            out << ReplacementStream::cap(0);
            i += 2;
            break;
        }
        case 'a':
            out << QString(QChar(7));
            i += 2;
            break;
        case 'f':
            out << QString(QChar(12));
            i += 2;
            break;
        case 'n':
            out << QString(QChar(10));
            i += 2;
            break;
        case 'r':
            out << QString(QChar(13));
            i += 2;
            break;
        case 't':
            out << QString(QChar(9));
            i += 2;
            break;
        case 'v':
            out << QString(QChar(11));
            i += 2;
            break;
        case 'x': {
            // Exactly four hexadecimal digits have to follow: "\x0041" gives 65. With fewer, or
            // with another character among them, just an "x" is written and scanning goes on right
            // after it.
            if (i + 5 < length) {
                int code = 0;
                bool ok = true;
                for (int j = 2; j <= 5 && ok; ++j) {
                    const int v = hexValue(text.at(i + j));
                    ok = v >= 0;
                    // After a character that is no digit, v is -1 and code is meaningless, but ok
                    // is then false and ends both the loop and the use of code.
                    code = code * 16 + v;
                }
                if (ok) {
                    out << QString(QChar(ushort(code)));
                    i += 6;
                    break;
                }
            }
            out << QString(next);
            i += 2;
            break;
        }
        case 'U':
        case 'u':
        case 'L':
        case 'l':
        case 'E':
            if (!withCaseAndCounter) {
                out << QString(next);
            } else if (n == 'U') {
                out << ReplacementStream::upperCase;
            } else if (n == 'u') {
                out << ReplacementStream::upperCaseFirst;
            } else if (n == 'L') {
                out << ReplacementStream::lowerCase;
            } else if (n == 'l') {
                out << ReplacementStream::lowerCaseFirst;
            } else {
                out << ReplacementStream::keepCase;
            }
            i += 2;
            break;
        case '#': {
            if (!withCaseAndCounter) {
                out << QString(next);
                i += 2;
                break;
            }
            // The run of "#" sets the minimum width, as j - i - 1 is their number: "\###" with
            // counter 7 gives "007", and "\#" gives "7".
            int j = i + 2;
            while (j < length && text.at(j) == QLatin1Char('#'))
                ++j;
            out << ReplacementStream::counter(counter, j - i - 1);
            i = j;
            break;
        }
        default:
            out << QString(next);
            i += 2;
            break;
        }
    }
    return out.str();
}

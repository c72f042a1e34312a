/*
 * Splits a command line into its leading line range and the command behind it. The constructor
 * builds one expression for a whole range out of the small ones for a single term. Parsing matches
 * that once, then turns each of the one or two positions into a 1-based line with the help of the
 * view's cursor, marks and text. The QRegExp members keep the captures of their last match, so
 * these are read before the same expression runs again.
 */
#include "orvikcommandrangeexpressionparser.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"

#include <QStringList>

#include <limits>

namespace
{

CommandRangeExpressionParser &rangeExpressionParser()
{
    // Built on the first call. Matching writes the captures into the QRegExp members, so two
    // threads must not use this parser at the same time.
    static CommandRangeExpressionParser parser;
    return parser;
}

// The 1-based line of the first match of pattern in range, -1 for none.
int searchLine(ZazodView *view, const Penna::Range &range, const QString &pattern)
{
    const QVector<Penna::Range> matches = view->doc()->searchText(range, pattern, Penna::Search::Regex);
    if (matches.isEmpty() || !matches.first().isValid())
        return -1;
    return matches.first().start().line() + 1;
}

} // namespace

CommandRangeExpressionParser::CommandRangeExpressionParser()
    : m_line(QStringLiteral("\\d+"))
    , m_lastLine(QStringLiteral("\\$"))
    , m_thisLine(QStringLiteral("\\."))
    , m_mark(QStringLiteral("\\'[0-9a-z><\\+\\*\\_]"))
    , m_forwardSearch(QStringLiteral("/([^/]*)/?"))
    , m_forwardSearch2(QStringLiteral("/[^/]*/?"))
    , m_backwardSearch(QStringLiteral("\\?([^?]*)\\??"))
    , m_backwardSearch2(QStringLiteral("\\?[^?]*\\??"))
{
    // Only expressions without capturing groups go in here, which is what the second search
    // patterns are for: one more group would shift the numbers that parseRangeExpression passes to
    // cap().
    m_base = QRegExp(QLatin1String("(?:") + m_mark.pattern() + QLatin1String(")|(?:") + m_line.pattern()
                     + QLatin1String(")|(?:") + m_thisLine.pattern() + QLatin1String(")|(?:") + m_lastLine.pattern()
                     + QLatin1String(")|(?:") + m_forwardSearch2.pattern() + QLatin1String(")|(?:")
                     + m_backwardSearch2.pattern() + QLatin1String(")"));
    m_offset = QRegExp(QLatin1String("[+-](?:") + m_base.pattern() + QLatin1String(")?"));
    m_position = QRegExp(QLatin1Char('(') + m_base.pattern() + QLatin1String(")((?:") + m_offset.pattern()
                         + QLatin1String(")*)"));
    // Group 1 is the first position, 2 and 3 are its base and offsets, 4 is the comma with the
    // second position and 5 that position alone. For "3,5d" cap(1) is "3", cap(4) is ",5" and
    // cap(5) is "5".
    m_cmdRange = QRegExp(QLatin1String("^(") + m_position.pattern() + QLatin1String(")((?:,(") + m_position.pattern()
                         + QLatin1String("))?)"));
}

Penna::Range CommandRangeExpressionParser::parseRangeExpression(const QString &command, ZazodView *view,
                                                                QString &rangeText, QString &commandText)
{
    return rangeExpressionParser().parseRangeExpression(command, rangeText, commandText, view);
}

Penna::Range CommandRangeExpressionParser::parseRangeExpression(const QString &command, QString &rangeText,
                                                                QString &commandText, ZazodView *view)
{
    Penna::Range range(0, -1, 0, -1);
    if (command.isEmpty())
        return range;

    QString work = command;
    bool wholeDocument = false;
    if (work.at(0) == QLatin1Char('%')) {
        work.replace(0, 1, QStringLiteral("1,$"));
        wholeDocument = true;
    }

    if (m_cmdRange.indexIn(work) == -1)
        return range;

    const QString matched = m_cmdRange.cap(0);
    const QString first = m_cmdRange.cap(1);
    const bool hasSecond = !m_cmdRange.cap(4).isEmpty();
    const QString second = m_cmdRange.cap(5);
    // Cut from work and not from command, because matched may hold the "1,$" that command does not
    // have.
    QString rest = work.mid(matched.length());

    const int firstLine = calculatePosition(first, view);
    const int secondLine = hasSecond ? calculatePosition(second, view) : firstLine;

    // Positions count from 1 and cursors from 0: "3,5d" gives (2, 0) to (4, 0) and leaves "d" as
    // the command.
    if (!rest.isEmpty())
        range.setRange(Penna::Cursor(firstLine - 1, 0), Penna::Cursor(secondLine - 1, 0));
    else
        rest = QStringLiteral("goto %1").arg(firstLine);

    rangeText = wholeDocument ? QStringLiteral("%") : matched;
    commandText = rest;
    return range;
}

int CommandRangeExpressionParser::calculatePosition(const QString &position, ZazodView *view)
{
    // A sign cuts the position into terms, but not inside a search pattern
    // or as the character of a mark: "/a-b/" searches for "a-b". Those
    // characters are masked before the cut.
    QString masked = position;
    // Characters are replaced one for one, so an offset found in masked also holds in position,
    // from which the pieces are cut. "/a-b/+2" is masked as "/xxx/+2" and gives the pieces "/a-b/"
    // and "2".
    for (int i = 0; i < masked.length(); ++i) {
        const QChar c = masked.at(i);
        if (c == QLatin1Char('\'') && i + 1 < masked.length()) {
            masked[++i] = QLatin1Char('x');
        } else if (c == QLatin1Char('/') || c == QLatin1Char('?')) {
            int end = masked.indexOf(c, i + 1);
            if (end == -1)
                end = masked.length();
            for (int j = i + 1; j < end; ++j)
                masked[j] = QLatin1Char('x');
            // The loop's step then passes the closing delimiter, which would otherwise be taken
            // for the start of another pattern.
            i = end;
        }
    }

    QStringList pieces;
    QList<bool> signs; // true adds, false subtracts
    const QRegExp sign(QStringLiteral("[-+](?!([+-]|$))"));
    int pieceStart = 0;
    for (int pos = sign.indexIn(masked); pos != -1; pos = sign.indexIn(masked, pos + 1)) {
        pieces << position.mid(pieceStart, pos - pieceStart);
        signs << (position.at(pos) == QLatin1Char('+'));
        pieceStart = pos + 1;
    }
    pieces << position.mid(pieceStart);

    QList<qint64> values;
    for (const QString &piece : qAsConst(pieces)) {
        if (m_line.exactMatch(piece)) {
            bool ok = false;
            const qint64 number = piece.toLongLong(&ok);
            // A number past every line count stands for no line.
            values << (ok ? number : qint64(-1));
        } else if (m_lastLine.exactMatch(piece)) {
            values << view->doc()->lines();
        } else if (m_thisLine.exactMatch(piece)) {
            values << view->cursorPosition().line() + 1;
        } else if (m_mark.exactMatch(piece)) {
            values << view->getViInputModeManager()->getMarkPosition(piece.at(1)).line() + 1;
        } else if (m_forwardSearch.exactMatch(piece)) {
            values << searchLine(view, Penna::Range(view->cursorPosition(), view->doc()->documentEnd()),
                                 m_forwardSearch.cap(1));
        } else if (m_backwardSearch.exactMatch(piece)) {
            values << searchLine(view, Penna::Range(Penna::Cursor(0, 0), view->cursorPosition()),
                                 m_backwardSearch.cap(1));
        }
    }

    // An empty position ends here: its one empty piece matches none of the expressions.
    if (values.isEmpty())
        return -1;

    // The terms are applied from left to right: "5+3-1" has the values 5, 3 and 1 and gives 7.
    // Summing in 64 bits lets a result outside int be noticed before it is narrowed.
    qint64 result = values.first();
    for (int i = 0; i < signs.size() && i + 1 < values.size(); ++i) {
        // Numbers of 19 digits still read: their sum may pass 64 bits.
        const bool overflow = signs.at(i) ? __builtin_add_overflow(result, values.at(i + 1), &result)
                                          : __builtin_sub_overflow(result, values.at(i + 1), &result);
        // Out of the range of lines for good: no sum brings it back.
        if (overflow || result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
            return -1;
    }
    // The range holds the line before the position: the least int has none.
    if (result > std::numeric_limits<int>::max() || result <= std::numeric_limits<int>::min())
        return -1;
    // A single term does not enter the loop, so it is the check just above that turns "3000000000"
    // into -1.
    return int(result);
}

#include "orvikcommandrangeexpressionparser.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"

#include <QStringList>

namespace {

CommandRangeExpressionParser &rangeExpressionParser()
{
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
    m_base = QRegExp(QLatin1String("(?:") + m_mark.pattern() + QLatin1String(")|(?:") + m_line.pattern()
                     + QLatin1String(")|(?:") + m_thisLine.pattern() + QLatin1String(")|(?:")
                     + m_lastLine.pattern() + QLatin1String(")|(?:") + m_forwardSearch2.pattern()
                     + QLatin1String(")|(?:") + m_backwardSearch2.pattern() + QLatin1String(")"));
    m_offset = QRegExp(QLatin1String("[+-](?:") + m_base.pattern() + QLatin1String(")?"));
    m_position = QRegExp(QLatin1Char('(') + m_base.pattern() + QLatin1String(")((?:") + m_offset.pattern()
                         + QLatin1String(")*)"));
    m_cmdRange = QRegExp(QLatin1String("^(") + m_position.pattern() + QLatin1String(")((?:,(")
                         + m_position.pattern() + QLatin1String("))?)"));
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
    QString rest = work.mid(matched.length());

    const int firstLine = calculatePosition(first, view);
    const int secondLine = hasSecond ? calculatePosition(second, view) : firstLine;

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
    QList<int> values;
    QList<bool> signs; // true adds, false subtracts

    const QStringList pieces = position.split(QRegExp(QStringLiteral("[-+](?!([+-]|$))")));
    int counter = 0;
    for (const QString &piece : pieces) {
        counter += piece.length();
        if (counter < position.length()) {
            signs << (position.at(counter) == QLatin1Char('+'));
            ++counter;
        }

        if (m_line.exactMatch(piece)) {
            values << piece.toInt();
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

    if (values.isEmpty())
        return -1;

    int result = values.first();
    for (int i = 0; i < signs.size() && i + 1 < values.size(); ++i)
        result += signs.at(i) ? values.at(i + 1) : -values.at(i + 1);
    return result;
}

#ifndef ORVIK_COMMANDRANGEEXPRESSIONPARSER_H
#define ORVIK_COMMANDRANGEEXPRESSIONPARSER_H

// Reads the line range at the start of a command line ("3,5d", "%s/a/b/",
// "'a,'bd") for the classic command line and the vi command bar. One shared
// parser holds the expressions, built once; it only reads the view.

#include <penna/range.h>

#include <QRegExp>
#include <QString>

class ZazodView;

class CommandRangeExpressionParser
{
public:
    CommandRangeExpressionParser();

    // The range of the lines the command names, from (first - 1, 0) to
    // (second - 1, 0). Without a range part the result is invalid and
    // rangeText and commandText stay as they were; a line that is only a
    // range becomes "goto <first line>" with an invalid result.
    static Penna::Range parseRangeExpression(const QString &command, ZazodView *view, QString &rangeText,
                                             QString &commandText);
    Penna::Range parseRangeExpression(const QString &command, QString &rangeText, QString &commandText,
                                      ZazodView *view);
    // The 1-based line one position stands for, or -1.
    int calculatePosition(const QString &position, ZazodView *view);

private:
    QRegExp m_line;
    QRegExp m_lastLine;
    QRegExp m_thisLine;
    QRegExp m_mark;
    QRegExp m_forwardSearch;
    QRegExp m_forwardSearch2;
    QRegExp m_backwardSearch;
    QRegExp m_backwardSearch2;
    QRegExp m_base;
    QRegExp m_offset;
    QRegExp m_position;
    QRegExp m_cmdRange;
};

#endif

#ifndef ORVIK_VIRANGE_H
#define ORVIK_VIRANGE_H

// The shape of a vi operation's text and of a register's content.
enum OperationMode { CharWise = 0, LineWise = 1, Block = 2 };

namespace ViMotion
{
// Whether the character at a range's end belongs to the range.
enum MotionType { ExclusiveMotion = 0, InclusiveMotion = 1 };
}

// The target of a motion or text object, and the operand of an operator.
// A range without start has start line and column -1. A motion that finds
// nothing clears valid.
class ZazodViRange
{
public:
    ZazodViRange() = default;
    ZazodViRange(int slin, int scol, int elin, int ecol, ViMotion::MotionType mt)
        : startLine(slin)
        , startColumn(scol)
        , endLine(elin)
        , endColumn(ecol)
        , motionType(mt)
    {
    }
    ZazodViRange(int elin, int ecol, ViMotion::MotionType mt)
        : endLine(elin)
        , endColumn(ecol)
        , motionType(mt)
    {
    }

    // Puts the earlier end first; on one line the smaller column first.
    void normalize()
    {
        if (startLine > endLine) {
            const int line = startLine;
            const int column = startColumn;
            startLine = endLine;
            startColumn = endColumn;
            endLine = line;
            endColumn = column;
        } else if (startLine == endLine && startColumn > endColumn) {
            const int column = startColumn;
            startColumn = endColumn;
            endColumn = column;
        }
    }

    int startLine = -1;
    int startColumn = -1;
    int endLine = -1;
    int endColumn = -1;
    ViMotion::MotionType motionType = ViMotion::InclusiveMotion;
    bool valid = true;
    // The old cursor goes to the jump list before the motion moves it.
    bool jump = false;
};

#endif

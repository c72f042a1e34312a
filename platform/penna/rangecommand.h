#ifndef PENNA_RANGECOMMAND_H
#define PENNA_RANGECOMMAND_H

// A command that can act on a range of lines (":3,7comment").

#include <penna/range.h>

#include <QString>

namespace Penna
{
class View;

class RangeCommand
{
public:
    virtual ~RangeCommand();

    // Runs cmd on the lines of range (start and end lines both included).
    virtual bool exec(View *view, const QString &cmd, QString &msg, const Range &range) = 0;
    // Whether the command named cmd takes a range.
    virtual bool supportsRange(const QString &cmd) = 0;
};
}

#endif

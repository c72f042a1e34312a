#ifndef MENSURA_CONVERTCOMMAND_H
#define MENSURA_CONVERTCOMMAND_H

// The command line of mensura-convert, VALUE UNIT [TO-UNIT]: the result goes
// to out, a one-line error to err, and the exit status is returned.

#include <QStringList>
#include <QTextStream>

namespace ConvertCommand
{
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);
}

#endif

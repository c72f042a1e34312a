#ifndef VSHELL_H
#define VSHELL_H

// Splitting a command line into words the way a POSIX shell quotes them:
// single quotes, double quotes and backslashes, nothing expanded and no
// shell ever run.

#include <QString>
#include <QStringList>

namespace VShell
{
enum Option { NoOptions = 0 };
Q_DECLARE_FLAGS(Options, Option)

enum Errors {
    NoError = 0,
    // An unterminated quote or a backslash at the end of the line.
    BadQuoting = 1
};

// The words of cmd; on bad quoting an empty list and BadQuoting in *err.
QStringList splitArgs(const QString &cmd, Options flags = NoOptions, Errors *err = nullptr);
}

Q_DECLARE_OPERATORS_FOR_FLAGS(VShell::Options)

#endif

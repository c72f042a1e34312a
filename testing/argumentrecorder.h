#ifndef ARGUMENTRECORDER_H
#define ARGUMENTRECORDER_H

// A small program for tests that start programs: it writes the arguments
// after its first, one a line, into the file its first argument names (the
// file appears whole, once all are written).

#include <QFile>
#include <QString>
#include <QStringList>

namespace ArgumentRecorder
{
// Writes the program to path and makes it executable; false when it could not.
inline bool write(const QString &path)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) {
        return false;
    }
    script.write("#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                 "mv \"$out.part\" \"$out\"\n");
    script.close();
    return script.setPermissions(script.permissions() | QFile::ExeOwner);
}

// The arguments recorded in out, in order.
inline QStringList recorded(const QString &out)
{
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("<nothing recorded>")};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}

#endif

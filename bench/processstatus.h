#ifndef BENCH_PROCESSSTATUS_H
#define BENCH_PROCESSSTATUS_H

// A value in bytes from the process's status ("VmRSS:", "VmHWM:"), 0 when
// the system gives none.

#include <QByteArray>
#include <QFile>

inline qint64 processStatusBytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

#endif

#include "orvikaddressspace.h"

#include <QFile>

#include <sys/resource.h>

namespace Zazod
{
AddressSpace AddressSpace::now()
{
    AddressSpace space;
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return space;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return space;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmSize:"))
            continue;
        bool ok = false;
        const qint64 kib = line.mid(7).trimmed().split(' ').value(0).toLongLong(&ok);
        if (ok) {
            space.inUse = kib * 1024;
            space.limit = qint64(limit.rlim_cur);
        }
        break;
    }
    return space;
}
}

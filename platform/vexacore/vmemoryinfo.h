#ifndef VMEMORYINFO_H
#define VMEMORYINFO_H

// The machine's memory figures in bytes, as the kernel reports them
// (/proc/meminfo), for components that size their caches. Figures are read
// at most once a second; tests put figures of their own in place.

#include <QByteArray>
#include <QtGlobal>

namespace VMemoryInfo
{
struct Figures {
    quint64 totalMemory = 0;
    quint64 freeMemory = 0;
    quint64 freeSwap = 0;
};

// What is used where the kernel's figures cannot be read: 128 MiB in all
// and nothing free.
Figures fallbackFigures();

// The figures of a /proc/meminfo text: MemTotal, MemAvailable (MemFree
// plus Buffers and Cached on kernels without it) and SwapFree, given there
// in KiB. False, with `figures` untouched, when MemTotal is missing.
bool parseMemInfo(const QByteArray &text, Figures *figures);

// The present figures: the test figures when set, else the kernel's
// (cached for a second), else fallbackFigures().
Figures current();
quint64 totalMemory();
quint64 freeMemory();
quint64 freeSwap();

// A field of this process's status (/proc/self/status, given there in KiB:
// "VmSize:", "VmRSS:", "VmHWM:") in bytes; -1 where the system does not
// tell.
qint64 processStatusBytes(const char *field);

// For tests: current() answers `figures` until clearTestFigures().
void setTestFigures(const Figures &figures);
void clearTestFigures();
}

#endif

/*
 * Memory figures are read from the kernel's text files and handed out in bytes. current() chooses
 * between test figures, cached ones and a new reading, under the mutex that guards the shared
 * State; totalMemory(), freeMemory() and freeSwap() each take one field of its answer. Two such
 * calls may straddle a new reading, so figures that must agree should come from a single
 * current(). processStatusBytes() stands apart and reads its file on every call.
 */
#include "vmemoryinfo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace VMemoryInfo
{
namespace
{
struct State {
    QMutex mutex;
    bool haveTestFigures = false;
    Figures testFigures;
    bool haveCache = false;
    Figures cache;
    QElapsedTimer cacheAge;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
State &state()
{
    static State instance;
    return instance;
}

// Reading the file costs a system call or two; cached figures that are a
// second old are good enough for sizing caches.
const qint64 cacheLifetimeMs = 1000;

Figures readKernelFigures()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    // Starting from the fallback covers a file that does not open as well as a text without
    // MemTotal, since parseMemInfo() then leaves the figures alone.
    Figures figures = fallbackFigures();
    if (file.open(QIODevice::ReadOnly))
        parseMemInfo(file.readAll(), &figures);
    return figures;
}
}

Figures fallbackFigures()
{
    Figures figures;
    figures.totalMemory = 128ULL * 1024 * 1024;
    return figures;
}

bool parseMemInfo(const QByteArray &text, Figures *figures)
{
    bool haveTotal = false;
    bool haveAvailable = false;
    quint64 total = 0;
    quint64 available = 0;
    quint64 free = 0;
    quint64 buffers = 0;
    quint64 cached = 0;
    quint64 swapFree = 0;
    for (const QByteArray &line : text.split('\n')) {
        const int colon = line.indexOf(':');
        // Skips lines without a key, among them the empty piece after the last newline.
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        QByteArray value = line.mid(colon + 1).trimmed();
        quint64 factor = 1;
        // "MemTotal: 2048 kB" becomes 2048 * 1024 = 2097152; a value without the unit is taken as
        // it stands.
        if (value.endsWith(" kB")) {
            value.chop(3);
            factor = 1024;
        }
        bool ok = false;
        const quint64 amount = value.trimmed().toULongLong(&ok) * factor;
        if (!ok)
            continue;
        if (key == "MemTotal") {
            total = amount;
            haveTotal = true;
        } else if (key == "MemAvailable") {
            available = amount;
            haveAvailable = true;
        } else if (key == "MemFree") {
            free = amount;
        } else if (key == "Buffers") {
            buffers = amount;
        } else if (key == "Cached") {
            cached = amount;
        } else if (key == "SwapFree") {
            swapFree = amount;
        }
    }
    if (!haveTotal)
        return false;
    figures->totalMemory = total;
    // Fields missing from the sum count as 0.
    figures->freeMemory = haveAvailable ? available : free + buffers + cached;
    figures->freeSwap = swapFree;
    return true;
}

Figures current()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.haveTestFigures)
        return s.testFigures;
    // haveCache comes first because the timer has no meaningful age before its first start().
    if (!s.haveCache || s.cacheAge.elapsed() >= cacheLifetimeMs) {
        // Read with the mutex held, so threads arriving meanwhile wait and then find the new
        // cache.
        s.cache = readKernelFigures();
        s.haveCache = true;
        s.cacheAge.start();
    }
    return s.cache;
}

quint64 totalMemory()
{
    return current().totalMemory;
}

quint64 freeMemory()
{
    return current().freeMemory;
}

quint64 freeSwap()
{
    return current().freeSwap;
}

void setTestFigures(const Figures &figures)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.testFigures = figures;
    s.haveTestFigures = true;
}

void clearTestFigures()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.haveTestFigures = false;
    // Makes the next current() read afresh instead of returning figures cached before the test.
    s.haveCache = false;
}

qint64 processStatusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The match is by prefix and the rest must begin with the number, so the field has to
        // include its colon.
        if (!line.startsWith(field))
            continue;
        bool ok = false;
        // "VmRSS: 1200 kB" is cut to "1200 kB", then to "1200", and gives 1228800 bytes.
        const qint64 kib = line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kib * 1024 : -1;
    }
    return -1;
}
}

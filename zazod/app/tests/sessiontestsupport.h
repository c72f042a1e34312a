#ifndef SESSIONTESTSUPPORT_H
#define SESSIONTESTSUPPORT_H

// Helpers of the session tests: the sessions folder of the running
// application's session manager, and whole-file reads and writes.

#include "orviksessionmanager.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace SessionTestSupport
{
inline ZazodSessionManager *manager()
{
    return ZazodSessionManager::self();
}

inline QString sessionsDir()
{
    return manager()->sessionsDir();
}

inline QString sessionPath(const QString &fileName)
{
    return sessionsDir() + QLatin1Char('/') + fileName;
}

// Empties the sessions folder, hidden files included.
inline void clearSessionsDir()
{
    QDir dir(sessionsDir());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        dir.remove(name);
    }
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Empty when the file cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

#endif

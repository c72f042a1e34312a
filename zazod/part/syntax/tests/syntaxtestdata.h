#ifndef SYNTAXTESTDATA_H
#define SYNTAXTESTDATA_H

// Definition files for the syntax tests, written into the test's own data
// folder (XDG_DATA_HOME) where the registry looks for them, and the cache
// file beside the test's configuration.

#include "vexatest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace SyntaxTest
{
inline QString syntaxDir()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("revuvidur/syntax"));
}

inline QString rcPath()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("orviksyntaxhighlightingrc"));
}

// Removes every definition file and the cache.
inline void clean()
{
    QDir(syntaxDir()).removeRecursively();
    QFile::remove(rcPath());
}

// Writes a definition file (file name without folder) and returns its path.
inline QString write(const QString &fileName, const QByteArray &content)
{
    const QString path = QDir(syntaxDir()).filePath(fileName);
    if (!VexaTest::writeFile(path, content))
        return QString();
    return path;
}

// A whole definition: a language element with the given header attributes
// (written as they stand) around body.
inline QByteArray language(const QByteArray &header, const QByteArray &body = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language " + header + ">\n" + body + "\n</language>\n";
}

// Gives a file a modification time with touch; true when it worked.
inline bool touch(const QString &path, qint64 seconds)
{
    return VexaTest::runProgram(QStringLiteral("touch"),
                                {QStringLiteral("-d"), QStringLiteral("@%1").arg(seconds), path})
           == 0;
}

// The modification time that stat reports, -1 when it fails.
inline qint64 statTime(const QString &path)
{
    QByteArray out;
    if (VexaTest::runProgram(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%Y"), path}, QByteArray(),
                             &out)
        != 0)
        return -1;
    return out.trimmed().toLongLong();
}

// Whether a path lies in the test's own data folder (not shipped data).
inline bool ours(const QString &path)
{
    return path.startsWith(syntaxDir() + QLatin1Char('/'));
}
}

#endif

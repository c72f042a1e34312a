#ifndef SYNTAXBENCHHOME_H
#define SYNTAXBENCHHOME_H

// Points the process's data and configuration homes into a throw-away
// folder and returns the folder syntax definitions are read from there.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline QString useSyntaxBenchHome(const QTemporaryDir &home)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    const QString folder = home.filePath(QStringLiteral("data/revuvidur/syntax"));
    QDir().mkpath(folder);
    return folder;
}

#endif

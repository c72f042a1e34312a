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

// Writes `count` generated definitions "def<i>.xml" into `folder`: "Def<i>"
// in one of seven sections, each with the highlighting body `body(i)` gives
// (lists, contexts, item data).
template <typename Body> void writeSyntaxBenchDefinitions(const QString &folder, int count, Body body)
{
    for (int i = 0; i < count; ++i) {
        QFile file(QStringLiteral("%1/def%2.xml").arg(folder).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write("<?xml version=\"1.0\"?>\n<language name=\"Def" + QByteArray::number(i) + "\" section=\"Section"
                   + QByteArray::number(i % 7) + "\" extensions=\"*.d" + QByteArray::number(i)
                   + "\" version=\"1\">\n<highlighting>\n" + body(i) + "</highlighting>\n</language>\n");
    }
}

#endif

#ifndef PYTHONCORPUS_H
#define PYTHONCORPUS_H

// Real Python source for the highlighting tests and benchmarks: the files of
// the Python standard library installed on this machine, read the way
// Python's own tokenizer reads them.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace PythonCorpus
{
// Every ".py" file of the installed standard libraries (/usr/lib/python3.N),
// sorted; third-party packages installed beside them are left out. Empty
// when no Python is installed.
inline QStringList stdlibFiles()
{
    QStringList files;
    const QDir lib(QStringLiteral("/usr/lib"));
    const QStringList versions = lib.entryList({QStringLiteral("python3.*")}, QDir::Dirs | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString &version : versions) {
        QDirIterator it(lib.filePath(version), {QStringLiteral("*.py")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QLatin1String("-packages/")))
                files << path;
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The lines of a UTF-8 source file, split as Python splits them: "\r\n" and
// a lone "\r" end a line as "\n" does, and a byte-order mark is dropped.
// Empty when the file cannot be read.
inline QStringList sourceLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}
}

#endif

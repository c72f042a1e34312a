#ifndef SNIPPETBENCHSUPPORT_H
#define SNIPPETBENCHSUPPORT_H

// Generated snippet repositories for the snippet benchmarks, in a throw-away
// personal data folder that the process points at before anything reads it.

#include "orvikglobal.h"
#include "orviksnippetglobal.h"
#include "snippetstore.h"

#include <vconfiggroup.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Writes `repositories` files of `snippets` snippets each ("name<r>_<s>")
// and returns their paths; the first call sets the data and configuration
// homes.
inline QStringList writeSnippetBenchRepositories(int repositories, int snippets)
{
    static QTemporaryDir home;
    static bool homeSet = false;
    if (!homeSet) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        homeSet = true;
    }
    const QString folder = home.filePath(QStringLiteral("data/penna_snippets/data"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QStringList files;
    for (int r = 0; r < repositories; ++r) {
        QByteArray xml = "<snippets name=\"Repository " + QByteArray::number(r) + "\" filetypes=\"*\">\n <script/>\n";
        for (int s = 0; s < snippets; ++s) {
            const QByteArray name = "name" + QByteArray::number(r) + '_' + QByteArray::number(s);
            xml += " <item><displayprefix>int</displayprefix><match>" + name
                   + "</match><displayarguments>(a, b)</displayarguments><fillin>" + name
                   + "(${first}, ${second});</fillin></item>\n";
        }
        xml += "</snippets>\n";
        const QString path = QStringLiteral("%1/repo%2.xml").arg(folder).arg(r);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(xml);
        files.append(path);
    }
    return files;
}

inline void enableSnippetBenchRepositories(const QStringList &files)
{
    VConfigGroup config(ZazodGlobal::self()->sessionConfig(), QStringLiteral("Snippets"));
    config.writeEntry("enabledRepositories", files);
    config.sync();
}

// Runs the deferred parses of the repositories.
inline void parseSnippetBenchRepositories()
{
    QCoreApplication::processEvents();
}

#endif

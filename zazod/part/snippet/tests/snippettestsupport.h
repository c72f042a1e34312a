#ifndef SNIPPETTESTSUPPORT_H
#define SNIPPETTESTSUPPORT_H

// Helpers of the snippet tests: repository files written from a short
// description, the folders the store reads, and the store's rows.

#include "orvikglobal.h"
#include "orviksnippetglobal.h"
#include "snippet.h"
#include "snippetrepository.h"
#include "snippetstore.h"

#include <vconfiggroup.h>
#include <vexatest.h>
#include <vglobal.h>
#include <vstandarddirs.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace SnippetTest
{
// The personal data folder's snippet folder ("data" or "gleaner").
inline QString personalFolder(const QString &kind = QStringLiteral("data"))
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QLatin1String("penna_snippets/") + kind)
           + QLatin1Char('/');
}

// A repository file; each item is "name|fillin" or "prefix|name|arguments|postfix|fillin".
inline QByteArray repositoryXml(const QString &name, const QString &fileTypes, const QStringList &items,
                                const QString &nameSpace = QString(), const QString &script = QString())
{
    QString xml = QStringLiteral("<snippets name=\"%1\" filetypes=\"%2\" namespace=\"%3\">\n <script>%4</script>\n")
                      .arg(name, fileTypes, nameSpace, script);
    for (const QString &item : items) {
        const QStringList parts = item.split(QLatin1Char('|'));
        if (parts.count() == 2) {
            xml += QStringLiteral(" <item><match>%1</match><fillin>%2</fillin></item>\n").arg(parts.at(0), parts.at(1));
        } else {
            xml += QStringLiteral(" <item><displayprefix>%1</displayprefix><match>%2</match>"
                                  "<displayarguments>%3</displayarguments><displaypostfix>%4</displaypostfix>"
                                  "<fillin>%5</fillin></item>\n")
                       .arg(parts.at(0), parts.at(1), parts.at(2), parts.at(3), parts.at(4));
        }
    }
    xml += QStringLiteral("</snippets>\n");
    return xml.toUtf8();
}

inline SnippetStore *store()
{
    ZazodGlobal::self()->snippetGlobal();
    return SnippetStore::self();
}

// A repository for the file, appended to the store and parsed.
inline SnippetRepository *loadRepository(const QString &file)
{
    auto *repository = new SnippetRepository(file);
    store()->appendRow(repository);
    QCoreApplication::processEvents();
    return repository;
}

inline QStringList enabledRepositories()
{
    return store()->getConfig().readEntry("enabledRepositories", QStringList());
}

inline void setEnabledRepositories(const QStringList &files)
{
    VConfigGroup config = store()->getConfig();
    config.writeEntry("enabledRepositories", files);
    config.sync();
}

inline QStringList snippetNames(QStandardItem *repository)
{
    QStringList names;
    for (int i = 0; i < repository->rowCount(); ++i)
        names.append(repository->child(i)->text());
    return names;
}

// Removes every repository row (files stay).
inline void clearStore()
{
    store()->removeRows(0, store()->rowCount());
}
}

#endif

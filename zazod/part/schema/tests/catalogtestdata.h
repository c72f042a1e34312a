#ifndef CATALOGTESTDATA_H
#define CATALOGTESTDATA_H

// A translation catalogue of the editor ("revuvidur4") in a language of the
// test's own, written into the test's data folder and put in force.

#include "vexatest.h"

#include <vcatalog.h>

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

namespace CatalogTest
{
struct Translation {
    QByteArray context;
    QByteArray text;
    QByteArray translated;
};

inline bool useEditorCatalog(const QList<Translation> &translations)
{
    QByteArray po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const Translation &t : translations)
        po += "\nmsgctxt \"" + t.context + "\"\nmsgid \"" + t.text + "\"\nmsgstr \"" + t.translated + "\"\n";
    const QString path = QDir(qEnvironmentVariable("XDG_DATA_HOME"))
                             .filePath(QStringLiteral("locale/xx/LC_MESSAGES/revuvidur4.po"));
    if (!VexaTest::writeFile(path, po))
        return false;
    VCatalog::insertCatalogName(QStringLiteral("revuvidur4"));
    VCatalog::setLanguages(QStringList{QStringLiteral("xx")});
    return true;
}
}

#endif

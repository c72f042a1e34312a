#include "orvikappcommands.h"

#include "orvikwritecommandhelp.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vlocalizedstring.h>
#include <vurl.h>

#include <QDir>
#include <QFileInfo>

namespace ZazodCommands
{
AppCommands *AppCommands::m_instance = nullptr;

AppCommands::AppCommands()
    : m_writePattern(QStringLiteral("w"))
{
}

AppCommands::~AppCommands()
{
    if (m_instance == this)
        m_instance = nullptr;
}

const QStringList &AppCommands::cmds()
{
    static const QStringList names{QStringLiteral("w")};
    return names;
}

namespace
{
// Where "w name" writes: an absolute path as given, anything else next to
// the document's file (in the home folder for a document without one). The
// name is a path, never a URL: "#", "?", "%" and ":" are part of it.
VUrl writeTarget(const VUrl &documentUrl, const QString &fileName)
{
    const bool remote = documentUrl.isValid() && !documentUrl.isEmpty() && !documentUrl.isLocalFile();
    if (remote) {
        VUrl target(documentUrl);
        target.setQuery(QString());
        target.setFragment(QString());
        if (QDir::isAbsolutePath(fileName)) {
            target.setPath(fileName);
        } else {
            target.setFileName(QString());
            target.addPath(fileName);
        }
        return target;
    }
    if (QDir::isAbsolutePath(fileName))
        return VUrl::fromPath(QDir::cleanPath(fileName));
    const QString folder = documentUrl.isLocalFile() ? QFileInfo(documentUrl.toLocalFile()).absolutePath()
                                                     : QDir::homePath();
    return VUrl::fromPath(QDir::cleanPath(QDir(folder).filePath(fileName)));
}
}

bool AppCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    QStringList args = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    // "w!" reaches this command too, but forcing a write is not offered.
    if (!m_writePattern.exactMatch(name)) {
        msg = i18n("Unknown command '%1'", name);
        return false;
    }
    if (!view)
        return false;
    Penna::Document *document = view->document();
    const QString fileName = args.join(QLatin1Char(' '));
    const bool saved = fileName.isEmpty() ? document->documentSave()
                                          : document->saveAs(writeTarget(document->url(), fileName));
    if (!saved) {
        msg = i18n("Document not written to disk");
        return false;
    }
    msg = i18n("Document written to disk");
    return true;
}

bool AppCommands::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    if (!m_writePattern.exactMatch(cmd))
        return false;
    msg = i18n(writeCommandHelp);
    return true;
}
}

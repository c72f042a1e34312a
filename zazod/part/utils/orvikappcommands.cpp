#include "orvikappcommands.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vlocalizedstring.h>
#include <vurl.h>

#include <QDir>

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

bool AppCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    QStringList args = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (args.isEmpty())
        return true;
    const QString name = args.takeFirst();
    if (!m_writePattern.exactMatch(name) || !view)
        return true;
    Penna::Document *document = view->document();
    const QString fileName = args.join(QLatin1Char(' '));
    if (fileName.isEmpty()) {
        document->documentSave();
    } else {
        VUrl base = document->url();
        if (!base.isValid())
            base = VUrl::fromPath(QDir::homePath() + QLatin1Char('/'));
        document->saveAs(VUrl(base.resolved(QUrl(fileName))));
    }
    msg = i18n("Document written to disk");
    return true;
}

bool AppCommands::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    if (!m_writePattern.exactMatch(cmd))
        return false;
    msg = i18n("<p><b>w/wa &mdash; write document(s) to disk</b></p><p>Usage: <tt><b>w[a]</b></tt></p><p>Writes the "
               "current document(s) to disk. It can be called in two ways:<br /> <tt>w</tt> &mdash; writes the "
               "current document to disk<br /> <tt>wa</tt> &mdash; writes all document to disk.</p><p>If no file "
               "name is associated with the document, a file dialog will be shown.</p>");
    return true;
}
}

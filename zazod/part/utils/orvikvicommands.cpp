#include "orvikvicommands.h"

#include <penna/range.h>
#include <vlocalizedstring.h>

#include <QRegExp>

namespace ZazodCommands
{
ViCommands *ViCommands::m_instance = nullptr;

ViCommands::ViCommands() = default;

ViCommands::~ViCommands()
{
    if (m_instance == this)
        m_instance = nullptr;
}

const QStringList &ViCommands::cmds()
{
    static const QStringList names{
        QStringLiteral("nmap"),
        QStringLiteral("nm"),
        QStringLiteral("noremap"),
        QStringLiteral("nnoremap"),
        QStringLiteral("nn"),
        QStringLiteral("no"),
        QStringLiteral("vmap"),
        QStringLiteral("vm"),
        QStringLiteral("vnoremap"),
        QStringLiteral("vn"),
        QStringLiteral("imap"),
        QStringLiteral("im"),
        QStringLiteral("inoremap"),
        QStringLiteral("ino"),
        QStringLiteral("cmap"),
        QStringLiteral("cm"),
        QStringLiteral("cnoremap"),
        QStringLiteral("cno"),
        QStringLiteral("nunmap"),
        QStringLiteral("vunmap"),
        QStringLiteral("iunmap"),
        QStringLiteral("cunmap"),
        QStringLiteral("d"),
        QStringLiteral("delete"),
        QStringLiteral("j"),
        QStringLiteral("c"),
        QStringLiteral("change"),
        QStringLiteral("<"),
        QStringLiteral(">"),
        QStringLiteral("y"),
        QStringLiteral("yank"),
        QStringLiteral("ma"),
        QStringLiteral("mark"),
        QStringLiteral("k"),
    };
    return names;
}

bool ViCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    return exec(view, cmd, msg, Penna::Range::invalid());
}

bool ViCommands::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
{
    Q_UNUSED(range);
    if (!view) {
        msg = i18n("Could not access view");
        return false;
    }
    const QStringList args = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString name = args.value(0);
    // The commands themselves come with the command-line work; until then
    // each reports that it is not known.
    msg = i18n("Unknown command '%1'", name);
    return false;
}

bool ViCommands::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    Q_UNUSED(cmd);
    Q_UNUSED(msg);
    return false;
}

bool ViCommands::supportsRange(const QString &cmd)
{
    static const QStringList lineCommands{
        QStringLiteral("d"),
        QStringLiteral("delete"),
        QStringLiteral("j"),
        QStringLiteral("c"),
        QStringLiteral("change"),
        QStringLiteral("<"),
        QStringLiteral(">"),
        QStringLiteral("y"),
        QStringLiteral("yank"),
        QStringLiteral("ma"),
        QStringLiteral("mark"),
        QStringLiteral("k"),
    };
    return lineCommands.contains(cmd.split(QLatin1Char(' ')).value(0));
}

VCompletion *ViCommands::completionObject(Penna::View *view, const QString &cmdname)
{
    Q_UNUSED(view);
    Q_UNUSED(cmdname);
    return nullptr;
}

void ViCommands::flagCompletions(QStringList &list)
{
    Q_UNUSED(list);
}

bool ViCommands::wantsToProcessText(const QString &cmdname)
{
    Q_UNUSED(cmdname);
    return false;
}

void ViCommands::processText(Penna::View *view, const QString &text)
{
    Q_UNUSED(view);
    Q_UNUSED(text);
}
}

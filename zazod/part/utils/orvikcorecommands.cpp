#include "orvikcorecommands.h"

#include <penna/range.h>
#include <vlocalizedstring.h>

#include <QRegExp>

namespace ZazodCommands
{
CoreCommands *CoreCommands::m_instance = nullptr;

CoreCommands::CoreCommands() = default;

CoreCommands::~CoreCommands()
{
    if (m_instance == this)
        m_instance = nullptr;
}

const QStringList &CoreCommands::cmds()
{
    static const QStringList names{
        QStringLiteral("indent"),           QStringLiteral("unindent"),
        QStringLiteral("cleanindent"),      QStringLiteral("fold"),
        QStringLiteral("tfold"),            QStringLiteral("unfold"),
        QStringLiteral("comment"),          QStringLiteral("uncomment"),
        QStringLiteral("goto"),             QStringLiteral("kill-line"),
        QStringLiteral("set-tab-width"),    QStringLiteral("set-replace-tabs"),
        QStringLiteral("set-show-tabs"),    QStringLiteral("set-indent-width"),
        QStringLiteral("set-indent-mode"),  QStringLiteral("set-auto-indent"),
        QStringLiteral("set-line-numbers"), QStringLiteral("set-folding-markers"),
        QStringLiteral("set-icon-border"),  QStringLiteral("set-indent-pasted-text"),
        QStringLiteral("set-word-wrap"),    QStringLiteral("set-word-wrap-column"),
        QStringLiteral("set-replace-tabs-save"), QStringLiteral("set-remove-trailing-spaces"),
        QStringLiteral("set-highlight"),    QStringLiteral("set-mode"),
        QStringLiteral("set-show-indent"),  QStringLiteral("print"),
    };
    return names;
}

bool CoreCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    return exec(view, cmd, msg, Penna::Range::invalid());
}

bool CoreCommands::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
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

bool CoreCommands::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    Q_UNUSED(cmd);
    Q_UNUSED(msg);
    return false;
}

bool CoreCommands::supportsRange(const QString &cmd)
{
    static const QStringList ranged{
        QStringLiteral("indent"),  QStringLiteral("unindent"),  QStringLiteral("cleanindent"),
        QStringLiteral("comment"), QStringLiteral("uncomment"), QStringLiteral("kill-line"),
        QStringLiteral("fold"),    QStringLiteral("tfold"),
    };
    return ranged.contains(cmd);
}

VCompletion *CoreCommands::completionObject(Penna::View *view, const QString &cmdname)
{
    Q_UNUSED(view);
    Q_UNUSED(cmdname);
    return nullptr;
}

void CoreCommands::flagCompletions(QStringList &list)
{
    Q_UNUSED(list);
}

bool CoreCommands::wantsToProcessText(const QString &cmdname)
{
    Q_UNUSED(cmdname);
    return false;
}

void CoreCommands::processText(Penna::View *view, const QString &text)
{
    Q_UNUSED(view);
    Q_UNUSED(text);
}
}

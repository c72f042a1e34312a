#include "orvikvicommands.h"

#include "orvikcmdshellcompletion.h"
#include "orvikglobal.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"
#include "orvikvinormalmode.h"

#include <penna/range.h>
#include <vlocalizedstring.h>

#include <QHash>
#include <QRegExp>

namespace
{
// The commands that set or remove key mappings.
const QStringList &mapCommands()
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
    };
    return names;
}

// The commands that take a line range; the mapping commands do not.
const QStringList &rangeCommands()
{
    static const QStringList names{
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

// The registers a line or mark command may name.
bool isRegister(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_') || c == QLatin1Char('+')
        || c == QLatin1Char('*');
}
}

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
    return allNames();
}

const QStringList &ViCommands::allNames()
{
    static const QStringList names = mapCommands() + rangeCommands();
    return names;
}

bool ViCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    return exec(view, cmd, msg, Penna::Range::invalid());
}

bool ViCommands::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
{
    if (!view) {
        msg = i18n("Could not access view");
        return false;
    }
    QStringList args = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();

    if (mappingCommands().contains(name)) {
        ZazodViGlobal *vi = ZazodGlobal::self()->viInputModeGlobal();
        const ZazodViGlobal::MappingMode mode = modeForMapCommand(name);
        if (name.endsWith(QLatin1String("unmap"))) {
            if (args.size() != 1) {
                msg = i18n("Missing argument. Usage: %1 <from>", name);
                return false;
            }
            vi->removeMapping(mode, args.first());
            return true;
        }
        if (args.size() == 1) {
            const QString mapping = vi->getMapping(mode, args.first(), true);
            if (mapping.isEmpty()) {
                msg = i18n("No mapping found for \"%1\"", args.first());
                return false;
            }
            msg = i18n("\"%1\" is mapped to \"%2\"", args.first(), mapping);
            return true;
        }
        if (args.size() == 2) {
            vi->addMapping(mode, args.at(0), args.at(1),
                           isMapCommandRecursive(name) ? ZazodViGlobal::Recursive : ZazodViGlobal::NonRecursive);
            return true;
        }
        msg = i18n("Missing argument(s). Usage: %1 <from> [<to>]", name);
        return false;
    }

    if (!rangeCommands().contains(name)) {
        msg = i18n("Unknown command '%1'", name);
        return false;
    }
    ZazodView *zazodView = qobject_cast<ZazodView *>(view);
    if (!zazodView) {
        msg = i18n("Could not access view");
        return false;
    }
    ZazodViInputModeManager *viController = zazodView->getViInputModeManager();

    if (name == QLatin1String("mark") || name == QLatin1String("ma") || name == QLatin1String("k")) {
        if (args.size() == 1) {
            const QChar mark = args.first().at(0);
            if (isRegister(mark)) {
                const int line = range.isValid() ? qMax(range.start().line(), range.end().line())
                                                 : view->cursorPosition().line();
                viController->addMark(zazodView->doc(), mark, Penna::Cursor(line, 0), true, true);
            }
            return true;
        }
        // "mark" alone succeeds and changes nothing.
        if (args.isEmpty() && name == QLatin1String("mark"))
            return true;
        msg = i18n("Wrong arguments");
        return false;
    }

    // The other line commands run the normal mode's own, with the range's
    // lines and the numeric argument as the count.
    ZazodViNormalMode *normal = viController->getViNormalMode();
    const Penna::Cursor start = view->cursorPosition();
    int count = 1;
    if (range.isValid()) {
        view->setCursorPosition(Penna::Cursor(qMin(range.start().line(), range.end().line()), 0));
        count = qAbs(range.end().line() - range.start().line()) + 1;
    }
    static const QRegExp number(QStringLiteral("^(\\d+)$"));
    for (const QString &arg : qAsConst(args)) {
        if (number.exactMatch(arg)) {
            // Saturated: a huge argument is no more than every line.
            bool ok = false;
            const qint64 value = qMin<qint64>(arg.toLongLong(&ok), 99999999);
            count = int(qBound<qint64>(1, qint64(count) + (ok ? value : 99999999) - 1, 99999999));
        } else if (arg.length() == 1 && isRegister(arg.at(0))) {
            normal->setRegister(arg.at(0));
        }
    }
    normal->setCount(count);

    if (name == QLatin1String("d") || name == QLatin1String("delete")) {
        normal->commandDeleteLine();
    } else if (name == QLatin1String("j")) {
        normal->commandJoinLines();
    } else if (name == QLatin1String("c") || name == QLatin1String("change")) {
        normal->commandChangeLine();
    } else if (name == QLatin1String("<")) {
        normal->commandUnindentLine();
    } else if (name == QLatin1String(">")) {
        normal->commandIndentLine();
    } else {
        normal->commandYankLine();
        view->setCursorPosition(start);
    }
    normal->setCount(0);
    // The register named here is not the one of the next typed command.
    normal->setRegister(QChar());
    return true;
}

QStringList ViCommands::mappingCommands()
{
    return mapCommands();
}

ZazodViGlobal::MappingMode ViCommands::modeForMapCommand(const QString &mapCommand)
{
    static const QHash<QString, ZazodViGlobal::MappingMode> modes{
        {QStringLiteral("vmap"), ZazodViGlobal::VisualModeMapping},
        {QStringLiteral("vm"), ZazodViGlobal::VisualModeMapping},
        {QStringLiteral("vnoremap"), ZazodViGlobal::VisualModeMapping},
        {QStringLiteral("vn"), ZazodViGlobal::VisualModeMapping},
        {QStringLiteral("imap"), ZazodViGlobal::InsertModeMapping},
        {QStringLiteral("im"), ZazodViGlobal::InsertModeMapping},
        {QStringLiteral("inoremap"), ZazodViGlobal::InsertModeMapping},
        {QStringLiteral("ino"), ZazodViGlobal::InsertModeMapping},
        {QStringLiteral("cmap"), ZazodViGlobal::CommandModeMapping},
        {QStringLiteral("cm"), ZazodViGlobal::CommandModeMapping},
        {QStringLiteral("cnoremap"), ZazodViGlobal::CommandModeMapping},
        {QStringLiteral("cno"), ZazodViGlobal::CommandModeMapping},
        {QStringLiteral("nunmap"), ZazodViGlobal::NormalModeMapping},
        {QStringLiteral("vunmap"), ZazodViGlobal::VisualModeMapping},
        {QStringLiteral("iunmap"), ZazodViGlobal::InsertModeMapping},
        {QStringLiteral("cunmap"), ZazodViGlobal::CommandModeMapping},
    };
    return modes.value(mapCommand, ZazodViGlobal::NormalModeMapping);
}

bool ViCommands::isMapCommandRecursive(const QString &mapCommand)
{
    static const QStringList recursive{QStringLiteral("nmap"), QStringLiteral("nm"), QStringLiteral("vmap"),
                                       QStringLiteral("vm"),   QStringLiteral("imap"), QStringLiteral("im"),
                                       QStringLiteral("cmap"), QStringLiteral("cm")};
    return recursive.contains(mapCommand);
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
    return rangeCommands().contains(cmd.split(QLatin1Char(' ')).value(0));
}

VCompletion *ViCommands::completionObject(Penna::View *view, const QString &cmdname)
{
    if (!view || (cmdname != QLatin1String("nn") && cmdname != QLatin1String("nnoremap")))
        return nullptr;
    auto *completion = new ZazodCmdShellCompletion;
    completion->setItems(ZazodGlobal::self()->viInputModeGlobal()->getMappings(ZazodViGlobal::NormalModeMapping));
    completion->setIgnoreCase(false);
    return completion;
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

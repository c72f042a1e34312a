/*
 * Parses an ex command into a name and whitespace-separated arguments and finds the name in one of
 * two static tables, which also supply the advertised command list and the helper queries. Key
 * mapping commands go to the shared vi mapping store and ignore the line range. Line commands
 * instead drive the view's normal mode: the range becomes a cursor position and a count, an
 * argument may add to the count or name a register, and that state is cleared again after the run.
 * Mark commands take a path of their own and set a mark on one line.
 */
#include "orvikvicommands.h"

#include "orvikcmdshellcompletion.h"
#include "orvikglobal.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"
#include "orvikvinormalmode.h"

#include <penna/range.h>
#include <vlocalizedstring.h>

#include <QRegExp>

namespace
{
// A command that sets, shows or removes a key mapping: the mode it maps in,
// whether its right side is mapped again, and whether it removes one.
struct MapCommand {
    const char *name;
    ZazodViGlobal::MappingMode mode;
    // False in the unmap rows too, where exec() does not look at it.
    bool recursive;
    bool unmap;
};

// Short forms are rows of their own, so a change to one spelling has to be repeated in its
// aliases. exec() searches this table before the line commands, so a name present in both would
// run as a mapping.
const MapCommand mapCommandTable[] = {
    {"nmap", ZazodViGlobal::NormalModeMapping, true, false},
    {"nm", ZazodViGlobal::NormalModeMapping, true, false},
    {"noremap", ZazodViGlobal::NormalModeMapping, false, false},
    {"nnoremap", ZazodViGlobal::NormalModeMapping, false, false},
    {"nn", ZazodViGlobal::NormalModeMapping, false, false},
    {"no", ZazodViGlobal::NormalModeMapping, false, false},
    {"vmap", ZazodViGlobal::VisualModeMapping, true, false},
    {"vm", ZazodViGlobal::VisualModeMapping, true, false},
    {"vnoremap", ZazodViGlobal::VisualModeMapping, false, false},
    {"vn", ZazodViGlobal::VisualModeMapping, false, false},
    {"imap", ZazodViGlobal::InsertModeMapping, true, false},
    {"im", ZazodViGlobal::InsertModeMapping, true, false},
    {"inoremap", ZazodViGlobal::InsertModeMapping, false, false},
    {"ino", ZazodViGlobal::InsertModeMapping, false, false},
    {"cmap", ZazodViGlobal::CommandModeMapping, true, false},
    {"cm", ZazodViGlobal::CommandModeMapping, true, false},
    {"cnoremap", ZazodViGlobal::CommandModeMapping, false, false},
    {"cno", ZazodViGlobal::CommandModeMapping, false, false},
    {"nunmap", ZazodViGlobal::NormalModeMapping, false, true},
    {"vunmap", ZazodViGlobal::VisualModeMapping, false, true},
    {"iunmap", ZazodViGlobal::InsertModeMapping, false, true},
    {"cunmap", ZazodViGlobal::CommandModeMapping, false, true},
};

// A command that takes a line range: a mark command, or one that runs the
// normal mode's line command with the range's lines as its count.
struct LineCommand {
    const char *name;
    bool (ZazodViNormalMode::*command)(); // null: sets a mark
    // Set for yank, which leaves the text alone: exec() then puts the cursor back where it was
    // before the range moved it.
    bool keepsCursor;
};

const LineCommand lineCommandTable[] = {
    {"d", &ZazodViNormalMode::commandDeleteLine, false},
    {"delete", &ZazodViNormalMode::commandDeleteLine, false},
    {"j", &ZazodViNormalMode::commandJoinLines, false},
    {"c", &ZazodViNormalMode::commandChangeLine, false},
    {"change", &ZazodViNormalMode::commandChangeLine, false},
    {"<", &ZazodViNormalMode::commandUnindentLine, false},
    {">", &ZazodViNormalMode::commandIndentLine, false},
    {"y", &ZazodViNormalMode::commandYankLine, true},
    {"yank", &ZazodViNormalMode::commandYankLine, true},
    {"ma", nullptr, false},
    {"mark", nullptr, false},
    {"k", nullptr, false},
};

// Linear search for an exact, case-sensitive match. The result points into the static table, so it
// stays valid and is not to be deleted; null means the name is not in this table.
template <typename Entry, size_t size> const Entry *findEntry(const Entry (&table)[size], const QString &name)
{
    for (const Entry &entry : table) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

template <typename Entry, size_t size> QStringList namesOf(const Entry (&table)[size])
{
    QStringList names;
    for (const Entry &entry : table)
        names << QString::fromLatin1(entry.name);
    return names;
}

// The registers a line or mark command may name.
bool isRegister(QChar c)
{
    // Digits and capitals are refused. In a line command "d 3" therefore gives a count, while "d
    // a" names register a.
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
    // Built on the first call and kept, because cmds() hands out a reference to it. Mapping names
    // come first, then line command names.
    static const QStringList names = namesOf(mapCommandTable) + namesOf(lineCommandTable);
    return names;
}

bool ViCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    // An invalid range makes a line command start at the cursor's line with a count of 1, and
    // makes a mark land on that line.
    return exec(view, cmd, msg, Penna::Range::invalid());
}

// Returns true when the command was accepted. On failure msg holds the reason; on success it is
// filled when an existing mapping is shown and otherwise left as it came.
bool ViCommands::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
{
    if (!view) {
        msg = i18n("Could not access view");
        return false;
    }
    // Runs of whitespace count as one separator and empty parts are dropped, so "nmap  a   b"
    // gives the arguments "a" and "b". No argument can be empty, which the mark branch relies on
    // when it takes the first character. A blank command leaves an empty name that matches no
    // table row and ends as an unknown command.
    QStringList args = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();

    if (const MapCommand *map = findEntry(mapCommandTable, name)) {
        ZazodViGlobal *vi = ZazodGlobal::self()->viInputModeGlobal();
        // Removal takes exactly one argument; two or more get the usage message as well. Success
        // is reported without checking whether such a mapping existed.
        if (map->unmap) {
            if (args.size() != 1) {
                msg = i18n("Missing argument. Usage: %1 <from>", name);
                return false;
            }
            vi->removeMapping(map->mode, args.first());
            return true;
        }
        // One argument asks for the mapping instead of setting it. An empty answer is taken to
        // mean that there is none.
        if (args.size() == 1) {
            const QString mapping = vi->getMapping(map->mode, args.first(), true);
            if (mapping.isEmpty()) {
                msg = i18n("No mapping found for \"%1\"", args.first());
                return false;
            }
            msg = i18n("\"%1\" is mapped to \"%2\"", args.first(), mapping);
            return true;
        }
        // Arguments are split at whitespace, so the right side cannot hold a literal space: "nmap
        // a b c" has three arguments and falls through to the usage message.
        if (args.size() == 2) {
            if (!vi->addMapping(map->mode, args.at(0), args.at(1),
                                map->recursive ? ZazodViGlobal::Recursive : ZazodViGlobal::NonRecursive)) {
                msg = i18n("A mapping may be at most %1 characters long", ZazodViGlobal::MaximumMappingLength);
                return false;
            }
            return true;
        }
        msg = i18n("Missing argument(s). Usage: %1 <from> [<to>]", name);
        return false;
    }

    const LineCommand *lineCommand = findEntry(lineCommandTable, name);
    if (!lineCommand) {
        msg = i18n("Unknown command '%1'", name);
        return false;
    }
    // The vi input mode manager is reached through the concrete view class, so line commands need
    // a ZazodView. The mapping commands above work with any non-null view.
    ZazodView *zazodView = qobject_cast<ZazodView *>(view);
    if (!zazodView) {
        msg = i18n("Could not access view");
        return false;
    }
    ZazodViInputModeManager *viController = zazodView->getViInputModeManager();

    if (!lineCommand->command) {
        if (args.size() == 1) {
            // The first character of the argument names the mark, so "ma abc" sets mark a.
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
        // Reached by "ma" and "k" without an argument, and by any mark command with two or more.
        msg = i18n("Wrong arguments");
        return false;
    }

    // The other line commands run the normal mode's own, with the range's
    // lines and the numeric argument as the count.
    ZazodViNormalMode *normal = viController->getViNormalMode();
    // Saved before the range moves the cursor, since keepsCursor has to restore the position from
    // before the command.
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
            // A number adds its value less one: without a range "3" gives 1 + 3 - 1 = 3, and after
            // a range of 6 lines it gives 8. A number too long for qint64 clears ok and counts as
            // 99999999. The sum is formed in 64 bits before it is bounded, so it cannot overflow
            // int, and "0" still leaves a count of 1.
            count = int(qBound<qint64>(1, qint64(count) + (ok ? value : 99999999) - 1, 99999999));
        } else if (arg.length() == 1 && isRegister(arg.at(0))) {
            normal->setRegister(arg.at(0));
        }
    }
    // The command takes no parameters, so the count and register have to be in place in the normal
    // mode before it is called.
    normal->setCount(count);

    (normal->*lineCommand->command)();
    if (lineCommand->keepsCursor)
        view->setCursorPosition(start);
    // Without this reset the next command typed in normal mode would start with this one's count.
    normal->setCount(0);
    // The register named here is not the one of the next typed command.
    normal->setRegister(QChar());
    return true;
}

QStringList ViCommands::mappingCommands()
{
    static const QStringList names = namesOf(mapCommandTable);
    return names;
}

ZazodViGlobal::MappingMode ViCommands::modeForMapCommand(const QString &mapCommand)
{
    // An unknown name gives normal mode, the same answer as "nmap". A caller that must tell them
    // apart has to check mappingCommands() first.
    const MapCommand *map = findEntry(mapCommandTable, mapCommand);
    return map ? map->mode : ZazodViGlobal::NormalModeMapping;
}

bool ViCommands::isMapCommandRecursive(const QString &mapCommand)
{
    const MapCommand *map = findEntry(mapCommandTable, mapCommand);
    // False for the noremap forms, for the unmap commands and for unknown names alike.
    return map && map->recursive;
}

bool ViCommands::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    Q_UNUSED(cmd);
    Q_UNUSED(msg);
    // There is no help text for these commands; msg stays untouched.
    return false;
}

bool ViCommands::supportsRange(const QString &cmd)
{
    // Looks at the text before the first space, so cmd has to begin with the name: "d 3" is found,
    // while "nmap a b" is not a line command and yields false.
    return findEntry(lineCommandTable, cmd.split(QLatin1Char(' ')).value(0)) != nullptr;
}

VCompletion *ViCommands::completionObject(Penna::View *view, const QString &cmdname)
{
    if (!view || (cmdname != QLatin1String("nn") && cmdname != QLatin1String("nnoremap")))
        return nullptr;
    // A new object on each call, kept nowhere here, so it passes to the caller.
    auto *completion = new ZazodCmdShellCompletion;
    completion->setItems(ZazodGlobal::self()->viInputModeGlobal()->getMappings(ZazodViGlobal::NormalModeMapping));
    // Vi keys differ by case: a mapping for "a" is not one for "A", so completion must keep them
    // apart.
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
    // These commands do not follow the text while it is typed, which is why processText() below is
    // empty.
    return false;
}

void ViCommands::processText(Penna::View *view, const QString &text)
{
    Q_UNUSED(view);
    Q_UNUSED(text);
}
}

#include "orvikcmd.h"

#include "orvikdebugareas.h"
#include "orvikglobal.h"

#include <penna/command.h>
#include <vdebug.h>

namespace
{
const int historyLimit = 256;

bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}
}

ZazodCmd::ZazodCmd()
{
    m_completion.addItem(QStringLiteral("help"));
}

ZazodCmd::~ZazodCmd() = default;

ZazodCmd *ZazodCmd::self()
{
    return ZazodGlobal::self()->cmdManager();
}

bool ZazodCmd::registerCommand(Penna::Command *command)
{
    if (!command)
        return false;
    const QStringList names = command->cmds();
    for (const QString &name : names) {
        if (m_dict.contains(name)) {
            vDebug(ZazodDebugArea::Commands) << "Command already registered:" << name << ". Aborting.";
            return false;
        }
    }
    for (const QString &name : names) {
        m_dict.insert(name, command);
        m_names.append(name);
        m_completion.addItem(name);
    }
    return true;
}

bool ZazodCmd::unregisterCommand(Penna::Command *command)
{
    QStringList bound;
    for (auto it = m_dict.cbegin(); it != m_dict.cend(); ++it) {
        if (it.value() == command)
            bound.append(it.key());
    }
    for (const QString &name : qAsConst(bound)) {
        m_dict.remove(name);
        m_names.removeAll(name);
        // "help" is offered whether or not a command has that name.
        if (name != QLatin1String("help"))
            m_completion.removeItem(name);
    }
    return true;
}

Penna::Command *ZazodCmd::queryCommand(const QString &command) const
{
    // "s-a-b-" and "s_a_b_" are substitutions with an unusual delimiter.
    if (command.length() >= 2 && command.at(0) == QLatin1Char('s')
        && (command.at(1) == QLatin1Char('-') || command.at(1) == QLatin1Char('_')))
        return m_dict.value(QStringLiteral("s"));

    // Whatever stands before the first letter is part of the name (a line
    // without letters is its own name); from there the name runs over
    // letters, digits, "-" and "_".
    int end = 0;
    while (end < command.length() && !command.at(end).isLetter())
        ++end;
    while (end < command.length() && continuesName(command.at(end)))
        ++end;
    return m_dict.value(command.left(end));
}

QList<Penna::Command *> ZazodCmd::commands() const
{
    return m_dict.values();
}

QStringList ZazodCmd::commandList() const
{
    return m_names;
}

void ZazodCmd::appendHistory(const QString &cmd)
{
    if (!m_history.isEmpty() && m_history.last() == cmd)
        return;
    if (m_history.size() >= historyLimit)
        m_history.removeFirst();
    m_history.append(cmd);
}

QString ZazodCmd::fromHistory(int index) const
{
    if (index < 0 || index >= m_history.size())
        return QString();
    return m_history.at(index);
}

int ZazodCmd::historyLength() const
{
    return m_history.size();
}

VCompletion *ZazodCmd::commandCompletionObject()
{
    return &m_completion;
}

#include "orvikcmd.h"

#include <penna/command.h>

ZazodCmd::ZazodCmd() = default;
ZazodCmd::~ZazodCmd() = default;

bool ZazodCmd::registerCommand(Penna::Command *command)
{
    if (!command)
        return false;
    const QStringList names = command->cmds();
    for (const QString &name : names) {
        if (m_dict.contains(name))
            return false;
    }
    for (const QString &name : names) {
        m_dict.insert(name, command);
        m_names.append(name);
        m_completion.append(name);
    }
    return true;
}

bool ZazodCmd::unregisterCommand(Penna::Command *command)
{
    bool found = false;
    for (auto it = m_dict.begin(); it != m_dict.end();) {
        if (it.value() == command) {
            m_names.removeAll(it.key());
            m_completion.removeAll(it.key());
            it = m_dict.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

Penna::Command *ZazodCmd::queryCommand(const QString &command) const
{
    // The name runs to the first blank; a name of letters may be followed
    // directly by its argument (as in "s/a/b/").
    int end = 0;
    while (end < command.length() && !command.at(end).isSpace())
        ++end;
    if (Penna::Command *found = m_dict.value(command.left(end)))
        return found;
    int letters = 0;
    while (letters < command.length() && (command.at(letters).isLetter() || command.at(letters) == QLatin1Char('-')))
        ++letters;
    for (int length = letters; length > 0; --length) {
        if (Penna::Command *found = m_dict.value(command.left(length)))
            return found;
    }
    return nullptr;
}

QList<Penna::Command *> ZazodCmd::commands() const
{
    QList<Penna::Command *> list;
    for (const QString &name : m_names) {
        Penna::Command *command = m_dict.value(name);
        if (!list.contains(command))
            list.append(command);
    }
    return list;
}

QStringList ZazodCmd::commandList() const
{
    return m_names;
}

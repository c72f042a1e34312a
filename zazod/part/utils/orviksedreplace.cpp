#include "orviksedreplace.h"

#include <penna/range.h>
#include <vlocalizedstring.h>

namespace ZazodCommands
{
SedReplace *SedReplace::m_instance = nullptr;

SedReplace::SedReplace() = default;

SedReplace::~SedReplace()
{
    if (m_instance == this)
        m_instance = nullptr;
}

const QStringList &SedReplace::cmds()
{
    static const QStringList names{QStringLiteral("s")};
    return names;
}

bool SedReplace::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    return exec(view, cmd, msg, Penna::Range::invalid());
}

bool SedReplace::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
{
    Q_UNUSED(view);
    Q_UNUSED(range);
    // The substitution comes with the search engines; until then it says so.
    msg = i18n("Unknown command '%1'", cmd.left(1));
    return false;
}

bool SedReplace::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    Q_UNUSED(cmd);
    Q_UNUSED(msg);
    return false;
}

bool SedReplace::supportsRange(const QString &cmd)
{
    Q_UNUSED(cmd);
    return true;
}
}

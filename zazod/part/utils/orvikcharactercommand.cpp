#include "orvikcharactercommand.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vlocalizedstring.h>

#include <QRegExp>

namespace ZazodCommands
{
Character *Character::m_instance = nullptr;

Character::Character() = default;

Character::~Character()
{
    if (m_instance == this)
        m_instance = nullptr;
}

const QStringList &Character::cmds()
{
    static const QStringList names{QStringLiteral("char")};
    return names;
}

ushort Character::parseCode(const QString &cmd)
{
    QRegExp pattern(QStringLiteral("^char *(0?x[0-9A-Fa-f]{1,4}|0[0-7]{1,6}|[0-9]{1,5})$"));
    if (pattern.indexIn(cmd) < 0)
        return 0;
    QString number = pattern.cap(1);
    int base = 10;
    if (number.contains(QRegExp(QStringLiteral("^0?x")))) {
        number.remove(QRegExp(QStringLiteral("^0?x")));
        base = 16;
    } else if (number.startsWith(QLatin1Char('0'))) {
        base = 8;
    }
    bool ok = false;
    const uint value = number.toUInt(&ok, base);
    // A lone surrogate is no character: saved, it would be corrupt text.
    if (!ok || value == 0 || value > 0xFFFF || QChar::isSurrogate(value))
        return 0;
    return ushort(value);
}

bool Character::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(msg);
    const ushort code = parseCode(cmd);
    if (code == 0 || !view)
        return false;
    // Codes up to 255 are Latin-1, which is also where they lie in Unicode.
    view->document()->insertText(view->cursorPosition(), QString(QChar(code)));
    return true;
}

bool Character::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    if (cmd.trimmed() != QLatin1String("char"))
        return false;
    msg = i18n("<p> char <b>identifier</b> </p><p>This command allows you to insert literal characters by their "
               "numerical identifier, in decimal, octal or hexadecimal form.</p><p>Examples:<ul><li>char "
               "<b>234</b></li><li>char <b>0x1234</b></li></ul></p>");
    return true;
}
}

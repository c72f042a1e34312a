/*
 * Reads and writes string entries in one group of the application's configuration, building the
 * group handle afresh for each call. Empty names are ignored, and each change is synced before the
 * call returns.
 */
#include "vnotificationstore_p.h"

#include "vconfig.h"
#include "vconfiggroup.h"
#include "vglobal.h"

namespace VNotificationStore
{
namespace
{
VConfigGroup group()
{
    return VConfigGroup(VGlobal::config(), QStringLiteral("Notification Messages"));
}
}

QString read(const QString &name)
{
    if (name.isEmpty()) {
        return QString();
    }
    // A missing entry reads as an empty string too.
    return group().readEntry(name, QString());
}

void write(const QString &name, const QString &value)
{
    if (name.isEmpty()) {
        return;
    }
    VConfigGroup g = group();
    g.writeEntry(name, value);
    // Written at once: the answer must survive a crash of the program.
    g.sync();
}

void remove(const QString &name)
{
    if (name.isEmpty()) {
        return;
    }
    VConfigGroup g = group();
    g.deleteEntry(name);
    g.sync();
}

void removeAll()
{
    VConfigGroup g = group();
    g.deleteGroup();
    g.sync();
}
}

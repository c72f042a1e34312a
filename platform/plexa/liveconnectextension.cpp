/*
 * Holds the defaults of the script bridge: each request is refused, so a part overrides just what
 * it supports. childObject() is how a browser finds the bridge on a part.
 */
#include "liveconnectextension.h"

#include "readonlypart.h"

namespace Plexa
{
LiveConnectExtension::LiveConnectExtension(ReadOnlyPart *parent)
    : QObject(parent)
{
}

LiveConnectExtension::~LiveConnectExtension() = default;

// Returns without touching the output arguments, so a caller must not read them after false;
// call() does the same.
bool LiveConnectExtension::get(const unsigned long, const QString &, Type &, unsigned long &, QString &)
{
    return false;
}

bool LiveConnectExtension::put(const unsigned long, const QString &, const QString &)
{
    return false;
}

bool LiveConnectExtension::call(const unsigned long, const QString &, const QStringList &, Type &, unsigned long &,
                                QString &)
{
    return false;
}

void LiveConnectExtension::unregister(const unsigned long) { }

LiveConnectExtension *LiveConnectExtension::childObject(QObject *object)
{
    return object ? object->findChild<LiveConnectExtension *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
}

#include "vnotificationstore_p.h"

#include <QHash>

namespace VNotificationStore
{
namespace
{
QHash<QString, QString> &entries()
{
    static QHash<QString, QString> store;
    return store;
}
}

QString read(const QString &name)
{
    return entries().value(name);
}

void write(const QString &name, const QString &value)
{
    entries().insert(name, value);
}

void remove(const QString &name)
{
    entries().remove(name);
}

void removeAll()
{
    entries().clear();
}
}

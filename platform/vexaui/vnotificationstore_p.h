#ifndef VNOTIFICATIONSTORE_P_H
#define VNOTIFICATIONSTORE_P_H

// Where the message boxes keep their don't-ask-again answers: the group
// "Notification Messages" of the application's configuration.

#include <QString>

namespace VNotificationStore
{
QString read(const QString &name);
void write(const QString &name, const QString &value);
void remove(const QString &name);
void removeAll();
}

#endif

#ifndef VNOTIFICATION_H
#define VNOTIFICATION_H

// Desktop notifications; for now the audible beep.

#include <QString>

class QWidget;

namespace VNotification
{
// Sounds the beep; reason names the event for logs.
void beep(const QString &reason = QString(), QWidget *widget = nullptr);
// How often beep() has sounded in this process (tests check that a beep came).
int beepCount();
}

#endif

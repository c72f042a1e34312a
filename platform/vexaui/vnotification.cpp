/*
 * Sounds the application's beep and counts each call in a process-wide counter.
 */
#include "vnotification.h"

#include <QApplication>

namespace VNotification
{
namespace
{
int s_beeps = 0;
}

void beep(const QString &reason, QWidget *widget)
{
    Q_UNUSED(reason)
    Q_UNUSED(widget)
    ++s_beeps;
    QApplication::beep();
}

int beepCount()
{
    return s_beeps;
}
}

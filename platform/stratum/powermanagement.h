#ifndef STRATUM_POWERMANAGEMENT_H
#define STRATUM_POWERMANAGEMENT_H

// Keeping the screen on and the machine awake while something needs it
// (a presentation, a film). Each begin call returns a cookie that the
// matching stop call releases. The screen saver is asked on the session bus
// (org.freedesktop.ScreenSaver), sleep on the system bus (logind's Inhibit,
// whose lock is a file descriptor the layer holds until the stop call).
// Where a service is absent the calls do nothing and still give a cookie.

#include <QString>

class QDBusConnection;

namespace Stratum
{
namespace PowerManagement
{
int beginSuppressingScreenPowerManagement(const QString &reason);
void stopSuppressingScreenPowerManagement(int cookie);
int beginSuppressingSleep(const QString &reason);
void stopSuppressingSleep(int cookie);
}

// For tests only: the bus on which logind is looked for (by default the
// system bus), so that a fake service on a private bus can answer.
namespace PowerManagementTesting
{
void setSleepBus(const QDBusConnection &bus);
void reset();
}
}

#endif

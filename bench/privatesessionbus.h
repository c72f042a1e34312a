#ifndef PRIVATESESSIONBUS_H
#define PRIVATESESSIONBUS_H

// A session bus of a benchmark's own: a dbus-daemon started when the object
// is made and stopped when it goes. Made as a static object, before the
// application object, so that every connection of the process (and of its
// children) uses it; pid stays 0 when no daemon could be started.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>

struct PrivateSessionBus {
    pid_t pid = 0;

    PrivateSessionBus()
    {
        FILE *out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!out)
            return;
        char address[1024] = {};
        char pidText[64] = {};
        if (fgets(address, sizeof address, out) && fgets(pidText, sizeof pidText, out)) {
            address[strcspn(address, "\n")] = 0;
            setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
            pid = pid_t(atol(pidText));
        }
        pclose(out);
    }
    ~PrivateSessionBus()
    {
        if (pid > 0)
            kill(pid, SIGTERM);
    }
};

#endif

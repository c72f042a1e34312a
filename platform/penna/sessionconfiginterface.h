#ifndef PENNA_SESSIONCONFIGINTERFACE_H
#define PENNA_SESSIONCONFIGINTERFACE_H

// Saving and restoring an object's state (URL, mode, bookmarks, cursor) in a
// session's configuration group.

#include <QtGlobal>
#include <QObject>

class VConfigGroup;

namespace Penna
{
class SessionConfigInterface
{
public:
    SessionConfigInterface();
    virtual ~SessionConfigInterface();

    virtual void readSessionConfig(const VConfigGroup &config) = 0;
    virtual void writeSessionConfig(VConfigGroup &config) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::SessionConfigInterface, "org.vexa.Penna.SessionConfigInterface")

#endif

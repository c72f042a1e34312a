#ifndef PENNA_RECOVERYINTERFACE_H
#define PENNA_RECOVERYINTERFACE_H

// Recovering the unsaved edits of a document from its crash journal.

#include <QtGlobal>
#include <QObject>

namespace Penna
{
class RecoveryInterface
{
public:
    RecoveryInterface();
    virtual ~RecoveryInterface();

    virtual bool isDataRecoveryAvailable() const = 0;
    virtual void recoverData() = 0;
    virtual void discardDataRecovery() = 0;
};
}

Q_DECLARE_INTERFACE(Penna::RecoveryInterface, "org.vexa.Penna.RecoveryInterface")

#endif

#ifndef PENNA_CONTAINERINTERFACE_H
#define PENNA_CONTAINERINTERFACE_H

// Lets the host hand its container object (MDI, view bars) to the editor.

#include <QtGlobal>
#include <QObject>

class QObject;

namespace Penna
{
class ContainerInterface
{
public:
    ContainerInterface();
    virtual ~ContainerInterface();

    // The container is not owned; the editor forgets it when it is destroyed.
    virtual void setContainer(QObject *container) = 0;
    virtual QObject *container() = 0;
};
}

Q_DECLARE_INTERFACE(Penna::ContainerInterface, "org.vexa.Penna.ContainerInterface")

#endif

#ifndef PENNA_MODIFICATIONINTERFACE_H
#define PENNA_MODIFICATIONINTERFACE_H

// Changes of a document's file on disk, noticed while the document is open.

#include <QObject>

namespace Penna
{
class Document;
class View;

class ModificationInterface
{
public:
    enum ModifiedOnDiskReason { OnDiskUnmodified = 0, OnDiskModified = 1, OnDiskCreated = 2, OnDiskDeleted = 3 };

    ModificationInterface();
    virtual ~ModificationInterface();

    virtual void setModifiedOnDisk(ModifiedOnDiskReason reason) = 0;
    // Whether the document itself asks the user when the file changed on disk.
    virtual void setModifiedOnDiskWarning(bool on) = 0;
    // Asks the user now what to do about a change on disk.
    virtual void slotModifiedOnDisk(View *view = nullptr) = 0;

    // Signal: the implementing object declares it as its signal.
    virtual void modifiedOnDisk(Penna::Document *document, bool isModified,
                                Penna::ModificationInterface::ModifiedOnDiskReason reason) = 0;
};
}

Q_DECLARE_METATYPE(Penna::ModificationInterface::ModifiedOnDiskReason)
Q_DECLARE_INTERFACE(Penna::ModificationInterface, "org.vexa.Penna.ModificationInterface")

#endif

#ifndef ORVIK_DOCUMENTINFO_H
#define ORVIK_DOCUMENTINFO_H

// The document manager's record of one open document: whether its file
// changed on disk (and how), whether it came from the open-file dialog, and
// whether its restore from a session succeeded. Copied by value.

#include <penna/modificationinterface.h>

class ZazodDocumentInfo
{
public:
    ZazodDocumentInfo() = default;

    bool modifiedOnDisk = false;
    Penna::ModificationInterface::ModifiedOnDiskReason modifiedOnDiskReason =
        Penna::ModificationInterface::OnDiskUnmodified;
    // Restoring the meta-information then keeps the encoding chosen in the dialog.
    bool openedFromDialog = false;
    // Cleared when a document restored from a session failed to open.
    bool openSucceeded = true;
};

#endif

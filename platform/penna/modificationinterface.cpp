#include "modificationinterface.h"

namespace Penna
{
ModificationInterface::ModificationInterface()
{
    qRegisterMetaType<Penna::ModificationInterface::ModifiedOnDiskReason>(
        "Penna::ModificationInterface::ModifiedOnDiskReason");
}
ModificationInterface::~ModificationInterface() = default;
}

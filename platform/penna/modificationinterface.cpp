#include "modificationinterface.h"

namespace Penna
{
ModificationInterface::ModificationInterface() = default;
ModificationInterface::~ModificationInterface() = default;
}

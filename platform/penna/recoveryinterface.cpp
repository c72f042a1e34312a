/*
 * Defaults the constructor and virtual destructor out of line, anchoring the vtable here.
 */
#include "recoveryinterface.h"

namespace Penna
{
RecoveryInterface::RecoveryInterface() = default;
RecoveryInterface::~RecoveryInterface() = default;
}

/*
 * Holds the out-of-line defaulted constructor and virtual destructor of an otherwise pure
 * interface.
 */
#include "sessionconfiginterface.h"

namespace Penna
{
SessionConfigInterface::SessionConfigInterface() = default;
SessionConfigInterface::~SessionConfigInterface() = default;
}

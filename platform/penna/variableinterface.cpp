/*
 * Gives the interface its defaulted constructor and virtual destructor, out of line.
 */
#include "variableinterface.h"

namespace Penna
{
VariableInterface::VariableInterface() = default;
VariableInterface::~VariableInterface() = default;
}

/*
 * Defines the virtual destructor out of line, which gives the vtable one home.
 */
#include "rangecommand.h"

namespace Penna
{
RangeCommand::~RangeCommand() = default;
}

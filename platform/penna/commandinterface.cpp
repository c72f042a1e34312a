#include "commandinterface.h"

namespace Penna
{
CommandInterface::CommandInterface() = default;
CommandInterface::~CommandInterface() = default;
}

#include "command.h"

namespace Penna
{
Command::~Command() = default;
}

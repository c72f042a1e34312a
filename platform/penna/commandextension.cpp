#include "commandextension.h"

namespace Penna
{
CommandExtension::~CommandExtension() = default;
}

#include "configinterface.h"

namespace Penna
{
ConfigInterface::ConfigInterface() = default;
ConfigInterface::~ConfigInterface() = default;
}

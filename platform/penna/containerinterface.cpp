#include "containerinterface.h"

namespace Penna
{
ContainerInterface::ContainerInterface() = default;
ContainerInterface::~ContainerInterface() = default;
}

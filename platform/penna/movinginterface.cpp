#include "movinginterface.h"

namespace Penna
{
MovingInterface::MovingInterface() = default;

MovingInterface::~MovingInterface() = default;
}

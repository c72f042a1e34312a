#include "coordinatestocursorinterface.h"

namespace Penna
{
CoordinatesToCursorInterface::CoordinatesToCursorInterface() = default;
CoordinatesToCursorInterface::~CoordinatesToCursorInterface() = default;
}

/*
 * Defines the interface's constructor and virtual destructor out of line, both defaulted.
 */
#include "viewbarcontainer.h"

namespace Penna
{
ViewBarContainer::ViewBarContainer() = default;
ViewBarContainer::~ViewBarContainer() = default;
}

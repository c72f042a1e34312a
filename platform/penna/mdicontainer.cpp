#include "mdicontainer.h"

namespace Penna
{
MdiContainer::MdiContainer() = default;
MdiContainer::~MdiContainer() = default;
}

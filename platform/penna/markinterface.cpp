#include "markinterface.h"

namespace Penna
{
MarkInterface::MarkInterface() = default;
MarkInterface::~MarkInterface() = default;
}

#include "messageinterface.h"

namespace Penna
{
MessageInterface::MessageInterface() = default;
MessageInterface::~MessageInterface() = default;
}

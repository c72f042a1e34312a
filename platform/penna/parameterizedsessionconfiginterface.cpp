#include "parameterizedsessionconfiginterface.h"

namespace Penna
{
ParameterizedSessionConfigInterface::ParameterizedSessionConfigInterface() = default;
ParameterizedSessionConfigInterface::~ParameterizedSessionConfigInterface() = default;
}

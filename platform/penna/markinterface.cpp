#include "markinterface.h"

namespace Penna
{
MarkInterface::MarkInterface()
{
    qRegisterMetaType<Penna::Mark>("Penna::Mark");
    qRegisterMetaType<Penna::MarkInterface::MarkChangeAction>("Penna::MarkInterface::MarkChangeAction");
}
MarkInterface::~MarkInterface() = default;
}

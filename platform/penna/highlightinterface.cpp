#include "highlightinterface.h"

namespace Penna
{
HighlightInterface::HighlightInterface() = default;
HighlightInterface::~HighlightInterface() = default;
}

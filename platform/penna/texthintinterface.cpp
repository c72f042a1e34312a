/*
 * Defines the interface's constructor and virtual destructor out of line, both defaulted.
 */
#include "texthintinterface.h"

namespace Penna
{
TextHintInterface::TextHintInterface() = default;
TextHintInterface::~TextHintInterface() = default;
}

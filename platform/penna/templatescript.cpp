/*
 * Defines the virtual destructor out of line, so the vtable is anchored here.
 */
#include "templatescript.h"

namespace Penna
{
TemplateScript::~TemplateScript() = default;
}

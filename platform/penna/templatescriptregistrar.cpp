/*
 * Defaults the constructor and virtual destructor out of line, away from the header.
 */
#include "templatescriptregistrar.h"

namespace Penna
{
TemplateScriptRegistrar::TemplateScriptRegistrar() = default;
TemplateScriptRegistrar::~TemplateScriptRegistrar() = default;
}

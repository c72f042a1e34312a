#include "codecompletioninterface.h"

namespace Penna
{
CodeCompletionInterface::CodeCompletionInterface() = default;
CodeCompletionInterface::~CodeCompletionInterface() = default;
}

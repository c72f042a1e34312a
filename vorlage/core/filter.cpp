/*
 * Holds the filter defaults; a filter must override isSafe() to vouch for its output.
 */
#include "filter.h"

using namespace Vorlage;

Filter::~Filter() = default;

bool Filter::isSafe() const
{
    return false;
}

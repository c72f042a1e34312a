/*
 * Keeps the defaulted constructor and virtual destructor out of the header.
 */
#include "searchinterface.h"

namespace Penna
{
SearchInterface::SearchInterface() = default;
SearchInterface::~SearchInterface() = default;
}

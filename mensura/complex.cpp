/*
 * Gives the abstract functor interface the destructor that its subclasses' destructors call.
 */
#include "complex.h"

namespace Mensura
{
Complex::~Complex() = default;
}

/*
 * Gives the abstract attachment class its constructor and virtual destructor.
 */
#include "embeddedfile.h"

namespace Perusa
{

EmbeddedFile::EmbeddedFile() = default;

EmbeddedFile::~EmbeddedFile() = default;

}

/*
 * Packs major, minor and release into one integer, so 6.2.0 gives 0x060200; the string holds its
 * own copy.
 */
#include "version.h"

namespace Ambit
{
unsigned int version()
{
    return (versionMajor() << 16) | (versionMinor() << 8) | versionRelease();
}
unsigned int versionMajor()
{
    return 6;
}
unsigned int versionMinor()
{
    return 2;
}
unsigned int versionRelease()
{
    return 0;
}
const char *versionString()
{
    return "6.2.0";
}
}

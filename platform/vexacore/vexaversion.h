#ifndef VEXAVERSION_H
#define VEXAVERSION_H

// The version of the running platform, as one number and as text.

#include <QString>

#define VEXA_MAKE_VERSION(a, b, c) (((a) << 16) | ((b) << 8) | (c))

namespace Vexa
{
// major << 16 | minor << 8 | release.
unsigned int version();
unsigned int versionMajor();
unsigned int versionMinor();
unsigned int versionRelease();
// "major.minor.release".
QString versionString();
}

#endif

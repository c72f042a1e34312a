#ifndef AMBIT_VERSION_H
#define AMBIT_VERSION_H

// The version of the activities client library.

namespace Ambit
{
unsigned int version();
unsigned int versionMajor();
unsigned int versionMinor();
unsigned int versionRelease();
const char *versionString();
}

#endif

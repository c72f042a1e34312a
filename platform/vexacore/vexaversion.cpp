/*
 * Reports the version macros as one packed number, one by one, or as dotted text.
 */
#include "vexaversion.h"

unsigned int Vexa::version()
{
    // Minor and release must each stay below 256 to keep their own byte: 1.2.3 gives 0x010203.
    return VEXA_MAKE_VERSION(VEXA_VERSION_MAJOR, VEXA_VERSION_MINOR, VEXA_VERSION_RELEASE);
}

unsigned int Vexa::versionMajor()
{
    return VEXA_VERSION_MAJOR;
}
unsigned int Vexa::versionMinor()
{
    return VEXA_VERSION_MINOR;
}
unsigned int Vexa::versionRelease()
{
    return VEXA_VERSION_RELEASE;
}

QString Vexa::versionString()
{
    return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionRelease());
}

#include "vglobalstatic.h"

#include <QtGlobal>

#include <cstdlib>

namespace VGlobalStaticPrivate
{
void usedAfterDestruction(const char *name)
{
    qFatal("Fatal error: the global static object '%s' was used after it had been destroyed "
           "at exit (a static object's destructor or an exit handler still refers to it)",
           name);
    abort();
}

void usedWhileBuilding(const char *name)
{
    qFatal("Fatal error: the global static object '%s' was used by its own constructor", name);
    abort();
}
}

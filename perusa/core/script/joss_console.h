#ifndef PERUSA_JOSS_CONSOLE_H
#define PERUSA_JOSS_CONSOLE_H

#include "jossobject.h"

class JossContext;

namespace Perusa
{

// The console object "console" of document scripts; it writes to the viewer's debug stream.
class JSConsole
{
public:
    static void initType(JossContext *context);
    static JossObject object(JossContext *context);
};

}

#endif

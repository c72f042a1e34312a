#ifndef PERUSA_JOSS_UTIL_H
#define PERUSA_JOSS_UTIL_H

#include "jossobject.h"

class JossContext;

namespace Perusa
{

// The utilities object "util" of document scripts.
class JSUtil
{
public:
    static void initType(JossContext *context);
    static JossObject object(JossContext *context);
};

}

#endif

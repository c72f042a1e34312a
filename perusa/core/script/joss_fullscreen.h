#ifndef PERUSA_JOSS_FULLSCREEN_H
#define PERUSA_JOSS_FULLSCREEN_H

#include "jossobject.h"

class JossContext;

namespace Perusa
{

// The full-screen object of document scripts, over the presentation settings; no global name refers to it.
class JSFullscreen
{
public:
    static void initType(JossContext *context);
    static JossObject object(JossContext *context);
};

}

#endif

#ifndef PERUSA_JOSS_SPELL_H
#define PERUSA_JOSS_SPELL_H

#include "jossobject.h"

class JossContext;

namespace Perusa
{

// The spell-checking object "spell" of document scripts; no checking is offered.
class JSSpell
{
public:
    static void initType(JossContext *context);
    static JossObject object(JossContext *context);
};

}

#endif

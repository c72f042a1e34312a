/*
 * Tells scripts that spell checking is unavailable, through one property without a setter that is
 * always false; initType must run before object, because it creates the prototype.
 */
#include "joss_spell.h"

#include "jossinterpreter.h"
#include "jossprototype.h"

namespace Perusa
{

namespace
{

JossPrototype *g_spellProto = nullptr;

JossObject spellGetAvailable(JossContext *, void *)
{
    return JossBoolean(false);
}

}

void JSSpell::initType(JossContext *context)
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;

    if (!g_spellProto)
        g_spellProto = new JossPrototype;

    g_spellProto->defineProperty(context, QStringLiteral("available"), spellGetAvailable);
}

JossObject JSSpell::object(JossContext *context)
{
    return g_spellProto->constructObject(context, nullptr);
}

}

/*
 * Gives scripts a console whose println writes its first argument to the debug stream, while
 * clear, hide and show do nothing. initType must run before object, which uses the shared
 * prototype without a null test.
 */
#include "joss_console.h"

#include "debugarea_p.h"
#include "jossinterpreter.h"
#include "jossprototype.h"
#include "vdebug.h"

namespace Perusa
{

namespace
{

JossPrototype *g_consoleProto = nullptr;

JossObject consoleNothing(JossContext *, void *, const JossArguments &)
{
    return JossUndefined();
}

JossObject consolePrintln(JossContext *context, void *, const JossArguments &arguments)
{
    vDebug(Perusa::DebugArea) << "CONSOLE:" << arguments.at(0).toString(context);
    return JossUndefined();
}

}

void JSConsole::initType(JossContext *context)
{
    // The prototype serves the whole process, so later calls, even with another context, return
    // without defining the functions again.
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;

    if (!g_consoleProto)
        g_consoleProto = new JossPrototype;

    g_consoleProto->defineFunction(context, QStringLiteral("clear"), consoleNothing);
    g_consoleProto->defineFunction(context, QStringLiteral("hide"), consoleNothing);
    g_consoleProto->defineFunction(context, QStringLiteral("println"), consolePrintln);
    g_consoleProto->defineFunction(context, QStringLiteral("show"), consoleNothing);
}

JossObject JSConsole::object(JossContext *context)
{
    return g_consoleProto->constructObject(context, nullptr);
}

}

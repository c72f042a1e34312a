/*
 * Maps loop, useTimer and timeDelay to the process-wide presentation settings, so a script's
 * change is not confined to its document. The objects carry no pointer: the callbacks call static
 * methods of SettingsCore, which end the process if no settings object exists. initType must come
 * before object, because it creates the prototype.
 */
#include "joss_fullscreen.h"

#include "settingscore.h"

#include "jossinterpreter.h"
#include "jossprototype.h"

namespace Perusa
{

namespace
{

JossPrototype *g_fsProto = nullptr;

JossObject fsGetLoop(JossContext *, void *)
{
    return JossBoolean(SettingsCore::slidesLoop());
}

void fsSetLoop(JossContext *context, void *, const JossObject &value)
{
    SettingsCore::setSlidesLoop(value.toBoolean(context));
}

JossObject fsGetUseTimer(JossContext *, void *)
{
    return JossBoolean(SettingsCore::slidesAdvance());
}

void fsSetUseTimer(JossContext *context, void *, const JossObject &value)
{
    SettingsCore::setSlidesAdvance(value.toBoolean(context));
}

JossObject fsGetTimeDelay(JossContext *, void *)
{
    return JossNumber(SettingsCore::slidesAdvanceTime());
}

// SettingsCore narrows the value further to 1 through 3600: -5 becomes 0 here and then 1, and 5000
// reads back as 3600. An immutable setting keeps its old value.
void fsSetTimeDelay(JossContext *context, void *, const JossObject &value)
{
    // A negative delay must clamp to the shortest one, not wrap to the longest.
    SettingsCore::setSlidesAdvanceTime(uint(qMax(0, value.toInt32(context))));
}

}

void JSFullscreen::initType(JossContext *context)
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;

    if (!g_fsProto)
        g_fsProto = new JossPrototype;

    g_fsProto->defineProperty(context, QStringLiteral("loop"), fsGetLoop, fsSetLoop);
    g_fsProto->defineProperty(context, QStringLiteral("useTimer"), fsGetUseTimer, fsSetUseTimer);
    g_fsProto->defineProperty(context, QStringLiteral("timeDelay"), fsGetTimeDelay, fsSetTimeDelay);
}

JossObject JSFullscreen::object(JossContext *context)
{
    return g_fsProto->constructObject(context, nullptr);
}

}

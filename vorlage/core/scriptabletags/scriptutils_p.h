#ifndef VORLAGE_SCRIPTUTILS_P_H
#define VORLAGE_SCRIPTUTILS_P_H

// How errors cross between the template engine and the script engine.
// Script code never sees a C++ exception unwind through its frames, and
// the engine never sees a script exception left pending after a call.

#include "exception.h"

#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptable>
#include <QStringList>

namespace Vorlage
{

// Turns a pending script exception into a template error and clears it, so
// the next call into the script engine starts clean.
inline void throwPendingScriptError(QScriptEngine *engine)
{
    if (!engine || !engine->hasUncaughtException())
        return;
    // The backtrace is empty for errors raised by native code, so the
    // exception's own text leads.
    QStringList parts{engine->uncaughtException().toString()};
    parts << engine->uncaughtExceptionBacktrace();
    const QString message = parts.join(QLatin1Char(' '));
    engine->clearExceptions();
    throw Exception(TagSyntaxError, message);
}

// Runs a wrapper slot's body; a template error inside it becomes a script
// error of the calling script. Called from C++ (no script context), the
// error goes on as it is.
template<typename Result, typename Body>
Result scriptGuarded(QScriptContext *context, Body body)
{
    try {
        return body();
    } catch (const Exception &e) {
        if (!context)
            throw;
        context->throwError(e.what());
        return Result();
    }
}

template<typename Body>
void scriptGuardedVoid(QScriptContext *context, Body body)
{
    try {
        body();
    } catch (const Exception &e) {
        if (!context)
            throw;
        context->throwError(e.what());
    }
}

}

#endif

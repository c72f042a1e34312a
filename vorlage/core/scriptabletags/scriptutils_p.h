#ifndef VORLAGE_SCRIPTUTILS_P_H
#define VORLAGE_SCRIPTUTILS_P_H

// How errors cross between the template engine and the script engine.
// Script code never sees a C++ exception unwind through its frames, and
// the engine never sees a script exception left pending after a call.

#include "exception.h"
#include "safestring.h"

#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptable>
#include <QStringList>
#include <QVariant>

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
// A template value as a script reads it: safe strings as their text (the
// script engine knows no such type and would hand over an opaque object),
// inside lists and maps too, and a missing value as the empty text the
// engine prints for it. Numbers, booleans and objects pass as they are.
inline QVariant toScriptVariant(const QVariant &value)
{
    const int type = value.userType();
    if (!value.isValid())
        return QString(QLatin1String(""));
    if (type == qMetaTypeId<SafeString>())
        return value.value<SafeString>().get();
    if (type == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant &element : list)
            element = toScriptVariant(element);
        return list;
    }
    if (type == QMetaType::QVariantHash) {
        QVariantHash hash = value.toHash();
        for (QVariant &element : hash)
            element = toScriptVariant(element);
        return hash;
    }
    if (type == QMetaType::QVariantMap) {
        QVariantMap map = value.toMap();
        for (QVariant &element : map)
            element = toScriptVariant(element);
        return map;
    }
    return value;
}

template <typename Result, typename Body> Result scriptGuarded(QScriptContext *context, Body body)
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

template <typename Body> void scriptGuardedVoid(QScriptContext *context, Body body)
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

#ifndef VORLAGE_SCRIPTUTILS_P_H
#define VORLAGE_SCRIPTUTILS_P_H

// How errors cross between the template engine and the script engine.
// Script code never sees a C++ exception unwind through its frames, and
// the engine never sees a script exception left pending after a call.

#include "exception.h"
#include "safestring.h"
#include "util_p.h"

#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptable>
#include <QStringList>
#include <QVariant>

namespace Vorlage
{

// Marks a script error made from a template error (by scriptGuarded below).
const char *const TemplateErrorProperty = "templateError";

// Turns a pending script exception into a template error and clears it, so
// the next call into the script engine starts clean.
inline void throwPendingScriptError(QScriptEngine *engine)
{
    if (!engine || !engine->hasUncaughtException())
        return;
    const QScriptValue exception = engine->uncaughtException();
    QString message;
    if (exception.property(QLatin1String(TemplateErrorProperty)).toBool()) {
        // A template error that passed through script code says what and
        // where already. Another backtrace at each tag it passes on its way
        // out of nested script tags would grow the message with the cube of
        // their depth.
        message = exception.property(QStringLiteral("message")).toString();
    } else {
        // The backtrace is empty for errors raised by native code, so the
        // exception's own text leads.
        QStringList parts{exception.toString()};
        parts << engine->uncaughtExceptionBacktrace();
        message = parts.join(QLatin1Char(' '));
    }
    engine->clearExceptions();
    throw Exception(TagSyntaxError, message);
}

// A template error as the error of the calling script.
inline void throwScriptError(QScriptContext *context, const Exception &e)
{
    QScriptValue error = context->throwError(e.what());
    error.setProperty(QLatin1String(TemplateErrorProperty), true, QScriptValue::SkipInEnumeration);
}

// Runs a wrapper slot's body; a template error inside it becomes a script
// error of the calling script. Called from C++ (no script context), the
// error goes on as it is.
// A template value as a script reads it: safe strings as their text (the
// script engine knows no such type and would hand over an opaque object),
// inside lists and maps too, and a missing value as the empty text the
// engine prints for it. Numbers, booleans and objects pass as they are.
// Lists and maps nested deeper than MaxValueDepth are refused: the script
// engine turns them into arrays and objects one recursion per level.
inline QVariant toScriptVariant(const QVariant &value, int depth = 0)
{
    const int type = value.userType();
    if (!value.isValid())
        return QString(QLatin1String(""));
    if (type == qMetaTypeId<SafeString>())
        return value.value<SafeString>().get();
    if (type != QMetaType::QVariantList && type != QMetaType::QVariantHash && type != QMetaType::QVariantMap)
        return value;
    if (depth >= MaxValueDepth) {
        throw Exception(
            TagSyntaxError,
            QStringLiteral("A value nested more than %1 deep cannot be handed to a script").arg(MaxValueDepth));
    }
    if (type == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant &element : list)
            element = toScriptVariant(element, depth + 1);
        return list;
    }
    if (type == QMetaType::QVariantHash) {
        QVariantHash hash = value.toHash();
        for (QVariant &element : hash)
            element = toScriptVariant(element, depth + 1);
        return hash;
    }
    QVariantMap map = value.toMap();
    for (QVariant &element : map)
        element = toScriptVariant(element, depth + 1);
    return map;
}

template <typename Result, typename Body> Result scriptGuarded(QScriptContext *context, Body body)
{
    try {
        return body();
    } catch (const Exception &e) {
        if (!context)
            throw;
        throwScriptError(context, e);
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
        throwScriptError(context, e);
    }
}

}

#endif

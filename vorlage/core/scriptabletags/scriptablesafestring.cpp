/*
 * Wraps a SafeString so that scripts can read its text and read or change its safety mark. The
 * function behind "mark_safe" changes an existing wrapper in place, makes a new one for a plain
 * string and answers null for anything else, such as the number 5.
 */
#include "scriptablesafestring.h"

#include "util.h"

#include <QScriptContext>
#include <QScriptEngine>

ScriptableSafeString::ScriptableSafeString(QObject *parent)
    : QObject(parent)
{
}

void ScriptableSafeString::setContent(const Vorlage::SafeString &content)
{
    m_safeString = content;
}

Vorlage::SafeString ScriptableSafeString::wrappedString() const
{
    return m_safeString;
}

bool ScriptableSafeString::isSafe() const
{
    return m_safeString.isSafe();
}

void ScriptableSafeString::setSafety(bool safeness)
{
    m_safeString.setSafety(safeness ? Vorlage::SafeString::Safe : Vorlage::SafeString::NotSafe);
}

QString ScriptableSafeString::rawString() const
{
    return m_safeString.get();
}

QScriptValue markSafeFunction(QScriptContext *context, QScriptEngine *engine)
{
    const QScriptValue input = context->argument(0);
    if (input.isQObject()) {
        auto *safeString = qobject_cast<ScriptableSafeString *>(input.toQObject());
        if (!safeString)
            return engine->nullValue();
        // Marks the object passed in, not a copy, so other script variables that refer to it see
        // the change.
        safeString->setSafety(true);
        return engine->newQObject(safeString);
    }
    if (input.isString()) {
        // The engine as parent deletes it in the end; newQObject() by default leaves ownership
        // with C++.
        auto *safeString = new ScriptableSafeString(engine);
        safeString->setContent(Vorlage::markSafe(Vorlage::SafeString(input.toString())));
        return engine->newQObject(safeString);
    }
    return engine->nullValue();
}

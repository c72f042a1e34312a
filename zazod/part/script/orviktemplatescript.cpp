#include "orviktemplatescript.h"

#include <vdebug.h>

#include <QScriptEngine>
#include <QScriptValue>

ZazodTemplateScript::ZazodTemplateScript(const QString &source)
    : m_source(source)
{
}

ZazodTemplateScript::~ZazodTemplateScript() = default;

bool ZazodTemplateScript::load()
{
    if (m_engine)
        return true;
    if (m_loadFailed)
        return false;
    std::unique_ptr<QScriptEngine> engine(new QScriptEngine);
    engine->evaluate(m_source);
    if (engine->hasUncaughtException()) {
        vWarning(13050) << "Error loading template script:" << engine->uncaughtException().toString();
        m_loadFailed = true;
        return false;
    }
    m_engine = std::move(engine);
    return true;
}

QString ZazodTemplateScript::invoke(ZazodView *view, const QString &functionName, const QString &text)
{
    Q_UNUSED(view);
    if (!load())
        return QString();
    m_engine->clearExceptions();
    QScriptValue function = m_engine->globalObject().property(functionName);
    if (!function.isFunction())
        return QString();
    const QScriptValue result = function.call(QScriptValue(), QScriptValueList() << QScriptValue(m_engine.get(), text));
    if (m_engine->hasUncaughtException()) {
        vWarning(13050) << "Error while calling helper function" << m_engine->uncaughtException().toString()
                        << m_engine->uncaughtExceptionBacktrace();
        m_engine->clearExceptions();
        return QString();
    }
    if (result.isNull() || result.isUndefined())
        return QString();
    return result.toString();
}

#include "orviktemplatescript.h"

#include <QScriptEngine>
#include <QScriptValue>

ZazodTemplateScript::ZazodTemplateScript(const QString &source)
    : ZazodScript(source, InputText)
{
}

ZazodTemplateScript::~ZazodTemplateScript() = default;

QString ZazodTemplateScript::invoke(ZazodView *view, const QString &functionName, const QString &text)
{
    if (!setView(view))
        return QString();
    clearExceptions();
    QScriptValue func = function(functionName);
    if (!func.isFunction())
        return QString();
    const QScriptValue result = func.call(QScriptValue(), QScriptValueList() << QScriptValue(engine(), text));
    if (engine()->hasUncaughtException()) {
        displayBacktrace(result, QStringLiteral("Error while calling helper function"));
        return QString();
    }
    if (result.isNull())
        return QString();
    return result.toString();
}

/*
 * Runs one named script function on a text and hands back its result, with the call made inside
 * runLimited(). The view is set first, and each way to fail ends in a null text.
 */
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
    QString answer;
    runLimited([&] {
        // An exception left by an earlier call would be taken for one of this call below.
        clearExceptions();
        QScriptValue func = function(functionName);
        if (!func.isFunction())
            return;
        const QScriptValue result = func.call(QScriptValue(), QScriptValueList() << QScriptValue(engine(), text));
        if (engine()->hasUncaughtException()) {
            displayBacktrace(result, QStringLiteral("Error while calling helper function"));
            return;
        }
        // Only a script null leaves the answer null; undefined becomes the text "undefined".
        if (!result.isNull())
            answer = result.toString();
    });
    // A stopped run counts as failed even if an answer was already stored.
    return stopped() ? QString() : answer;
}

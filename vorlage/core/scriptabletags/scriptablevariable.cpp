/*
 * Lets scripts build a variable from text and evaluate it against a context. The constructor
 * function hands the text to the variable, and both evaluating slots run under scriptGuarded, so
 * an Exception becomes an error of the calling script.
 */
#include "scriptablevariable.h"

#include "scriptablecontext.h"
#include "scriptutils_p.h"

#include <memory>

ScriptableVariable::ScriptableVariable(QObject *parent)
    : QObject(parent)
{
}

void ScriptableVariable::setContent(const QString &content)
{
    m_variable = Vorlage::Variable(content);
}

QVariant ScriptableVariable::resolve(ScriptableContext *c)
{
    if (!c)
        return QVariant();
    // The conversion belongs inside the guard: toScriptVariant itself throws for lists and maps
    // nested too deep.
    return Vorlage::scriptGuarded<QVariant>(
        context(), [&] { return Vorlage::toScriptVariant(m_variable.resolve(c->templateContext())); });
}

bool ScriptableVariable::isTrue(ScriptableContext *c)
{
    if (!c)
        return false;
    return Vorlage::scriptGuarded<bool>(context(), [&] { return m_variable.isTrue(c->templateContext()); });
}

QScriptValue ScriptableVariableConstructor(QScriptContext *context, QScriptEngine *engine)
{
    // Frees the wrapper when setContent throws.
    std::unique_ptr<ScriptableVariable> variable(new ScriptableVariable);
    try {
        variable->setContent(context->argument(0).toString());
    } catch (const Vorlage::Exception &e) {
        return context->throwError(e.what());
    }
    // It has no parent: the script collects it.
    return engine->newQObject(variable.release(), QScriptEngine::AutoOwnership);
}

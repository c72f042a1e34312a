/*
 * Lets a script compile a filter expression once and evaluate it against the context of each
 * rendering. The constructor function compiles the text through init(). After that resolve(),
 * isTrue() and equals() unwrap the ScriptableContext they are given and evaluate inside the script
 * guard; a null context gives an invalid value or false.
 */
#include "scriptablefilterexpression.h"

#include "parser.h"
#include "scriptablecontext.h"
#include "scriptableparser.h"
#include "scriptutils_p.h"
#include "util.h"

#include <memory>

ScriptableFilterExpression::ScriptableFilterExpression(QObject *parent)
    : QObject(parent)
{
}

void ScriptableFilterExpression::init(const QString &content, Vorlage::Parser *parser)
{
    m_filterExpression = Vorlage::FilterExpression(content, parser);
}

QVariant ScriptableFilterExpression::resolve(ScriptableContext *c)
{
    if (!c)
        return QVariant();
    return Vorlage::scriptGuarded<QVariant>(
        context(), [&] { return Vorlage::toScriptVariant(m_filterExpression.resolve(c->templateContext())); });
}

bool ScriptableFilterExpression::isTrue(ScriptableContext *c)
{
    if (!c)
        return false;
    return Vorlage::scriptGuarded<bool>(context(), [&] { return m_filterExpression.isTrue(c->templateContext()); });
}

bool ScriptableFilterExpression::equals(ScriptableFilterExpression *other, ScriptableContext *scriptableC)
{
    if (!other || !scriptableC)
        return false;
    return Vorlage::scriptGuarded<bool>(context(), [&] {
        Vorlage::Context *c = scriptableC->templateContext();
        return Vorlage::equals(m_filterExpression.resolve(c), other->m_filterExpression.resolve(c));
    });
}

QScriptValue ScriptableFilterExpressionConstructor(QScriptContext *context, QScriptEngine *engine)
{
    QObject *parserObject = context->argument(1).toQObject();
    Vorlage::Parser *parser = qobject_cast<Vorlage::Parser *>(parserObject);
    // A tag factory receives a ScriptableParser, which is no Vorlage::Parser, so the first cast
    // fails and the real parser is taken out of the wrapper. With any other argument parser stays
    // null.
    if (!parser) {
        if (auto *scriptableParser = qobject_cast<ScriptableParser *>(parserObject))
            parser = scriptableParser->parser();
    }
    // Held by the unique_ptr until init() has succeeded, so a failure there frees it at once.
    // After release() its parent, the engine, deletes it.
    std::unique_ptr<ScriptableFilterExpression> expression(new ScriptableFilterExpression(engine));
    try {
        expression->init(context->argument(0).toString(), parser);
    } catch (const Vorlage::Exception &e) {
        return context->throwError(e.what());
    }
    return engine->newQObject(expression.release());
}

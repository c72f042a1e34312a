/*
 * Turns one template tag into a node by calling a script function with the tag's text and a
 * temporary parser wrapper. Before the call getNode() checks the script engine, any pending script
 * error and the function itself. Afterwards it checks for errors again and tests whose node came
 * back before the parser becomes its parent.
 */
#include "scriptablenodefactory.h"

#include "engine.h"
#include "parser.h"
#include "scriptableparser.h"
#include "scriptutils_p.h"
#include "template.h"

#include <memory>

ScriptableNodeFactory::ScriptableNodeFactory(QObject *parent)
    : Vorlage::AbstractNodeFactory(parent)
{
}

void ScriptableNodeFactory::setScriptEngine(QScriptEngine *engine)
{
    m_scriptEngine = engine;
}

void ScriptableNodeFactory::setFactory(QScriptValue factoryMethod)
{
    m_factoryMethod = factoryMethod;
}

void ScriptableNodeFactory::setEngine(Vorlage::Engine *engine)
{
    // Stored on the script engine, not in the factory, so factories that share a script engine
    // share this value and the last call wins.
    if (m_scriptEngine)
        m_scriptEngine->setProperty("templateEngine", QVariant::fromValue(engine));
}

Vorlage::Node *ScriptableNodeFactory::getNode(const QString &tagContent, Vorlage::Parser *p) const
{
    if (!m_scriptEngine)
        throw Vorlage::Exception(Vorlage::TagSyntaxError,
                                 QStringLiteral("The script engine of this tag no longer exists"));
    // An error left by earlier script code is raised here, so that it is not taken for one of this
    // tag's function.
    Vorlage::throwPendingScriptError(m_scriptEngine);
    // ScriptableTagLibrary looks the function up by name without a check, so a misspelt name first
    // shows here. For the text "if x" the message names "if".
    if (!m_factoryMethod.isFunction()) {
        throw Vorlage::Exception(Vorlage::TagSyntaxError,
                                 QStringLiteral("The factory of tag %1 is not a script function")
                                     .arg(tagContent.section(QLatin1Char(' '), 0, 0)));
    }

    // The parser object is good for this call only: it goes when the call ends.
    std::unique_ptr<ScriptableParser> scriptableParser(new ScriptableParser(p, m_scriptEngine));
    const QScriptValue parserObject = m_scriptEngine->newQObject(scriptableParser.get());

    QScriptValue factory = m_factoryMethod;
    const QScriptValue result = factory.call(factory, QScriptValueList{QScriptValue(tagContent), parserObject});
    Vorlage::throwPendingScriptError(m_scriptEngine);

    // A result that is no node, such as undefined, gives a null pointer rather than an exception.
    Vorlage::Node *node = qobject_cast<Vorlage::Node *>(result.toQObject());
    if (!node)
        return nullptr;
    // Taking a node away from another template would leave that template
    // with a node it no longer owns.
    const Vorlage::TemplateImpl *owner = node->containerTemplate();
    if (owner && owner != p->parent()) {
        throw Vorlage::Exception(Vorlage::TagSyntaxError,
                                 QStringLiteral("The factory of tag %1 returned a node of template %2")
                                     .arg(tagContent.section(QLatin1Char(' '), 0, 0), owner->objectName()));
    }
    node->setParent(p);
    return node;
}

/*
 * Bridges a template node to two script values: the object the script node lives in and its render
 * function. The constructor function runs the script node and stores both; render() later calls
 * the function with that object as "this" and writes what it returns. Node lists reach the render
 * function as properties of the same object, set through setNodeList().
 */
#include "scriptablenode.h"

#include "outputstream.h"
#include "scriptablecontext.h"
#include "scriptutils_p.h"

#include <QScriptContext>

ScriptableNode::ScriptableNode(QObject *parent)
    : Vorlage::Node(parent)
{
}

void ScriptableNode::setScriptEngine(QScriptEngine *engine)
{
    m_scriptEngine = engine;
}

void ScriptableNode::init(const QScriptValue &concreteNode, const QScriptValue &renderMethod)
{
    m_concreteNode = concreteNode;
    m_renderMethod = renderMethod;
}

QScriptEngine *ScriptableNode::engine() const
{
    return m_scriptEngine.data();
}

void ScriptableNode::setNodeList(const QString &name, const QObjectList &objects)
{
    if (!m_scriptEngine)
        return;
    // After setNodeList("nodelist", [a, b]) the render function finds an array of length 2 in
    // this.nodelist.
    QScriptValue array = m_scriptEngine->newArray(objects.size());
    for (int i = 0; i < objects.size(); ++i)
        array.setProperty(i, m_scriptEngine->newQObject(objects.at(i)));
    m_concreteNode.setProperty(name, array, QScriptValue::KeepExistingFlags);
}

void ScriptableNode::render(Vorlage::OutputStream *stream, Vorlage::Context *c) const
{
    if (!m_scriptEngine) {
        throw Vorlage::Exception(Vorlage::TagSyntaxError,
                                 QStringLiteral("The script engine of node %1 no longer exists").arg(objectName()));
    }
    ScriptableContext scriptableContext(c);
    QScriptValue renderMethod = m_renderMethod;
    const QScriptValue result = renderMethod.call(m_concreteNode,
                                                  QScriptValueList{m_scriptEngine->newQObject(&scriptableContext)});
    // Checked before anything is written, because a call that throws returns the thrown value,
    // which would otherwise land in the output.
    Vorlage::throwPendingScriptError(m_scriptEngine);
    // A render function without a return statement gives undefined, which would be printed as that
    // word. A returned 3 is written as "3".
    if (result.isValid() && !result.isUndefined())
        (*stream) << result.toString();
}

QScriptValue ScriptableNodeConstructor(QScriptContext *context, QScriptEngine *engine)
{
    const QString name = context->argument(0).toString();
    QScriptValue concreteNode = engine->globalObject().property(name);
    if (!concreteNode.isFunction())
        return context->throwError(QScriptContext::TypeError, QStringLiteral("No node function named %1").arg(name));

    // Argument 0 is the name, so new Node("Foo", a, b) calls Foo(a, b).
    QScriptValueList args;
    for (int i = 1; i < context->argumentCount(); ++i)
        args << context->argument(i);
    concreteNode.call(concreteNode, args);
    // The script node's exception stays pending for the caller to see.
    if (engine->hasUncaughtException())
        return engine->uncaughtException();

    // Read after the call, since the function body may have set render on "this", which is the
    // function object itself.
    const QScriptValue renderMethod = concreteNode.property(QStringLiteral("render"));

    // The engine is the first parent only: ScriptableNodeFactory::getNode() moves a node it
    // accepts to the parser.
    auto *node = new ScriptableNode(engine);
    node->setObjectName(name);
    node->setScriptEngine(engine);
    node->init(concreteNode, renderMethod);
    return engine->newQObject(node);
}

/*
 * Gives scripts an object around a compiled template, which they can render and whose nodes they
 * can read and replace. The constructor function compiles the text with the engine found in the
 * script engine's "templateEngine" property, and the slots then work on the shared template in
 * m_template. A node list the template refuses becomes a script error, or the template's own error
 * when no script is calling.
 */
#include "scriptabletemplate.h"

#include "engine.h"
#include "node.h"
#include "scriptablecontext.h"
#include "template_p.h"

#include <QScriptContext>
#include <QScriptEngine>

ScriptableTemplate::ScriptableTemplate(Vorlage::Template t, QObject *parent)
    : QObject(parent)
    , m_template(t)
{
}

QString ScriptableTemplate::render(ScriptableContext *c) const
{
    if (!c)
        return QString();
    return m_template->render(c->templateContext());
}

QObjectList ScriptableTemplate::nodeList() const
{
    QObjectList objects;
    const Vorlage::NodeList nodes = m_template->nodeList();
    for (Vorlage::Node *node : nodes)
        objects << node;
    return objects;
}

void ScriptableTemplate::setNodeList(const QObjectList &list)
{
    Vorlage::NodeList nodes;
    for (QObject *object : list) {
        // Null entries and objects that are not nodes drop out, so the list set can be shorter
        // than the one passed.
        if (auto *node = qobject_cast<Vorlage::Node *>(object))
            nodes.append(node);
    }
    // A list the template cannot keep alive fails the calling script.
    const QString refused = m_template->d_func()->replaceNodeList(nodes);
    if (!refused.isEmpty()) {
        // The context is null when C++ calls the slot directly.
        if (QScriptContext *c = context())
            c->throwError(refused);
        else
            m_template->d_func()->setError(Vorlage::TagSyntaxError, refused);
    }
}

QScriptValue ScriptableTemplateConstructor(QScriptContext *context, QScriptEngine *engine)
{
    const QString content = context->argument(0).toString();
    const QString name = context->argument(1).toString();
    QObject *parent = context->argument(2).toQObject();
    auto *templateEngine = engine->property("templateEngine").value<Vorlage::Engine *>();
    // An invalid value returned from here would crash the script engine:
    // scripts get undefined.
    if (!templateEngine)
        return engine->undefinedValue();
    const Vorlage::Template t = templateEngine->newTemplate(content, name);
    // Without a parent the script collects it.
    return engine->newQObject(new ScriptableTemplate(t, parent), QScriptEngine::AutoOwnership);
}

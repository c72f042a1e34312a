/*
 * Forwards script calls to the template context it wraps, so a variable inserted by a render
 * function goes straight into that context. Lookups and node rendering run inside the script
 * guard, which is given the calling script's context(). The calls to insert, push and pop go
 * through directly.
 */
#include "scriptablecontext.h"

#include "context.h"
#include "node.h"
#include "outputstream.h"
#include "scriptutils_p.h"

#include <QTextStream>

ScriptableContext::ScriptableContext(Vorlage::Context *c, QObject *parent)
    : QObject(parent)
    , m_c(c)
{
}

Vorlage::Context *ScriptableContext::templateContext() const
{
    return m_c;
}

QVariant ScriptableContext::lookup(const QString &name)
{
    return Vorlage::scriptGuarded<QVariant>(context(), [&] { return Vorlage::toScriptVariant(m_c->lookup(name)); });
}

void ScriptableContext::insert(const QString &name, const QVariant &variant)
{
    m_c->insert(name, variant);
}

void ScriptableContext::push()
{
    m_c->push();
}

void ScriptableContext::pop()
{
    m_c->pop();
}

QString ScriptableContext::render(const QObjectList &list) const
{
    Vorlage::NodeList nodes;
    // Objects that are not nodes are skipped: of a node, a plain object and a node, two are
    // rendered, in list order.
    for (QObject *object : list) {
        if (auto *node = qobject_cast<Vorlage::Node *>(object))
            nodes.append(node);
    }
    QString output;
    QTextStream textStream(&output, QIODevice::ReadWrite);
    Vorlage::OutputStream stream(&textStream);
    Vorlage::scriptGuardedVoid(context(), [&] { nodes.render(&stream, m_c); });
    textStream.flush();
    return output;
}

/*
 * Passes a script's parser calls on to the real parser, held through a QPointer that turns null
 * when the parser is deleted. From then on parse(), skipPast() and loadLib() throw inside the
 * script guard, while the token methods return a default value or do nothing. The parse()
 * overloads all end in the one that takes a list of stop tags, which also settles who owns the new
 * nodes.
 */
#include "scriptableparser.h"

#include "parser.h"
#include "scriptutils_p.h"
#include "template.h"

namespace
{
Vorlage::Exception parserGone()
{
    return Vorlage::Exception(Vorlage::TagSyntaxError, QStringLiteral("The parser of this tag is no longer running"));
}
}

ScriptableParser::ScriptableParser(Vorlage::Parser *p, QObject *parent)
    : QObject(parent)
    , m_p(p)
{
}

Vorlage::Parser *ScriptableParser::parser() const
{
    return m_p.data();
}

QObjectList ScriptableParser::parse(QObject *parent, const QString &stopAt)
{
    return parse(parent, QStringList{stopAt});
}

QObjectList ScriptableParser::parse(QObject *parent, const QStringList &stopAt)
{
    return Vorlage::scriptGuarded<QObjectList>(context(), [&] {
        if (!m_p)
            throw parserGone();
        // Null for a null parent or an object that is no node; the owner check is then skipped and
        // the parser gets a null parent.
        Vorlage::Node *parentNode = qobject_cast<Vorlage::Node *>(parent);
        // The new nodes belong to their parent: one of another template
        // would take them away with it while this template uses them.
        const Vorlage::TemplateImpl *owner = parentNode ? parentNode->containerTemplate() : nullptr;
        if (owner && owner != m_p->parent()) {
            throw Vorlage::Exception(
                Vorlage::TagSyntaxError,
                QStringLiteral("Cannot parse into a node of template %1").arg(owner->objectName()));
        }
        const Vorlage::NodeList nodes = m_p->parse(parentNode, stopAt);
        QObjectList objects;
        for (Vorlage::Node *node : nodes) {
            // Nodes without a node parent go to the template being compiled,
            // which deletes them with the rest of its nodes.
            if (!node->parent())
                node->setParent(m_p->parent());
            objects << node;
        }
        return objects;
    });
}

QObjectList ScriptableParser::parse(QObject *parent)
{
    return parse(parent, QStringList());
}

void ScriptableParser::skipPast(const QString &tag)
{
    Vorlage::scriptGuardedVoid(context(), [&] {
        if (!m_p)
            throw parserGone();
        m_p->skipPast(tag);
    });
}

Vorlage::Token ScriptableParser::takeNextToken()
{
    // The script receives a plain object with tokenType and content, through the conversion that
    // ScriptableTagLibrary registers.
    return m_p ? m_p->takeNextToken() : Vorlage::Token();
}

bool ScriptableParser::hasNextToken() const
{
    // False once the parser is gone, so a script loop on this test ends instead of failing.
    return m_p && m_p->hasNextToken();
}

void ScriptableParser::removeNextToken()
{
    if (m_p)
        m_p->removeNextToken();
}

void ScriptableParser::loadLib(const QString &name)
{
    Vorlage::scriptGuardedVoid(context(), [&] {
        if (!m_p)
            throw parserGone();
        m_p->loadLib(name);
    });
}

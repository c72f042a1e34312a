#include "node.h"

#include "context.h"
#include "metaenumvariable.h"
#include "outputstream.h"
#include "template.h"
#include "util.h"

#include <QRegularExpression>

using namespace Vorlage;

Node::Node(QObject *parent)
    : QObject(parent)
{
}

Node::~Node() = default;

bool Node::mustBeFirst() const
{
    return false;
}

void Node::streamValueInContext(OutputStream *stream, const QVariant &input, Context *c) const
{
    SafeString text;
    if (input.userType() == QMetaType::QVariantList) {
        text = toString(input.value<QVariantList>());
    } else if (input.userType() == qMetaTypeId<MetaEnumVariable>()) {
        const MetaEnumVariable mev = input.value<MetaEnumVariable>();
        if (mev.value >= 0)
            (*stream) << QString::number(mev.value);
    } else {
        text = getSafeString(input);
    }
    if (c->autoEscape() && !text.isSafe())
        text.setNeedsEscape(true);
    (*stream) << text;
}

TemplateImpl *Node::containerTemplate() const
{
    for (QObject *object = parent(); object; object = object->parent()) {
        if (TemplateImpl *t = qobject_cast<TemplateImpl *>(object))
            return t;
    }
    return nullptr;
}

// NodeList

static bool isText(Vorlage::Node *node)
{
    return qobject_cast<TextNode *>(node) != nullptr;
}

NodeList::NodeList()
    : m_containsNonText(false)
{
}

NodeList::NodeList(const NodeList &list)
    : QList<Vorlage::Node *>(list)
    , m_containsNonText(list.m_containsNonText)
{
}

NodeList::NodeList(const QList<Vorlage::Node *> &list)
    : QList<Vorlage::Node *>(list)
    , m_containsNonText(false)
{
    for (Vorlage::Node *node : list) {
        if (!isText(node)) {
            m_containsNonText = true;
            break;
        }
    }
}

NodeList &NodeList::operator=(const NodeList &list)
{
    QList<Vorlage::Node *>::operator=(list);
    m_containsNonText = list.m_containsNonText;
    return *this;
}

NodeList::~NodeList() = default;

void NodeList::append(Vorlage::Node *node)
{
    if (!m_containsNonText && !isText(node))
        m_containsNonText = true;
    QList<Vorlage::Node *>::append(node);
}

void NodeList::append(const QList<Vorlage::Node *> &nodeList)
{
    if (!m_containsNonText) {
        for (Vorlage::Node *node : nodeList) {
            if (!isText(node)) {
                m_containsNonText = true;
                break;
            }
        }
    }
    QList<Vorlage::Node *>::append(nodeList);
}

bool NodeList::containsNonText() const
{
    return m_containsNonText;
}

void NodeList::render(OutputStream *stream, Context *c) const
{
    for (int i = 0; i < size(); ++i)
        at(i)->render(stream, c);
}

// TextNode and VariableNode

TextNode::TextNode(const QString &content, QObject *parent)
    : Node(parent)
    , m_content(content)
{
}

void TextNode::render(OutputStream *stream, Context *c) const
{
    Q_UNUSED(c)
    (*stream) << m_content;
}

VariableNode::VariableNode(const FilterExpression &fe, QObject *parent)
    : Node(parent)
    , m_filterExpression(fe)
{
}

void VariableNode::render(OutputStream *stream, Context *c) const
{
    const QVariant value = m_filterExpression.resolve(c);
    if (!value.isValid())
        return;
    streamValueInContext(stream, value, c);
}

// AbstractNodeFactory

AbstractNodeFactory::AbstractNodeFactory(QObject *parent)
    : QObject(parent)
{
}

AbstractNodeFactory::~AbstractNodeFactory() = default;

void AbstractNodeFactory::setEngine(Engine *engine)
{
    Q_UNUSED(engine)
}

QStringList AbstractNodeFactory::smartSplit(const QString &str) const
{
    // Compiled once; each call matches with its own match objects.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(((?:[^\s\'\"]*(?:(?:"(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')[^\s'"]*)+)|\S+))re"));
    QStringList result;
    QRegularExpressionMatchIterator it = pattern.globalMatch(str);
    while (it.hasNext())
        result.append(it.next().captured());
    return result;
}

QList<FilterExpression> AbstractNodeFactory::getFilterExpressionList(const QStringList &list, Parser *p) const
{
    QList<FilterExpression> expressions;
    for (const QString &item : list)
        expressions.append(FilterExpression(item, p));
    return expressions;
}

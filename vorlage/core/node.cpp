#include "node.h"

#include "context.h"
#include "exception.h"
#include "metaenumvariable.h"
#include "outputstream.h"
#include "template.h"
#include "util.h"
#include "util_p.h"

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
        QString printed;
        if (!appendPrintedList(input.value<QVariantList>(), MaxValueDepth, printed)) {
            throw Exception(TagSyntaxError,
                            QStringLiteral("A list nested more than %1 deep cannot be printed").arg(MaxValueDepth));
        }
        text = SafeString(printed, SafeString::NotSafe);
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

namespace
{
// The white space between arguments: blank, tab, line feed, vertical tab,
// form feed and carriage return, as in a regular expression's \s.
bool isArgumentSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Cuts a tag's text into arguments. An argument is a run of characters that
// holds at least one closed quoted string (a backslash escapes the next
// character but a line feed inside it; characters that are neither white
// space nor quotes may stand before, between and after the quoted parts), or
// else a run of characters that are not white space. Scanned by hand rather
// than with a regular expression, whose backtracking stack gives out on long
// quoted strings and then drops the rest of the tag.
class ArgumentSplitter
{
public:
    explicit ArgumentSplitter(const QString &text)
        : m_text(text)
        , m_size(text.size())
    {
    }

    QStringList split()
    {
        QStringList result;
        int pos = 0;
        while (pos < m_size) {
            if (isArgumentSpace(m_text.at(pos))) {
                ++pos;
                continue;
            }
            const int end = quotedArgumentEnd(pos);
            const int argumentEnd = end >= 0 ? end : wordEnd(pos);
            result.append(m_text.mid(pos, argumentEnd - pos));
            pos = argumentEnd;
        }
        return result;
    }

private:
    // Past the characters from pos on that are neither white space nor quotes.
    int plainEnd(int pos) const
    {
        while (pos < m_size && !isArgumentSpace(m_text.at(pos)) && !isQuote(m_text.at(pos)))
            ++pos;
        return pos;
    }

    int wordEnd(int pos) const
    {
        while (pos < m_size && !isArgumentSpace(m_text.at(pos)))
            ++pos;
        return pos;
    }

    // The end of the argument from start that holds closed quoted strings,
    // or -1 when its first quote is not closed (or there is none).
    int quotedArgumentEnd(int start)
    {
        int pos = plainEnd(start);
        int end = -1;
        while (pos < m_size && isQuote(m_text.at(pos))) {
            const int close = closingQuoteEnd(pos);
            if (close < 0)
                break;
            pos = plainEnd(close);
            end = pos;
        }
        return end;
    }

    // Past the quote that closes the one at pos, or -1 when there is none.
    int closingQuoteEnd(int pos)
    {
        const QChar quote = m_text.at(pos);
        const int kind = quote == QLatin1Char('"') ? 0 : 1;
        // A quote of the same kind that an earlier unclosed string passed
        // over lies inside that string, escaped: scanning from it would walk
        // the same characters to the same dead end. Remembering the end keeps
        // the split linear in the length of the text.
        if (pos < m_unclosedUpTo[kind])
            return -1;
        for (int i = pos + 1; i < m_size; ++i) {
            const QChar c = m_text.at(i);
            if (c == quote)
                return i + 1;
            if (c == QLatin1Char('\\')) {
                if (i + 1 >= m_size || m_text.at(i + 1) == QLatin1Char('\n')) {
                    m_unclosedUpTo[kind] = i;
                    return -1;
                }
                ++i;
            }
        }
        m_unclosedUpTo[kind] = m_size;
        return -1;
    }

    const QString &m_text;
    const int m_size;
    int m_unclosedUpTo[2] = {0, 0};
};
}

QStringList AbstractNodeFactory::smartSplit(const QString &str) const
{
    return ArgumentSplitter(str).split();
}

QList<FilterExpression> AbstractNodeFactory::getFilterExpressionList(const QStringList &list, Parser *p) const
{
    QList<FilterExpression> expressions;
    for (const QString &item : list)
        expressions.append(FilterExpression(item, p));
    return expressions;
}

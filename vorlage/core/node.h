#ifndef VORLAGE_NODE_H
#define VORLAGE_NODE_H

#include "filterexpression.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace Vorlage
{

class Context;
class Engine;
class OutputStream;
class Parser;
class TemplateImpl;

// One piece of a compiled template. Tag libraries derive their nodes from
// it; the template or an enclosing node owns it as a child object.
class Node : public QObject
{
    Q_OBJECT

public:
    explicit Node(QObject *parent = nullptr);
    ~Node() override;

    virtual void render(OutputStream *stream, Context *c) const = 0;

    // A node that may only follow text in its node list.
    virtual bool mustBeFirst() const;

    // The template this node belongs to, through enclosing nodes.
    TemplateImpl *containerTemplate() const;

protected:
    // Writes a value the way variable tags print it.
    void streamValueInContext(OutputStream *stream, const QVariant &input, Context *c) const;
};

// The nodes of one level of a template, rendered in order. Does not own
// its nodes; remembers whether anything but text was added.
class NodeList : public QList<Vorlage::Node *>
{
public:
    NodeList();
    NodeList(const NodeList &list);
    NodeList(const QList<Vorlage::Node *> &list);
    NodeList &operator=(const NodeList &list);
    ~NodeList();

    void append(Vorlage::Node *node);
    void append(const QList<Vorlage::Node *> &nodeList);
    bool containsNonText() const;

    void render(OutputStream *stream, Context *c) const;

private:
    bool m_containsNonText;
};

// Literal text between tags.
class TextNode : public Node
{
    Q_OBJECT

public:
    explicit TextNode(const QString &content, QObject *parent = nullptr);

    void render(OutputStream *stream, Context *c) const override;

private:
    QString m_content;
};

// The output of one variable tag.
class VariableNode : public Node
{
    Q_OBJECT

public:
    explicit VariableNode(const FilterExpression &fe, QObject *parent = nullptr);

    void render(OutputStream *stream, Context *c) const override;

private:
    FilterExpression m_filterExpression;
};

// Builds the node of one block tag; tag libraries provide one per tag.
class AbstractNodeFactory : public QObject
{
    Q_OBJECT

public:
    explicit AbstractNodeFactory(QObject *parent = nullptr);
    ~AbstractNodeFactory() override;

    // tagContent is the whole tag text, its first word being the tag name.
    // Returning null fails the compilation.
    virtual Node *getNode(const QString &tagContent, Parser *p) const = 0;

    virtual void setEngine(Engine *engine);

    // Cuts a tag's text into arguments at white space, keeping quoted
    // strings (and words glued to them) whole.
    Q_INVOKABLE QStringList smartSplit(const QString &str) const;

    // One expression per argument, compiled with the parser's filters.
    QList<FilterExpression> getFilterExpressionList(const QStringList &list, Parser *p) const;
};

}

#endif

#ifndef VORLAGE_TEMPLATE_H
#define VORLAGE_TEMPLATE_H

#include "exception.h"
#include "node.h"

#include <QEnableSharedFromThis>
#include <QObject>
#include <QSharedPointer>

namespace Vorlage
{

class Context;
class Engine;
class OutputStream;
class TemplatePrivate;
class TemplateImpl;

}

class ScriptableTemplate;

namespace Vorlage
{

typedef QSharedPointer<TemplateImpl> Template;

// The compiled form of one template text: its nodes and the last error met
// while compiling or rendering it. Made by the engine, held as a Template;
// no Exception ever leaves it.
class TemplateImpl : public QObject, public QEnableSharedFromThis<TemplateImpl>
{
    Q_OBJECT

public:
    explicit TemplateImpl(const Engine *engine, QObject *parent = nullptr);
    TemplateImpl(const Engine *engine, bool smartTrim, QObject *parent = nullptr);
    ~TemplateImpl() override;

    void setContent(const QString &templateString);

    virtual QString render(Context *c) const;
    virtual OutputStream *render(OutputStream *stream, Context *c) const;

    NodeList nodeList() const;
    // Nodes of another template keep that template alive as long as this
    // one uses them; nodes of no template become this template's own. A
    // list that cannot be kept so is refused with an error and the node
    // list stays as it was.
    void setNodeList(const NodeList &list);

    Error error() const;
    QString errorString() const;

    // The engine while it lives, else null.
    const Engine *engine() const;

private:
    Q_DECLARE_PRIVATE_D(d_ptr, Template)
    TemplatePrivate *const d_ptr;
    friend class Engine;
    friend class ParserPrivate;
    friend class TemplatePrivate;
    friend class ::ScriptableTemplate;
};

}

#endif

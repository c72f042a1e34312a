/*
 * Compiles template text into nodes, renders them and lets the node list be replaced by nodes from
 * elsewhere. TemplateImpl is the public face; its state and the rules for sharing nodes sit in
 * TemplatePrivate. Exceptions from compiling and rendering are caught here, logged and kept as the
 * last error, so callers ask error() afterwards.
 */
#include "template.h"

#include "context.h"
#include "engine.h"
#include "lexer_p.h"
#include "outputstream.h"
#include "parser.h"
#include "rendercontext.h"
#include "template_p.h"

#include <QSet>
#include <QTextStream>

using namespace Vorlage;

// The engine is held by a weak pointer that turns null when the engine is destroyed, which is why
// setContent tests it before compiling.
TemplatePrivate::TemplatePrivate(const Engine *engine, bool smartTrim, TemplateImpl *t)
    : q_ptr(t)
    , m_error(NoError)
    , m_smartTrim(smartTrim)
    , m_engine(const_cast<Engine *>(engine))
{
}

NodeList TemplatePrivate::compileString(const QString &str)
{
    Lexer lexer(str);
    const QList<Token> tokens = lexer.tokenize(m_smartTrim ? Lexer::SmartTrim : Lexer::NoSmartTrim);
    Parser parser(tokens, q_ptr);
    return parser.parse(q_ptr);
}

// Follows m_nodeOwners from template to template. If A uses nodes of B and B uses nodes of C, A
// keeps C alive although C is not in A's own list.
bool TemplatePrivate::keepsAlive(const TemplateImpl *t) const
{
    // The templates kept alive from here, through the ones they keep.
    QList<const TemplatePrivate *> pending{this};
    // Each template is expanded once, even when several others hold it.
    QSet<const TemplatePrivate *> seen{this};
    while (!pending.isEmpty()) {
        const TemplatePrivate *d = pending.takeLast();
        for (const Template &owner : d->m_nodeOwners) {
            if (owner.data() == t)
                return true;
            const TemplatePrivate *next = owner->d_func();
            if (!seen.contains(next)) {
                seen.insert(next);
                pending.append(next);
            }
        }
    }
    return false;
}

QString TemplatePrivate::replaceNodeList(const NodeList &list)
{
    TemplateImpl *const q = q_ptr;
    // The loop only collects; parents and members change after it. A refusal at the last node
    // therefore leaves the nodes before it untouched.
    QList<Template> owners;
    QList<QObject *> adopted;
    for (Node *node : list) {
        TemplateImpl *owner = node->containerTemplate();
        // A strong pointer to itself would keep this template from ever being released.
        if (owner == q)
            continue;
        if (!owner) {
            // The node belongs to no template (a script made it): this one
            // takes it, with the nodes that enclose it.
            QObject *top = node;
            // Climbs to the outermost enclosing node, since giving a new parent to the inner one
            // alone would tear it out of the node that holds it.
            while (qobject_cast<Node *>(top->parent()))
                top = top->parent();
            if (!adopted.contains(top))
                adopted.append(top);
            continue;
        }
        // Null when the owner is not held by a shared pointer; its lifetime could then not be
        // extended.
        const Template strong = owner->sharedFromThis();
        if (!strong) {
            return QStringLiteral("Template %1 cannot use the nodes of template %2, which is not shared")
                .arg(q->objectName(), owner->objectName());
        }
        if (owners.contains(strong))
            continue;
        // Keeping each other alive, neither would ever be released.
        if (strong->d_func()->keepsAlive(q)) {
            return QStringLiteral("Template %1 cannot use the nodes of template %2, which already keeps it alive")
                .arg(q->objectName(), owner->objectName());
        }
        owners.append(strong);
    }
    for (QObject *top : qAsConst(adopted))
        top->setParent(q);
    m_nodeList = list;
    // The templates no longer used go after the new ones are held.
    m_nodeOwners = owners;
    // The empty answer means the list was taken.
    return QString();
}

// Const, with mutable members behind it, because render() is const and must still record its
// error.
void TemplatePrivate::setError(Error type, const QString &message) const
{
    m_error = type;
    m_errorString = message;
}

TemplateImpl::TemplateImpl(const Engine *engine, QObject *parent)
    : QObject(parent)
    , d_ptr(new TemplatePrivate(engine, false, this))
{
}

TemplateImpl::TemplateImpl(const Engine *engine, bool smartTrim, QObject *parent)
    : QObject(parent)
    , d_ptr(new TemplatePrivate(engine, smartTrim, this))
{
}

// The QObject destructor would delete the child nodes only after this body has freed d_ptr, and
// with it the plug-in pointers.
TemplateImpl::~TemplateImpl()
{
    // The nodes run plug-in code: they go before the plug-ins are released.
    qDeleteAll(findChildren<Node *>(QString(), Qt::FindDirectChildrenOnly));
    delete d_ptr;
}

void TemplateImpl::setContent(const QString &templateString)
{
    Q_D(Template);
    if (templateString.isEmpty())
        return;
    try {
        if (!d->m_engine) {
            throw Exception(TagSyntaxError,
                            QStringLiteral("The engine of template %1 no longer exists").arg(objectName()));
        }
        // Assigned only once compiling has succeeded, so a failing text leaves the earlier nodes
        // in place.
        d->m_nodeList = d->compileString(templateString);
    } catch (const Exception &e) {
        qWarning("\"%s\"", qPrintable(e.what()));
        d->setError(e.errorCode(), e.what());
    }
}

QString TemplateImpl::render(Context *c) const
{
    QString output;
    QTextStream textStream(&output, QIODevice::ReadWrite);
    OutputStream outputStream(&textStream);
    render(&outputStream, c);
    // The text stream buffers; without the flush the string could be returned incomplete.
    textStream.flush();
    return output;
}

OutputStream *TemplateImpl::render(OutputStream *stream, Context *c) const
{
    Q_D(const Template);
    c->clearExternalMedia();
    c->renderContext()->push();
    try {
        d->m_nodeList.render(stream, c);
    } catch (const Exception &e) {
        qWarning("\"%s\"", qPrintable(e.what()));
        d->setError(e.errorCode(), e.what());
    }
    // Stands after the catch, so the scope pushed above is also removed when a node throws an
    // Exception.
    c->renderContext()->pop();
    return stream;
}

NodeList TemplateImpl::nodeList() const
{
    Q_D(const Template);
    return d->m_nodeList;
}

void TemplateImpl::setNodeList(const NodeList &list)
{
    Q_D(Template);
    const QString refused = d->replaceNodeList(list);
    if (!refused.isEmpty()) {
        qWarning("\"%s\"", qPrintable(refused));
        d->setError(TagSyntaxError, refused);
    }
}

Error TemplateImpl::error() const
{
    Q_D(const Template);
    return d->m_error;
}

QString TemplateImpl::errorString() const
{
    Q_D(const Template);
    return d->m_errorString;
}

const Engine *TemplateImpl::engine() const
{
    Q_D(const Template);
    return d->m_engine.data();
}

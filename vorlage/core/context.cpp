/*
 * Holds the variables and settings a rendering uses, all kept in ContextPrivate. Variables live in
 * a list of hashes with the innermost scope in front: push adds one, insert writes to it, lookup
 * searches from it outward and pop drops it. The list always has at least one scope, which insert
 * relies on. Each context owns its own render context and shares its localizer by shared pointer.
 */
#include "context.h"

#include "nulllocalizer.h"
#include "rendercontext.h"
#include "util.h"

using namespace Vorlage;

namespace Vorlage
{
class ContextPrivate
{
public:
    ContextPrivate(Context *context, const QHash<QString, QVariant> &variables)
        : q_ptr(context)
        , autoescape(true)
        , mutating(false)
        , urlType(Context::AbsoluteUrls)
        , renderContext(new RenderContext)
        , localizer(new NullLocalizer)
    {
        // Becomes the outermost scope, even when empty, so index 0 exists from the start.
        variableHashes.append(variables);
    }

    ~ContextPrivate() { delete renderContext; }

    Context *const q_ptr;
    // Index 0 is the innermost scope.
    QList<QHash<QString, QVariant>> variableHashes;
    bool autoescape;
    bool mutating;
    QList<QPair<QString, QString>> externalMedia;
    Context::UrlType urlType;
    QString relativeMediaPath;
    // Owned and deleted by this object; the pointer never changes, so assigning to a context
    // leaves it in place.
    RenderContext *const renderContext;
    QSharedPointer<AbstractLocalizer> localizer;
};
}

Context::Context()
    : d_ptr(new ContextPrivate(this, QHash<QString, QVariant>()))
{
}

Context::Context(const QHash<QString, QVariant> &variables)
    : d_ptr(new ContextPrivate(this, variables))
{
}

// Starts as a fresh context with its own render context and a NullLocalizer, then takes over the
// rest by assignment.
Context::Context(const Context &other)
    : d_ptr(new ContextPrivate(this, QHash<QString, QVariant>()))
{
    *this = other;
}

Context &Context::operator=(const Context &other)
{
    if (&other == this)
        return *this;
    // The localizer and the render context stay this context's own.
    d_ptr->autoescape = other.d_ptr->autoescape;
    d_ptr->externalMedia = other.d_ptr->externalMedia;
    d_ptr->mutating = other.d_ptr->mutating;
    d_ptr->variableHashes = other.d_ptr->variableHashes;
    d_ptr->urlType = other.d_ptr->urlType;
    d_ptr->relativeMediaPath = other.d_ptr->relativeMediaPath;
    return *this;
}

Context::~Context()
{
    delete d_ptr;
}

bool Context::autoEscape() const
{
    Q_D(const Context);
    return d->autoescape;
}

void Context::setAutoEscape(bool autoescape)
{
    Q_D(Context);
    d->autoescape = autoescape;
}

QVariant Context::lookup(const QString &str) const
{
    Q_D(const Context);
    // The first scope that has the name wins, even if the value stored there is invalid.
    for (const QHash<QString, QVariant> &scope : d->variableHashes) {
        const auto it = scope.constFind(str);
        if (it == scope.constEnd())
            continue;
        // Plain strings leave as the result of getSafeString, while stackHash returns them as they
        // were stored.
        if (it.value().userType() == QMetaType::QString)
            return QVariant::fromValue(getSafeString(it.value()));
        return it.value();
    }
    return QVariant();
}

void Context::insert(const QString &name, QObject *object)
{
    Q_D(Context);
    // Only the pointer is stored: the context does not own the object, which must outlive its use
    // in lookups.
    d->variableHashes[0].insert(name, QVariant::fromValue(object));
}

void Context::insert(const QString &name, const QVariant &variant)
{
    Q_D(Context);
    d->variableHashes[0].insert(name, variant);
}

void Context::push()
{
    Q_D(Context);
    // Later inserts shadow outer values: with x = 1, then push and x = 2, lookup gives 2, and
    // after pop it gives 1 again.
    d->variableHashes.prepend(QHash<QString, QVariant>());
}

void Context::pop()
{
    Q_D(Context);
    // The scope a constructor put in place is never removed.
    if (d->variableHashes.size() > 1)
        d->variableHashes.removeFirst();
}

QHash<QString, QVariant> Context::stackHash(int depth) const
{
    Q_D(const Context);
    // Depth 0 is the innermost scope; a depth outside the list gives an empty hash.
    return d->variableHashes.value(depth);
}

bool Context::isMutating() const
{
    Q_D(const Context);
    return d->mutating;
}

void Context::setMutating(bool mutating)
{
    Q_D(Context);
    d->mutating = mutating;
}

void Context::addExternalMedia(const QString &absolutePart, const QString &relativePart)
{
    Q_D(Context);
    // Entries keep the order of their adding, and duplicates are kept too.
    d->externalMedia.append(qMakePair(absolutePart, relativePart));
}

void Context::clearExternalMedia()
{
    Q_D(Context);
    d->externalMedia.clear();
}

QList<QPair<QString, QString>> Context::externalMedia() const
{
    Q_D(const Context);
    return d->externalMedia;
}

void Context::setUrlType(UrlType type)
{
    Q_D(Context);
    d->urlType = type;
}

Context::UrlType Context::urlType() const
{
    Q_D(const Context);
    return d->urlType;
}

void Context::setRelativeMediaPath(const QString &relativePath)
{
    Q_D(Context);
    d->relativeMediaPath = relativePath;
}

QString Context::relativeMediaPath() const
{
    Q_D(const Context);
    return d->relativeMediaPath;
}

void Context::setLocalizer(QSharedPointer<AbstractLocalizer> localizer)
{
    Q_D(Context);
    // Null resets to a NullLocalizer, so localizer() never returns a null pointer.
    if (!localizer)
        localizer = QSharedPointer<AbstractLocalizer>(new NullLocalizer);
    d->localizer = localizer;
}

QSharedPointer<AbstractLocalizer> Context::localizer() const
{
    Q_D(const Context);
    return d->localizer;
}

RenderContext *Context::renderContext() const
{
    // The pointer stays this context's property and is valid only as long as the context lives.
    Q_D(const Context);
    return d->renderContext;
}

#include "rendercontext.h"

#include <QHash>
#include <QList>

using namespace Vorlage;

namespace Vorlage
{
class RenderContextPrivate
{
public:
    explicit RenderContextPrivate(RenderContext *renderContext)
        : q_ptr(renderContext)
    {
    }

    RenderContext *const q_ptr;
    // The front is the most recently pushed scope.
    QList<QHash<const Node *, QVariant>> scopes;
};
}

RenderContext::RenderContext()
    : d_ptr(new RenderContextPrivate(this))
{
}

RenderContext::~RenderContext()
{
    delete d_ptr;
}

QVariant &RenderContext::data(const Node *node)
{
    Q_D(RenderContext);
    // Per-node state belongs to the rendering in progress: a template
    // rendered inside another one on the same context keeps its own.
    // Outside a rendering the values go to a standing scope.
    if (d->scopes.isEmpty())
        d->scopes.append(QHash<const Node *, QVariant>());
    return d->scopes.first()[node];
}

bool RenderContext::contains(const Node *node) const
{
    Q_D(const RenderContext);
    return !d->scopes.isEmpty() && d->scopes.first().contains(node);
}

void RenderContext::push()
{
    Q_D(RenderContext);
    d->scopes.prepend(QHash<const Node *, QVariant>());
}

void RenderContext::pop()
{
    Q_D(RenderContext);
    if (!d->scopes.isEmpty())
        d->scopes.removeFirst();
}

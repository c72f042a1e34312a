#ifndef VORLAGE_RENDERCONTEXT_H
#define VORLAGE_RENDERCONTEXT_H

#include <QVariant>

namespace Vorlage
{

class Node;
class RenderContextPrivate;

// Per-node storage of the renderings in progress on one context: tags keep
// their own state here, apart from the template's variables.
class RenderContext
{
public:
    RenderContext();
    ~RenderContext();

    // The value of node in the most recent rendering; created empty when
    // there is none.
    QVariant &data(const Node *node);
    bool contains(const Node *node) const;

    void push();
    void pop();

private:
    Q_DISABLE_COPY(RenderContext)
    Q_DECLARE_PRIVATE(RenderContext)
    RenderContextPrivate *const d_ptr;
};

}

#endif

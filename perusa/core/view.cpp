/*
 * Keeps a view's name and a pointer to the document it is registered with.
 */
#include "view.h"
#include "view_p.h"

#include "document.h"

namespace Perusa
{

ViewPrivate::ViewPrivate(const QString &viewName)
    : name(viewName)
{
}

View::View(const QString &name)
    : d_ptr(new ViewPrivate(name))
{
}

View::~View()
{
    // The document is told first, while d_ptr still exists, so it does not keep a pointer to a
    // destroyed view.
    if (d_ptr->document)
        d_ptr->document->unregisterView(this);
    delete d_ptr;
}

Document *View::viewDocument() const
{
    return d_ptr->document;
}

QString View::name() const
{
    return d_ptr->name;
}

// The base class offers no capability; a subclass overrides these four methods together.
bool View::supportsCapability(ViewCapability) const
{
    return false;
}

View::CapabilityFlags View::capabilityFlags(ViewCapability) const
{
    return NoFlag;
}

QVariant View::capability(ViewCapability) const
{
    return QVariant();
}

void View::setCapability(ViewCapability, const QVariant &) { }

}

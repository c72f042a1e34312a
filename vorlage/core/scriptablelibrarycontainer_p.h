/*
 * Holds two hashes of raw pointers and hands out copies of them, whatever name is asked for.
 * Neither the setters nor destruction deletes the objects; clear() does.
 */
#ifndef VORLAGE_SCRIPTABLELIBRARYCONTAINER_P_H
#define VORLAGE_SCRIPTABLELIBRARYCONTAINER_P_H

#include "filter.h"
#include "node.h"
#include "taglibraryinterface.h"

namespace Vorlage
{

// The tags and filters of one script library, as its last evaluation made
// them. The engine owns it.
class ScriptableLibraryContainer : public TagLibraryInterface
{
public:
    ScriptableLibraryContainer(const QHash<QString, AbstractNodeFactory *> &factories,
                               const QHash<QString, Filter *> &filters)
        : m_nodeFactories(factories)
        , m_filters(filters)
    {
    }

    // Drops the old pointers without deleting them, so clear() has to run first if nothing else
    // holds them.
    void setNodeFactories(const QHash<QString, AbstractNodeFactory *> &factories) { m_nodeFactories = factories; }
    void setFilters(const QHash<QString, Filter *> &filters) { m_filters = filters; }

    QHash<QString, AbstractNodeFactory *> nodeFactories(const QString &name = QString()) override
    {
        Q_UNUSED(name)
        return m_nodeFactories;
    }

    QHash<QString, Filter *> filters(const QString &name = QString()) override
    {
        Q_UNUSED(name)
        return m_filters;
    }

    void clear()
    {
        // Deleting comes before clearing, since qDeleteAll leaves the dead pointers in the hash. A
        // second clear() finds both hashes empty and does nothing.
        qDeleteAll(m_nodeFactories);
        qDeleteAll(m_filters);
        m_nodeFactories.clear();
        m_filters.clear();
    }

private:
    QHash<QString, AbstractNodeFactory *> m_nodeFactories;
    QHash<QString, Filter *> m_filters;
};

}

#endif

#ifndef VORLAGE_PLUGINPOINTER_P_H
#define VORLAGE_PLUGINPOINTER_P_H

#include "taglibraryinterface.h"

#include <QPluginLoader>
#include <QSharedPointer>

namespace Vorlage
{

// Unloads the library before the loader goes.
inline void _deleter(QPluginLoader *loader)
{
    loader->unload();
    delete loader;
}

// A loaded tag-library plug-in. Copies share the loader; the library is
// unloaded when the last copy goes.
class PluginPointer
{
public:
    PluginPointer()
        : m_object(nullptr)
        , m_plugin(nullptr)
    {
    }

    explicit PluginPointer(const QString &fileName)
        : m_object(nullptr)
        , m_plugin(nullptr)
        , m_loader(new QPluginLoader(fileName), _deleter)
    {
        m_object = m_loader->instance();
        m_plugin = qobject_cast<TagLibraryInterface *>(m_object);
    }

    bool isValid() const { return m_plugin != nullptr; }
    TagLibraryInterface *data() const { return m_plugin; }
    QObject *object() const { return m_object; }

    bool operator==(const PluginPointer &other) const { return m_loader == other.m_loader; }

private:
    QObject *m_object;
    TagLibraryInterface *m_plugin;
    QSharedPointer<QPluginLoader> m_loader;
};

}

#endif

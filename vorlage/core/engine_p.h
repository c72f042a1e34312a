/*
 * Holds the state behind Engine: template loaders, plugin directories, libraries kept by name and
 * the trim setting. ParserPrivate can reach it too, as a friend of Engine.
 */
#ifndef VORLAGE_ENGINE_P_H
#define VORLAGE_ENGINE_P_H

#include "engine.h"
#include "pluginpointer_p.h"

#include <QHash>

namespace Vorlage
{

class ScriptableLibraryContainer;
class ScriptableTagLibrary;

class EnginePrivate
{
public:
    explicit EnginePrivate(Engine *engine);

    TagLibraryInterface *loadLibrary(const QString &name, uint minorVersion);
    ScriptableLibraryContainer *loadScriptableLibrary(const QString &name, uint minorVersion);
    PluginPointer loadCppLibrary(const QString &name, uint minorVersion);
    QString getScriptLibraryName(const QString &name, uint minorVersion) const;

    // Const, so this object can't be moved to another engine once built.
    Engine *const q_ptr;
    QHash<QString, PluginPointer> m_libraries;
    // Raw pointers: removing an entry or clearing the hash doesn't delete the container.
    QHash<QString, ScriptableLibraryContainer *> m_scriptableLibraries;
    // Shared ownership keeps a loader alive after the application drops its own pointer.
    QList<QSharedPointer<AbstractTemplateLoader>> m_loaders;
    QStringList m_pluginDirs;
    QStringList m_defaultLibraries;
    // The library that evaluates script libraries, made by
    // loadDefaultLibraries() when asked for; a child of the engine.
    ScriptableTagLibrary *m_scriptableTagLibrary;
    bool m_smartTrimEnabled;
};

}

#endif

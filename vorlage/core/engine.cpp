/*
 * Finds tag and filter libraries and creates templates. A library request tries the minor versions
 * from newest to oldest, and within each a script before a C++ plugin. Plugins are remembered by
 * name in m_libraries, while script containers are kept by path and filled anew at each load.
 * Template and media requests go through the loaders in the order they were added. Scripts are
 * considered only after loadDefaultLibraries has created the scriptable tag library.
 */
#include "engine.h"

#include "abstracttemplateloader.h"
#include "engine_p.h"
#include "exception.h"
#include "scriptablelibrarycontainer_p.h"
#include "scriptabletags/scriptabletaglibrary.h"
#include "template_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Vorlage;

namespace
{
// This name is a switch, not a library to search for: listing it among the default libraries turns
// script support on.
const QString ScriptableTagsName = QStringLiteral("vorlage_scriptabletags");
const int MajorVersion = 0;
// The order is the search order, so the newest version must stay first.
const uint MinorVersions[] = {3, 2, 1};

QString versionSuffix(uint minorVersion)
{
    // Minor version 2 gives "/vorlage/0.2/", which is appended to a plugin directory.
    return QStringLiteral("/vorlage/%1.%2/").arg(MajorVersion).arg(minorVersion);
}

// Library names come from template text and end up in paths and file
// patterns: only plain names are looked for.
bool isPlainLibraryName(const QString &name)
{
    // Slashes and wildcards are refused by the pattern; dots are allowed, so ".." needs its own
    // test.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.\\-]+$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

Exception libraryNotFound(const QString &name)
{
    return Exception(TagSyntaxError, QStringLiteral("Plugin library '%1' not found.").arg(name));
}
}

EnginePrivate::EnginePrivate(Engine *engine)
    : q_ptr(engine)
    , m_scriptableTagLibrary(nullptr)
    , m_smartTrimEnabled(false)
{
}

QString EnginePrivate::getScriptLibraryName(const QString &name, uint minorVersion) const
{
    const QString suffix = versionSuffix(minorVersion) + name + QStringLiteral(".qs");
    // Plugin directories come before the loaders: for name "foo" and version 3 the first candidate
    // is the first directory plus "/vorlage/0.3/foo.qs".
    for (const QString &path : m_pluginDirs) {
        const QString candidate = path + suffix;
        if (QFile::exists(candidate))
            return candidate;
    }
    for (const QSharedPointer<AbstractTemplateLoader> &loader : m_loaders) {
        const QPair<QString, QString> uri = loader->getMediaUri(suffix);
        if (!uri.first.isEmpty() && !uri.second.isEmpty())
            return uri.first + uri.second;
    }
    return QString();
}

ScriptableLibraryContainer *EnginePrivate::loadScriptableLibrary(const QString &name, uint minorVersion)
{
    // Null means no script support or no such script, and loadLibrary then turns to the C++
    // plugins.
    if (!m_scriptableTagLibrary)
        return nullptr;
    const QString path = getScriptLibraryName(name, minorVersion);
    if (path.isEmpty())
        return nullptr;
    const QHash<QString, AbstractNodeFactory *> factories = m_scriptableTagLibrary->nodeFactories(path);
    QHash<QString, Filter *> filters;
    try {
        filters = m_scriptableTagLibrary->filters(path);
    } catch (const Exception &) {
        // No container owns the factories yet, so they would leak if reading the filters throws.
        qDeleteAll(factories);
        throw;
    }
    // One container per path is reused, so pointers handed out earlier stay valid until the engine
    // is destroyed, though its contents change with each load.
    ScriptableLibraryContainer *container = m_scriptableLibraries.value(path);
    if (!container) {
        container = new ScriptableLibraryContainer(factories, filters);
        m_scriptableLibraries.insert(path, container);
    } else {
        container->setNodeFactories(factories);
        container->setFilters(filters);
    }
    return container;
}

PluginPointer EnginePrivate::loadCppLibrary(const QString &name, uint minorVersion)
{
    for (const QString &path : qAsConst(m_pluginDirs)) {
        const QDir dir(path + versionSuffix(minorVersion));
        if (!dir.exists())
            continue;
        // The trailing wildcard covers the platform's file suffix, so "foo" finds "foo.so".
        const QFileInfoList entries = dir.entryInfoList(QStringList{name + QLatin1Char('*')});
        if (entries.isEmpty())
            continue;
        // Only the first match of a directory is tried; if it is no valid plugin, the search moves
        // on to the next directory.
        PluginPointer plugin(entries.first().absoluteFilePath());
        if (plugin.isValid()) {
            // From here on Engine::loadLibrary finds the plugin by name without touching the disk.
            m_libraries.insert(name, plugin);
            return plugin;
        }
    }
    return PluginPointer();
}

TagLibraryInterface *EnginePrivate::loadLibrary(const QString &name, uint minorVersion)
{
    if (ScriptableLibraryContainer *script = loadScriptableLibrary(name, minorVersion))
        return script;
    return loadCppLibrary(name, minorVersion).data();
}

Engine::Engine(QObject *parent)
    : QObject(parent)
    , d_ptr(new EnginePrivate(this))
{
    Q_D(Engine);
    d->m_defaultLibraries << QStringLiteral("vorlage_defaulttags") << QStringLiteral("vorlage_loadertags")
                          << QStringLiteral("vorlage_defaultfilters");
    d->m_pluginDirs = QCoreApplication::libraryPaths();
    d->m_pluginDirs << QStringLiteral(VORLAGE_PLUGIN_DIR);
}

Engine::~Engine()
{
    Q_D(Engine);
    // The engine owns the script containers; deleting d_ptr alone would free only the hash of
    // pointers.
    qDeleteAll(d->m_scriptableLibraries);
    d->m_libraries.clear();
    delete d_ptr;
}

QList<QSharedPointer<AbstractTemplateLoader>> Engine::templateLoaders()
{
    Q_D(Engine);
    return d->m_loaders;
}

void Engine::addTemplateLoader(QSharedPointer<AbstractTemplateLoader> loader)
{
    Q_D(Engine);
    d->m_loaders << loader;
}

QStringList Engine::pluginPaths() const
{
    Q_D(const Engine);
    return d->m_pluginDirs;
}

void Engine::setPluginPaths(const QStringList &dirs)
{
    Q_D(Engine);
    d->m_pluginDirs = dirs;
}

void Engine::addPluginPath(const QString &dir)
{
    Q_D(Engine);
    // Put in front, so a library here is found before one of the same name and version in the
    // earlier paths.
    d->m_pluginDirs.prepend(dir);
}

void Engine::removePluginPath(const QString &dir)
{
    Q_D(Engine);
    d->m_pluginDirs.removeAll(dir);
}

QStringList Engine::defaultLibraries() const
{
    Q_D(const Engine);
    return d->m_defaultLibraries;
}

void Engine::addDefaultLibrary(const QString &libName)
{
    Q_D(Engine);
    d->m_defaultLibraries << libName;
}

void Engine::removeDefaultLibrary(const QString &libName)
{
    Q_D(Engine);
    d->m_defaultLibraries.removeAll(libName);
}

void Engine::loadDefaultLibraries()
{
    Q_D(Engine);
    // Created at most once, before the loop, because loadScriptableLibrary returns null without
    // it.
    if (!d->m_scriptableTagLibrary && d->m_defaultLibraries.contains(ScriptableTagsName))
        d->m_scriptableTagLibrary = new ScriptableTagLibrary(this);
    for (const QString &name : qAsConst(d->m_defaultLibraries)) {
        // Names that are not plain are passed over silently here, whereas loadLibrary throws for
        // them.
        if (name == ScriptableTagsName || d->m_libraries.contains(name) || !isPlainLibraryName(name))
            continue;
        for (uint minorVersion : MinorVersions) {
            if (ScriptableLibraryContainer *script = d->loadScriptableLibrary(name, minorVersion)) {
                // The emptied container stays registered under its path and is filled again when
                // loadLibrary asks for the script.
                script->clear();
                break;
            }
            if (d->loadCppLibrary(name, minorVersion).isValid())
                break;
        }
    }
}

TagLibraryInterface *Engine::loadLibrary(const QString &name)
{
    Q_D(Engine);
    // The switch name is accepted without a library behind it, so callers must be ready for null.
    if (name == ScriptableTagsName)
        return nullptr;
    if (!isPlainLibraryName(name))
        throw libraryNotFound(name);

    // Only C++ plugins are in this hash, so one already loaded is returned before any script is
    // looked for.
    const auto cached = d->m_libraries.constFind(name);
    if (cached != d->m_libraries.constEnd())
        return cached.value().data();

    // Version counts before kind: a 0.3 plugin is taken ahead of a 0.2 script, but a 0.3 script
    // ahead of a 0.3 plugin.
    for (uint minorVersion : MinorVersions) {
        if (TagLibraryInterface *library = d->loadLibrary(name, minorVersion))
            return library;
    }
    throw libraryNotFound(name);
}

Template Engine::loadByName(const QString &name) const
{
    Q_D(const Engine);
    for (const QSharedPointer<AbstractTemplateLoader> &loader : d->m_loaders) {
        if (!loader->canLoadTemplate(name))
            continue;
        const Template t = loader->loadByName(name, this);
        // A loader that claims the name but returns a null template does not end the search.
        if (t)
            return t;
    }
    // Failure is reported as a template carrying an error, never as null, so callers have to check
    // the error.
    Template t(new TemplateImpl(this));
    t->setObjectName(name);
    t->d_func()->setError(TagSyntaxError, QStringLiteral("Template not found, %1").arg(name));
    return t;
}

Template Engine::newTemplate(const QString &content, const QString &name) const
{
    Q_D(const Engine);
    // The trim setting is read at creation; changing it later does not reach templates already
    // made.
    Template t(new TemplateImpl(this, d->m_smartTrimEnabled));
    t->setObjectName(name);
    t->setContent(content);
    return t;
}

QPair<QString, QString> Engine::mediaUri(const QString &fileName) const
{
    Q_D(const Engine);
    QPair<QString, QString> uri;
    for (const QSharedPointer<AbstractTemplateLoader> &loader : d->m_loaders) {
        uri = loader->getMediaUri(fileName);
        // The file part decides. If no loader has the file, the last loader's answer is returned,
        // or an empty pair when there are no loaders.
        if (!uri.second.isEmpty())
            break;
    }
    return uri;
}

void Engine::setSmartTrimEnabled(bool enabled)
{
    Q_D(Engine);
    d->m_smartTrimEnabled = enabled;
}

bool Engine::smartTrimEnabled() const
{
    Q_D(const Engine);
    return d->m_smartTrimEnabled;
}

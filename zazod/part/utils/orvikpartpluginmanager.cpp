#include "orvikpartpluginmanager.h"

#include "orvikdebugareas.h"
#include "orvikglobal.h"

#include <penna/document.h>
#include <penna/plugin.h>
#include <penna/view.h>

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vexaversion.h>
#include <vservicetypetrader.h>
#include <vxmlguifactory.h>

#include <QSet>
#include <QStringList>

namespace
{
const char configGroupName[] = "Zazod Part Plugins";

ZazodPartPluginManager *s_self = nullptr;
}

QString ZazodPartPluginInfo::saveName() const
{
    QString name = pluginInfo.pluginName();
    if (name.isEmpty() && pluginInfo.service())
        name = pluginInfo.service()->library();
    return name;
}

class ZazodPartPluginManagerPrivate
{
public:
    std::unique_ptr<VConfig> config;
    ZazodPartPluginManager::PluginList plugins;

    int indexOf(const QString &saveName) const
    {
        for (int i = 0; i < plugins.size(); ++i) {
            if (plugins.at(i).saveName() == saveName)
                return i;
        }
        return -1;
    }

    // Whether the entry is reachable from its own dependencies; the walk
    // follows, for each name, the first entry of the list that carries it,
    // as loading does.
    bool dependsOnItself(const ZazodPartPluginInfo &item) const
    {
        const QString self = item.saveName();
        QSet<QString> seen;
        QStringList pending = item.pluginInfo.dependencies();
        while (!pending.isEmpty()) {
            const QString name = pending.takeLast();
            if (name == self)
                return true;
            if (seen.contains(name))
                continue;
            seen.insert(name);
            const int index = indexOf(name);
            if (index >= 0)
                pending += plugins.at(index).pluginInfo.dependencies();
        }
        return false;
    }

    void buildList()
    {
        const VService::List offers = VServiceTypeTrader::self()->query(ZazodPartPluginManager::serviceType());
        for (const VService::Ptr &service : offers) {
            const unsigned int version = ZazodPartPluginManager::versionNumber(
                service->property(QStringLiteral("X-VEXA-Version")).toString());
            if (version < VEXA_MAKE_VERSION(4, 0, 0) || version > Vexa::version())
                continue;
            ZazodPartPluginInfo info;
            info.pluginInfo = VPluginInfo(service);
            plugins.append(info);
        }
    }

    // Takes every view's GUI client out of its factory around the call, so
    // that the plug-in's actions join or leave the view's menus.
    template <typename Call> void forEachView(Call call)
    {
        if (!ZazodGlobal::exists())
            return;
        const QList<Penna::Document *> documents = ZazodGlobal::self()->documents();
        for (Penna::Document *document : documents) {
            if (!document)
                continue;
            const QList<Penna::View *> views = document->views();
            for (Penna::View *view : views) {
                if (!view)
                    continue;
                VXMLGUIFactory *factory = view->factory();
                if (factory)
                    factory->removeClient(view);
                call(view);
                if (factory)
                    factory->addClient(view);
            }
        }
    }
};

ZazodPartPluginManager::ZazodPartPluginManager()
    : QObject(nullptr)
    , d(new ZazodPartPluginManagerPrivate)
{
    s_self = this;
    d->config.reset(new VConfig(QStringLiteral("orvikpartpluginsrc"), VConfig::NoGlobals));
    d->buildList();
    loadConfig();
}

ZazodPartPluginManager::~ZazodPartPluginManager()
{
    writeConfig();
    unloadAllPlugins();
    d->config.reset();
    if (s_self == this)
        s_self = nullptr;
}

ZazodPartPluginManager *ZazodPartPluginManager::self()
{
    return s_self;
}

QString ZazodPartPluginManager::serviceType()
{
    return QStringLiteral("Penna/Plugin");
}

unsigned int ZazodPartPluginManager::versionNumber(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    unsigned int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        const unsigned int n = parts.at(i).toUInt(&ok, 10);
        numbers[i] = ok ? n : 0;
    }
    return VEXA_MAKE_VERSION(numbers[0], numbers[1], numbers[2]);
}

ZazodPartPluginManager::PluginList &ZazodPartPluginManager::pluginList()
{
    return d->plugins;
}

const ZazodPartPluginManager::PluginList &ZazodPartPluginManager::pluginList() const
{
    return d->plugins;
}

void ZazodPartPluginManager::addDocument(Penna::Document *document)
{
    for (const ZazodPartPluginInfo &item : qAsConst(d->plugins)) {
        if (item.load && item.plugin)
            item.plugin->addDocument(document);
    }
}

void ZazodPartPluginManager::removeDocument(Penna::Document *document)
{
    for (const ZazodPartPluginInfo &item : qAsConst(d->plugins)) {
        if (item.load && item.plugin)
            item.plugin->removeDocument(document);
    }
}

void ZazodPartPluginManager::addView(Penna::View *view)
{
    for (const ZazodPartPluginInfo &item : qAsConst(d->plugins)) {
        if (item.load && item.plugin)
            item.plugin->addView(view);
    }
}

void ZazodPartPluginManager::removeView(Penna::View *view)
{
    for (const ZazodPartPluginInfo &item : qAsConst(d->plugins)) {
        if (item.load && item.plugin)
            item.plugin->removeView(view);
    }
}

void ZazodPartPluginManager::loadAllPlugins()
{
    for (int i = 0; i < d->plugins.size(); ++i) {
        if (d->plugins.at(i).load) {
            loadPlugin(d->plugins[i]);
            enablePlugin(d->plugins[i]);
        }
    }
}

void ZazodPartPluginManager::unloadAllPlugins()
{
    for (int i = 0; i < d->plugins.size(); ++i) {
        if (d->plugins.at(i).plugin) {
            disablePlugin(d->plugins[i]);
            unloadPlugin(d->plugins[i]);
        }
    }
}

void ZazodPartPluginManager::loadPlugin(ZazodPartPluginInfo &item)
{
    if (item.plugin)
        return;

    QString error;
    // A cycle of dependencies cannot be created dependencies first: refused
    // like a library that does not load.
    if (d->dependsOnItself(item)) {
        error = QStringLiteral("the plugin depends on itself through its dependencies");
    } else {
        QStringList depends = item.pluginInfo.dependencies();
        if (!depends.isEmpty()) {
            for (int i = 0; i < d->plugins.size() && !depends.isEmpty(); ++i) {
                const QString name = d->plugins.at(i).saveName();
                if (!depends.contains(name))
                    continue;
                loadPlugin(d->plugins[i]);
                depends.removeAll(name);
            }
        }
        const VService::Ptr service = item.pluginInfo.service();
        if (service)
            item.plugin = service->createInstance<Penna::Plugin>(nullptr, this, QVariantList(), &error);
        else
            error = QStringLiteral("no service");
    }

    if (!item.plugin) {
        const VService::Ptr service = item.pluginInfo.service();
        vDebug(ZazodDebugArea::Storage) << "failed to load plugin" << (service ? service->name() : item.saveName())
                                        << ":" << error;
    }
    item.load = item.plugin != nullptr;
}

void ZazodPartPluginManager::unloadPlugin(ZazodPartPluginInfo &item)
{
    if (!item.plugin)
        return;

    const QString name = item.saveName();
    for (int i = 0; i < d->plugins.size(); ++i) {
        ZazodPartPluginInfo &other = d->plugins[i];
        if (other.plugin && other.pluginInfo.dependencies().contains(name))
            unloadPlugin(other);
    }

    delete item.plugin;
    item.plugin = nullptr;
    item.load = false;
}

void ZazodPartPluginManager::enablePlugin(ZazodPartPluginInfo &item)
{
    if (!item.plugin || !item.load)
        return;
    Penna::Plugin *plugin = item.plugin;
    d->forEachView([plugin](Penna::View *view) { plugin->addView(view); });
}

void ZazodPartPluginManager::disablePlugin(ZazodPartPluginInfo &item)
{
    if (!item.plugin || !item.load)
        return;
    Penna::Plugin *plugin = item.plugin;
    d->forEachView([plugin](Penna::View *view) { plugin->removeView(view); });
}

void ZazodPartPluginManager::loadConfig()
{
    unloadAllPlugins();

    const VConfigGroup group = d->config->group(QLatin1String(configGroupName));
    for (ZazodPartPluginInfo &item : d->plugins)
        item.load = group.readEntry(item.saveName(), item.pluginInfo.isPluginEnabledByDefault());

    loadAllPlugins();
}

void ZazodPartPluginManager::writeConfig()
{
    VConfigGroup group = d->config->group(QLatin1String(configGroupName));
    for (const ZazodPartPluginInfo &item : qAsConst(d->plugins))
        group.writeEntry(item.saveName(), item.load);
}

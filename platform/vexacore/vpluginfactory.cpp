/*
 * Keeps the classes a plug-in library registered and makes objects from them. Registration appends
 * entries that pair a keyword and a meta-object with a creating function, and a request searches
 * them in that order. The public templates in the header reach the search through createObject(),
 * which announces the new object before the template casts it to the wanted type.
 */
#include "vpluginfactory.h"

#include "vaboutdata.h"
#include "vglobal.h"

#include <QMetaObject>

class VPluginFactoryPrivate
{
public:
    struct Plugin {
        QString keyword;
        // Not owned: registerPlugin<T>() passes the address of T's static meta-object.
        const QMetaObject *metaObject;
        QObject *(*create)(QWidget *, QObject *, const QVariantList &);
    };
    QList<Plugin> plugins;
    VComponentData componentData;
};

namespace
{
bool inheritsByName(const QMetaObject *metaObject, const char *iface)
{
    // By name: the interface's meta-object may live in another library.
    for (const QMetaObject *m = metaObject; m; m = m->superClass()) {
        if (qstrcmp(m->className(), iface) == 0)
            return true;
    }
    return false;
}
}

VPluginFactory::VPluginFactory(const char *componentName, const char *catalogName, QObject *parent)
    : QObject(parent)
    , d(new VPluginFactoryPrivate)
{
    if (componentName && *componentName)
        d->componentData = VComponentData(QByteArray(componentName), QByteArray(catalogName),
                                          VComponentData::SkipMainComponentRegistration);
}

VPluginFactory::VPluginFactory(const VAboutData &aboutData, QObject *parent)
    : QObject(parent)
    , d(new VPluginFactoryPrivate)
{
    d->componentData = VComponentData(aboutData, VComponentData::SkipMainComponentRegistration);
}

VPluginFactory::~VPluginFactory()
{
    delete d;
}

// A factory made without a component name holds no valid component of its own and answers with the
// application's main one.
VComponentData VPluginFactory::componentData() const
{
    return d->componentData.isValid() ? d->componentData : VGlobal::mainComponent();
}

QStringList VPluginFactory::registeredClassNames() const
{
    QStringList names;
    // A class registered with the keyword "edit" reads "MyPlugin (edit)", one without a keyword
    // just "MyPlugin".
    for (const auto &p : qAsConst(d->plugins))
        names.append(QString::fromLatin1(p.metaObject->className())
                     + (p.keyword.isEmpty() ? QString() : QStringLiteral(" (") + p.keyword + QLatin1Char(')')));
    return names;
}

void VPluginFactory::registerPlugin(const QString &keyword, const QMetaObject *metaObject,
                                    CreateInstanceFunction instanceFunction)
{
    // Dropping incomplete entries here lets the other methods use both pointers unchecked.
    if (!metaObject || !instanceFunction)
        return;
    d->plugins.append({keyword, metaObject, instanceFunction});
}

QObject *VPluginFactory::create(const char *iface, QWidget *parentWidget, QObject *parent, const QVariantList &args,
                                const QString &keyword)
{
    for (const auto &p : qAsConst(d->plugins)) {
        // The keyword must match exactly, so an empty one finds only classes registered without a
        // keyword. When several entries fit, the one registered first is used.
        if (p.keyword == keyword && inheritsByName(p.metaObject, iface))
            return p.create(parentWidget, parent, args);
    }
    return nullptr;
}

QObject *VPluginFactory::createObject(const char *iface, QWidget *parentWidget, QObject *parent,
                                      const QVariantList &args, const QString &keyword)
{
    // This calls the virtual create(), so objects made by a subclass's override are announced too.
    QObject *object = create(iface, parentWidget, parent, args, keyword);
    if (object)
        emit objectCreated(object);
    return object;
}

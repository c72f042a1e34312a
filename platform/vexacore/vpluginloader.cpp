/*
 * Turns a plug-in name or a service into a library file, checks the library's version record and
 * hands out its factory. The constructors only search, and leave a message when they find no file;
 * load() does the check and the loading, and factory() calls it first, so callers need not.
 * Messages from these steps share one string, which errorString() prefers to Qt's own.
 */
#include "vpluginloader.h"

#include "vexaversion.h"
#include "vlocalizedstring.h"
#include "vpluginfactory.h"
#include "vservice.h"
#include "vstandarddirs.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

class VPluginLoaderPrivate
{
public:
    QString name;
    QString error;
    VComponentData componentData;
    // Set at the first attempt; later calls of load() reuse the result in the next field instead
    // of reading the record again.
    bool checked = false;
    bool verified = false;
};

QString VPluginLoader::findPlugin(const QString &name, const QString &firstFolder)
{
    if (name.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(name))
        return QFileInfo(name).isFile() ? name : QString();
    // Other relative paths are refused, so a name is looked for only directly inside the search
    // folders.
    if (name.contains(QLatin1Char('/')))
        return QString();
    QStringList folders;
    if (!firstFolder.isEmpty())
        folders.append(firstFolder);
    folders += VStandardDirs::pluginDirs();
    const QStringList candidates = {name + QStringLiteral(".so"), QStringLiteral("lib") + name + QStringLiteral(".so"),
                                    name};
    // Folders are the outer loop, so an earlier folder wins whichever form of the name it holds:
    // "libfoo.so" in the first folder beats "foo.so" in the second. A name given as "foo.so" is
    // found by the last candidate, the name as it is.
    for (const QString &folder : qAsConst(folders)) {
        for (const QString &candidate : candidates) {
            const QString path = QDir(folder).filePath(candidate);
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return QString();
}

VPluginLoader::VPluginLoader(const QString &plugin, const VComponentData &componentData, QObject *parent)
    : QPluginLoader(parent)
    , d(new VPluginLoaderPrivate)
{
    d->name = plugin;
    d->componentData = componentData;
    const QString file = findPlugin(plugin);
    if (file.isEmpty())
        d->error = i18n("Could not find plugin '%1' for application '%2'", plugin,
                        QString::fromUtf8(componentData.componentName()));
    else
        setFileName(file);
}

VPluginLoader::VPluginLoader(const VService &service, const VComponentData &componentData, QObject *parent)
    : QPluginLoader(parent)
    , d(new VPluginLoaderPrivate)
{
    d->name = service.library();
    d->componentData = componentData;
    if (!service.isValid()) {
        d->error = i18n("The service is not valid");
        return;
    }
    if (d->name.isEmpty()) {
        d->error = i18n("The service '%1' provides no library or the Library key is missing", service.entryPath());
        return;
    }
    // The folder of the service's own entry is searched first, so a library lying beside it is
    // preferred to one of the same name in the plug-in folders.
    const QString file = findPlugin(d->name, QFileInfo(service.entryPath()).absolutePath());
    if (file.isEmpty())
        d->error = i18n("Could not find plugin '%1' for application '%2'", d->name,
                        QString::fromUtf8(componentData.componentName()));
    else
        setFileName(file);
}

VPluginLoader::~VPluginLoader()
{
    delete d;
}

QString VPluginLoader::pluginName() const
{
    return d->name;
}

VComponentData VPluginLoader::componentData() const
{
    return d->componentData;
}

QString VPluginLoader::errorString() const
{
    if (!d->error.isEmpty())
        return d->error;
    return QPluginLoader::errorString();
}

bool VPluginLoader::load()
{
    // An empty file name means that the search failed; the constructor's message stays in place to
    // explain it.
    if (fileName().isEmpty())
        return false;
    if (!d->checked) {
        d->checked = true;
        // The record is checked before Qt asks the library for its factory.
        QLibrary library(fileName());
        const auto *data = reinterpret_cast<const VexaPluginVerificationData *>(
            library.resolve("vexa_plugin_verification_data"));
        // A library without a record passes. So does one that cannot be opened, as no symbol is
        // found in it; QPluginLoader::load() below then reports the real error.
        d->verified = true;
        if (data) {
            // The record's version is tested before its other fields are used, because a different
            // version might lay them out differently.
            if (data->dataVersion != 1) {
                d->error = i18n("The plugin '%1' has an unknown verification record", d->name);
                d->verified = false;
            } else if ((data->vexaVersion >> 16) != Vexa::versionMajor()) {
                // Only the part above the low 16 bits has to agree: 0x040E00 gives 4, so a library
                // differing just in the lower parts is accepted.
                d->error = i18n("The plugin '%1' uses an incompatible platform library (%2).", d->name,
                                QString::fromLatin1(data->vexaVersionString ? data->vexaVersionString : "?"));
                d->verified = false;
            }
        }
    }
    if (!d->verified)
        return false;
    if (!QPluginLoader::load()) {
        d->error = QPluginLoader::errorString();
        return false;
    }
    return true;
}

VPluginFactory *VPluginLoader::factory()
{
    if (!load())
        return nullptr;
    // QPluginLoader::instance() would load the library by itself, so our load() has to come first
    // for the record to be checked.
    QObject *instance = QPluginLoader::instance();
    if (!instance) {
        d->error = QPluginLoader::errorString();
        return nullptr;
    }
    VPluginFactory *factory = qobject_cast<VPluginFactory *>(instance);
    if (!factory) {
        d->error = i18n("The library %1 does not offer a plugin factory.", d->name);
        return nullptr;
    }
    // A message left by an earlier failure would otherwise still be reported after this success.
    d->error.clear();
    return factory;
}

/*
 * Implements the base classes plug-ins derive from and the functions that create a plug-in and
 * query it. The defaults do nothing: createView returns null and the session hooks are empty, so a
 * plug-in overrides just what it needs. XMLGUIClient derives the paths of its GUI files from the
 * component name, one for the installed file and one for the user's copy.
 */
#include "zazod/plugin.h"

#include "zazod/application.h"
#include "zazod/mainwindow.h"

#include <vcomponentdata.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vpluginfactory.h>
#include <vpluginloader.h>
#include <vstandarddirs.h>

#include <QDir>

// The plug-in interface writes to the editor component's general debug area.
const int pluginInterfaceArea = 13000;

namespace Zazod
{

Plugin::Plugin(Application *app, const char *name)
    : QObject(app)
{
    // A null name, the default argument, becomes a null string here and leaves the object name
    // empty.
    setObjectName(QString::fromLatin1(name));
}

Plugin::~Plugin() = default;

Application *Plugin::application() const
{
    return Zazod::application();
}

PluginView *Plugin::createView(MainWindow *)
{
    return nullptr;
}

void Plugin::readSessionConfig(VConfig *, const QString &) { }

void Plugin::writeSessionConfig(VConfig *, const QString &) { }

PluginView::PluginView(MainWindow *mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{
}

PluginView::~PluginView() = default;

MainWindow *PluginView::mainWindow() const
{
    return m_mainWindow;
}

void PluginView::readSessionConfig(VConfig *, const QString &) { }

void PluginView::writeSessionConfig(VConfig *, const QString &) { }

XMLGUIClient::XMLGUIClient(const VComponentData &componentData)
{
    setComponentData(componentData);
    setXMLFile(xmlDataFile(componentData, QStringLiteral("ui.rc")), false, true);
    setLocalXMLFile(localXmlDataFile(componentData, QStringLiteral("ui.rc")));
}

XMLGUIClient::~XMLGUIClient() = default;

QString XMLGUIClient::xmlDataFile(const VComponentData &componentData, const QString &fileName)
{
    const QString file = QStringLiteral("zazod/plugins/%1/%2")
                             .arg(QString::fromLatin1(componentData.componentName()), fileName);
    // The same relative path may exist under several data directories; the call below picks one of
    // them.
    const QStringList all = VGlobal::dirs()->findAllResources("data", file);
    QString doc;
    return VXMLGUIClient::findMostRecentXMLFile(all, doc);
}

QString XMLGUIClient::localXmlDataFile(const VComponentData &componentData, const QString &fileName)
{
    // Component "foo" with "ui.rc" gives zazod/plugins/foo/ui.rc on Unix, the same relative path
    // xmlDataFile looks up.
    const QString path = VStandardDirs::locateLocal(
        "data", QStringLiteral("zazod/plugins/%1%2%3")
                    .arg(QString::fromLatin1(componentData.componentName()), QDir::separator(), fileName));
    vDebug(pluginInterfaceArea).nospace().noquote() << "File for shortcut storage \"" << path << '"';
    return path;
}

PluginConfigPageInterface *pluginConfigPageInterface(Plugin *plugin)
{
    if (!plugin) {
        return nullptr;
    }
    // The string has to match the one in Q_DECLARE_INTERFACE. qt_metacast returns a void pointer
    // already adjusted to the interface part of the object, which is why a static_cast is enough,
    // and null when the class does not declare the interface.
    return static_cast<PluginConfigPageInterface *>(plugin->qt_metacast("org.vexa.Zazod.PluginConfigPageInterface"));
}

Plugin *createPlugin(const char *libname, Application *application, const QStringList &args)
{
    VPluginLoader loader(QString::fromLatin1(libname), VGlobal::mainComponent());
    VPluginFactory *factory = loader.factory();
    if (!factory) {
        return nullptr;
    }
    QVariantList arguments;
    // The factory takes variants, so each string is wrapped, in the order given.
    for (const QString &arg : args) {
        arguments << arg;
    }
    QWidget *parentWidget = qobject_cast<QWidget *>(application);
    // create<Plugin> deletes anything it makes that is not a plug-in.
    return factory->create<Plugin>(parentWidget, application, QString(), arguments);
}

}

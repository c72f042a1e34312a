// A stand-in for the project plug-in of the quick-open tests: its view's
// "projectFiles" is whatever the application's "projectFilesForTest"
// property holds (a list of paths, something else, or nothing).

#include <zazod/application.h>
#include <zazod/mainwindow.h>
#include <zazod/plugin.h>

#include <vexaversion.h>
#include <vpluginfactory.h>
#include <vpluginloader.h>

#include <QCoreApplication>
#include <QVariantList>

namespace
{
class ProjectView : public Zazod::PluginView
{
    Q_OBJECT
    Q_PROPERTY(QVariant projectFiles READ projectFiles)
public:
    explicit ProjectView(Zazod::MainWindow *mainWindow)
        : Zazod::PluginView(mainWindow)
    {
    }

    QVariant projectFiles() const { return qApp->property("projectFilesForTest"); }
};

class ProjectPlugin : public Zazod::Plugin
{
    Q_OBJECT
public:
    ProjectPlugin(QObject *parent, const QVariantList &)
        : Zazod::Plugin(qobject_cast<Zazod::Application *>(parent), "orvikprojectplugin")
    {
    }

    Zazod::PluginView *createView(Zazod::MainWindow *mainWindow) override { return new ProjectView(mainWindow); }
};

class ProjectPluginFactory : public VPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
public:
    ProjectPluginFactory()
        : VPluginFactory("orvikprojectplugin")
    {
        registerPlugin<ProjectPlugin>();
    }
};
}

VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 0), "4.14.0")

#include "orvikprojectplugin.moc"

// An application plug-in built by the tests, once per tag (APP_PLUGIN_TAG):
// it logs what it is asked into the application's "appPluginLog" property as
// "<tag> <event> [<detail>]". Built with APP_PLUGIN_NO_PLUGIN its factory
// makes only an object of another class.

#include <zazod/application.h>
#include <zazod/mainwindow.h>
#include <zazod/plugin.h>

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vexaversion.h>
#include <vpluginfactory.h>
#include <vpluginloader.h>

#include <QCoreApplication>
#include <QStringList>
#include <QVariantList>

// Every copy has the same class names; they stay inside their module.
namespace
{
void record(const QString &event)
{
    QStringList log = qApp->property("appPluginLog").toStringList();
    log.append(QStringLiteral(APP_PLUGIN_TAG) + QLatin1Char(' ') + event);
    qApp->setProperty("appPluginLog", log);
}

// What a session holds for this plug-in under a prefix, or "-".
QString stored(VConfig *config, const QString &prefix)
{
    return config ? VConfigGroup(config, prefix + QStringLiteral("State")).readEntry("Value", QStringLiteral("-"))
                  : QStringLiteral("no config");
}

class AppTestView : public Zazod::PluginView
{
    Q_OBJECT
public:
    explicit AppTestView(Zazod::MainWindow *mainWindow)
        : Zazod::PluginView(mainWindow)
    {
        record(QStringLiteral("view created"));
    }
    ~AppTestView() override { record(QStringLiteral("view deleted")); }

    void readSessionConfig(VConfig *config, const QString &prefix) override
    {
        record(QStringLiteral("view read %1 %2").arg(prefix, stored(config, prefix)));
    }
    void writeSessionConfig(VConfig *config, const QString &prefix) override
    {
        VConfigGroup(config, prefix + QStringLiteral("State"))
            .writeEntry("Value", QStringLiteral("view " APP_PLUGIN_TAG));
        record(QStringLiteral("view write %1").arg(prefix));
    }
};

class AppTestPlugin : public Zazod::Plugin
{
    Q_OBJECT
public:
    AppTestPlugin(QObject *parent, const QVariantList &args)
        : Zazod::Plugin(qobject_cast<Zazod::Application *>(parent), "apptestplugin")
    {
        QStringList texts;
        for (const QVariant &arg : args) {
            texts << arg.toString();
        }
        record(QStringLiteral("created %1").arg(texts.join(QLatin1Char(','))));
    }
    ~AppTestPlugin() override { record(QStringLiteral("deleted")); }

    Zazod::PluginView *createView(Zazod::MainWindow *mainWindow) override
    {
#ifdef APP_PLUGIN_NO_VIEW
        Q_UNUSED(mainWindow);
        record(QStringLiteral("no view"));
        return nullptr;
#else
        return new AppTestView(mainWindow);
#endif
    }
    void readSessionConfig(VConfig *config, const QString &prefix) override
    {
        record(QStringLiteral("read %1 %2").arg(prefix, stored(config, prefix)));
    }
    void writeSessionConfig(VConfig *config, const QString &prefix) override
    {
        VConfigGroup(config, prefix + QStringLiteral("State"))
            .writeEntry("Value", QStringLiteral("plugin " APP_PLUGIN_TAG));
        record(QStringLiteral("write %1").arg(prefix));
    }
};

// Not a plug-in: what a broken library might hand out.
class NotAPlugin : public QObject
{
    Q_OBJECT
public:
    NotAPlugin(QObject *parent, const QVariantList &)
        : QObject(parent)
    {
        record(QStringLiteral("other object created"));
    }
    ~NotAPlugin() override { record(QStringLiteral("other object deleted")); }
};

class AppTestPluginFactory : public VPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
public:
    AppTestPluginFactory()
        : VPluginFactory("apptestplugin" APP_PLUGIN_TAG)
    {
        registerPlugin<AppTestPlugin>();
    }

protected:
#ifdef APP_PLUGIN_NO_PLUGIN
    // Whatever is asked for, the answer is an object of another class.
    QObject *create(const char *, QWidget *, QObject *parent, const QVariantList &args, const QString &) override
    {
        return new NotAPlugin(parent, args);
    }
#endif
};
}

VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 0), "4.14.0")

#include "apptestplugin.moc"

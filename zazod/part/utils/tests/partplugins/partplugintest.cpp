// A part plug-in built by the tests, once per tag (PART_PLUGIN_TAG): it writes what it is told
// into the application's "partPluginLog" property, as "<tag> <event> <address>".

#include <penna/document.h>
#include <penna/plugin.h>
#include <penna/view.h>

#include <vexaversion.h>
#include <vpluginfactory.h>
#include <vpluginloader.h>

#include <QCoreApplication>
#include <QStringList>
#include <QVariantList>

// Every copy has the same class names; they stay inside their module.
namespace
{
void record(const char *event, const void *object = nullptr)
{
    QStringList log = qApp->property("partPluginLog").toStringList();
    QString line = QStringLiteral(PART_PLUGIN_TAG) + QLatin1Char(' ') + QLatin1String(event);
    if (object)
        line += QLatin1Char(' ') + QString::number(quintptr(object), 16);
    log.append(line);
    qApp->setProperty("partPluginLog", log);
}

class PartTestPlugin : public Penna::Plugin
{
    Q_OBJECT
public:
    PartTestPlugin(QObject *parent, const QVariantList &)
        : Penna::Plugin(parent)
    {
        record("created");
    }
    ~PartTestPlugin() override { record("deleted"); }

    void addDocument(Penna::Document *document) override { record("addDocument", document); }
    void removeDocument(Penna::Document *document) override { record("removeDocument", document); }
    void addView(Penna::View *view) override
    {
        // The view's client is out of its factory while plug-ins join it.
        record(view->factory() ? "addView merged" : "addView", view);
    }
    void removeView(Penna::View *view) override { record(view->factory() ? "removeView merged" : "removeView", view); }
};

class PartTestPluginFactory : public VPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
public:
    PartTestPluginFactory()
        : VPluginFactory("partplugin" PART_PLUGIN_TAG)
    {
        registerPlugin<PartTestPlugin>();
    }
};
}

VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 0), "4.14.0")

#include "partplugintest.moc"

// An application plug-in of the configuration dialog's tests, built once per
// tag (CONFIG_PLUGIN_TAG) with CONFIG_PLUGIN_PAGES configuration pages (no
// page interface at all when it is -1; CONFIG_PLUGIN_NO_PAGE: every page it
// is asked for fails). It logs into the application's "configPluginLog"
// property as "<tag> <event>".

#include <zazod/application.h>
#include <zazod/plugin.h>
#include <zazod/pluginconfigpageinterface.h>

#include <vexaversion.h>
#include <vicon.h>
#include <vpluginfactory.h>
#include <vpluginloader.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QStringList>
#include <QVariantList>

namespace
{
void record(const QString &event)
{
    QStringList log = qApp->property("configPluginLog").toStringList();
    log.append(QStringLiteral(CONFIG_PLUGIN_TAG) + QLatin1Char(' ') + event);
    qApp->setProperty("configPluginLog", log);
}

class ConfigTestView : public Zazod::PluginView
{
    Q_OBJECT
public:
    explicit ConfigTestView(Zazod::MainWindow *mainWindow)
        : Zazod::PluginView(mainWindow)
    {
        record(QStringLiteral("view created"));
    }
    ~ConfigTestView() override { record(QStringLiteral("view deleted")); }
};

// A page with one check box; toggling it is the user's change.
class ConfigTestPage : public Zazod::PluginConfigPage
{
    Q_OBJECT
public:
    ConfigTestPage(uint number, QWidget *parent)
        : Zazod::PluginConfigPage(parent)
        , m_number(number)
    {
        auto *box = new QCheckBox(QStringLiteral(CONFIG_PLUGIN_TAG " option %1").arg(number), this);
        connect(box, &QCheckBox::toggled, this, &Zazod::PluginConfigPage::changed);
        record(QStringLiteral("page %1 created").arg(number));
    }
    ~ConfigTestPage() override { record(QStringLiteral("page %1 deleted").arg(m_number)); }

    void apply() override { record(QStringLiteral("page %1 applied").arg(m_number)); }
    void reset() override { record(QStringLiteral("page %1 reset").arg(m_number)); }
    void defaults() override { record(QStringLiteral("page %1 defaults").arg(m_number)); }

private:
    uint m_number;
};

class ConfigTestPlugin : public Zazod::Plugin
#if CONFIG_PLUGIN_PAGES >= 0
    ,
                         public Zazod::PluginConfigPageInterface
#endif
{
    Q_OBJECT
#if CONFIG_PLUGIN_PAGES >= 0
    Q_INTERFACES(Zazod::PluginConfigPageInterface)
#endif
public:
    ConfigTestPlugin(QObject *parent, const QVariantList &)
        : Zazod::Plugin(qobject_cast<Zazod::Application *>(parent), "configtestplugin")
    {
        record(QStringLiteral("created"));
    }
    ~ConfigTestPlugin() override { record(QStringLiteral("deleted")); }

    Zazod::PluginView *createView(Zazod::MainWindow *mainWindow) override { return new ConfigTestView(mainWindow); }

#if CONFIG_PLUGIN_PAGES >= 0
    uint pageCount() const override { return CONFIG_PLUGIN_PAGES; }
    Zazod::PluginConfigPage *createPage(uint number, QWidget *parent, const char *) override
    {
#ifdef CONFIG_PLUGIN_NO_PAGE
        Q_UNUSED(parent);
        record(QStringLiteral("page %1 refused").arg(number));
        return nullptr;
#else
        return new ConfigTestPage(number, parent);
#endif
    }
    QString pageName(uint number) const override { return QStringLiteral(CONFIG_PLUGIN_TAG " %1").arg(number); }
    QString pageHeader(uint number) const override
    {
        return QStringLiteral(CONFIG_PLUGIN_TAG " %1 Options").arg(number);
    }
    VIcon pageIcon(uint) const override { return VIcon(QStringLiteral("configtest-" CONFIG_PLUGIN_TAG)); }
#endif
};

class ConfigTestPluginFactory : public VPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
public:
    ConfigTestPluginFactory()
        : VPluginFactory("configtestplugin" CONFIG_PLUGIN_TAG)
    {
        registerPlugin<ConfigTestPlugin>();
    }
};
}

VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 0), "4.14.0")

#include "configtestplugin.moc"

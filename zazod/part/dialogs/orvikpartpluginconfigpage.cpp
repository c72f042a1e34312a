/*
 * Offers the manager's plug-ins in a selector and carries the user's choice back to the manager.
 * The constructor copies each entry's load state into m_plugins, and apply() compares the two
 * lists by position, so their order has to stay the same.
 */
#include "orvikpartpluginconfigpage.h"

#include "orvikpartpluginmanager.h"

#include <vlocalizedstring.h>
#include <vpluginselector.h>

#include <QVBoxLayout>

ZazodPartPluginConfigPage::ZazodPartPluginConfigPage(QWidget *parent)
    : ZazodConfigPage(parent)
{
    QVBoxLayout *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);

    // Without a manager the list stays empty, and the selector is still created because the other
    // methods use it unchecked.
    if (ZazodPartPluginManager *manager = ZazodPartPluginManager::self()) {
        for (const ZazodPartPluginInfo &entry : manager->pluginList()) {
            VPluginInfo info(entry.pluginInfo.service());
            info.setPluginEnabled(entry.load);
            m_plugins.append(info);
        }
    }

    // Created without a parent; setLayout() below makes the page its parent.
    m_selector = new VPluginSelector(nullptr);
    connect(m_selector, &VPluginSelector::changed, this, &ZazodConfigPage::slotChanged);
    connect(m_selector, &VPluginSelector::configCommitted, this, &ZazodConfigPage::slotChanged);
    m_selector->addPlugins(m_plugins, VPluginSelector::IgnoreConfigFile, i18n("Editor Plugins"),
                           QStringLiteral("Editor"));
    layout->addWidget(m_selector);
    setLayout(layout);
}

ZazodPartPluginConfigPage::~ZazodPartPluginConfigPage() = default;

void ZazodPartPluginConfigPage::apply()
{
    // Has to come first, as the loop reads the user's choice from m_plugins.
    m_selector->updatePluginsState();
    ZazodPartPluginManager *manager = ZazodPartPluginManager::self();
    if (!manager)
        return;
    ZazodPartPluginManager::PluginList &list = manager->pluginList();
    // Stops at the shorter list. Entries whose wanted state equals their load state are skipped,
    // so only differences cause work.
    for (int i = 0; i < m_plugins.size() && i < list.size(); ++i) {
        const bool wanted = m_plugins.at(i).isPluginEnabled();
        if (wanted && !list[i].load) {
            manager->loadPlugin(list[i]);
            manager->enablePlugin(list[i]);
        } else if (!wanted && list[i].load) {
            // Reverse of the order above: a plug-in is enabled after loading and disabled before
            // unloading.
            manager->disablePlugin(list[i]);
            manager->unloadPlugin(list[i]);
        }
    }
}

void ZazodPartPluginConfigPage::reload()
{
    m_selector->load();
}

void ZazodPartPluginConfigPage::reset()
{
    m_selector->load();
}

void ZazodPartPluginConfigPage::defaults()
{
    m_selector->defaults();
}

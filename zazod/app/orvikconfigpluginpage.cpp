/*
 * Turns the manager's plug-in list into checkable rows and acts on each tick at once. A changed
 * row arrives in stateChange, which calls loadPlugin or unloadPlugin; both go through the plug-in
 * manager and the dialog, then set the row to the outcome with the list's signals blocked. The
 * rows point into the manager's list, so its entries must outlive them.
 */
#include "orvikconfigpluginpage.h"

#include "orvikconfigdialog.h"
#include "orvikpluginlistitem.h"
#include "orvikpluginlistview.h"
#include "orvikpluginmanager.h"

#include <vlocalizedstring.h>
#include <vservice.h>

#include <QSignalBlocker>

ZazodConfigPluginPage::ZazodConfigPluginPage(QWidget *parent, ZazodConfigDialog *dialog)
    : VVBox(parent)
    , m_dialog(dialog)
    , m_listView(new ZazodPluginListView(this))
{
    m_listView->setHeaderLabels({i18n("Name"), i18n("Comment")});
    m_listView->setWhatsThis(i18n("Here you can see all available Zazod plugins. Those with a check mark are "
                                  "loaded, and will be loaded again the next time Zazod is started."));

    ZazodPluginManager::PluginList &plugins = ZazodPluginManager::self()->pluginList();
    // By reference, because the row keeps &info; a loop copy would be gone after this pass.
    for (ZazodPluginInfo &info : plugins) {
        // Filled before it joins the list, so no change is reported.
        auto *item = new ZazodPluginListItem(info.load, &info);
        item->setText(0, info.service->name());
        item->setText(1, info.service->comment());
        m_listView->addTopLevelItem(item);
    }
    m_listView->resizeColumnToContents(0);
    m_listView->sortItems(0, Qt::AscendingOrder);

    connect(m_listView, &ZazodPluginListView::stateChange, this, &ZazodConfigPluginPage::stateChange);
}

ZazodConfigPluginPage::~ZazodConfigPluginPage() = default;

void ZazodConfigPluginPage::stateChange(ZazodPluginListItem *item, bool checked)
{
    if (checked) {
        loadPlugin(item);
    } else {
        unloadPlugin(item);
    }
    emit changed();
}

void ZazodConfigPluginPage::loadPlugin(ZazodPluginListItem *item)
{
    ZazodPluginManager *manager = ZazodPluginManager::self();
    manager->loadPlugin(item->info());
    manager->enablePluginGUI(item->info());
    // The pages come last: info()->plugin is read only after the manager has had its chance to set
    // it.
    m_dialog->addPluginPage(item->info()->plugin);
    // A plug-in that could not be made stays unchecked.
    setChecked(item, item->info()->load);
}

void ZazodConfigPluginPage::unloadPlugin(ZazodPluginListItem *item)
{
    // The pages go while their plug-in still exists.
    m_dialog->removePluginPage(item->info()->plugin);
    ZazodPluginManager::self()->unloadPlugin(item->info());
    setChecked(item, false);
}

void ZazodConfigPluginPage::setChecked(ZazodPluginListItem *item, bool checked)
{
    // Without the blocker, putting back the mark of a failed load would come in as an uncheck and
    // run unloadPlugin.
    const QSignalBlocker blocker(m_listView);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

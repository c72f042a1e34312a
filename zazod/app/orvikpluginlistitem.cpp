/*
 * Builds a row ticked as the caller says, and disables it when the plug-in is always loaded.
 */
#include "orvikpluginlistitem.h"

#include "orvikpluginmanager.h"

ZazodPluginListItem::ZazodPluginListItem(bool checked, ZazodPluginInfo *info)
    : QTreeWidgetItem()
    , m_info(info)
{
    setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    if (info->alwaysLoad) {
        setFlags(flags() & ~Qt::ItemIsEnabled);
    } else {
        setFlags(flags() | Qt::ItemIsEnabled);
    }
}

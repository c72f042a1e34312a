#ifndef ORVIK_PLUGINLISTITEM_H
#define ORVIK_PLUGINLISTITEM_H

// One row of the plug-in list page: an available application plug-in with a
// check mark in its first column while it is loaded. The plug-in manager owns
// the entry the row points to.

#include <QTreeWidgetItem>

class ZazodPluginInfo;

class ZazodPluginListItem : public QTreeWidgetItem
{
public:
    // A plug-in that is always loaded gets a row the user cannot toggle.
    ZazodPluginListItem(bool checked, ZazodPluginInfo *info);

    ZazodPluginInfo *info() const { return m_info; }

private:
    ZazodPluginInfo *m_info;
};

#endif

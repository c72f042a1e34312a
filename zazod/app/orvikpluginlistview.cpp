/*
 * Passes each itemChanged signal on as stateChange, casting the row unchecked, so the list may
 * hold only ZazodPluginListItem rows.
 */
#include "orvikpluginlistview.h"

#include "orvikpluginlistitem.h"

ZazodPluginListView::ZazodPluginListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    connect(this, &QTreeWidget::itemChanged, this, &ZazodPluginListView::stateChanged);
}

ZazodPluginListView::~ZazodPluginListView() = default;

void ZazodPluginListView::stateChanged(QTreeWidgetItem *item)
{
    emit stateChange(static_cast<ZazodPluginListItem *>(item), item->checkState(0) == Qt::Checked);
}

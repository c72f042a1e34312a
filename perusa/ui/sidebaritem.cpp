/*
 * Sets up an entry as enabled and selectable, with its caption repeated as the tooltip.
 */
#include "sidebaritem.h"

SidebarItem::SidebarItem(QWidget *widget, const QIcon &icon, const QString &text)
    : QListWidgetItem(nullptr, ItemType)
    , m_widget(widget)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    setData(Qt::DecorationRole, icon);
    setText(text);
    setToolTip(text);
}

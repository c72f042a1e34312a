/*
 * Builds a colour row from its copy of a colour item and keeps the tool tip of the marker column
 * in step with the default flag.
 */
#include "orvikcolortreeitem.h"

#include <vlocalizedstring.h>

ZazodColorTreeItem::ZazodColorTreeItem(const ZazodColorItem &colorItem, QTreeWidgetItem *parent)
    : QTreeWidgetItem(parent)
    , m_colorItem(colorItem)
{
    setText(0, m_colorItem.name);
    if (!m_colorItem.whatsThis.isEmpty())
        setData(1, Qt::WhatsThisRole, m_colorItem.whatsThis);
    setUseDefaultColor(m_colorItem.useDefault);
}

void ZazodColorTreeItem::setUseDefaultColor(bool useDefault)
{
    m_colorItem.useDefault = useDefault;
    setData(2, Qt::ToolTipRole, useDefault ? QString() : i18n("Use default color from the Vexa color scheme"));
}

#ifndef ORVIKCOLORTREEITEM_H
#define ORVIKCOLORTREEITEM_H

// One colour row of the colour tree, under its category row: the name, a
// swatch and a marker that returns the colour to its default. Holds its own
// copy of the colour item; owned by its category row.

#include "orvikcoloritem.h"

#include <QTreeWidgetItem>

class ZazodColorTreeItem : public QTreeWidgetItem
{
public:
    ZazodColorTreeItem(const ZazodColorItem &colorItem, QTreeWidgetItem *parent);

    const ZazodColorItem &colorItem() const { return m_colorItem; }
    QColor color() const { return m_colorItem.color; }
    void setColor(const QColor &color) { m_colorItem.color = color; }
    QColor defaultColor() const { return m_colorItem.defaultColor; }
    bool useDefaultColor() const { return m_colorItem.useDefault; }
    // The colour stays as it is; only the flag and the marker's tool tip change.
    void setUseDefaultColor(bool useDefault);

private:
    ZazodColorItem m_colorItem;
};

#endif

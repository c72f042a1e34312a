/*
 * Shows colour items as category rows with colour rows below them and lets the user change a
 * colour or return it to its default. addColorItem builds the rows, and colorRows walks them for
 * colorItems, findColor and selectDefaults, so these share one order. User input arrives in edit,
 * which handles the swatch and marker columns itself and emits changed only after it has written
 * to a row.
 */
#include "orvikcolortreewidget.h"

#include "orvikcolortreedelegate.h"
#include "orvikcolortreeitem.h"

#include <vcolordialog.h>

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>

ZazodColorTreeWidget::ZazodColorTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setItemDelegate(new ZazodColorTreeDelegate(this));
    QStringList headers;
    headers << QString() << QString() << QString();
    setHeaderLabels(headers);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(25);
}

// Input handled here returns false because no inline editor opens: the change is already made by
// then. Everything else goes to the base class.
bool ZazodColorTreeWidget::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Category rows and the name column open nothing here.
    if (!index.parent().isValid() || (index.column() != 1 && index.column() != 2))
        return QTreeWidget::edit(index, trigger, event);

    // Space is not among the triggers compared here, so it is read from the event, which can be
    // null when edit is called from code.
    const bool accept = trigger == QAbstractItemView::DoubleClicked || trigger == QAbstractItemView::SelectedClicked
                        || trigger == QAbstractItemView::EditKeyPressed
                        || (event && event->type() == QEvent::KeyPress
                            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space);
    if (!accept)
        return QTreeWidget::edit(index, trigger, event);

    ZazodColorTreeItem *item = dynamic_cast<ZazodColorTreeItem *>(itemFromIndex(index));
    if (!item)
        return QTreeWidget::edit(index, trigger, event);

    if (index.column() == 2) {
        if (!item->useDefaultColor()) {
            item->setUseDefaultColor(true);
            viewport()->update();
            Q_EMIT changed();
        }
        return false;
    }

    // color goes in as the starting value and comes out as the choice; after a cancel the row is
    // untouched.
    QColor color = item->colorItem().colorInForce();
    if (VColorDialog::getColor(color, item->defaultColor(), this) == QDialog::Accepted) {
        // Even the default's very colour is stored as a choice of its own.
        item->setUseDefaultColor(false);
        item->setColor(color);
        viewport()->update();
        Q_EMIT changed();
    }
    return false;
}

void ZazodColorTreeWidget::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // Painting nothing keeps the base class's branch lines and expand arrows out of the
    // indentation.
    Q_UNUSED(painter)
    Q_UNUSED(rect)
    Q_UNUSED(index)
}

QList<ZazodColorTreeItem *> ZazodColorTreeWidget::colorRows() const
{
    QList<ZazodColorTreeItem *> rows;
    for (int a = 0; a < topLevelItemCount(); ++a) {
        QTreeWidgetItem *category = topLevelItem(a);
        for (int b = 0; b < category->childCount(); ++b) {
            if (ZazodColorTreeItem *item = dynamic_cast<ZazodColorTreeItem *>(category->child(b)))
                rows.append(item);
        }
    }
    return rows;
}

void ZazodColorTreeWidget::selectDefaults()
{
    // Only the flags change, so each row keeps its stored colour. One signal covers the whole
    // pass: with three rows off their default changed is emitted once, with none not at all.
    bool someChanged = false;
    for (ZazodColorTreeItem *item : colorRows()) {
        if (!item->useDefaultColor()) {
            item->setUseDefaultColor(true);
            someChanged = true;
        }
    }
    if (someChanged) {
        viewport()->update();
        Q_EMIT changed();
    }
}

void ZazodColorTreeWidget::addColorItem(const ZazodColorItem &colorItem)
{
    // Categories are matched by the text of column 0, so items of one category share a row even
    // when they do not arrive together.
    QTreeWidgetItem *categoryItem = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(0) == colorItem.category) {
            categoryItem = topLevelItem(i);
            break;
        }
    }
    if (!categoryItem) {
        categoryItem = new QTreeWidgetItem();
        categoryItem->setText(0, colorItem.category);
        // The row has to be in the tree before expandItem, which has no effect on an item outside
        // it.
        addTopLevelItem(categoryItem);
        expandItem(categoryItem);
    }
    new ZazodColorTreeItem(colorItem, categoryItem);
    resizeColumnToContents(0);
}

void ZazodColorTreeWidget::addColorItems(const QVector<ZazodColorItem> &colorItems)
{
    for (const ZazodColorItem &item : colorItems)
        addColorItem(item);
}

QVector<ZazodColorItem> ZazodColorTreeWidget::colorItems() const
{
    QVector<ZazodColorItem> items;
    for (ZazodColorTreeItem *item : colorRows())
        items.append(item->colorItem());
    return items;
}

QColor ZazodColorTreeWidget::findColor(const QString &key) const
{
    for (ZazodColorTreeItem *item : colorRows()) {
        if (item->colorItem().key == key)
            return item->colorItem().colorInForce();
    }
    return QColor();
}

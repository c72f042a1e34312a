#ifndef ORVIKCOLORTREEWIDGET_H
#define ORVIKCOLORTREEWIDGET_H

// The colour tree of the colour tab: one category row per category, each
// holding colour rows with a swatch that opens the colour dialog and a
// marker that returns the row to its default. Owned by the colour tab.

#include "orvikcoloritem.h"

#include <QList>
#include <QTreeWidget>
#include <QVector>

class ZazodColorTreeItem;

class ZazodColorTreeWidget : public QTreeWidget
{
    Q_OBJECT
    friend class ZazodColorTreeDelegate;

public:
    explicit ZazodColorTreeWidget(QWidget *parent = nullptr);

    void addColorItem(const ZazodColorItem &colorItem);
    void addColorItems(const QVector<ZazodColorItem> &colorItems);

    // Every row with its state, category by category in tree order.
    QVector<ZazodColorItem> colorItems() const;
    // The colour in force of the first row with that key; invalid for none.
    QColor findColor(const QString &key) const;
    // The colour rows, category by category in tree order.
    QList<ZazodColorTreeItem *> colorRows() const;

public Q_SLOTS:
    // Returns every row to its default colour.
    void selectDefaults();

Q_SIGNALS:
    void changed();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
};

#endif

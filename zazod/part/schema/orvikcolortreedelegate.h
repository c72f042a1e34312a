#ifndef ORVIKCOLORTREEDELEGATE_H
#define ORVIKCOLORTREEDELEGATE_H

// Paints the colour tree: category frames behind every row, the swatch as a
// button filled with the colour in force and the default marker while a row
// has a colour of its own. Owned by the colour tree.

#include <QStyledItemDelegate>

class ZazodCategoryDrawer;
class ZazodColorTreeWidget;

class ZazodColorTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ZazodColorTreeDelegate(ZazodColorTreeWidget *widget);
    ~ZazodColorTreeDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The frame of the category that index belongs to, over all its rows.
    QRect fullCategoryRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    ZazodColorTreeWidget *const m_tree;
    ZazodCategoryDrawer *const m_categoryDrawer;
};

#endif

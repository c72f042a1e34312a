#ifndef ORVIKSTYLETREEDELEGATE_H
#define ORVIKSTYLETREEDELEGATE_H

// Paints the style tree's name cells in the style's own selection colours
// and its colour cells as buttons filled with the colour, or "None set".
// Owned by the style tree.

#include <QStyledItemDelegate>

class ZazodStyleTreeWidget;

class ZazodStyleTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ZazodStyleTreeDelegate(ZazodStyleTreeWidget *widget);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The brush that column shows in the row of index.
    QBrush getBrushForColorColumn(const QModelIndex &index, int column) const;

private:
    ZazodStyleTreeWidget *const m_widget;
};

#endif

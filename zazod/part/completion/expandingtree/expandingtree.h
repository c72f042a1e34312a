#ifndef EXPANDINGTREE_H
#define EXPANDINGTREE_H

// A tree view of the rows of an ExpandingWidgetModel that paints the notice
// text of a partially expanded row below (or above) it.

#include <QTextDocument>
#include <QTreeView>

class ExpandingTree : public QTreeView
{
    Q_OBJECT
public:
    explicit ExpandingTree(QWidget *parent);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A column keeps its width when sized to its contents.
    int sizeHintForColumn(int column) const override;

private:
    // Used only to paint partial-expansion texts.
    mutable QTextDocument m_drawText;
};

#endif

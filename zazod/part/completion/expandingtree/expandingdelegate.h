#ifndef EXPANDINGDELEGATE_H
#define EXPANDINGDELEGATE_H

// The item delegate of the rows of an ExpandingWidgetModel.

#include <QItemDelegate>

class ExpandingWidgetModel;

class ExpandingDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    ExpandingDelegate(ExpandingWidgetModel *model, QObject *parent);

    ExpandingWidgetModel *model() const { return m_model; }
    // The row's size without any expansion.
    QSize basicSizeHint(const QModelIndex &index) const;

private:
    ExpandingWidgetModel *m_model;
};

#endif

#ifndef ORVIK_COMPLETIONLIST_P_H
#define ORVIK_COMPLETIONLIST_P_H

// The shape the word and keyword models share: one node (row 0, id 0) under
// the root, present only while there are items, and the items (id 1) in the
// six completion columns below it.

#include <QAbstractItemModel>

namespace ZazodCompletionList
{
template <typename Model>
QModelIndex index(const Model *model, int row, int column, const QModelIndex &parent, int items)
{
    if (!parent.isValid())
        return row == 0 ? model->makeIndex(row, column, 0) : QModelIndex();
    if (parent.parent().isValid())
        return QModelIndex();
    if (row < 0 || row >= items || column < 0 || column >= 6)
        return QModelIndex();
    return model->makeIndex(row, column, 1);
}

template <typename Model> QModelIndex parent(const Model *model, const QModelIndex &index)
{
    if (index.internalId())
        return model->makeIndex(0, 0, 0);
    return QModelIndex();
}

inline int rowCount(const QModelIndex &parent, int items)
{
    if (!parent.isValid())
        return items > 0 ? 1 : 0;
    if (parent.parent().isValid())
        return 0;
    return items;
}
}

#endif

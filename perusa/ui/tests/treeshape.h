#ifndef TREESHAPE_H
#define TREESHAPE_H

// A tree model as one line of text for comparisons: the rows by their
// display text, separated by commas, each row's children in brackets after
// it, as in "Page 2[Ada[Pop-up Note],Bea[Pop-up Note]]".

#include <QAbstractItemModel>
#include <QStringList>

inline QString treeShape(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        QString text = index.data().toString();
        if (model->rowCount(index) > 0)
            text += QLatin1Char('[') + treeShape(model, index) + QLatin1Char(']');
        rows << text;
    }
    return rows.join(QLatin1Char(','));
}

#endif

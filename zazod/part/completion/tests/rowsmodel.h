#ifndef ROWSMODEL_H
#define ROWSMODEL_H

// A small expanding model for the tests of expansion and painting.

#include "expandingwidgetmodel.h"

#include <penna/codecompletionmodel.h>

#include <QTreeView>
#include <QVector>

// A table whose rows answer the expansion roles from a map per row.
class RowsModel : public ExpandingWidgetModel
{
public:
    explicit RowsModel(int rows)
        : ExpandingWidgetModel(nullptr)
        , roles(rows)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : roles.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole) {
            return QStringLiteral("row %1").arg(index.row());
        }
        if (role == Qt::BackgroundRole) {
            return ExpandingWidgetModel::data(index, role);
        }
        const_cast<RowsModel *>(this)->asked[role] += 1;
        return roles.at(index.row()).value(role);
    }
    QTreeView *treeView() const override { return tree; }
    bool indexIsItem(const QModelIndex &index) const override { return !headerRows.contains(index.row()); }
    int contextMatchQuality(const QModelIndex &index) const override
    {
        return roles.at(index.row()).value(Penna::CodeCompletionModel::MatchQualityRole).toInt();
    }

    QVector<QMap<int, QVariant>> roles;
    QMap<int, int> asked;
    QTreeView *tree = nullptr;
    // Rows drawn as group headers.
    QList<int> headerRows;
};

#endif

#ifndef PAGEGROUPPROXYMODEL_H
#define PAGEGROUPPROXYMODEL_H

// Over a two-level source of pages and their annotations: either the same
// two levels, or one flat list of the annotations in page order. Rebuilt
// after every structural change of the source; data changes pass through.

#include <QAbstractProxyModel>
#include <QList>
#include <QPair>

class PageGroupProxyModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit PageGroupProxyModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parentIndex = QModelIndex()) const override;
    int rowCount(const QModelIndex &parentIndex = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parentIndex = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;

    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;

    void setSourceModel(QAbstractItemModel *model) override;

public Q_SLOTS:
    void groupByPage(bool value);
    void rebuildIndexes();

    // Passes a data change of the source on for the rows it maps to.
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);

private:
    bool m_groupByPage = false;
    QList<QModelIndex> m_indexes;
    QList<QPair<QModelIndex, QList<QModelIndex>>> m_treeIndexes;
};

#endif

#ifndef AUTHORGROUPPROXYMODEL_H
#define AUTHORGROUPPROXYMODEL_H

// Over a list of annotations or a tree of pages and annotations: either the
// source as it is, or with a row per author above that author's
// annotations (within each page when the source has pages). Authors come in
// the order they are first met.

#include <QAbstractProxyModel>

class AuthorGroupProxyModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit AuthorGroupProxyModel(QObject *parent = nullptr);
    ~AuthorGroupProxyModel() override;

    int columnCount(const QModelIndex &parentIndex = QModelIndex()) const override;
    int rowCount(const QModelIndex &parentIndex = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parentIndex = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;

    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;

    void setSourceModel(QAbstractItemModel *model) override;

    QItemSelection mapSelectionToSource(const QItemSelection &selection) const override;
    QItemSelection mapSelectionFromSource(const QItemSelection &selection) const override;
    QVariant data(const QModelIndex &proxyIndex, int role = Qt::DisplayRole) const override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Whether the row stands for an author.
    bool isAuthorItem(const QModelIndex &index) const;

public Q_SLOTS:
    void groupByAuthor(bool value);
    void rebuildIndexes();

    // Passes a data change of the source on for the rows it maps to.
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);

private:
    class Private;
    Private *const d;
};

#endif

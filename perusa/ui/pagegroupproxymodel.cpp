/*
 * Presents a source of pages and annotations either as that tree or as one flat list.
 * rebuildIndexes takes a snapshot of the source indexes into m_treeIndexes or m_indexes, and the
 * size, index and mapping methods rest on the list that m_groupByPage selects. A proxy index
 * carries its place in its internal id: 0 for a top-level row, the page row + 1 for an annotation
 * under a page. The stored indexes are not persistent, so the snapshot has to be rebuilt whenever
 * source rows come, go or move.
 */
#include "pagegroupproxymodel.h"

#include "groupproxysource.h"

PageGroupProxyModel::PageGroupProxyModel(QObject *parent)
    : QAbstractProxyModel(parent)
{
}

int PageGroupProxyModel::columnCount(const QModelIndex &parentIndex) const
{
    // Page rows have their annotations as children only while grouped.
    if (!parentIndex.isValid() || (m_groupByPage && parentIndex.internalId() == 0))
        return 1;
    return 0;
}

int PageGroupProxyModel::rowCount(const QModelIndex &parentIndex) const
{
    if (m_groupByPage) {
        if (!parentIndex.isValid())
            return m_treeIndexes.count();
        // Only a top-level row has children; an annotation's id is above 0 and ends in the 0
        // below.
        if (parentIndex.internalId() == 0 && parentIndex.row() < m_treeIndexes.count())
            return m_treeIndexes.at(parentIndex.row()).second.count();
        return 0;
    }
    return parentIndex.isValid() ? 0 : m_indexes.count();
}

QModelIndex PageGroupProxyModel::index(int row, int column, const QModelIndex &parentIndex) const
{
    if (row < 0 || column != 0)
        return QModelIndex();

    if (m_groupByPage) {
        if (!parentIndex.isValid()) {
            if (row < m_treeIndexes.count())
                return createIndex(row, column, quintptr(0));
            return QModelIndex();
        }
        // Annotations under page row 2 all get id 3, which keeps id 0 free for top-level rows.
        if (parentIndex.internalId() == 0 && parentIndex.row() < m_treeIndexes.count()
            && row < m_treeIndexes.at(parentIndex.row()).second.count())
            return createIndex(row, column, quintptr(parentIndex.row() + 1));
        return QModelIndex();
    }

    if (!parentIndex.isValid() && row < m_indexes.count())
        return createIndex(row, column, quintptr(0));
    return QModelIndex();
}

QModelIndex PageGroupProxyModel::parent(const QModelIndex &idx) const
{
    if (!idx.isValid() || !m_groupByPage || idx.internalId() == 0)
        return QModelIndex();
    // Undoes the + 1 of index(): id 3 leads back to page row 2.
    return index(int(idx.internalId()) - 1, idx.column(), QModelIndex());
}

QModelIndex PageGroupProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();

    if (m_groupByPage) {
        // While grouped, both levels keep the row numbers of the source, so nothing has to be
        // searched.
        if (sourceIndex.parent().isValid())
            return index(sourceIndex.row(), sourceIndex.column(), index(sourceIndex.parent().row(), 0));
        return index(sourceIndex.row(), sourceIndex.column());
    }

    // The flat list is searched from its start. A page row is not in it and maps to an invalid
    // index.
    const int row = m_indexes.indexOf(sourceIndex);
    return row >= 0 ? index(row, 0) : QModelIndex();
}

QModelIndex PageGroupProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid())
        return QModelIndex();

    if (m_groupByPage) {
        if (proxyIndex.internalId() == 0) {
            if (proxyIndex.row() >= m_treeIndexes.count() || proxyIndex.row() < 0)
                return QModelIndex();
            return m_treeIndexes.at(proxyIndex.row()).first;
        }
        const int page = int(proxyIndex.internalId()) - 1;
        if (page >= m_treeIndexes.count())
            return QModelIndex();
        const QList<QModelIndex> &children = m_treeIndexes.at(page).second;
        if (proxyIndex.row() < 0 || proxyIndex.row() >= children.count())
            return QModelIndex();
        return children.at(proxyIndex.row());
    }

    if (proxyIndex.column() > 0 || proxyIndex.row() < 0 || proxyIndex.row() >= m_indexes.count())
        return QModelIndex();
    return m_indexes.at(proxyIndex.row());
}

void PageGroupProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // This call has to see the old model and the one after the base call the new one, because
    // sourceModel() changes in between.
    followGroupedSource(sourceModel(), this, false);
    QAbstractProxyModel::setSourceModel(model);
    followGroupedSource(sourceModel(), this, true);
    rebuildIndexes();
}

void PageGroupProxyModel::rebuildIndexes()
{
    beginResetModel();
    m_treeIndexes.clear();
    m_indexes.clear();
    if (QAbstractItemModel *source = sourceModel()) {
        for (int row = 0; row < source->rowCount(); ++row) {
            const QModelIndex pageIndex = source->index(row, 0);
            QList<QModelIndex> children;
            for (int subRow = 0; subRow < source->rowCount(pageIndex); ++subRow)
                children.append(source->index(subRow, 0, pageIndex));
            // Appending a list adds its elements: pages with 2 and 3 annotations give five flat
            // rows.
            if (m_groupByPage)
                m_treeIndexes.append(qMakePair(pageIndex, children));
            else
                m_indexes.append(children);
        }
    }
    endResetModel();
}

void PageGroupProxyModel::groupByPage(bool value)
{
    if (m_groupByPage == value)
        return;

    m_groupByPage = value;
    // The lists are filled for one mode only, so a switch needs a rebuild.
    rebuildIndexes();
}

void PageGroupProxyModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                            const QVector<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;

    const QModelIndex sourceParent = topLeft.parent();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        // Rows go one at a time: in flat mode a page row maps nowhere and is passed over.
        const QModelIndex mapped = mapFromSource(sourceModel()->index(row, 0, sourceParent));
        if (mapped.isValid())
            emit dataChanged(mapped, mapped, roles);
    }
}

#include "snippetfilterproxymodel.h"

#include "snippet.h"
#include "snippetstore.h"

SnippetFilterProxyModel::SnippetFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    connect(SnippetStore::self(), &QAbstractItemModel::dataChanged, this, &SnippetFilterProxyModel::dataChanged);
}

SnippetFilterProxyModel::~SnippetFilterProxyModel() = default;

void SnippetFilterProxyModel::changeFilter(const QString &filter)
{
    m_filter = filter;
    invalidateFilter();
}

void SnippetFilterProxyModel::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    Q_UNUSED(topLeft);
    Q_UNUSED(bottomRight);
    invalidateFilter();
}

bool SnippetFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_filter.isEmpty())
        return true;
    auto *store = static_cast<SnippetStore *>(sourceModel());
    const QModelIndex index = store->index(sourceRow, 0, sourceParent);
    QStandardItem *item = store->itemFromIndex(index);
    if (!item)
        return false;
    if (auto *snippet = dynamic_cast<Snippet *>(item))
        return snippet->text().contains(m_filter, Qt::CaseSensitive);
    return true;
}

QVariant SnippetFilterProxyModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.parent().isValid()) {
        auto *store = static_cast<SnippetStore *>(sourceModel());
        if (auto *snippet = dynamic_cast<Snippet *>(store->itemFromIndex(mapToSource(index)))) {
            return QString(snippet->prefix() + QLatin1Char(' ') + snippet->text() + snippet->arguments()
                           + QLatin1Char(' ') + snippet->postfix())
                .trimmed();
        }
    }
    return QSortFilterProxyModel::data(index, role);
}

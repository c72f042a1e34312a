#include "orvikkeywordcompletion.h"

#include "orvikcompletionlist_p.h"

ZazodKeywordCompletionModel::ZazodKeywordCompletionModel(QObject *parent)
    : Penna::CodeCompletionModel2(parent)
{
    setHasGroups(false);
}

ZazodKeywordCompletionModel::~ZazodKeywordCompletionModel() = default;

QModelIndex ZazodKeywordCompletionModel::index(int row, int column, const QModelIndex &parent) const
{
    return ZazodCompletionList::index(this, row, column, parent, m_items.size());
}

QModelIndex ZazodKeywordCompletionModel::parent(const QModelIndex &index) const
{
    return ZazodCompletionList::parent(this, index);
}

int ZazodKeywordCompletionModel::rowCount(const QModelIndex &parent) const
{
    return ZazodCompletionList::rowCount(parent, m_items.size());
}

QVariant ZazodKeywordCompletionModel::data(const QModelIndex &index, int role) const
{
    if (index.parent().isValid() && index.column() == Name && role == Qt::DisplayRole)
        return m_items.value(index.row());
    return QVariant();
}

bool ZazodKeywordCompletionModel::shouldHideItemsWithEqualNames() const
{
    return true;
}

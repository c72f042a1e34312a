#include "orvikargumenthintmodel.h"

#include "orvikargumenthinttree.h"
#include "orvikcompletionwidget.h"

ZazodArgumentHintModel::ZazodArgumentHintModel(ZazodCompletionWidget *parent)
    : ExpandingWidgetModel(parent)
    , m_widget(parent)
{
}

int ZazodArgumentHintModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.count();
}

int ZazodArgumentHintModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant ZazodArgumentHintModel::data(const QModelIndex &index, int role) const
{
    return ExpandingWidgetModel::data(index, role);
}

QModelIndex ZazodArgumentHintModel::mapToSource(const QModelIndex &) const
{
    return QModelIndex();
}

QTreeView *ZazodArgumentHintModel::treeView() const
{
    return m_widget->argumentHintTree();
}

bool ZazodArgumentHintModel::indexIsItem(const QModelIndex &index) const
{
    return index.isValid() && index.row() < m_rows.count() && m_rows.at(index.row()) >= 0;
}

int ZazodArgumentHintModel::contextMatchQuality(const QModelIndex &) const
{
    return -1;
}

void ZazodArgumentHintModel::clear()
{
    m_rows.clear();
    clearExpanding();
}

void ZazodArgumentHintModel::buildRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    emit contentStateChanged(!m_rows.isEmpty());
}

#include "orvikargumenthintmodel.h"

#include "mergecustomhighlighting.h"
#include "orvikargumenthinttree.h"
#include "orvikcompletiontree.h"
#include "orvikcompletionwidget.h"
#include "orvikdebugareas.h"

#include <penna/codecompletionmodel.h>
#include <vdebug.h>

#include <QApplication>
#include <QBrush>
#include <QMap>
#include <QPalette>
#include <QTextCharFormat>

ZazodArgumentHintModel::ZazodArgumentHintModel(ZazodCompletionWidget *parent)
    : ExpandingWidgetModel(parent)
    , m_widget(parent)
{
    connect(model(), &QAbstractItemModel::modelReset, this, &ZazodArgumentHintModel::parentModelReset);
    connect(model(), &ZazodCompletionModel::argumentHintsChanged, this, &ZazodArgumentHintModel::parentModelReset);
}

ZazodCompletionModel *ZazodArgumentHintModel::model() const
{
    return m_widget->model();
}

ZazodCompletionModel::Group *ZazodArgumentHintModel::group() const
{
    return model()->argumentHintsGroup();
}

int ZazodArgumentHintModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.count();
}

int ZazodArgumentHintModel::columnCount(const QModelIndex &) const
{
    return 2;
}

const ZazodCompletionModel::Item *ZazodArgumentHintModel::itemAt(int row) const
{
    if (row < 0 || row >= m_rows.count() || m_rows.at(row) < 0)
        return nullptr;
    const int entry = m_rows.at(row);
    if (entry >= group()->visibleItems.count())
        return nullptr;
    return &group()->visibleItems.at(entry);
}

QVariant ZazodArgumentHintModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_rows.count())
        return QVariant();

    if (m_rows.at(row) < 0) {
        const QPalette palette = QApplication::palette();
        if (role == Qt::ForegroundRole)
            return palette.brush(QPalette::ToolTipText).color();
        if (role == Qt::BackgroundRole)
            return palette.brush(QPalette::ToolTipBase).color();
        if (role == Qt::DisplayRole && index.column() == 0)
            return QString();
        return QVariant();
    }

    const int entry = m_rows.at(row);
    if (entry >= group()->visibleItems.count()) {
        vDebug(ZazodDebugArea::Completion) << "ZazodArgumentHintModel::data: index out of bound: " << entry
                                           << " total filtered: " << group()->visibleItems.count();
        return QVariant();
    }
    const SourceRow source = group()->visibleItems.at(entry).sourceRow();
    if (!source.first) {
        vDebug(ZazodDebugArea::Completion) << "ZazodArgumentHintModel::data: Row does not exist in source";
        return QVariant();
    }

    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return QVariant();
        if (role == Qt::DecorationRole) {
            cacheIcons();
            return isExpanded(index) ? expandedIcon() : collapsedIcon();
        }
    }

    const QModelIndex sourceIndex = source.second.sibling(source.second.row(), index.column());
    if (!sourceIndex.isValid()) {
        vDebug(ZazodDebugArea::Completion) << "ZazodArgumentHintModel::data: Source-index is not valid";
        return QVariant();
    }

    const QModelIndex first = source.second;
    switch (role) {
    case Penna::CodeCompletionModel::CustomHighlightRole: {
        QStringList strings;
        QList<QVariantList> highlights;
        const uint color = matchColor(index);
        for (int column = 0; column < Penna::CodeCompletionModel::ColumnCount; ++column) {
            const QModelIndex cell = first.sibling(first.row(), column);
            strings << cell.data(Qt::DisplayRole).toString();
            QVariantList list = cell.data(Penna::CodeCompletionModel::CustomHighlightRole).toList();
            for (int i = 2; i < list.count(); i += 3) {
                if (!list.at(i).canConvert<QTextFormat>())
                    continue;
                if (!list.at(i).value<QTextFormat>().isValid()) {
                    QTextCharFormat format;
                    format.setBackground(QBrush(color ? QColor::fromRgba(color) : QColor(Qt::yellow)));
                    list[i] = QVariant::fromValue<QTextFormat>(format);
                }
            }
            highlights << list;
        }
        return mergeCustomHighlighting(strings, highlights, 1);
    }
    case Penna::CodeCompletionModel::HighlightMethodRole:
        for (int column = 0; column < Penna::CodeCompletionModel::ColumnCount; ++column) {
            const QVariant method = first.sibling(first.row(), column).data(role);
            if (method.type() == QVariant::Int && method.toInt() == Penna::CodeCompletionModel::CustomHighlightFlag)
                return int(Penna::CodeCompletionModel::CustomHighlightFlag);
        }
        return QVariant();
    case Qt::DisplayRole: {
        QString text;
        for (int column : {int(Penna::CodeCompletionModel::Prefix), int(Penna::CodeCompletionModel::Icon),
                           int(Penna::CodeCompletionModel::Name), int(Penna::CodeCompletionModel::Arguments),
                           int(Penna::CodeCompletionModel::Postfix)}) {
            text += first.sibling(first.row(), column).data(Qt::DisplayRole).toString() + QLatin1Char(' ');
        }
        return text;
    }
    case Qt::DecorationRole:
        return first.sibling(first.row(), Penna::CodeCompletionModel::Icon).data(Qt::DecorationRole);
    default:
        break;
    }
    const QVariant own = ExpandingWidgetModel::data(index, role);
    return own.isValid() ? own : sourceIndex.data(role);
}

QModelIndex ZazodArgumentHintModel::mapToSource(const QModelIndex &proxyIndex) const
{
    const int row = proxyIndex.row();
    if (row < 0 || row >= m_rows.count() || m_rows.at(row) < 0 || m_rows.at(row) >= group()->visibleItems.count())
        return QModelIndex();
    const SourceRow source = group()->visibleItems.at(m_rows.at(row)).sourceRow();
    if (!source.first) {
        vDebug(ZazodDebugArea::Completion) << "ZazodArgumentHintModel::data: Row does not exist in source";
        return QModelIndex();
    }
    const QModelIndex sourceIndex = source.second;
    if (!sourceIndex.model())
        return QModelIndex();
    if (sourceIndex.column() == proxyIndex.column())
        return sourceIndex;
    return sourceIndex.sibling(sourceIndex.row(), proxyIndex.column());
}

QTreeView *ZazodArgumentHintModel::treeView() const
{
    return m_widget->argumentHintTree();
}

bool ZazodArgumentHintModel::indexIsItem(const QModelIndex &index) const
{
    return index.row() >= 0 && index.row() < m_rows.count() && m_rows.at(index.row()) >= 0;
}

int ZazodArgumentHintModel::contextMatchQuality(const QModelIndex &index) const
{
    const ZazodCompletionModel::Item *item = itemAt(index.row());
    if (!item || !item->sourceRow().first)
        return -1;
    const QModelIndex source = item->sourceRow().second;
    const QModelIndex hintIndex = source.sibling(source.row(), 0);
    if (!hintIndex.isValid())
        return -1;
    if (hintIndex.data(Penna::CodeCompletionModel::HintDepthRole).toInt() != 1)
        return -1;
    const QModelIndex current = m_widget->treeView()->currentIndex();
    if (!current.isValid())
        return -1;
    const QModelIndex selected = model()->mapToSource(current);
    if (!selected.isValid() || selected.model() != hintIndex.model())
        return -1;
    // Asking makes this hint the context the source model matches against.
    hintIndex.data(Penna::CodeCompletionModel::MatchContextRole);
    const QVariant quality = selected.data(Penna::CodeCompletionModel::MatchQualityRole);
    return quality.type() == QVariant::Int ? quality.toInt() : -1;
}

void ZazodArgumentHintModel::emitDataChanged(const QModelIndex &start, const QModelIndex &end)
{
    emit dataChanged(start, end);
}

void ZazodArgumentHintModel::clear()
{
    // The hint tree may still show the rows: views must hear of it.
    beginResetModel();
    m_rows.clear();
    clearExpanding();
    endResetModel();
}

void ZazodArgumentHintModel::parentModelReset()
{
    clear();
    buildRows();
}

void ZazodArgumentHintModel::buildRows()
{
    beginResetModel();
    m_rows.clear();
    QMap<int, QList<int>> byDepth;
    const QVector<ZazodCompletionModel::Item> &items = group()->visibleItems;
    for (int i = 0; i < items.count(); ++i) {
        const QModelIndex source = items.at(i).sourceRow().second;
        const QModelIndex first = source.column() == 0 ? QModelIndex(source) : source.sibling(source.row(), 0);
        const QVariant depth = first.data(Penna::CodeCompletionModel::HintDepthRole);
        if (depth.type() == QVariant::Int)
            byDepth[depth.toInt()].append(i);
    }
    for (auto it = byDepth.constBegin(); it != byDepth.constEnd(); ++it) {
        for (int i : it.value())
            m_rows.prepend(i);
        m_rows.prepend(-it.key());
    }
    endResetModel();
    emit contentStateChanged(!m_rows.isEmpty());
}

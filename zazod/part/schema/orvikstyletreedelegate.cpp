#include "orvikstyletreedelegate.h"

#include "orvikstyletreewidget.h"
#include "orvikstyletreewidgetitem.h"

#include <vlocalizedstring.h>

#include <QPainter>
#include <QSet>

ZazodStyleTreeDelegate::ZazodStyleTreeDelegate(ZazodStyleTreeWidget *widget)
    : QStyledItemDelegate(widget)
    , m_widget(widget)
{
}

QBrush ZazodStyleTreeDelegate::getBrushForColorColumn(const QModelIndex &index, int column) const
{
    const QModelIndex colorIndex = index.sibling(index.row(), column);
    const QVariant displayData = colorIndex.model()->data(colorIndex);
    return displayData.value<QBrush>();
}

void ZazodStyleTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    static QSet<int> columns;
    if (columns.isEmpty()) {
        columns << ZazodStyleTreeWidgetItem::Foreground << ZazodStyleTreeWidgetItem::SelectedForeground
                << ZazodStyleTreeWidgetItem::Background << ZazodStyleTreeWidgetItem::SelectedBackground;
    }

    if (index.column() == ZazodStyleTreeWidgetItem::Context) {
        QStyleOptionViewItem styleContextItem(option);

        const QBrush selectedBackground = getBrushForColorColumn(index, ZazodStyleTreeWidgetItem::SelectedBackground);
        if (selectedBackground != QBrush())
            styleContextItem.palette.setBrush(QPalette::Highlight, selectedBackground);

        const QBrush selectedForeground = getBrushForColorColumn(index, ZazodStyleTreeWidgetItem::SelectedForeground);
        if (selectedForeground != QBrush())
            styleContextItem.palette.setBrush(QPalette::HighlightedText, selectedForeground);

        return QStyledItemDelegate::paint(painter, styleContextItem, index);
    }

    QStyledItemDelegate::paint(painter, option, index);

    if (!columns.contains(index.column()))
        return;

    const QVariant displayData = index.model()->data(index);
    if (displayData.type() != QVariant::Brush)
        return;

    const QBrush brush = displayData.value<QBrush>();

    QStyleOptionButton opt;
    opt.rect = option.rect;
    opt.palette = m_widget->palette();

    const bool noData = brush == QBrush();
    if (noData) {
        opt.text = i18nc("No text or background color set", "None set");
    }

    m_widget->style()->drawControl(QStyle::CE_PushButton, &opt, painter, m_widget);

    if (noData)
        return;

    const QRect contentRect = m_widget->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, m_widget);
    painter->fillRect(contentRect, brush);
}

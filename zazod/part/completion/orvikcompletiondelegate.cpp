/*
 * Answers the questions ExpandingDelegate leaves to its subclass: selection colour, text formats
 * and what to do when a row's height changes. The popup is the QObject parent, and the renderer
 * and document are looked up through its view on each call instead of being stored.
 */
#include "orvikcompletiondelegate.h"

#include "expandingwidgetmodel.h"
#include "orvikcompletionwidget.h"
#include "orvikview.h"

#include <penna/codecompletionmodel.h>

ZazodCompletionDelegate::ZazodCompletionDelegate(ExpandingWidgetModel *model, ZazodCompletionWidget *parent)
    : ExpandingDelegate(model, parent)
{
}

ZazodCompletionWidget *ZazodCompletionDelegate::widget() const
{
    // The cast is unchecked; it holds because the constructor accepts only a ZazodCompletionWidget
    // as parent.
    return static_cast<ZazodCompletionWidget *>(const_cast<QObject *>(parent()));
}

ZazodRenderer *ZazodCompletionDelegate::renderer() const
{
    return widget()->view()->renderer();
}

ZazodDocument *ZazodCompletionDelegate::document() const
{
    return widget()->view()->doc();
}

void ZazodCompletionDelegate::adjustStyle(const QModelIndex &index, QStyleOptionViewItem &option) const
{
    if (index.column() != 0) {
        return;
    }
    const uint color = model()->matchColor(index);
    // Zero means the row has no match colour, so the normal highlight stays.
    if (!color) {
        return;
    }
    const QColor match = QColor::fromRgba(color);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        option.palette.setColor(group, QPalette::Highlight, match);
    }
}

QList<QTextLayout::FormatRange> ZazodCompletionDelegate::createHighlighting(const QModelIndex &index,
                                                                            QStyleOptionViewItem &) const
{
    const QVariant method = model()->data(index, Penna::CodeCompletionModel::HighlightMethodRole);
    bool ok = false;
    const int flags = method.toInt(&ok);
    // An item without a usable integer here, or without the custom flag bit, gets no extra
    // formats.
    if (ok && (flags & Penna::CodeCompletionModel::CustomHighlightFlag)) {
        m_currentColumnStart = 0;
        return highlightingFromVariantList(
            model()->data(index, Penna::CodeCompletionModel::CustomHighlightRole).toList());
    }
    return QList<QTextLayout::FormatRange>();
}

void ZazodCompletionDelegate::heightChanged() const
{
    // Without a parent, widget() would be null.
    if (parent()) {
        widget()->updateHeight();
    }
}

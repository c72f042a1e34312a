/*
 * Draws each row as QTreeView does and then, for a partially expanded one, paints the model's
 * notice as rich text into the rectangle the model computes. With a model of another class only
 * the normal drawing happens.
 */
#include "expandingtree.h"

#include "expandingwidgetmodel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

ExpandingTree::ExpandingTree(QWidget *parent)
    : QTreeView(parent)
{
    m_drawText.documentLayout()->setPaintDevice(this);
    // Rows grow through the delegate's sizeHint(), so the view must not assume one height for all.
    setUniformRowHeights(false);
}

void ExpandingTree::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);

    const ExpandingWidgetModel *eModel = qobject_cast<const ExpandingWidgetModel *>(model());
    if (!eModel || eModel->isPartiallyExpanded(index) == ExpandingWidgetModel::PartialNone) {
        return;
    }
    const QRect rect = eModel->partialExpandRect(index);
    if (!rect.isValid()) {
        return;
    }
    painter->fillRect(rect, QBrush(QColor::fromRgba(0xffffffff)));

    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Button, QColor(Qt::black));
    ctx.palette.setColor(QPalette::Window, QColor(Qt::white));
    ctx.clip = QRectF(0, 0, rect.width(), rect.height());
    painter->setViewTransformEnabled(true);
    // The document draws from its own origin, so the painter is moved to the rectangle and moved
    // back afterwards for whatever is drawn next.
    painter->translate(rect.left(), rect.top());

    m_drawText.setHtml(eModel->partialExpandText(index));
    m_drawText.setPageSize(QSizeF(rect.width(), rect.height()));
    m_drawText.documentLayout()->draw(painter, ctx);

    painter->translate(-rect.left(), -rect.top());
}

int ExpandingTree::sizeHintForColumn(int column) const
{
    return columnWidth(column);
}

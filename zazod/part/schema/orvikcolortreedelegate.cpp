/*
 * Draws the rows of a two-level colour tree so that each category appears as one frame around its
 * children. Every cell computes the same full frame and paints it clipped to its own area, and the
 * slices join up on screen. Child cells then get the standard item painting, and on top of that a
 * colour button in column 1 or a reset icon in column 2. The drawer's margins feed both the size
 * hints and the frame, so the two have to change together.
 */
#include "orvikcolortreedelegate.h"

#include "orvikcategorydrawer.h"
#include "orvikcolortreeitem.h"
#include "orvikcolortreewidget.h"

#include <viconloader.h>

#include <QApplication>
#include <QPainter>
#include <qdrawutil.h>

ZazodColorTreeDelegate::ZazodColorTreeDelegate(ZazodColorTreeWidget *widget)
    : QStyledItemDelegate(widget)
    , m_tree(widget)
    , m_categoryDrawer(new ZazodCategoryDrawer)
{
}

ZazodColorTreeDelegate::~ZazodColorTreeDelegate()
{
    // The drawer is created without a parent, so nothing else deletes it.
    delete m_categoryDrawer;
}

QSize ZazodColorTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize sh = QStyledItemDelegate::sizeHint(option, index);
    // With the drawer's margin of 7, a row 20 high becomes 34 for a category and 27 for a child.
    if (!index.parent().isValid())
        sh.rheight() += 2 * m_categoryDrawer->leftMargin();
    else
        sh.rheight() += m_categoryDrawer->leftMargin();
    if (index.column() == 1)
        sh.rwidth() = 150;
    else
        sh.rwidth() += m_categoryDrawer->leftMargin();
    return sh;
}

QRect ZazodColorTreeDelegate::fullCategoryRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QModelIndex categoryIndex = index.parent().isValid() ? index.parent() : index;
    QRect r = m_tree->visualRect(categoryIndex);

    // Across the viewport, inside the margins.
    const int left = m_categoryDrawer->leftMargin();
    const int width = m_tree->viewport()->width() - left - m_categoryDrawer->rightMargin();
    r.setLeft(left);
    r.setWidth(width);

    if (m_tree->isExpanded(categoryIndex) && m_tree->model()->hasChildren(categoryIndex)) {
        const int childCount = m_tree->model()->rowCount(categoryIndex);
        // The first child's height stands for all of them, so the frame fits as long as the
        // children are equally high. A category row of 34 with three children of 27 gives 115.
        const int h = sizeHint(option, m_tree->model()->index(0, 0, categoryIndex)).height();
        r.setHeight(r.height() + childCount * h);
    }
    // Moving the top keeps the bottom in place, so the 115 above shrink to 108 and a gap of 7
    // separates the categories.
    r.setTop(r.top() + m_categoryDrawer->leftMargin());
    return r;
}

void ZazodColorTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    if (!index.isValid())
        return;

    // Category rows show only their part of the frame with the title.
    if (!index.parent().isValid()) {
        QStyleOptionViewItem categoryOption(option);
        categoryOption.rect = fullCategoryRect(option, index);
        const bool wasClipping = painter->hasClipping();
        const QRegion oldClip = painter->clipRegion();
        painter->setClipRect(option.rect);
        m_categoryDrawer->drawCategory(index, 0, categoryOption, painter);
        painter->setClipRegion(oldClip);
        // This must come last, because setting a clip region switches clipping on even if it was
        // off before.
        painter->setClipping(wasClipping);
        return;
    }

    // The result is null for an item of another type. Such a cell still gets the frame and the
    // standard painting, but no button or icon.
    ZazodColorTreeItem *item = dynamic_cast<ZazodColorTreeItem *>(m_tree->itemFromIndex(index));

    // The frame of the category behind the cell.
    {
        QStyleOptionViewItem categoryOption(option);
        categoryOption.rect = fullCategoryRect(option, index);
        const bool wasClipping = painter->hasClipping();
        const QRegion oldClip = painter->clipRegion();
        QRect clip = option.rect;
        // The first column's cell starts after the indentation, so its clip is widened to take in
        // the frame's leading edge, which lies at 7 from left to right.
        if (index.column() == 0) {
            if (m_tree->layoutDirection() == Qt::LeftToRight)
                clip.setLeft(5);
            else
                clip.setRight(categoryOption.rect.right());
        }
        painter->setClipRect(clip);
        m_categoryDrawer->drawCategory(index.parent(), 0, categoryOption, painter);
        painter->setClipRegion(oldClip);
        painter->setClipping(wasClipping);
        // Drawing the category leaves antialiasing on, and the cell's own content is painted
        // without it.
        painter->setRenderHint(QPainter::Antialiasing, false);
    }

    QStyledItemDelegate::paint(painter, option, index);

    if (!item || (index.column() != 1 && index.column() != 2))
        return;

    painter->save();
    painter->setClipRect(option.rect);
    if (index.column() == 1) {
        QStyleOptionButton button;
        button.rect = option.rect;
        button.palette = m_tree->palette();
        // Just the enabled flag is passed on, so the button does not react to hovering or
        // selection.
        button.state = option.state & QStyle::State_Enabled;
        m_tree->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_tree);

        const QRect contents =
            m_tree->style()->subElementRect(QStyle::SE_PushButtonContents, &button, m_tree).adjusted(1, 1, -1, -1);
        painter->fillRect(contents, item->colorItem().colorInForce());
        qDrawShadePanel(painter, contents, button.palette, true, 1, nullptr);
    } else if (!item->useDefaultColor()) {
        // The icon shows just for items with a colour of their own, and looks disabled until the
        // cell is hovered or has the focus.
        const bool active = (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus));
        const QPixmap icon = VIconLoader::global()->loadIcon(QStringLiteral("edit-undo"), VIconLoader::Small, 0,
                                                             active ? VIconLoader::DefaultState
                                                                    : VIconLoader::DisabledState);
        const int y = option.rect.top() + (option.rect.height() + 1 - icon.height()) / 2;
        painter->drawPixmap(option.rect.left() + 10, y, icon);
    }
    painter->restore();
}

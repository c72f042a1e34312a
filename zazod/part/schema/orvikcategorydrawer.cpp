/*
 * Paints a category's frame in layers, each over the one before: two gradient fills, two outline
 * passes and the title. The rectangle to fill and the colours come from the style option, while
 * the left-to-right or right-to-left layout comes from the painter. The title band is measured by
 * categoryHeight(), which uses the same font as the drawing, so the frame may be taller than the
 * title and hold rows below it.
 */
#include "orvikcategorydrawer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QModelIndex>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace
{
QFont titleFont()
{
    QFont font(QApplication::font());
    font.setWeight(75);
    return font;
}

// The colour is taken by value, so the palette's own entry is not changed.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}
}

ZazodCategoryDrawer::ZazodCategoryDrawer()
{
    setLeftMargin(7);
    setRightMargin(7);
}

// The antialiasing hint, the pen and the font stay changed on the painter afterwards, so a caller
// that goes on painting has to reset what it needs.
void ZazodCategoryDrawer::drawCategory(const QModelIndex &index, int sortRole, const QStyleOption &option,
                                       QPainter *painter) const
{
    Q_UNUSED(sortRole)
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect optRect = option.rect;
    const QFont font = titleFont();
    const int height = categoryHeight(index, option);
    const bool leftToRight = painter->layoutDirection() == Qt::LeftToRight;

    // Background: a fading wash with the leading top corner rounded.
    {
        QRect rect = optRect;
        QPainterPath path;
        if (leftToRight) {
            // The arc's box is 8 wide and its leftmost point lies 4 below the corner, so the path
            // starts there and sweeps a quarter turn to the top edge. The other branch mirrors
            // this.
            path.moveTo(rect.topLeft() + QPointF(0, 4));
            path.arcTo(QRectF(rect.topLeft(), QSizeF(8, 8)), 180, -90);
            path.lineTo(rect.topRight());
            path.lineTo(rect.bottomRight());
            path.lineTo(rect.bottomLeft());
        } else {
            path.moveTo(rect.topRight() + QPointF(0, 4));
            path.arcTo(QRectF(rect.topRight() - QPointF(8, 0), QSizeF(8, 8)), 0, 90);
            path.lineTo(rect.topLeft());
            path.lineTo(rect.bottomLeft());
            path.lineTo(rect.bottomRight());
        }
        path.closeSubpath();

        QLinearGradient vertical(rect.topLeft(), rect.bottomLeft());
        vertical.setColorAt(0, withAlpha(option.palette.color(QPalette::Window), 0.4));
        vertical.setColorAt(1, Qt::transparent);
        painter->fillPath(path, vertical);

        QLinearGradient horizontal(rect.topLeft(), rect.topRight());
        // The gradient runs from left to right in both layouts, so the stops are swapped to keep
        // the transparent end on the leading side.
        horizontal.setColorAt(leftToRight ? 0 : 1, Qt::transparent);
        horizontal.setColorAt(leftToRight ? 1 : 0, option.palette.color(QPalette::Base));
        painter->fillPath(path, horizontal);
    }

    // Outline, twice: a light pass, then the text colour faintly over it.
    const QColor passes[2][2] = {
        {option.palette.color(QPalette::Base), Qt::transparent},
        {withAlpha(option.palette.color(QPalette::Text), 0.35), option.palette.color(QPalette::Base)},
    };
    for (const auto &pass : passes) {
        // The half pixel puts the lines on pixel centres, so a one pixel pen stays sharp under
        // antialiasing.
        const QRectF rect = QRectF(optRect).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal leading = leftToRight ? rect.left() : rect.right();
        const qreal trailing = leftToRight ? rect.right() : rect.left();
        const qreal step = leftToRight ? 1 : -1;

        painter->setPen(pass[0]);
        QPainterPath corner;
        if (leftToRight) {
            corner.moveTo(rect.topLeft() + QPointF(0, 3));
            corner.arcTo(QRectF(rect.topLeft(), QSizeF(4, 4)), 180, -90);
        } else {
            corner.moveTo(rect.topRight() + QPointF(0, 3));
            corner.arcTo(QRectF(rect.topRight() - QPointF(4, 0), QSizeF(4, 4)), 0, 90);
        }
        painter->drawPath(corner);

        QLinearGradient down(QPointF(leading, rect.top() + 3), QPointF(leading, rect.bottom() - 2));
        down.setColorAt(0, pass[0]);
        down.setColorAt(1, pass[1]);
        painter->fillRect(QRectF(leftToRight ? leading : leading - 1, rect.top() + 3, 1, rect.height() - 3), down);

        QLinearGradient along(QPointF(leading + 3 * step, rect.top()), QPointF(trailing - 2 * step, rect.top()));
        along.setColorAt(0, pass[0]);
        along.setColorAt(1, pass[1]);
        // The strip leaves 3 pixels free at the leading corner. From right to left it therefore
        // starts at the trailing edge and the shorter width makes the gap.
        const qreal from = leftToRight ? leading + 3 : trailing;
        painter->fillRect(QRectF(from, rect.top(), rect.width() - 3, 1), along);
    }

    // Title.
    painter->setFont(font);
    painter->setPen(withAlpha(option.palette.color(QPalette::Text), 0.6));
    QRect textRect = optRect.adjusted(8, 5, -8, 0);
    // The height comes from the title and not from the frame, so the text stays at the top when
    // the frame also spans child rows.
    textRect.setHeight(height - 5);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
}

int ZazodCategoryDrawer::categoryHeight(const QModelIndex &index, const QStyleOption &option) const
{
    Q_UNUSED(index)
    Q_UNUSED(option)
    return QFontMetrics(titleFont()).height() + 14;
}

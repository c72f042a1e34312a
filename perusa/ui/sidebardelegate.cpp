/*
 * Paints an entry in steps: the state picks the colours, the application style draws the panel,
 * then the icon and, if shown, the caption go on top. The colours come from four brushes that the
 * constructor makes and updateBrushCache replaces. paint and sizeHint use the same gaps of 5
 * pixels, so a change to the layout in one has to be made in the other too.
 */
#include "sidebardelegate.h"

#include "vstatefulbrush.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

SidebarDelegate::SidebarDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
{
    // The brush members start as null, so the deletes in updateBrushCache do nothing on this first
    // run.
    updateBrushCache();
}

SidebarDelegate::~SidebarDelegate()
{
    delete m_windowBackground;
    delete m_windowForeground;
    delete m_selectedWindowBackground;
    delete m_selectedWindowForeground;
}

// Changes the flag only. The size hint depends on it, so the view has to lay out and repaint its
// entries afterwards.
void SidebarDelegate::setShowText(bool show)
{
    m_showText = show;
}

bool SidebarDelegate::isTextShown() const
{
    return m_showText;
}

void SidebarDelegate::updateBrushCache()
{
    delete m_windowBackground;
    delete m_windowForeground;
    delete m_selectedWindowBackground;
    delete m_selectedWindowForeground;
    m_windowBackground = new VStatefulBrush(VColorScheme::Window, VColorScheme::NormalBackground);
    m_windowForeground = new VStatefulBrush(VColorScheme::Window, VColorScheme::NormalText);
    m_selectedWindowBackground = new VStatefulBrush(VColorScheme::Selection, VColorScheme::NormalBackground);
    m_selectedWindowForeground = new VStatefulBrush(VColorScheme::Selection, VColorScheme::NormalText);
}

void SidebarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QBrush backBrush;
    QColor foreColor;
    bool disabled = false;
    bool hover = false;

    // The order sets the priority: a disabled entry never looks selected or hovered, and a
    // selected or focused one does not change under the mouse.
    if (!(option.state & QStyle::State_Enabled)) {
        backBrush = m_windowBackground->brush(QPalette::Disabled);
        foreColor = m_windowForeground->brush(QPalette::Disabled).color();
        disabled = true;
    } else if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
        backBrush = m_selectedWindowBackground->brush(option.palette);
        foreColor = m_selectedWindowForeground->brush(option.palette).color();
    } else if (option.state & QStyle::State_MouseOver) {
        // Hover has no brushes of its own; it is the selection background made 15 percent
        // brighter, with the selection's text colour.
        backBrush = QBrush(m_selectedWindowBackground->brush(option.palette).color().lighter(115));
        foreColor = m_selectedWindowForeground->brush(option.palette).color();
        hover = true;
    } else {
        backBrush = m_windowBackground->brush(option.palette);
        foreColor = m_windowForeground->brush(option.palette).color();
    }

    QStyleOptionViewItem opt(option);
    // Under other styles than VStyle the hover colour is put into the option before the style
    // draws it. An entry with a brush of its own keeps that brush's hue, only lighter; one with no
    // brush or a texture gets the hover colour from above.
    if (hover && !QApplication::style()->inherits("VStyle")) {
        const Qt::BrushStyle style = opt.backgroundBrush.style();
        if (style > Qt::NoBrush && style < Qt::TexturePattern)
            opt.backgroundBrush = QBrush(opt.backgroundBrush.color().lighter(115));
        else
            opt.backgroundBrush = backBrush;
    }
    painter->save();
    QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, nullptr);
    painter->restore();

    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        const QPixmap pixmap = icon.pixmap(option.decorationSize, disabled ? QIcon::Disabled : QIcon::Normal,
                                           QIcon::Off);
        // Centred across the entry: a 32 pixel icon in an entry 60 wide starts 14 from the left.
        painter->drawPixmap(option.rect.left() + (option.rect.width() - option.decorationSize.width()) / 2,
                            option.rect.top() + 5, pixmap);
    }

    if (m_showText) {
        const QString text = index.data(Qt::DisplayRole).toString();
        QRect fontBoundaries = QFontMetrics(option.font).boundingRect(text);
        // The 10 and the 5 cancel out to plain centring: a 40 pixel caption in an entry 60 wide
        // starts at 10. Downwards, a 32 pixel icon puts the caption at 42, which is 5 above the
        // icon, the icon and 5 below it.
        const QPoint where(option.rect.left() + (option.rect.width() - fontBoundaries.width() - 10) / 2 + 5,
                           option.rect.top() + option.decorationSize.height() + 10);
        fontBoundaries.moveTo(where);
        painter->save();
        painter->setPen(foreColor);
        painter->drawText(fontBoundaries, Qt::AlignCenter, text);
        painter->restore();
    }
}

QSize SidebarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize baseSize(option.decorationSize.width(), option.decorationSize.height());
    if (m_showText) {
        const QRect fontBoundaries = QFontMetrics(option.font).boundingRect(index.data(Qt::DisplayRole).toString());
        baseSize.setWidth(qMax(fontBoundaries.width(), baseSize.width()));
        baseSize.setHeight(baseSize.height() + fontBoundaries.height() + 5);
    }
    // Adds 5 pixels on each side. With a 32 pixel icon and a 14 pixel caption the height is 32 +
    // 14 + 5 + 10 = 61; the caption ends at 56, leaving 5 below.
    return baseSize + QSize(10, 10);
}

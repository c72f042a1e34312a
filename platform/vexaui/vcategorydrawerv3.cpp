/*
 * Draws a category header as a bold title with a faint line below it, and reports the height to
 * reserve for it. Both methods use the application font in bold, so a change of font in one must
 * be made in the other. The view serves as parent and for view(); drawing does not use it.
 */
#include "vcategorydrawerv3.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>

VCategoryDrawerV3::VCategoryDrawerV3(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
{
}

VCategoryDrawerV3::~VCategoryDrawerV3() = default;

QAbstractItemView *VCategoryDrawerV3::view() const
{
    return m_view;
}

int VCategoryDrawerV3::leftMargin() const
{
    return m_leftMargin;
}

void VCategoryDrawerV3::setLeftMargin(int leftMargin)
{
    m_leftMargin = leftMargin;
}

int VCategoryDrawerV3::rightMargin() const
{
    return m_rightMargin;
}

void VCategoryDrawerV3::setRightMargin(int rightMargin)
{
    m_rightMargin = rightMargin;
}

void VCategoryDrawerV3::drawCategory(const QModelIndex &index, int sortRole, const QStyleOption &option,
                                     QPainter *painter) const
{
    Q_UNUSED(sortRole)
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // For a rectangle at 0,0 of 200 by 24 pixels the frame ends at 198,22, so the line runs along
    // y = 22.
    const QRect frame = option.rect.adjusted(0, 0, -1, -1);
    QColor line = option.palette.color(QPalette::Text);
    line.setAlphaF(0.3);
    painter->setPen(line);
    painter->drawLine(frame.bottomLeft(), frame.bottomRight());

    QFont font = QApplication::font();
    font.setBold(true);
    painter->setFont(font);
    QColor text = option.palette.color(QPalette::Text);
    text.setAlphaF(0.7);
    painter->setPen(text);
    const QRect title = frame.adjusted(4, 0, -4, 0);
    painter->drawText(title, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

int VCategoryDrawerV3::categoryHeight(const QModelIndex &index, const QStyleOption &option) const
{
    Q_UNUSED(index)
    Q_UNUSED(option)
    QFont font = QApplication::font();
    font.setBold(true);
    // A bold font 16 pixels high gives 25.
    return QFontMetrics(font).height() + 9;
}

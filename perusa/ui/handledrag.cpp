/*
 * Draws a toolbar grip in the widget's current style, as wide as that style makes its own.
 */
#include "handledrag.h"

#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>

HandleDrag::HandleDrag(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SizeAllCursor);
    setFixedWidth(style()->pixelMetric(QStyle::PM_ToolBarHandleExtent));
}

void HandleDrag::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    // Asks the style for the handle of a horizontal toolbar.
    option.state |= QStyle::State_Horizontal;
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_IndicatorToolBarHandle, option);
}

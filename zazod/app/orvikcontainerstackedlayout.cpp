/*
 * Both size queries ask the current widget alone; QWidget::minimumSize() is the explicitly set
 * minimum, so an unset one gives zero, and an empty stack falls back to QStackedLayout.
 */
#include "orvikcontainerstackedlayout.h"

#include <QWidget>

ZazodContainerStackedLayout::ZazodContainerStackedLayout(QWidget *parent)
    : QStackedLayout(parent)
{
}

QSize ZazodContainerStackedLayout::sizeHint() const
{
    if (QWidget *current = currentWidget()) {
        return current->sizeHint();
    }
    return QStackedLayout::sizeHint();
}

QSize ZazodContainerStackedLayout::minimumSize() const
{
    if (QWidget *current = currentWidget()) {
        return current->minimumSize();
    }
    return QStackedLayout::minimumSize();
}

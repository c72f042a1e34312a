/*
 * Passes presses and releases to QWidget's handlers, skipping QToolBar's, then accepts them so
 * that they stop here.
 */
#include "presentationtoolbar.h"

#include <QMouseEvent>

PresentationToolBar::PresentationToolBar(QWidget *parent)
    : QToolBar(parent)
{
}

void PresentationToolBar::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    event->accept();
}

void PresentationToolBar::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    event->accept();
}

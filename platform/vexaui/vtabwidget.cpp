#include "vtabwidget.h"

#include <QTabBar>

VTabWidget::VTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
}

VTabWidget::~VTabWidget() = default;

void VTabWidget::setTabBarHidden(bool hide)
{
    tabBar()->setHidden(hide);
}
bool VTabWidget::isTabBarHidden() const
{
    return tabBar()->isHidden();
}

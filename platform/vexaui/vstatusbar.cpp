#include "vstatusbar.h"

VStatusBar::VStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
}

VStatusBar::~VStatusBar() = default;

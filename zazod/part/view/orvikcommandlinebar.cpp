#include "orvikcommandlinebar.h"

ZazodCommandLineBar::ZazodCommandLineBar(ZazodView *view, QWidget *parent)
    : ZazodViewBarWidget(true, parent)
    , m_view(view)
{
}

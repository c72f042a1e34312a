#include "orvikviemulatedcommandbar.h"

ZazodViEmulatedCommandBar::ZazodViEmulatedCommandBar(ZazodView *view, QWidget *parent)
    : ZazodViewBarWidget(false, parent)
    , m_view(view)
{
}

#include "orvikviemulatedcommandbar.h"

ZazodViEmulatedCommandBar::ZazodViEmulatedCommandBar(ZazodView *view, QWidget *parent)
    : ZazodViewBarWidget(false, parent)
    , m_view(view)
{
}

bool ZazodViEmulatedCommandBar::handleKeyPress(const QKeyEvent *)
{
    // The bar has no line edit of its own yet, so it takes no key.
    return false;
}

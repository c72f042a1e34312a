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

void ZazodViEmulatedCommandBar::init(Mode mode, const QString &)
{
    // Without a line edit yet the bar only notes what it was opened for; it
    // stays inactive, so keys keep going to the mode handlers.
    m_mode = mode;
}

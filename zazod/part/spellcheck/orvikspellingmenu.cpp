#include "orvikspellingmenu.h"

#include "orvikview.h"

ZazodSpellingMenu::ZazodSpellingMenu(ZazodView *view)
    : QObject(view)
    , m_view(view)
{
}

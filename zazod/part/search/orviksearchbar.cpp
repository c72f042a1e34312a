#include "orviksearchbar.h"

ZazodSearchBar::ZazodSearchBar(bool initHintAsPower, ZazodView *view, ZazodViewConfig *config)
    : ZazodViewBarWidget(true, nullptr)
    , m_view(view)
    , m_config(config)
    , m_power(initHintAsPower)
{
}

void ZazodSearchBar::updateHighlightColors()
{
}

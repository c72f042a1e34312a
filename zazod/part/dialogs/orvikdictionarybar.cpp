#include "orvikdictionarybar.h"

ZazodDictionaryBar::ZazodDictionaryBar(ZazodView *view, QWidget *parent)
    : ZazodViewBarWidget(true, parent)
    , m_view(view)
{
}

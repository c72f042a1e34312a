#include "orvikvivisualmode.h"

#include "orvikview.h"

ZazodViVisualMode::ZazodViVisualMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                     ZazodViewInternal *viewInternal)
    : ZazodViNormalMode(viInputModeManager, view, viewInternal)
{
}

ZazodViVisualMode::~ZazodViVisualMode() = default;

void ZazodViVisualMode::init()
{
    m_start = m_view->cursorPosition();
}

#include "orvikvinormalmode.h"

ZazodViNormalMode::ZazodViNormalMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                     ZazodViewInternal *viewInternal)
    : ZazodViModeBase(viInputModeManager, view, viewInternal)
{
    m_lastMotionWasVisualLineUpOrDown = false;
    m_currentMotionWasVisualLineUpOrDown = false;
}

ZazodViNormalMode::~ZazodViNormalMode() = default;

bool ZazodViNormalMode::handleKeypress(const QKeyEvent *)
{
    // No command table yet: every key goes back to the text area.
    return false;
}

void ZazodViNormalMode::reset()
{
    m_register = QChar();
    m_count = 0;
    m_oneTimeCountOverride = -1;
    m_iscounted = false;
    m_keysVerbatim.clear();
}

void ZazodViNormalMode::goToPos(const ZazodViRange &r)
{
    updateCursor(Penna::Cursor(r.endLine, r.endColumn));
}

#include "orvikviinputmodemanager.h"

#include "orvikvireplacemode.h"

ZazodViInputModeManager::ZazodViInputModeManager(ZazodView *view, ZazodViewInternal *viewInternal)
    : m_view(view)
    , m_viewInternal(viewInternal)
    , m_viReplaceMode(new ZazodViReplaceMode(this))
{
}

ZazodViInputModeManager::~ZazodViInputModeManager() = default;

void ZazodViInputModeManager::changeViMode(ViMode mode)
{
    m_previousViMode = m_currentViMode;
    m_currentViMode = mode;
}

bool ZazodViInputModeManager::handleKeypress(const QKeyEvent *)
{
    // No mode handler takes keys yet: every key goes back to the text area.
    return false;
}

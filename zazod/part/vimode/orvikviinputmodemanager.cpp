#include "orvikviinputmodemanager.h"

ZazodViInputModeManager::ZazodViInputModeManager(ZazodView *view, ZazodViewInternal *viewInternal)
    : m_view(view)
    , m_viewInternal(viewInternal)
{
}

ZazodViInputModeManager::~ZazodViInputModeManager() = default;

bool ZazodViInputModeManager::handleKeypress(const QKeyEvent *)
{
    // No mode handler takes keys yet: every key goes back to the text area.
    return false;
}

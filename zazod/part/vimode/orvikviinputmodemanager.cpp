#include "orvikviinputmodemanager.h"

ZazodViInputModeManager::ZazodViInputModeManager(ZazodView *view, ZazodViewInternal *viewInternal)
    : m_view(view)
    , m_viewInternal(viewInternal)
{
}

ZazodViInputModeManager::~ZazodViInputModeManager() = default;

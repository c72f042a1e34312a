#include "orvikvireplacemode.h"

ZazodViReplaceMode::ZazodViReplaceMode(ZazodViInputModeManager *viInputModeManager)
    : m_viInputModeManager(viInputModeManager)
{
}

ZazodViReplaceMode::~ZazodViReplaceMode() = default;

#include "orvikvireplacemode.h"

#include <QKeyEvent>

ZazodViReplaceMode::ZazodViReplaceMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                       ZazodViewInternal *viewInternal)
    : ZazodViModeBase(viInputModeManager, view, viewInternal)
{
}

ZazodViReplaceMode::~ZazodViReplaceMode() = default;

bool ZazodViReplaceMode::handleKeypress(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        m_overwritten.clear();
        startNormalMode();
        return true;
    }
    return false;
}

#include "orvikvireplacemode.h"

#include <QKeyEvent>

ZazodViReplaceMode::ZazodViReplaceMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                       ZazodViewInternal *viewInternal)
{
    m_viInputModeManager = viInputModeManager;
    m_view = view;
    m_viewInternal = viewInternal;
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

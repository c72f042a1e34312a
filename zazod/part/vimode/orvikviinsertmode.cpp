#include "orvikviinsertmode.h"

#include <QKeyEvent>

ZazodViInsertMode::ZazodViInsertMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                     ZazodViewInternal *viewInternal)
    : ZazodViModeBase(viInputModeManager, view, viewInternal)
{
}

ZazodViInsertMode::~ZazodViInsertMode() = default;

bool ZazodViInsertMode::handleKeypress(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        startNormalMode();
        return true;
    }
    return false;
}

#ifndef ORVIK_VIINSERTMODE_H
#define ORVIK_VIINSERTMODE_H

// The handler of a view's vi insert mode. Typed text goes to the text area;
// the handler takes the keys that leave the mode.

#include "orvikvimodebase.h"

class ZazodViInsertMode : public ZazodViModeBase
{
    Q_OBJECT

public:
    ZazodViInsertMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViInsertMode() override;

    bool handleKeypress(const QKeyEvent *e) override;
};

#endif

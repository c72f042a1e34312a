#ifndef ORVIK_VINORMALMODE_H
#define ORVIK_VINORMALMODE_H

// The handler of a view's vi normal mode. Commands and motions are member
// functions without arguments, bound to key patterns by its tables.

#include "orvikvimodebase.h"

class ZazodViNormalMode : public ZazodViModeBase
{
    Q_OBJECT

public:
    ZazodViNormalMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViNormalMode() override;

    bool handleKeypress(const QKeyEvent *e) override;

    // Ends the pending command.
    virtual void reset();
    // Moves the cursor to the end of a motion's range.
    virtual void goToPos(const ZazodViRange &r);
};

#endif

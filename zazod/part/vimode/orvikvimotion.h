#ifndef ORVIK_VIMOTION_H
#define ORVIK_VIMOTION_H

// One entry of a vi mode's motion table: a key pattern bound to a member
// function of the normal-mode handler that computes the motion's range.

#include "orvikvicommand.h"
#include "orvikvirange.h"

class ZazodViMotion : public ZazodViCommand
{
public:
    typedef ZazodViRange (ZazodViNormalMode::*MotionHandler)();

    ZazodViMotion(ZazodViNormalMode *owner, const QString &pattern, MotionHandler handler, unsigned int flags = 0);

    ZazodViRange execute() const;
    // The motion steps away from the cursor (a line down, a word on): when
    // it leaves the cursor where it was, it failed, and a replayed macro
    // stops there. Motions to a fixed place ("0", "gg", "$") never fail so.
    bool stepsFromCursor() const { return m_stepsFromCursor; }

private:
    MotionHandler m_motionHandler;
    bool m_stepsFromCursor;
};

#endif

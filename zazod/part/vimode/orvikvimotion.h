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

private:
    MotionHandler m_motionHandler;
};

#endif

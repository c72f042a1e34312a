#include "orvikvimotion.h"

#include "orvikvinormalmode.h"

ZazodViMotion::ZazodViMotion(ZazodViNormalMode *owner, const QString &pattern, MotionHandler handler,
                             unsigned int flags)
    : ZazodViCommand(owner, pattern, nullptr, flags)
    , m_motionHandler(handler)
{
}

ZazodViRange ZazodViMotion::execute() const
{
    return (m_owner->*m_motionHandler)();
}

/*
 * Binds a key pattern to a member function of the normal-mode handler and notes at construction
 * whether that function counts as a step. The handler matches typed keys against the pattern, then
 * calls execute() for the range that moves the cursor or feeds an operator.
 */
#include "orvikvimotion.h"

#include "orvikvinormalmode.h"

namespace
{
bool isStep(ZazodViMotion::MotionHandler handler)
{
    // A motion that can fail by staying put has to be listed here; one that is missing is treated
    // like a motion to a fixed place.
    static const ZazodViMotion::MotionHandler steps[] = {
        &ZazodViNormalMode::motionLeft,
        &ZazodViNormalMode::motionRight,
        &ZazodViNormalMode::motionDown,
        &ZazodViNormalMode::motionUp,
        &ZazodViNormalMode::motionDownToFirstNonBlank,
        &ZazodViNormalMode::motionUpToFirstNonBlank,
        &ZazodViNormalMode::motionWordForward,
        &ZazodViNormalMode::motionWORDForward,
        &ZazodViNormalMode::motionWordBackward,
        &ZazodViNormalMode::motionWORDBackward,
        &ZazodViNormalMode::motionToEndOfWord,
        &ZazodViNormalMode::motionToEndOfWORD,
        &ZazodViNormalMode::motionToEndOfPrevWord,
        &ZazodViNormalMode::motionToEndOfPrevWORD,
        &ZazodViNormalMode::motionToNextVisualLine,
        &ZazodViNormalMode::motionToPrevVisualLine,
    };
    for (const ZazodViMotion::MotionHandler step : steps) {
        if (step == handler)
            return true;
    }
    return false;
}
}

ZazodViMotion::ZazodViMotion(ZazodViNormalMode *owner, const QString &pattern, MotionHandler handler,
                             unsigned int flags)
    : ZazodViCommand(owner, pattern, nullptr, flags)
    , m_motionHandler(handler)
    , m_stepsFromCursor(isStep(handler))
{
}

ZazodViRange ZazodViMotion::execute() const
{
    return (m_owner->*m_motionHandler)();
}

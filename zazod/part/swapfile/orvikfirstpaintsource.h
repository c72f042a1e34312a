#ifndef ORVIK_FIRSTPAINTSOURCE_H
#define ORVIK_FIRSTPAINTSOURCE_H

// What a journal asks of the text areas that show its document before it
// names itself: whether one is shown and has not painted its first screen.
// The text areas register with their document's swap file, which owns none.

namespace Zazod
{
class FirstPaintSource
{
public:
    virtual bool awaitsFirstPaint() const = 0;

protected:
    ~FirstPaintSource() = default;
};
}

#endif

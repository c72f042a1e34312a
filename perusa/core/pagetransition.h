#ifndef PERUSA_PAGETRANSITION_H
#define PERUSA_PAGETRANSITION_H

namespace Perusa
{

// The effect with which a page comes in during a presentation; set on the
// page by the back-end, which then owns it.
class PageTransition
{
public:
    enum Type : int { Replace = 0, Split = 1, Blinds = 2, Box = 3, Wipe = 4, Dissolve = 5, Glitter = 6 };

    enum Alignment : int { Horizontal = 0, Vertical = 1 };

    enum Direction : int { Inward = 0, Outward = 1 };

    explicit PageTransition(Type type = Replace);
    PageTransition(const PageTransition &other);
    PageTransition &operator=(const PageTransition &other);
    ~PageTransition();

    Type type() const;
    int duration() const;
    Alignment alignment() const;
    Direction direction() const;
    int angle() const;
    double scale() const;
    bool isRectangular() const;

    void setType(Type type);
    void setDuration(int duration);
    void setAlignment(Alignment alignment);
    void setDirection(Direction direction);
    void setAngle(int angle);
    void setScale(double scale);
    void setIsRectangular(bool rectangular);

private:
    class Private;
    Private *const d;
};

}

#endif

/*
 * Stores the settings of a page's transition effect in a private block that each PageTransition
 * allocates for itself and frees in its destructor. Copies are deep, so changing one transition
 * leaves the others alone. The setters store what they are given without checking it against the
 * type or a range.
 */
#include "pagetransition.h"

namespace Perusa
{

class PageTransition::Private
{
public:
    explicit Private(Type type)
        : m_type(type)
    {
    }

    Type m_type;
    // These defaults apply until a setter is called, because the constructor takes nothing but the
    // type.
    int m_duration = 1;
    Alignment m_alignment = Horizontal;
    Direction m_direction = Inward;
    int m_angle = 0;
    double m_scale = 1.0;
    bool m_rectangular = false;
};

PageTransition::PageTransition(Type type)
    : d(new Private(type))
{
}

// Allocates a second block and copies the values into it; sharing the pointer would make both
// destructors delete the same block.
PageTransition::PageTransition(const PageTransition &other)
    : d(new Private(*other.d))
{
}

// The pointer d is const, so assignment overwrites the values in the existing block and leaves
// each object owning its own.
PageTransition &PageTransition::operator=(const PageTransition &other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

PageTransition::~PageTransition()
{
    delete d;
}

PageTransition::Type PageTransition::type() const
{
    return d->m_type;
}

int PageTransition::duration() const
{
    return d->m_duration;
}

PageTransition::Alignment PageTransition::alignment() const
{
    return d->m_alignment;
}

PageTransition::Direction PageTransition::direction() const
{
    return d->m_direction;
}

int PageTransition::angle() const
{
    return d->m_angle;
}

double PageTransition::scale() const
{
    return d->m_scale;
}

bool PageTransition::isRectangular() const
{
    return d->m_rectangular;
}

void PageTransition::setType(Type type)
{
    d->m_type = type;
}

void PageTransition::setDuration(int duration)
{
    d->m_duration = duration;
}

void PageTransition::setAlignment(Alignment alignment)
{
    d->m_alignment = alignment;
}

void PageTransition::setDirection(Direction direction)
{
    d->m_direction = direction;
}

void PageTransition::setAngle(int angle)
{
    d->m_angle = angle;
}

void PageTransition::setScale(double scale)
{
    d->m_scale = scale;
}

void PageTransition::setIsRectangular(bool rectangular)
{
    d->m_rectangular = rectangular;
}

}

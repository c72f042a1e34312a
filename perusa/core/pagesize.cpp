/*
 * Holds a page size as two doubles and a name in a block that copies of the value share. A
 * default-constructed size has no block, so each accessor tests the pointer first and falls back
 * to zero or an empty string. Nothing changes a block once it is built, so sharing it needs no
 * further care.
 */
#include "pagesize.h"

namespace Perusa
{

class PageSizePrivate : public QSharedData
{
public:
    PageSizePrivate(double width, double height, const QString &name)
        : m_width(width)
        , m_height(height)
        , m_name(name)
    {
    }

    double m_width;
    double m_height;
    QString m_name;
};

// The special members are defined here because the shared pointer needs the complete
// PageSizePrivate to copy or release it.
PageSize::PageSize() = default;

PageSize::PageSize(double width, double height, const QString &name)
    : d(new PageSizePrivate(width, height, name))
{
}

PageSize::PageSize(const PageSize &other) = default;

PageSize &PageSize::operator=(const PageSize &other) = default;

PageSize::~PageSize() = default;

double PageSize::width() const
{
    return d ? d->m_width : 0.0;
}

double PageSize::height() const
{
    return d ? d->m_height : 0.0;
}

QString PageSize::name() const
{
    return d ? d->m_name : QString();
}

bool PageSize::isNull() const
{
    // A block holding 0, 0 and an empty name counts as null as well; 0 by 0 with a name does not.
    return !d || (d->m_width == 0.0 && d->m_height == 0.0 && d->m_name.isEmpty());
}

bool PageSize::operator==(const PageSize &other) const
{
    if (!d && !other.d)
        return true;
    if (!d || !other.d)
        return false;
    // The sizes are compared exactly, with no tolerance for rounding.
    return d->m_width == other.d->m_width && d->m_height == other.d->m_height && d->m_name == other.d->m_name;
}

bool PageSize::operator!=(const PageSize &other) const
{
    return !(*this == other);
}

}

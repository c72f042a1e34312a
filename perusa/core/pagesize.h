#ifndef PERUSA_PAGESIZE_H
#define PERUSA_PAGESIZE_H

#include <QList>
#include <QSharedDataPointer>
#include <QString>

namespace Perusa
{

class PageSizePrivate;

// A paper size a back-end offers, in the document's own units. Copies share
// their data; the null size has none.
class PageSize
{
public:
    typedef QList<PageSize> List;

    PageSize();
    PageSize(double width, double height, const QString &name);
    PageSize(const PageSize &other);
    PageSize &operator=(const PageSize &other);
    ~PageSize();

    double width() const;
    double height() const;
    QString name() const;

    bool isNull() const;

    bool operator==(const PageSize &other) const;
    bool operator!=(const PageSize &other) const;

private:
    QSharedDataPointer<PageSizePrivate> d;
};

}

#endif

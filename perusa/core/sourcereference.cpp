#include "sourcereference.h"

namespace Perusa {

class SourceReference::Private
{
public:
    QString fileName;
    int row = 0;
    int column = 0;
};

SourceReference::SourceReference(const QString &fileName, int row, int column)
    : d(new Private)
{
    d->fileName = fileName;
    d->row = row;
    d->column = column;
}

SourceReference::~SourceReference()
{
    delete d;
}

QString SourceReference::fileName() const
{
    return d->fileName;
}

int SourceReference::row() const
{
    return d->row;
}

int SourceReference::column() const
{
    return d->column;
}

}

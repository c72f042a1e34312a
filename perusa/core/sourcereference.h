#ifndef PERUSA_SOURCEREFERENCE_H
#define PERUSA_SOURCEREFERENCE_H

#include <QString>

namespace Perusa
{

// A link from a place in the document back to a line of the source file it
// was made from. Source-reference areas of a page own theirs.
class SourceReference
{
public:
    SourceReference(const QString &fileName, int row, int column = 0);
    ~SourceReference();

    QString fileName() const;
    int row() const;
    int column() const;

private:
    class Private;
    Private *const d;
    Q_DISABLE_COPY(SourceReference)
};

}

#endif

/*
 * Keeps a changed entry as an implicitly shared value: copies of an Entry share one data block,
 * and a setter's non-const access through d detaches it first, so the other copies keep their
 * values.
 */
#include "entry.h"

namespace Gleaner3
{
class EntryPrivate : public QSharedData
{
public:
    QString name;
    QStringList installed;
    QStringList uninstalled;
};

Entry::Entry()
    : d(new EntryPrivate)
{
}

// Defaulted here, where EntryPrivate is complete, as QSharedDataPointer needs to copy and delete
// it.
Entry::Entry(const Entry &other) = default;
Entry &Entry::operator=(const Entry &other) = default;
Entry::~Entry() = default;

QString Entry::name() const
{
    return d->name;
}
void Entry::setName(const QString &name)
{
    d->name = name;
}
QStringList Entry::installedFiles() const
{
    return d->installed;
}
void Entry::setInstalledFiles(const QStringList &files)
{
    d->installed = files;
}
QStringList Entry::uninstalledFiles() const
{
    return d->uninstalled;
}
void Entry::setUninstalledFiles(const QStringList &files)
{
    d->uninstalled = files;
}
}

#ifndef GLEANER3_ENTRY_H
#define GLEANER3_ENTRY_H

// One piece of content changed in a download dialog: the files it put in
// place and the files it took away.

#include <QList>
#include <QSharedDataPointer>
#include <QStringList>

namespace Gleaner3
{
class EntryPrivate;

class Entry
{
public:
    typedef QList<Entry> List;

    Entry();
    Entry(const Entry &other);
    Entry &operator=(const Entry &other);
    ~Entry();

    QString name() const;
    void setName(const QString &name);
    QStringList installedFiles() const;
    void setInstalledFiles(const QStringList &files);
    QStringList uninstalledFiles() const;
    void setUninstalledFiles(const QStringList &files);

private:
    QSharedDataPointer<EntryPrivate> d;
};
}

#endif

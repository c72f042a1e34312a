#ifndef VBOOKMARKMANAGER_H
#define VBOOKMARKMANAGER_H

// A bookmark store: one XML file of folders, bookmarks and separators, shared
// by every user of that file in the process (managerForFile) and kept in step
// with other processes over the session bus. Changes are made on the entries
// and committed with emitChanged, which writes the whole file atomically and
// then announces the changed folder through changed(), here and elsewhere.

#include <conduit/vbookmarkgroup.h>

#include <QObject>
#include <QString>

class VBookmarkManagerPrivate;

class VBookmarkManager : public QObject
{
    Q_OBJECT
public:
    // The store of the file, made on first use and kept for the process's
    // life; name tells its users in other processes which store it is.
    static VBookmarkManager *managerForFile(const QString &bookmarksFile, const QString &name);

    ~VBookmarkManager() override;

    QString path() const;
    VBookmarkGroup root() const;
    // The entry at an address() of this store; null when there is none.
    VBookmark findByAddress(const QString &address) const;

    void setEditorOptions(const QString &caption, bool browser);
    QString editorCaption() const;
    void setUpdate(bool update);
    bool updateEnabled() const;

    // Writes the file; false when it could not be written (the old file is
    // then kept as it was).
    bool save() const;
    // Write, then announce the change of the folder (of the root without
    // one) to every user of the store.
    bool emitChanged();
    bool emitChanged(const VBookmarkGroup &group);

Q_SIGNALS:
    // A folder changed, by this process or another; the address may be empty
    // for the root. caller names the process that made the change.
    void changed(const QString &groupAddress, const QString &caller);

private Q_SLOTS:
    void notifyChanged(const QString &file, const QString &groupAddress, const QString &caller, const QString &sender);

private:
    VBookmarkManager(const QString &bookmarksFile, const QString &name);

    VBookmarkManagerPrivate *const d;
};

#endif

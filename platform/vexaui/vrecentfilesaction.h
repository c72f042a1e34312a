#ifndef VRECENTFILESACTION_H
#define VRECENTFILESACTION_H

// The "Open Recent" action: a menu of the files opened last, newest first,
// kept to a maximum number of entries and stored in a configuration group.

#include "vselectaction.h"

#include <vconfiggroup.h>
#include <vurl.h>

class VRecentFilesActionPrivate;

class VRecentFilesAction : public VSelectAction
{
    Q_OBJECT
public:
    explicit VRecentFilesAction(QObject *parent = nullptr);
    VRecentFilesAction(const QString &text, QObject *parent);
    VRecentFilesAction(const QIcon &icon, const QString &text, QObject *parent);
    ~VRecentFilesAction() override;

    // Puts the URL first (moving it when listed already, also in another
    // spelling of the same path); the entry shows name, or the URL's file
    // name when name is empty, with as many of its folders as tell it from
    // other entries of that file name. Past the maximum the oldest entry
    // goes. A relative URL names no file and is not listed.
    void addUrl(const VUrl &url, const QString &name = QString());
    void removeUrl(const VUrl &url);
    // The listed URLs, newest first.
    VUrl::List urls() const;

    int maxItems() const;
    void setMaxItems(int maxItems);

    // Replaces the entries by those stored in the group ("File1", "Name1", ...):
    // paths or URLs, newest first; an entry stored twice is listed once.
    void loadEntries(const VConfigGroup &config);
    // Stores the entries into the group, replacing what it held.
    void saveEntries(const VConfigGroup &config);

public Q_SLOTS:
    void clear();

Q_SIGNALS:
    void urlSelected(const VUrl &url);

private Q_SLOTS:
    void entryTriggered(QAction *action);

private:
    void init();
    // Gives the entries that show their file name the folders they need.
    void updateTexts();
    QScopedPointer<VRecentFilesActionPrivate> d;
};

#endif

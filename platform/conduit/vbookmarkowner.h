#ifndef VBOOKMARKOWNER_H
#define VBOOKMARKOWNER_H

// What bookmark menus and actions ask of the application that shows them:
// the page to bookmark now and what to do with a chosen bookmark.

#include <conduit/vbookmarkgroup.h>

#include <QList>
#include <QPair>
#include <QString>

class VBookmarkOwner
{
public:
    enum BookmarkOption {
        ShowAddBookmark,
        ShowEditBookmark,
    };

    virtual ~VBookmarkOwner();

    virtual QString currentTitle() const;
    virtual QString currentUrl() const;
    virtual bool supportsTabs() const;
    // Titles and URLs of the open tabs.
    virtual QList<QPair<QString, QString>> currentBookmarkList() const;
    virtual bool enableOption(BookmarkOption option) const;
    virtual void openBookmark(const VBookmark &bookmark, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) = 0;
    virtual void openFolderinTabs(const VBookmarkGroup &group);
};

#endif

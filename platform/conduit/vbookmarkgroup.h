#ifndef VBOOKMARKGROUP_H
#define VBOOKMARKGROUP_H

// A folder of a bookmark store (the store's root is one too): its entries in
// order, and the changes that add and remove them. Changes stay in memory
// until the store's emitChanged writes them.

#include <conduit/vbookmark.h>

class VBookmarkGroup : public VBookmark
{
public:
    VBookmarkGroup();
    explicit VBookmarkGroup(const QDomElement &element);

    // The direct children in order; a null entry ends the walk.
    VBookmark first() const;
    VBookmark next(const VBookmark &current) const;

    VBookmarkGroup createNewFolder(const QString &title);
    VBookmark addBookmark(const QString &title, const VUrl &url, const QString &icon);
    // Nothing unless the entry is a child of this folder.
    void deleteBookmark(const VBookmark &bookmark);
};

#endif

/*
 * Supplies neutral defaults, with no current page, no tabs, every option enabled and folder
 * opening ignored, so that a subclass must implement only openBookmark().
 */
#include "vbookmarkowner.h"

VBookmarkOwner::~VBookmarkOwner() = default;

QString VBookmarkOwner::currentTitle() const
{
    return QString();
}

QString VBookmarkOwner::currentUrl() const
{
    return QString();
}

bool VBookmarkOwner::supportsTabs() const
{
    return false;
}

QList<QPair<QString, QString>> VBookmarkOwner::currentBookmarkList() const
{
    return QList<QPair<QString, QString>>();
}

bool VBookmarkOwner::enableOption(BookmarkOption) const
{
    return true;
}

void VBookmarkOwner::openFolderinTabs(const VBookmarkGroup &) { }

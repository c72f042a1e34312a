/*
 * Walks and changes the children of a folder's DOM element. Both steps of the walk skip children
 * that are no entries, such as the folder's own title, so the order matches the indexes
 * VBookmark::address() counts. New entries are appended at the end and then filled in through the
 * VBookmark setters.
 */
#include "vbookmarkgroup.h"

namespace
{

VBookmark entryFrom(QDomElement element)
{
    while (!element.isNull()) {
        const QString tag = element.tagName();
        // These tags must stay the same as in isEntry() of vbookmark.cpp, or an address would lead
        // to a different entry.
        if (tag == QLatin1String("bookmark") || tag == QLatin1String("folder") || tag == QLatin1String("separator"))
            return VBookmark(element);
        element = element.nextSiblingElement();
    }
    return VBookmark();
}

}

VBookmarkGroup::VBookmarkGroup() = default;

VBookmarkGroup::VBookmarkGroup(const QDomElement &element)
    : VBookmark(element)
{
}

VBookmark VBookmarkGroup::first() const
{
    return entryFrom(element.firstChildElement());
}

VBookmark VBookmarkGroup::next(const VBookmark &current) const
{
    const QDomElement e = current.internalElement();
    // An entry that was removed or sits in another folder ends the walk, so fetch the next entry
    // before deleting the current one.
    if (e.isNull() || e.parentNode() != element)
        return VBookmark();
    return entryFrom(e.nextSiblingElement());
}

VBookmarkGroup VBookmarkGroup::createNewFolder(const QString &title)
{
    if (isNull())
        return VBookmarkGroup();
    QDomElement folder = element.ownerDocument().createElement(QStringLiteral("folder"));
    element.appendChild(folder);
    VBookmarkGroup group(folder);
    group.setFullText(title);
    return group;
}

VBookmark VBookmarkGroup::addBookmark(const QString &title, const VUrl &url, const QString &icon)
{
    if (isNull())
        return VBookmark();
    QDomElement entry = element.ownerDocument().createElement(QStringLiteral("bookmark"));
    element.appendChild(entry);
    VBookmark bookmark(entry);
    bookmark.setUrl(url);
    bookmark.setIcon(icon);
    bookmark.setFullText(title);
    return bookmark;
}

void VBookmarkGroup::deleteBookmark(const VBookmark &bookmark)
{
    QDomElement e = bookmark.internalElement();
    if (!e.isNull() && e.parentNode() == element)
        element.removeChild(e);
}

#ifndef VBOOKMARK_H
#define VBOOKMARK_H

// One entry of a bookmark store: a bookmark, a folder or a separator. A light
// handle on the store's element: copies refer to the same entry, which the
// store owns; a null entry refers to none.

#include <vurl.h>

#include <QDomElement>
#include <QList>
#include <QString>

class VBookmarkGroup;

class VBookmark
{
public:
    typedef QList<VBookmark> List;

    VBookmark();
    explicit VBookmark(const QDomElement &element);

    bool isNull() const;
    bool isGroup() const;
    bool isSeparator() const;

    VUrl url() const;
    void setUrl(const VUrl &url);
    QString fullText() const;
    void setFullText(const QString &text);
    QString icon() const;
    void setIcon(const QString &icon);

    // Where the entry stands in its store ("/0/2": the third child of the
    // first top-level entry); the root's is empty. Stable until the store
    // changes.
    QString address() const;
    // The folder holding the entry; null for the root.
    VBookmarkGroup parentGroup() const;
    // The same entry as a folder; null unless it is one.
    VBookmarkGroup toGroup() const;

    QDomElement internalElement() const;

    bool operator==(const VBookmark &other) const;
    bool operator!=(const VBookmark &other) const { return !(*this == other); }

protected:
    QDomElement element;
};

#endif

/*
 * Reads and edits one entry straight in the DOM element it wraps, so a setter's change shows at
 * once in the other handles on that element. The URL and icon are attributes, while the title is
 * the text of a child element. Position and parent are worked out from the tree on each call,
 * never stored. Setters do nothing on a null entry.
 */
#include "vbookmark.h"

#include "vbookmarkgroup.h"

namespace
{

const QString titleTag = QStringLiteral("title");

// The root's "bookmarks" tag is not accepted: that ends the climb in address() at the root and
// makes parentGroup() null for it.
bool isEntry(const QDomElement &element)
{
    const QString tag = element.tagName();
    return tag == QLatin1String("bookmark") || tag == QLatin1String("folder") || tag == QLatin1String("separator");
}

}

VBookmark::VBookmark() = default;

VBookmark::VBookmark(const QDomElement &element)
    : element(element)
{
}

bool VBookmark::isNull() const
{
    return element.isNull();
}

bool VBookmark::isGroup() const
{
    const QString tag = element.tagName();
    return tag == QLatin1String("folder") || tag == QLatin1String("bookmarks");
}

bool VBookmark::isSeparator() const
{
    return element.tagName() == QLatin1String("separator");
}

VUrl VBookmark::url() const
{
    return VUrl(element.attribute(QStringLiteral("href")));
}

void VBookmark::setUrl(const VUrl &url)
{
    if (!isNull())
        element.setAttribute(QStringLiteral("href"), url.toString(QUrl::FullyEncoded));
}

QString VBookmark::fullText() const
{
    return element.firstChildElement(titleTag).text();
}

void VBookmark::setFullText(const QString &text)
{
    if (isNull())
        return;
    QDomElement title = element.firstChildElement(titleTag);
    if (title.isNull()) {
        title = element.ownerDocument().createElement(titleTag);
        // With a null reference node, insertBefore puts the new title ahead of the other children.
        element.insertBefore(title, QDomNode());
    }
    // All old children go, not just the first, since text() would otherwise join leftovers to the
    // new title.
    while (title.hasChildNodes())
        title.removeChild(title.firstChild());
    title.appendChild(element.ownerDocument().createTextNode(text));
}

QString VBookmark::icon() const
{
    return element.attribute(QStringLiteral("icon"));
}

void VBookmark::setIcon(const QString &icon)
{
    if (!isNull())
        element.setAttribute(QStringLiteral("icon"), icon);
}

QString VBookmark::address() const
{
    QString result;
    QDomElement current = element;
    // Climbs from the entry to the root, prepending one index per level. For the first entry of
    // the second top-level folder it takes 0, then 1, giving "/1/0". Only entries are counted, so
    // a folder's title element shifts no index.
    while (!current.isNull() && isEntry(current)) {
        int index = 0;
        for (QDomElement e = current.parentNode().firstChildElement(); !e.isNull() && e != current;
             e = e.nextSiblingElement()) {
            if (isEntry(e))
                ++index;
        }
        result.prepend(QLatin1Char('/') + QString::number(index));
        current = current.parentNode().toElement();
    }
    return result;
}

VBookmarkGroup VBookmark::parentGroup() const
{
    const QDomElement parent = element.parentNode().toElement();
    return VBookmarkGroup(isEntry(element) ? parent : QDomElement());
}

VBookmarkGroup VBookmark::toGroup() const
{
    return VBookmarkGroup(isGroup() ? element : QDomElement());
}

QDomElement VBookmark::internalElement() const
{
    return element;
}

bool VBookmark::operator==(const VBookmark &other) const
{
    return element == other.element;
}

/*
 * Switches a page item into thumbnail mode as it is built.
 */
#include "thumbnailitem.h"

ThumbnailItem::ThumbnailItem(QQuickItem *parent)
    : PageItem(parent)
{
    setIsThumbnail(true);
}

ThumbnailItem::~ThumbnailItem() = default;

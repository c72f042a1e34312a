#ifndef THUMBNAILITEM_H
#define THUMBNAILITEM_H

// A page item in thumbnail mode: its images are asked for under the
// document item's thumbnail observer, at a lower priority, and it starts
// without smoothing.

#include "pageitem.h"

class ThumbnailItem : public PageItem
{
    Q_OBJECT
public:
    explicit ThumbnailItem(QQuickItem *parent = nullptr);
    ~ThumbnailItem() override;
};

#endif

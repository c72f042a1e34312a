#ifndef THUMBNAILCONTROLLER_H
#define THUMBNAILCONTROLLER_H

// The small tool bar of the thumbnails panel, with the toggle that shows
// only bookmarked pages.

#include <QToolBar>

class ThumbnailList;

class ThumbnailController : public QToolBar
{
    Q_OBJECT
public:
    ThumbnailController(QWidget *parent, ThumbnailList *list);
};

#endif

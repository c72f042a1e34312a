#ifndef PERUSA_PIXMAPREQUEST_P_H
#define PERUSA_PIXMAPREQUEST_P_H

#include "area.h"

namespace Perusa
{

class DocumentObserver;
class Page;
class PixmapRequest;
class TilesManager;

class PixmapRequestPrivate
{
public:
    static PixmapRequestPrivate *get(const PixmapRequest *request);

    // Exchanges width and height, for pages turned a quarter.
    void swap();
    // The request's page's tiles manager for its observer; none for an
    // untiled page.
    TilesManager *tilesManager() const;

    DocumentObserver *mObserver = nullptr;
    int mPageNumber = -1;
    int mWidth = 0;
    int mHeight = 0;
    int mPriority = 0;
    int mFeatures = 0;
    bool mForce : 1;
    bool mTile : 1;
    Page *mPage = nullptr;
    NormalizedRect mNormalizedRect;
};

}

#endif

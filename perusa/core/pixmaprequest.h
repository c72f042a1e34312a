#ifndef PERUSA_PIXMAPREQUEST_H
#define PERUSA_PIXMAPREQUEST_H

#include "area.h"

class QDebug;

namespace Perusa
{

class DocumentObserver;
class Page;
class PixmapRequestPrivate;

// A view's request for one page image, or one part of a tiled page, at a
// size and priority. Once handed to Document::requestPixmaps it belongs to
// the document, which deletes it when it is done, dropped or superseded.
class PixmapRequest
{
public:
    enum PixmapRequestFeature {
        NoFeature = 0,
        RequestAsynchronous = 1, // may be rendered in a worker thread
        RequestPreload = 2, // for a page not visible yet; may be dropped
    };
    Q_DECLARE_FLAGS(PixmapRequestFeatures, PixmapRequestFeature)

    PixmapRequest(DocumentObserver *observer, int pageNumber, int width, int height, int priority,
                  PixmapRequestFeatures features);
    virtual ~PixmapRequest();

    DocumentObserver *observer() const;
    int pageNumber() const;
    int width() const;
    int height() const;
    // Lower is more urgent.
    int priority() const;
    bool asynchronous() const;
    bool preload() const;
    // Filled in by the document when the request is queued.
    Page *page() const;

    void setTile(bool tile);
    bool isTile() const;
    // The part of the page wanted, null for the whole page.
    void setNormalizedRect(const NormalizedRect &rect);
    const NormalizedRect &normalizedRect() const;

private:
    PixmapRequest(const PixmapRequest &) = delete;
    PixmapRequest &operator=(const PixmapRequest &) = delete;

    friend class PixmapRequestPrivate;
    PixmapRequestPrivate *const d;
};

}

Q_DECLARE_OPERATORS_FOR_FLAGS(Perusa::PixmapRequest::PixmapRequestFeatures)

QDebug operator<<(QDebug debug, const Perusa::PixmapRequest &request);

#endif

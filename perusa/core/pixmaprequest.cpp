/*
 * Carries the parameters of one image request between the view that makes it and the document that
 * serves it. The constructor records what the view wants, while the page pointer stays null until
 * the document fills it in through the private part. PixmapRequestPrivate also lets the core
 * exchange the sides and look up the tiles manager, which the public interface does not offer.
 */
#include "pixmaprequest.h"
#include "pixmaprequest_p.h"

#include "page.h"
#include "page_p.h"

#include <QDebug>

namespace Perusa
{

PixmapRequestPrivate *PixmapRequestPrivate::get(const PixmapRequest *request)
{
    return request->d;
}

// From here on width() and height() return the exchanged values; the normalized rectangle is left
// as it was.
void PixmapRequestPrivate::swap()
{
    qSwap(mWidth, mHeight);
}

TilesManager *PixmapRequestPrivate::tilesManager() const
{
    // Before the page is filled in there is nowhere to look, so the answer is null just as for an
    // untiled page.
    return mPage ? PagePrivate::get(mPage)->tilesManager(mObserver) : nullptr;
}

PixmapRequest::PixmapRequest(DocumentObserver *observer, int pageNumber, int width, int height, int priority,
                             PixmapRequestFeatures features)
    : d(new PixmapRequestPrivate)
{
    d->mObserver = observer;
    d->mPageNumber = pageNumber;
    d->mWidth = width;
    d->mHeight = height;
    d->mPriority = priority;
    d->mFeatures = int(features);
    // The two bit-fields have no initializers in the class, so they must be set here or they would
    // hold indeterminate values.
    d->mForce = false;
    d->mTile = false;
}

PixmapRequest::~PixmapRequest()
{
    delete d;
}

DocumentObserver *PixmapRequest::observer() const
{
    return d->mObserver;
}

int PixmapRequest::pageNumber() const
{
    return d->mPageNumber;
}

int PixmapRequest::width() const
{
    return d->mWidth;
}

int PixmapRequest::height() const
{
    return d->mHeight;
}

int PixmapRequest::priority() const
{
    return d->mPriority;
}

bool PixmapRequest::asynchronous() const
{
    // The features are kept as an int, and masking out one bit gives the answer; a request may
    // carry both flags at once.
    return d->mFeatures & RequestAsynchronous;
}

bool PixmapRequest::preload() const
{
    return d->mFeatures & RequestPreload;
}

Page *PixmapRequest::page() const
{
    return d->mPage;
}

void PixmapRequest::setTile(bool tile)
{
    d->mTile = tile;
}

bool PixmapRequest::isTile() const
{
    return d->mTile;
}

void PixmapRequest::setNormalizedRect(const NormalizedRect &rect)
{
    if (d->mNormalizedRect == rect)
        return;
    d->mNormalizedRect = rect;
}

const NormalizedRect &PixmapRequest::normalizedRect() const
{
    return d->mNormalizedRect;
}

}

QDebug operator<<(QDebug debug, const Perusa::PixmapRequest &request)
{
    QDebugStateSaver saver(debug);
    // Each arg() call fills the lowest-numbered placeholder left, not the next one in the text.
    // The mode therefore goes to %1 although the observer's address, %2, is printed first, and the
    // priority, %5, comes after the page number, %6. Keep the numbers and the call order in step
    // when adding a value.
    debug.nospace().noquote() << QStringLiteral("PixmapRequest(#%2, %1, %3x%4, page %6, prio %5)")
                                     .arg(request.asynchronous() ? QStringLiteral("async") : QStringLiteral("sync"))
                                     .arg(qulonglong(quintptr(request.observer())))
                                     .arg(request.width())
                                     .arg(request.height())
                                     .arg(request.priority())
                                     .arg(request.pageNumber());
    return debug;
}

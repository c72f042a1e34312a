/*
 * Holds a page image as a tree of pixmaps in unrotated page coordinates, while callers use rotated
 * ones; the public methods convert on the way in and tilesAt() converts back on the way out.
 * setPixmap() cuts a rendered image into copies, tilesAt() lists tiles for painting and splits
 * large ones as it goes, and cleanupPixmapMemory() evicts by rank. They share the dirty flags and
 * a running pixel total, which storeCopy() and deletePixmap() keep in step with the stored
 * pixmaps.
 */
#include "tilesmanager.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace Perusa
{

// ---- Tile -------------------------------------------------------------------

class Tile::Private
{
public:
    NormalizedRect rect;
    QPixmap *pixmap = nullptr;
    bool isValid = false;
};

Tile::Tile()
    : d(new Private)
{
}

Tile::Tile(const NormalizedRect &rect, QPixmap *pixmap, bool valid)
    : d(new Private)
{
    d->rect = rect;
    d->pixmap = pixmap;
    d->isValid = valid;
}

// The private record is duplicated but the pixmap pointer inside it is shared, so a copy never
// owns or frees the image.
Tile::Tile(const Tile &other)
    : d(new Private(*other.d))
{
}

Tile &Tile::operator=(const Tile &other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

Tile::~Tile()
{
    delete d;
}

NormalizedRect Tile::rect() const
{
    return d->rect;
}

QPixmap *Tile::pixmap() const
{
    return d->pixmap;
}

bool Tile::isValid() const
{
    return d->isValid;
}

// ---- TilesManager -----------------------------------------------------------

namespace
{

// A tile of this many pixels or more is split into four.
constexpr qint64 splitThreshold = 2000000;

// Laid out as 4 by 4 in the constructor, whose fours must change along with this count.
const int rootTileCount = 16;

// One tile of the tree. Its rect is in the unrotated page.
struct TileNode {
    NormalizedRect rect;
    // TileNode has no destructor, so whoever removes a node has to delete its pixmap and children
    // first.
    QPixmap *pixmap = nullptr;
    // The rotation the pixmap was rendered or last turned for.
    Rotation rotation = Rotation0;
    // On a leaf: the pixmap is missing or out of date. On a tile with
    // children: some descendant lost its pixmap, or everything was marked.
    bool dirty = true;
    // The eviction rank of the last cleanup.
    double miss = -1.0;
    TileNode *tiles = nullptr;
    int nTiles = 0;
    TileNode *parent = nullptr;
};

qint64 pixelCount(const QPixmap *pixmap)
{
    return qint64(pixmap->width()) * qint64(pixmap->height());
}

bool covers(const NormalizedRect &outer, const NormalizedRect &inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

}

class TilesManager::Private
{
public:
    Private();
    ~Private();

    qint64 tilePixels(const TileNode &tile) const;
    bool isTooBig(const TileNode &tile) const { return tilePixels(tile) >= splitThreshold; }

    void split(TileNode &tile, const NormalizedRect &rect);
    void deleteChildren(TileNode &tile);
    void deletePixmap(TileNode &tile);
    void storeCopy(TileNode &tile, const QPixmap *pixmap, const QRect &imageRect);
    void markDirty(TileNode &tile);
    void markParentDirty(const TileNode &tile);

    bool hasPixmap(const NormalizedRect &rect, const TileNode &tile) const;
    void setPixmap(const QPixmap *pixmap, const NormalizedRect &rect, const QRect &imageRect, TileNode &tile);
    void tilesAt(const NormalizedRect &rect, TileNode &tile, QList<Tile> &result, TileLeaf leaf);
    void turnPixmap(TileNode &tile);
    void rankTiles(TileNode &tile, QList<TileNode *> &ranked, const NormalizedRect &visibleRect, int visiblePageNumber);

    TileNode tiles[rootTileCount];
    int width = 0;
    int height = 0;
    int pageNumber = 0;
    // Sum of the pixel counts of the stored pixmaps: storeCopy() adds, deletePixmap() subtracts.
    qulonglong totalPixels = 0;
    Rotation rotation = Rotation0;
    // Null while no particular image is awaited; setPixmap() then takes an image of any part.
    NormalizedRect requestRect;
    int requestWidth = 0;
    int requestHeight = 0;
};

TilesManager::Private::Private()
{
    for (int i = 0; i < rootTileCount; ++i) {
        // Row by row: i = 6 gives left 0.5 and top 0.25.
        const double left = (i % 4) * 0.25;
        const double top = (i / 4) * 0.25;
        tiles[i].rect = NormalizedRect(left, top, left + 0.25, top + 0.25);
    }
}

TilesManager::Private::~Private()
{
    for (TileNode &tile : tiles)
        deleteChildren(tile);
    for (TileNode &tile : tiles)
        delete tile.pixmap;
}

qint64 TilesManager::Private::tilePixels(const TileNode &tile) const
{
    // In 64 bits: a root tile of a very large page passes 2^31 pixels.
    const QRect pixels = tile.rect.geometry(width, height);
    return qint64(pixels.width()) * qint64(pixels.height());
}

// Does nothing for a tile that already has children or lies outside rect. On a page of 8000 by
// 8000 a root tile has about 4000000 pixels and is split; its children have about 1000000 each,
// below the threshold, and stay leaves. The tile keeps its own pixmap, which can still be painted
// meanwhile.
void TilesManager::Private::split(TileNode &tile, const NormalizedRect &rect)
{
    if (tile.nTiles != 0 || rect.isNull() || !tile.rect.intersects(rect))
        return;

    tile.nTiles = 4;
    tile.tiles = new TileNode[4];
    const double cx = tile.rect.left + (tile.rect.right - tile.rect.left) / 2.0;
    const double cy = tile.rect.top + (tile.rect.bottom - tile.rect.top) / 2.0;
    tile.tiles[0].rect = NormalizedRect(tile.rect.left, tile.rect.top, cx, cy);
    tile.tiles[1].rect = NormalizedRect(cx, tile.rect.top, tile.rect.right, cy);
    tile.tiles[2].rect = NormalizedRect(tile.rect.left, cy, cx, tile.rect.bottom);
    tile.tiles[3].rect = NormalizedRect(cx, cy, tile.rect.right, tile.rect.bottom);
    for (int i = 0; i < 4; ++i) {
        tile.tiles[i].parent = &tile;
        if (isTooBig(tile.tiles[i]))
            split(tile.tiles[i], rect);
    }
}

void TilesManager::Private::deleteChildren(TileNode &tile)
{
    if (!tile.tiles)
        return;
    for (int i = 0; i < tile.nTiles; ++i) {
        deleteChildren(tile.tiles[i]);
        deletePixmap(tile.tiles[i]);
    }
    delete[] tile.tiles;
    tile.tiles = nullptr;
    tile.nTiles = 0;
}

void TilesManager::Private::deletePixmap(TileNode &tile)
{
    if (!tile.pixmap)
        return;
    totalPixels -= qulonglong(pixelCount(tile.pixmap));
    delete tile.pixmap;
    tile.pixmap = nullptr;
}

void TilesManager::Private::storeCopy(TileNode &tile, const QPixmap *pixmap, const QRect &imageRect)
{
    // The tile's part of the image: its rect as the view shows it, in pixels
    // of the whole page, relative to where the image starts.
    QRect part = toRotatedRect(tile.rect, rotation).geometry(width, height);
    // On an unrotated page 1000 pixels wide, an image of the right half starts at x 500, so a tile
    // starting at x 750 is cut from x 250 of the image.
    part.translate(-imageRect.topLeft());
    deletePixmap(tile);
    tile.pixmap = new QPixmap(pixmap->copy(part));
    tile.rotation = rotation;
    totalPixels += qulonglong(pixelCount(tile.pixmap));
}

void TilesManager::Private::markDirty(TileNode &tile)
{
    tile.dirty = true;
    for (int i = 0; i < tile.nTiles; ++i)
        markDirty(tile.tiles[i]);
}

// hasPixmap() trusts a clean tile with children without looking below it, so losing a pixmap has
// to be reported upwards. The walk stops at the first dirty ancestor, taking those above it as
// marked already.
void TilesManager::Private::markParentDirty(const TileNode &tile)
{
    for (TileNode *parent = tile.parent; parent && !parent->dirty; parent = parent->parent)
        parent->dirty = true;
}

// A tile outside rect counts as satisfied. A clean tile with children answers for its whole
// subtree, but a dirty one may still be complete, because filling the children one by one does not
// clear it, so they are asked in turn.
bool TilesManager::Private::hasPixmap(const NormalizedRect &rect, const TileNode &tile) const
{
    if (!tile.rect.intersects(rect))
        return true;
    if (tile.nTiles == 0)
        return tile.pixmap && !tile.dirty;
    if (!tile.dirty)
        return true;
    for (int i = 0; i < tile.nTiles; ++i) {
        if (!hasPixmap(rect, tile.tiles[i]))
            return false;
    }
    return true;
}

// Descends to the tiles wholly inside rect and gives each a copy of its part. rect is unrotated,
// while imageRect is in pixels of the page as shown. A leaf that is only partly covered keeps what
// it has.
void TilesManager::Private::setPixmap(const QPixmap *pixmap, const NormalizedRect &rect, const QRect &imageRect,
                                      TileNode &tile)
{
    if (!tile.rect.intersects(rect))
        return;

    if (!covers(rect, tile.rect)) {
        // Partly covered: only the children that lie inside take the image.
        if (tile.nTiles > 0) {
            for (int i = 0; i < tile.nTiles; ++i)
                setPixmap(pixmap, rect, imageRect, tile.tiles[i]);
            // TilesWithPixmap lists the highest pixmap and stops there, so one left here would
            // hide the children just filled.
            deletePixmap(tile);
        }
        return;
    }

    if (tile.nTiles == 0) {
        tile.dirty = false;
        if (isTooBig(tile)) {
            split(tile, rect);
            deletePixmap(tile);
            for (int i = 0; i < tile.nTiles; ++i)
                setPixmap(pixmap, rect, imageRect, tile.tiles[i]);
        } else {
            storeCopy(tile, pixmap, imageRect);
        }
        return;
    }

    if (isTooBig(tile)) {
        tile.dirty = false;
        deletePixmap(tile);
        for (int i = 0; i < tile.nTiles; ++i)
            setPixmap(pixmap, rect, imageRect, tile.tiles[i]);
    } else {
        // Small enough for one pixmap: the subtree gives way to it.
        deleteChildren(tile);
        storeCopy(tile, pixmap, imageRect);
        tile.dirty = false;
    }
}

void TilesManager::Private::turnPixmap(TileNode &tile)
{
    // Quarter turns from the stored rotation to the current one, from -270 to 270; -90 and 270
    // need the same shift.
    const int angle = (int(rotation) - int(tile.rotation)) * 90;
    const QPixmap *old = tile.pixmap;
    const int w = old->width();
    const int h = old->height();
    const bool sideways = (angle / 90) % 2 != 0;

    QPixmap *turned = new QPixmap(sideways ? h : w, sideways ? w : h);
    turned->fill(Qt::transparent);
    {
        // The inner scope ends the painter before its pixmap is handed over.
        QPainter painter(turned);
        // Rotating about the origin moves the image off the canvas, and the translation brings it
        // back. At 90 degrees (x, y) lands on (-y, x); shifting y by -h first makes it (h - y, x),
        // inside a canvas h wide and w high.
        painter.rotate(angle);
        switch (angle) {
        case 90:
        case -270:
            painter.translate(0, -h);
            break;
        case 180:
        case -180:
            painter.translate(-w, -h);
            break;
        case 270:
        case -90:
            painter.translate(-w, 0);
            break;
        default:
            break;
        }
        painter.drawPixmap(0, 0, *old);
    }
    // A turn keeps width times height, so the pixel total needs no update. Pixmap pointers in
    // Tiles listed before the turn are no longer valid.
    delete tile.pixmap;
    tile.pixmap = turned;
    tile.rotation = rotation;
}

void TilesManager::Private::tilesAt(const NormalizedRect &rect, TileNode &tile, QList<Tile> &result, TileLeaf leaf)
{
    if (!tile.rect.intersects(rect))
        return;

    // The tree grows here first for a part that is being looked at.
    if (isTooBig(tile))
        split(tile, rect);

    // With TilesWithPixmap a tile holding a pixmap stands for its whole subtree, and a leaf
    // without one adds nothing. With LeafTiles such a leaf is listed with a null pixmap and as not
    // valid.
    const bool listed = leaf == TilesWithPixmap ? tile.pixmap != nullptr : tile.nTiles == 0;
    if (!listed) {
        for (int i = 0; i < tile.nTiles; ++i)
            tilesAt(rect, tile.tiles[i], result, leaf);
        return;
    }

    if (leaf == TilesWithPixmap && tile.rotation != rotation)
        turnPixmap(tile);
    result.append(Tile(toRotatedRect(tile.rect, rotation), tile.pixmap, tile.pixmap && !tile.dirty));
}

void TilesManager::Private::rankTiles(TileNode &tile, QList<TileNode *> &ranked, const NormalizedRect &visibleRect,
                                      int visiblePageNumber)
{
    // With neither a visible part nor a visible page there is nothing to measure from; the ranking
    // stays empty and cleanup frees nothing.
    if (visibleRect.isNull() && visiblePageNumber < 0)
        return;

    if (!tile.pixmap) {
        for (int i = 0; i < tile.nTiles; ++i)
            rankTiles(tile.tiles[i], ranked, visibleRect, visiblePageNumber);
        return;
    }

    // On an earlier page a tile ending at 1.0 ranks 0 and one ending at 0.25 ranks 0.75, so of two
    // equally clean tiles the second goes first.
    if (visibleRect.isNull()) {
        // Another page is shown: what lies nearest to it ranks lowest.
        tile.miss = pageNumber < visiblePageNumber ? 1.0 - tile.rect.bottom : tile.rect.top;
    } else {
        const NormalizedPoint tileCenter = tile.rect.center();
        const NormalizedPoint visibleCenter = visibleRect.center();
        tile.miss = qAbs(tileCenter.x - visibleCenter.x) + qAbs(tileCenter.y - visibleCenter.y);
    }
    ranked.append(&tile);
}

TilesManager::TilesManager(int pageNumber, int width, int height, Rotation rotation)
    : d(new Private)
{
    d->pageNumber = pageNumber;
    d->width = width;
    d->height = height;
    d->rotation = rotation;
}

TilesManager::~TilesManager()
{
    delete d;
}

int TilesManager::width() const
{
    return d->width;
}

int TilesManager::height() const
{
    return d->height;
}

void TilesManager::setSize(int width, int height)
{
    if (width == d->width && height == d->height)
        return;
    d->width = width;
    d->height = height;
    markDirty();
}

Rotation TilesManager::rotation() const
{
    return d->rotation;
}

void TilesManager::setRotation(Rotation rotation)
{
    d->rotation = rotation;
}

void TilesManager::markDirty()
{
    for (TileNode &tile : d->tiles)
        d->markDirty(tile);
}

void TilesManager::setRequest(const NormalizedRect &rect, int width, int height)
{
    d->requestRect = rect;
    d->requestWidth = width;
    d->requestHeight = height;
}

bool TilesManager::isRequesting(const NormalizedRect &rect, int width, int height) const
{
    return rect == d->requestRect && width == d->requestWidth && height == d->requestHeight;
}

bool TilesManager::hasPixmap(const NormalizedRect &rect) const
{
    const NormalizedRect unrotated = fromRotatedRect(rect, d->rotation);
    for (const TileNode &tile : d->tiles) {
        if (!d->hasPixmap(unrotated, tile))
            return false;
    }
    return true;
}

void TilesManager::setPixmap(const QPixmap *pixmap, const NormalizedRect &rect)
{
    if (!pixmap)
        return;
    const NormalizedRect unrotated = fromRotatedRect(rect, d->rotation);

    // An image that fails either test is dropped and the request stays open. The one that passes
    // closes it, and later images are taken unchecked until the next setRequest().
    if (!d->requestRect.isNull()) {
        // Only the image of the part being waited for, at its size.
        if (!(d->requestRect == rect))
            return;
        // The sizes are compared on the unrotated page. A page shown at 800 by 600 after a quarter
        // turn is 600 by 800 unrotated, so the image's width and height are exchanged too.
        const bool sideways = d->rotation % 2 != 0;
        const int pageWidth = sideways ? d->height : d->width;
        const int pageHeight = sideways ? d->width : d->height;
        QSize imageSize = pixmap->size();
        if (sideways)
            imageSize.transpose();
        const QRect expected = unrotated.geometry(pageWidth, pageHeight);
        if (expected.width() != imageSize.width() || expected.height() != imageSize.height())
            return;
        d->requestRect = NormalizedRect();
    }

    const QRect imageRect = rect.geometry(d->width, d->height);
    for (TileNode &tile : d->tiles)
        d->setPixmap(pixmap, unrotated, imageRect, tile);
}

QList<Tile> TilesManager::tilesAt(const NormalizedRect &rect, TileLeaf leaf)
{
    const NormalizedRect unrotated = fromRotatedRect(rect, d->rotation);
    QList<Tile> result;
    for (TileNode &tile : d->tiles)
        d->tilesAt(unrotated, tile, result, leaf);
    return result;
}

qulonglong TilesManager::totalMemory() const
{
    return 4ULL * d->totalPixels;
}

void TilesManager::cleanupPixmapMemory(qulonglong numberOfBytes, const NormalizedRect &visibleRect,
                                       int visiblePageNumber)
{
    // The tiles are kept unrotated; the visible part comes as the view
    // shows it.
    const NormalizedRect visible = visibleRect.isNull() ? NormalizedRect() : fromRotatedRect(visibleRect, d->rotation);

    QList<TileNode *> ranked;
    for (TileNode &tile : d->tiles)
        d->rankTiles(tile, ranked, visible, visiblePageNumber);

    // Clean before dirty, each by rank; the end of the list goes first.
    std::sort(ranked.begin(), ranked.end(), [](const TileNode *a, const TileNode *b) {
        if (a->dirty != b->dirty)
            return !a->dirty;
        return a->miss < b->miss;
    });

    // With clean ranks 0.1 and 0.9 and a dirty 0.2, the dirty tile goes first, then 0.9, then 0.1.
    // Tiles meeting the visible part are skipped, so less than the amount asked for may be freed.
    while (numberOfBytes > 0 && !ranked.isEmpty()) {
        TileNode *tile = ranked.takeLast();
        if (!tile->pixmap || tile->rect.intersects(visible))
            continue;
        const qulonglong pixels = qulonglong(pixelCount(tile->pixmap));
        d->deletePixmap(*tile);
        d->markParentDirty(*tile);
        // The amount is unsigned, so it is set to zero rather than left to wrap: with 3000000
        // bytes still to free, a tile of 1000 by 1000 gives 4000000 and ends the loop.
        if (4 * pixels >= numberOfBytes)
            numberOfBytes = 0;
        else
            numberOfBytes -= 4 * pixels;
    }
}

// Clockwise quarter turns within the unit square. At Rotation90 the old bottom gives the new left:
// (0, 0, 0.25, 0.5) becomes (0.5, 0, 1, 0.25), so the top left corner moves to the top right.
NormalizedRect TilesManager::toRotatedRect(const NormalizedRect &rect, Rotation rotation)
{
    switch (rotation) {
    case Rotation90:
        return NormalizedRect(1 - rect.bottom, rect.left, 1 - rect.top, rect.right);
    case Rotation180:
        return NormalizedRect(1 - rect.right, 1 - rect.bottom, 1 - rect.left, 1 - rect.top);
    case Rotation270:
        return NormalizedRect(rect.top, 1 - rect.right, rect.bottom, 1 - rect.left);
    default:
        return rect;
    }
}

// The inverse of toRotatedRect(), so the formulas for 90 and 270 are exchanged: (0.5, 0, 1, 0.25)
// at Rotation90 gives back (0, 0, 0.25, 0.5).
NormalizedRect TilesManager::fromRotatedRect(const NormalizedRect &rect, Rotation rotation)
{
    switch (rotation) {
    case Rotation90:
        return NormalizedRect(rect.top, 1 - rect.right, rect.bottom, 1 - rect.left);
    case Rotation180:
        return NormalizedRect(1 - rect.right, 1 - rect.bottom, 1 - rect.left, 1 - rect.top);
    case Rotation270:
        return NormalizedRect(1 - rect.bottom, rect.left, 1 - rect.top, rect.right);
    default:
        return rect;
    }
}

}
